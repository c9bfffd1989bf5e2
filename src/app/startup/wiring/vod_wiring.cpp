#include "vod_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"
#include "shared_reads.h"

#include "accounts/public_content/public_content.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/routes.h"
#include "core/translations/app_language.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_store.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"
#include "vod/detail/episode_preview_manager.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_controller.h"

namespace {
QCoro::Task<QList<PlaylistEntry>> publicMovieContent(BackendConfig backend)
{
    PublicContentClient content(std::move(backend));
    co_return co_await content.fetchPublicMovieContent();
}
} // namespace

VodController *wireCatalogue(const Foundations &base, const DeferredBuilder &deferred, PlayerController *player,
                             WatchlistController *watchlist)
{
    ServiceRegistry *registry = &base.registry;
    AppNavigator *navigator = &base.navigator;
    auto *vod = deferred.build<VodController>("VodController", [&] {
        return new VodController(VodServices{
            .xtream = base.xtream,
            .client = base.client,
            .boxes = base.boxes,
            .secure = base.storage,
            .preferences = base.preferences,
            .credentialsReady = base.credentialsReady,
            .categoryRules = categoryRules(base.storage),
            .publicMovieContent = [backend = base.backend] { return publicMovieContent(backend); },
            // The genre and metadata services come later in the order; a missing one leaves the titles without them.
            .genres = [registry] {
                const TmdbGenresService *genres = registry->find<TmdbGenresService>();
                return genres ? genres->snapshot() : GenreLookup();
            },
            .tmdb = [registry] { return registry->find<TmdbApiService>(); },
            .stopPlayer = [player] {
                if (player)
                    player->stopAndSaveFinalPosition();
            },
            .currentRouteName = [navigator] { return navigator->currentRouteName(); },
            .watchlist = watchlist,
            .smartPreviewResume = [secure = &base.storage, prefs = &base.preferences]() -> QCoro::Task<bool> {
                const SettingsStore store(*secure, *prefs);
                co_return co_await store.readSmartPreviewResume();
            },
        });
    });
    if (vod)
        QObject::connect(vod, &VodController::playerRouteRequested, navigator,
                         [navigator](const QVariantMap &arguments, bool replace) {
                             if (replace)
                                 navigator->replaceNamed(QString::fromLatin1(Routes::player), arguments);
                             else
                                 navigator->pushNamed(QString::fromLatin1(Routes::player), arguments);
                         });
    return vod;
}

TmdbApiService *wireTitleMetadata(const Foundations &base, const DeferredBuilder &deferred)
{
    AppLanguage *language = base.registry.find<AppLanguage>();
    return deferred.build<TmdbApiService>("TmdbApiService", [&] {
        return new TmdbApiService(base.client, TmdbApiService::Options{
            .baseUrl = TmdbApiService::proxyBaseOf(base.backend.baseUrl().toString()),
            .language = [language] { return language ? language->language() : QString(); },
        });
    });
}

TmdbGenresService *wireGenres(const Foundations &base, const DeferredBuilder &deferred, const SettingsController *settings)
{
    return deferred.build<TmdbGenresService>("TmdbGenresService", [&] {
        return new TmdbGenresService(TmdbGenresService::Services{
            base.client, base.preferences, [settings] { return settings && settings->enableAdvancedTmdbGenres(); },
            TmdbGenresService::defaultDirectory()});
    });
}

void wireEpisodePreviews(const Foundations &base)
{
    base.registry.put(new EpisodePreviewManager([] { return PlaybackEngineFactory::create(); }));
}
