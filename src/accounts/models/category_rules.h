#pragma once

#include <QCoroTask>
#include <QStringList>

#include <optional>

/** @brief The account's hidden and locked category lists and the PIN check, owned by the settings. */
class CategoryRules
{
public:
    virtual ~CategoryRules() = default;

    virtual QCoro::Task<QStringList> readHiddenCategoryIds() const = 0;
    /** @brief Nothing when the list cannot be read: every category then counts as locked. */
    virtual QCoro::Task<std::optional<QStringList>> readLockedCategoryIds() const = 0;
    virtual QCoro::Task<bool> checkAppPin(QString pin) const = 0;
};
