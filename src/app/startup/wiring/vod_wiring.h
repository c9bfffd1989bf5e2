#pragma once

struct Foundations;
class DeferredBuilder;
class PlayerController;
class SettingsController;
class TmdbApiService;
class TmdbGenresService;
class VodController;
class WatchlistController;

/** @brief The films and series catalogue; its player route is followed by the navigator. */
VodController *wireCatalogue(const Foundations &base, const DeferredBuilder &deferred, PlayerController *player,
                             WatchlistController *watchlist);

/** @brief The titles' metadata service, through the backend's proxy, in the interface language. */
TmdbApiService *wireTitleMetadata(const Foundations &base, const DeferredBuilder &deferred);

/** @brief The genre lists, which the advanced-genres setting turns on. */
TmdbGenresService *wireGenres(const Foundations &base, const DeferredBuilder &deferred, const SettingsController *settings);

/** @brief The episode row's previews, each with an engine of its own. */
void wireEpisodePreviews(const Foundations &base);
