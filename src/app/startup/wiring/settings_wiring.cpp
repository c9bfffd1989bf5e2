/*
 * Assembles the settings page's model from the foundations, the registry and the feature
 * controllers. The adapters are registered first, since the model is handed pointers to their
 * members, and the model's route requests are then connected to the navigator. The cache store,
 * settings controller and app language have to be in the registry before this runs, because each
 * lookup is dereferenced on the spot.
 */
#include "settings_wiring.h"

#include "foundations.h"
#include "settings_adapters.h"
#include "shared_reads.h"

#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/device/device_identity.h"
#include "core/navigation/app_navigator.h"
#include "core/registry/service_registry.h"
#include "core/storage/api_cache_store.h"
#include "core/translations/app_language.h"
#include "home/app_controller.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_model.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_controller.h"

SettingsModel *wireSettingsPage(const Foundations &base, AppController *categories, WatchlistController *watchlist,
                                LiveChannelsController *live, VodController *vod, PlayerController *player,
                                TmdbGenresService *genres)
{
    ServiceRegistry &registry = base.registry;
    // The live, vod, player and genres pointers may be null here: the adapters test them on each
    // call.
    auto *adapters = registry.put(new SettingsAdapters{
        .runningCategories = SettingsRunningCategories(&base.xtream, live, vod),
        .caches = SettingsContentCaches(*registry.find<ApiCacheStore>(), live),
        .genres = SettingsGenreData(genres),
        .playingSubtitles = SettingsPlayingSubtitles(player),
    });
    // The adapter addresses taken below point into the one object registered above, so it has to
    // stay alive as long as the model uses them.
    auto *model = registry.put(new SettingsModel(SettingsServices{
        .secure = base.storage,
        .preferences = base.preferences,
        .boxes = base.boxes,
        .settings = *registry.find<SettingsController>(),
        .categories = categories,
        .language = *registry.find<AppLanguage>(),
        .deviceIds = base.identity,
        .runningCategories = &adapters->runningCategories,
        .caches = &adapters->caches,
        .watchlist = watchlist,
        .genres = &adapters->genres,
        .playingSubtitles = &adapters->playingSubtitles,
    }));
    // Qt drops this connection by itself when the model or the navigator is destroyed.
    QObject::connect(model, &SettingsModel::routeReplaceRequested, &base.navigator, &AppNavigator::replaceNamed);
    return model;
}
