/*
 * Puts the online subtitle service into the registry, builds the embedded player through the
 * deferred builder, and registers an external player and a credentials form. The subtitle service
 * comes first because both players are handed it. The returned struct carries plain pointers, and
 * its player field is null when that build gave nothing, so callers have to test it.
 */
#include "player_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"

#include "accounts/watch/watchlist_controller.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"
#include "player/external/external_player_controller.h"
#include "player/subtitles/subtitle_credentials_form.h"
#include "player/subtitles/subtitle_service.h"

PlayerWiring wirePlayer(const Foundations &base, const DeferredBuilder &deferred, WatchlistController *watchlist)
{
    auto *subtitleService = base.registry.put(new SubtitleService(base.client));
    auto *player = deferred.build<PlayerController>("PlayerController", [&] {
        return new PlayerController(PlaybackEngineFactory::create(), base.preferences, base.storage,
                                    required(watchlist, "WatchlistController"));
    });
    if (player)
        player->subtitles().setOnlineSubtitleSource(subtitleService);
    auto *externalPlayer = base.registry.put(new ExternalPlayerController(
        [] { return std::unique_ptr<PlaybackEngine>(PlaybackEngineFactory::create()); }, base.preferences, subtitleService));
    base.registry.put(new SubtitleCredentialsForm);
    return PlayerWiring{.subtitleDownloads = subtitleService, .player = player, .externalPlayer = externalPlayer};
}
