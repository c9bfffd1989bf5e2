#pragma once

struct Foundations;
class DeferredBuilder;
class ExternalPlayerController;
class PlayerController;
class SubtitleService;
class WatchlistController;

/** @brief The embedded player, the external one, and the online subtitles both download from. */
struct PlayerWiring
{
    SubtitleService *subtitleDownloads;
    PlayerController *player;
    ExternalPlayerController *externalPlayer;
};

PlayerWiring wirePlayer(const Foundations &base, const DeferredBuilder &deferred, WatchlistController *watchlist);
