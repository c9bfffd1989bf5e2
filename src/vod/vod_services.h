#pragma once

#include "accounts/models/category_rules.h"
#include "accounts/models/playlist_entry.h"
#include "vod/catalogue_filters.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class ApiClient;
class BoxStore;
class CredentialsReadySignal;
class Preferences;
class SecureStorageService;
class TmdbApiService;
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
    /** @brief The free-content account's films, which fall back to the built-in ones by themselves. */
    std::function<QCoro::Task<QList<PlaylistEntry>>()> publicMovieContent;
    /** @brief A lookup in the genre file as it is now, safe on any thread; empty while there is none. */
    std::function<GenreLookup()> genres;
    std::chrono::milliseconds credentialsWait{std::chrono::seconds(5)};
    std::chrono::milliseconds categoryLimit{std::chrono::seconds(15)};
    /** @brief Between two batches of a large category, so the interface keeps drawing. */
    std::chrono::milliseconds batchPause{15};
    /** @brief Cast pictures and episode stills; none (or null) leaves the detail as the provider gave it. */
    std::function<TmdbApiService *()> tmdb;
    /** @brief Stops what plays and saves its final position, before another title starts. */
    std::function<void()> stopPlayer{};
    /** @brief The name of the route on top. */
    std::function<QString()> currentRouteName{};
    /** @brief The watch entries that resume positions come from. */
    WatchlistController *watchlist{nullptr};
    /** @brief Whether opening a previewed episode keeps the position the preview reached. */
    std::function<QCoro::Task<bool>()> smartPreviewResume{};
};
