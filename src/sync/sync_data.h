#pragma once

#include "core/sync/sync_hooks.h"
#include "sync/sync_records.h"

#include <QCoroTask>
#include <QJsonObject>

class AppTranslations;
class BoxStore;
class Preferences;
class SecureStorageService;
class UsersController;
class WatchlistController;

/** @brief The stores that a sync reads and rewrites; the controllers are optional. */
struct SyncDataServices
{
    BoxStore &boxes;
    Preferences &preferences;
    const SecureStorageService &secure;
    SyncHooks hooks;
    UsersController *users{nullptr};
    WatchlistController *watchlist{nullptr};
    const AppTranslations *translations{nullptr};
};

/**
 * @brief The data map of a sync: packed from this installation's stores, or applied to them,
 * merging or replacing section by section. UI thread only; the services must outlive the tasks.
 */
class SyncData
{
public:
    explicit SyncData(SyncDataServices services);

    const SyncHooks &hooks() const { return m_services.hooks; }

    /** @brief Never fails: a section that cannot be packed is logged and left out. */
    QCoro::Task<QJsonObject> packSyncData(SyncOptions options) const;
    /** @brief Never fails: an error ends the import with a failure result; what was applied before stays. */
    QCoro::Task<SyncResult> importSyncData(QJsonObject data, bool replaceMode) const;

    /** @brief Preferences keys that only the sync reads and writes. */
    static constexpr auto uiScaleKey = "ui_scale";
    static constexpr auto defaultPlayerKey = "default_player";
    static constexpr auto userAgentKey = "user_agent";
    static constexpr auto customRadioKey = "custom_radio_stations";
    static constexpr auto favoriteRadioKey = "favorite_radio_stations";
    static constexpr auto geminiKey = "gemini_api_key";
    /** @brief The subtitle look's ARGB colour, which the payload carries as "subtitle_color". */
    static constexpr auto subtitleColorKey = "subtitleColor";

private:
    QCoro::Task<Result<void>> importUsers(QJsonArray users, bool replaceMode, SyncResult &result) const;
    QCoro::Task<Result<void>> importWatchlist(QJsonArray entries, bool replaceMode, SyncResult &result) const;
    QCoro::Task<Result<void>> importFavorites(QJsonObject favorites, bool replaceMode, SyncResult &result) const;
    QCoro::Task<Result<void>> importCategories(QJsonObject categories, bool replaceMode, SyncResult &result) const;
    QCoro::Task<Result<void>> importSettings(QJsonObject settings) const;
    QCoro::Task<Result<void>> importApiKeys(QJsonObject keys, bool replaceMode) const;
    Result<void> importRadio(const QJsonObject &radio, bool replaceMode) const;

    QCoro::Task<QJsonObject> packSettings() const;

    SyncDataServices m_services;
};
