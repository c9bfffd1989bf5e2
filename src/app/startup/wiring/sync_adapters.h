#pragma once

#include "core/sync/sync_hooks.h"
#include "home/settings/stored_category_rules.h"

#include <QPointer>

class FavoritesController;
class LiveChannelsController;
class SecureStorageService;
class SettingsController;

/** @brief The settings' PIN store behind device sync and the switch-user screen. */
class StoredAppPin final : public AppPinReader
{
public:
    /** @brief @p secure must outlive this. */
    explicit StoredAppPin(const SecureStorageService &secure) : m_secure(secure) {}

    QCoro::Task<std::optional<QString>> readAppPin() const override;

private:
    const SecureStorageService &m_secure;
};

/** @brief The settings' category list store behind device sync. */
class StoredCategoryLists final : public SyncedCategoryLists
{
public:
    /** @brief @p secure must outlive this. */
    explicit StoredCategoryLists(const SecureStorageService &secure) : m_secure(secure), m_rules(secure) {}

    /** @brief Read as live TV and the catalogue read them. */
    QCoro::Task<QStringList> readHiddenCategoryIds() const override { return m_rules.readHiddenCategoryIds(); }
    QCoro::Task<std::optional<QStringList>> readLockedCategoryIds() const override { return m_rules.readLockedCategoryIds(); }
    QCoro::Task<> writeHiddenCategoryIds(QStringList ids) override;
    QCoro::Task<> writeLockedCategoryIds(QStringList ids) override;

private:
    const SecureStorageService &m_secure;
    StoredCategoryRules m_rules;
};

/** @brief The features that read the favourites and the settings again after an import; a missing one is skipped. */
class FeatureReloads final : public SyncReloads
{
public:
    FeatureReloads(LiveChannelsController *live, FavoritesController *favorites, SettingsController *settings);

    QCoro::Task<> reloadFavorites() override;
    QCoro::Task<> reloadSettings() override;

private:
    QPointer<LiveChannelsController> m_live;
    QPointer<FavoritesController> m_favorites;
    QPointer<SettingsController> m_settings;
};
