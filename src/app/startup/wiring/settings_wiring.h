#pragma once

struct Foundations;
class AppController;
class LiveChannelsController;
class PlayerController;
class SettingsModel;
class TmdbGenresService;
class VodController;
class WatchlistController;

/** @brief The settings page's model: it reads and clears what the features below it hold. */
SettingsModel *wireSettingsPage(const Foundations &base, AppController *categories, WatchlistController *watchlist,
                                LiveChannelsController *live, VodController *vod, PlayerController *player,
                                TmdbGenresService *genres);
