/*
 * Carries requests from the settings page to the live, catalogue, genre, cache and player objects
 * behind it. Category reads and cache clears answer directly, while reloads and the clearing of
 * recently watched entries are coroutines. Those run in free functions that receive raw pointers
 * by value, so a waiting task depends on the controllers but not on the adapter. The controllers
 * themselves have to live until the task ends.
 */
#include "settings_adapters.h"

#include "shared_reads.h"

#include "accounts/xtream/xtream_api_service.h"
#include "core/storage/api_cache_store.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_controller.h"

namespace {
// A changed keyword filter hides what it matches from the next category lists.
QCoro::Task<> reloadContentFilter(XtreamApiService *xtream, LiveChannelsController *live, VodController *vod)
{
    // The keywords have to be loaded before any list is fetched, or the new lists would still be
    // filtered by the old ones.
    co_await xtream->loadContentFilterKeywords();
    if (live)
        co_await live->fetchCategories();
    if (vod) {
        // One after the other: the series request starts only when the film request has finished.
        co_await vod->fetchVodCategories();
        co_await vod->fetchSeriesCategories();
    }
}

// Without a controller the task finishes at once with nothing done.
QCoro::Task<> clearRecentlyWatchedOf(LiveChannelsController *live)
{
    if (live)
        co_await live->clearRecentlyWatched();
}

QCoro::Task<> reloadGenresOf(TmdbGenresService *genres)
{
    if (genres)
        co_await genres->reloadGenres();
}
} // namespace

QList<Category> SettingsRunningCategories::liveCategories() const
{
    return m_live ? categoriesOf(*m_live->categoriesModel()) : QList<Category>();
}

QList<Category> SettingsRunningCategories::movieCategories() const
{
    return m_vod ? m_vod->movieCategories() : QList<Category>();
}

QList<Category> SettingsRunningCategories::seriesCategories() const
{
    return m_vod ? m_vod->seriesCategories() : QList<Category>();
}

QCoro::Task<> SettingsRunningCategories::reloadWithContentFilter()
{
    // The pointers go by value: the coroutine does not read this adapter once it waits.
    return reloadContentFilter(m_xtream, m_live, m_vod);
}

bool SettingsContentCaches::clearLiveCache()
{
    // Callers get only a yes or no from the store's result.
    return bool(m_cache.clearLiveChannelsCache());
}

bool SettingsContentCaches::clearMoviesCache()
{
    return bool(m_cache.clearVodCache());
}

bool SettingsContentCaches::clearSeriesCache()
{
    return bool(m_cache.clearSeriesCache());
}

QCoro::Task<> SettingsContentCaches::clearRecentlyWatched()
{
    return clearRecentlyWatchedOf(m_live);
}

QCoro::Task<> SettingsGenreData::reloadGenres()
{
    return reloadGenresOf(m_genres);
}

void SettingsPlayingSubtitles::applySubtitleSize(double pixels)
{
    // Only the size is named in this change; the background colour field keeps the struct's
    // default.
    if (m_player)
        m_player->subtitles().updateSubtitleStyle(SubtitleStyleChange{.fontSize = pixels});
}

void SettingsPlayingSubtitles::applySubtitleBackground(quint32 argb)
{
    if (m_player)
        m_player->subtitles().updateSubtitleStyle(SubtitleStyleChange{.backgroundColor = argb});
}
