/*
 * Builds the films and series catalogue, the title metadata and genre services, and the episode
 * previews. The first three go through the deferred builder and may come back null, while the
 * preview manager goes straight into the registry. The catalogue does not need the other two to
 * exist yet: it reaches them through a registry adapter at the time of use.
 */
#include "vod_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"
#include "shared_reads.h"

#include "vod_adapters.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/routes.h"
#include "core/translations/app_language.h"
#include "home/settings/settings_controller.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"
#include "vod/detail/episode_preview_manager.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_controller.h"

VodController *wireCatalogue(const Foundations &base, const DeferredBuilder &deferred, PlayerController *player,
                             WatchlistController *watchlist)
{
    ServiceRegistry &registry = base.registry;
    AppNavigator *navigator = &base.navigator;
    auto *vod = deferred.build<VodController>("VodController", [&] {
        // The genre and metadata services come later in the order; a missing one leaves the titles without them.
        auto *adapters = registry.put(new VodAdapters{
            RegisteredVodMetadata(registry), PlayerControllerStopper(player), StoredSmartPreviewResume(base.storage, base.preferences)});
        // The category rules reader is made for this catalogue alone, while the metadata, player
        // and resume adapters are passed as pointers into the object just registered.
        return new VodController(VodServices{
            .xtream = base.xtream,
            .client = base.client,
            .boxes = base.boxes,
            .secure = base.storage,
            .preferences = base.preferences,
            .credentialsReady = base.credentialsReady,
            .categoryRules = categoryRules(base.storage),
            .publicContent = base.backend,
            .metadata = &adapters->metadata,
            .player = &adapters->player,
            .navigator = navigator,
            .watchlist = watchlist,
            .smartPreviewResume = &adapters->smartPreviewResume,
        });
    });
    // Connected only when the catalogue was made. The navigator is the context object, so the
    // connection ends with it and the captured pointer is not used afterwards.
    if (vod)
        QObject::connect(vod, &VodController::playerRouteRequested, navigator,
                         [navigator](const QVariantMap &arguments, bool replace) {
                             // The signal's flag picks between the navigator's two calls; the
                             // route and its arguments are the same for both.
                             if (replace)
                                 navigator->replaceNamed(QString::fromLatin1(Routes::player), arguments);
                             else
                                 navigator->pushNamed(QString::fromLatin1(Routes::player), arguments);
                         });
    return vod;
}

TmdbApiService *wireTitleMetadata(const Foundations &base, const DeferredBuilder &deferred)
{
    // Looked up before the build, so the language has to be registered by now to be passed on.
    AppLanguage *language = base.registry.find<AppLanguage>();
    return deferred.build<TmdbApiService>("TmdbApiService", [&] {
        // The service's base address is derived from the backend's own, so a different backend
        // also moves the metadata requests.
        return new TmdbApiService(base.client, TmdbApiService::Options{
            .baseUrl = TmdbApiService::proxyBaseOf(base.backend.baseUrl().toString()),
            .language = language,
        });
    });
}

TmdbGenresService *wireGenres(const Foundations &base, const DeferredBuilder &deferred, const SettingsController *settings)
{
    return deferred.build<TmdbGenresService>("TmdbGenresService", [&] {
        // The services are filled in by position, so their order here has to follow the fields of
        // the struct.
        return new TmdbGenresService(
            TmdbGenresService::Services{base.client, base.preferences, settings, TmdbGenresService::defaultDirectory()});
    });
}

void wireEpisodePreviews(const Foundations &base)
{
    // Hands over a way to make engines rather than an engine, so none is created by this call
    // itself.
    base.registry.put(new EpisodePreviewManager([] { return PlaybackEngineFactory::create(); }));
}
