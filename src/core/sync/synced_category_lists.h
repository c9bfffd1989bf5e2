#pragma once

#include <QCoroTask>
#include <QStringList>

#include <optional>

/** @brief The settings' hidden and locked category lists, as device sync reads and rewrites them. UI thread only. */
class SyncedCategoryLists
{
public:
    virtual ~SyncedCategoryLists() = default;

    virtual QCoro::Task<QStringList> readHiddenCategoryIds() const = 0;
    /** @brief Nothing when the list cannot be read. */
    virtual QCoro::Task<std::optional<QStringList>> readLockedCategoryIds() const = 0;
    virtual QCoro::Task<> writeHiddenCategoryIds(QStringList ids) = 0;
    virtual QCoro::Task<> writeLockedCategoryIds(QStringList ids) = 0;
};
