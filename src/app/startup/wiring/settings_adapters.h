#pragma once

#include "core/catalogue/genre_data.h"
#include "core/storage/content_caches.h"
#include "core/subtitles/playing_subtitle_style.h"
#include "home/settings/running_categories.h"

class ApiCacheStore;
class LiveChannelsController;
class PlayerController;
class TmdbGenresService;
class VodController;
class XtreamApiService;

// What the settings page reaches in the features and the player. A controller that did not start
// is null: its lists are empty and its actions do nothing.

class SettingsRunningCategories : public RunningCategories
{
public:
    SettingsRunningCategories(XtreamApiService *xtream, LiveChannelsController *live, VodController *vod)
        : m_xtream(xtream), m_live(live), m_vod(vod)
    {
    }
    QList<Category> liveCategories() const override;
    QList<Category> movieCategories() const override;
    QList<Category> seriesCategories() const override;
    QCoro::Task<> reloadWithContentFilter() override;

private:
    XtreamApiService *m_xtream;
    LiveChannelsController *m_live;
    VodController *m_vod;
};

class SettingsContentCaches : public ContentCaches
{
public:
    SettingsContentCaches(ApiCacheStore &cache, LiveChannelsController *live) : m_cache(cache), m_live(live) {}
    bool clearLiveCache() override;
    bool clearMoviesCache() override;
    bool clearSeriesCache() override;
    QCoro::Task<> clearRecentlyWatched() override;

private:
    ApiCacheStore &m_cache;
    LiveChannelsController *m_live;
};

class SettingsGenreData : public GenreData
{
public:
    explicit SettingsGenreData(TmdbGenresService *genres) : m_genres(genres) {}
    QCoro::Task<> reloadGenres() override;

private:
    TmdbGenresService *m_genres;
};

class SettingsPlayingSubtitles : public PlayingSubtitleStyle
{
public:
    explicit SettingsPlayingSubtitles(PlayerController *player) : m_player(player) {}
    void applySubtitleSize(double pixels) override;
    void applySubtitleBackground(quint32 argb) override;

private:
    PlayerController *m_player;
};

/** @brief The adapters together; the registry keeps them for as long as the settings model. */
struct SettingsAdapters
{
    SettingsRunningCategories runningCategories;
    SettingsContentCaches caches;
    SettingsGenreData genres;
    SettingsPlayingSubtitles playingSubtitles;
};
