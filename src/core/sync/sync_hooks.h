#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/**
 * @brief What device sync reads and writes in the stores of the features above it (the settings'
 * PIN and category lists, the settings and favourites reloads). The composition root fills it;
 * a hook left empty is skipped. UI thread only.
 */
struct SyncHooks
{
    /** @brief The app PIN (its default when none is set); nothing when it cannot be read. */
    std::function<QCoro::Task<std::optional<QString>>()> readAppPin;
    std::function<QCoro::Task<QStringList>()> readHiddenCategoryIds;
    /** @brief Nothing when the list cannot be read. */
    std::function<QCoro::Task<std::optional<QStringList>>()> readLockedCategoryIds;
    std::function<QCoro::Task<>(QStringList)> writeHiddenCategoryIds;
    std::function<QCoro::Task<>(QStringList)> writeLockedCategoryIds;
    /** @brief The favourites were rewritten: their holders read them anew. */
    std::function<QCoro::Task<>()> reloadFavorites;
    /** @brief The settings were rewritten: the settings controller reads them anew. */
    std::function<QCoro::Task<>()> reloadSettings;
};
