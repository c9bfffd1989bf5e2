#pragma once

#include "deferred_initializer.h"

class FavoritesController;
class LiveChannelsController;
class PlayerController;
class TmdbGenresService;
class VodController;
class WatchlistController;

/** @brief The start hooks of the long-lived controllers, run after the first frame in their fixed order. */
DeferredInitializer::Registrations deferredRegistrations(WatchlistController &watchlist, PlayerController &player,
                                                         LiveChannelsController &live, FavoritesController &favorites,
                                                         VodController &vod, TmdbGenresService &genres);
