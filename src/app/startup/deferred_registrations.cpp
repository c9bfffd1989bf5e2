#include "deferred_registrations.h"

#include "accounts/watch/watchlist_controller.h"
#include "core/navigation/snackbar_service.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "home/app_controller.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"

DeferredInitializer::Registrations deferredRegistrations()
{
    DeferredInitializer::Registrations registrations;
    registrations.early.push_back(
        DeferredInitializer::putIfAbsent<AppController>(QStringLiteral("AppController"), [] { return new AppController; }));
    registrations.early.push_back(DeferredInitializer::putIfAbsent<WatchlistController>(QStringLiteral("WatchlistController"), [] {
        auto *watchlist = new WatchlistController(Preferences::shared(), SecureStorageService::instance());
        watchlist->onInit();
        return watchlist;
    }));
    registrations.early.push_back(DeferredInitializer::putIfAbsent<PlayerController>(QStringLiteral("PlayerController"), [] {
        auto *player = new PlayerController(PlaybackEngineFactory::create(), Preferences::shared(),
                                            SecureStorageService::instance(), WatchlistController::instance(),
                                            SnackbarService::instance());
        player->onInit();
        PlayerControllerSingleton::provide(player);
        return player;
    }));
    return registrations;
}
