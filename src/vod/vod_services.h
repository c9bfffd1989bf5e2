#pragma once

#include "accounts/models/category_rules.h"
#include "core/net/backend_config.h"

#include <chrono>
#include <memory>
#include <optional>

class ApiClient;
class AppNavigator;
class BoxStore;
class CredentialsReadySignal;
class Preferences;
class PlaybackStopper;
class SecureStorageService;
class SmartPreviewResumeSetting;
class VodMetadata;
class WatchlistController;
class XtreamApiService;

/** @brief Everything VodController works with; each must outlive it. */
struct VodServices
{
    XtreamApiService &xtream;
    ApiClient &client;
    BoxStore &boxes;
    const SecureStorageService &secure;
    Preferences &preferences;
    CredentialsReadySignal &credentialsReady;
    /** @brief None: nothing is hidden or locked, and no PIN is right. */
    std::shared_ptr<const CategoryRules> categoryRules;
    /** @brief The backend whose public content holds the free-content account's films (the built-in
     *  ones when it fails); none leaves that account without films. */
    std::optional<BackendConfig> publicContent;
    std::chrono::milliseconds credentialsWait{std::chrono::seconds(5)};
    std::chrono::milliseconds categoryLimit{std::chrono::seconds(15)};
    /** @brief Between two batches of a large category, so the interface keeps drawing. */
    std::chrono::milliseconds batchPause{15};
    /** @brief The genre file and the metadata service; null leaves the titles without them. */
    const VodMetadata *metadata{nullptr};
    /** @brief Stopped before another title starts; null when nothing plays. */
    PlaybackStopper *player{nullptr};
    /** @brief Whose route on top tells whether the player shows; null counts as another page. */
    const AppNavigator *navigator{nullptr};
    /** @brief The watch entries that resume positions come from. */
    WatchlistController *watchlist{nullptr};
    /** @brief Null keeps no preview position. */
    SmartPreviewResumeSetting *smartPreviewResume{nullptr};
};
