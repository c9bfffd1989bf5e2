/*
 * Builds the live TV controller and the favorites through the deferred builder, so a failure of
 * one yields a null pointer and does not stop the other. The live controller also receives a
 * source of free channels, defined here, which combines a built-in list with one fetched from the
 * backend.
 */
#include "live_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"
#include "shared_reads.h"

#include "accounts/playlists/demo_content.h"
#include "accounts/public_content/public_content.h"
#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"

namespace {
// The free-content account's live channels: the built-in ones and the backend's public list.
class FreeLiveContent : public FreeLiveChannels
{
public:
    explicit FreeLiveContent(BackendConfig backend) : m_backend(std::move(backend)) {}

    QList<PlaylistEntry> builtInChannels() const override { return DemoContent::demoLiveChannels(); }
    QCoro::Task<QList<PlaylistEntry>> publicLiveContent() const override
    {
        // The client is a local of this coroutine; awaiting the fetch before returning keeps it
        // alive until the list has arrived.
        PublicContentClient content(m_backend);
        co_return co_await content.fetchPublicLiveContent();
    }

private:
    BackendConfig m_backend;
};
} // namespace

LiveWiring wireLive(const Foundations &base, const DeferredBuilder &deferred, PlayerController *player)
{
    auto *live = deferred.build<LiveChannelsController>("LiveChannelsController", [&] {
        // With a null player, required throws inside the builder's guard: the failure is logged
        // and live becomes null.
        return new LiveChannelsController(LiveChannelsServices{
            .xtream = base.xtream,
            .player = required(player, "PlayerController"),
            .client = base.client,
            .preferences = base.preferences,
            .secure = base.storage,
            .boxes = base.boxes,
            .credentialsReady = base.credentialsReady,
            .categoryRules = categoryRules(base.storage),
            .freeChannels = std::make_shared<FreeLiveContent>(base.backend),
        });
    });
    // Needs only the preferences, so it does not depend on the player or on live having started.
    auto *favorites = deferred.build<FavoritesController>("FavoritesController", [&] { return new FavoritesController(base.preferences); });
    return LiveWiring{.live = live, .favorites = favorites};
}
