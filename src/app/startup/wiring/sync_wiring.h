#pragma once

struct Foundations;
class AppPinReader;
class FavoritesController;
class LiveChannelsController;
class SettingsController;
class WatchlistController;

/** @brief Device sync, which rewrites the settings' PIN-guarded lists and reloads the features above it. */
void wireSync(const Foundations &base, const AppPinReader *appPin, LiveChannelsController *live, FavoritesController *favorites,
              SettingsController *settings, WatchlistController *watchlist);
