/*
 * Puts device sync together from the inside out: the hooks it calls back through, then the service
 * over its data, then the controller on top. Each step takes the one before it, so the order is
 * fixed. The registry keeps the category lists and reloads that the hooks point to; the PIN reader
 * comes from the caller, who has to keep it alive.
 */
#include "sync_wiring.h"

#include "foundations.h"
#include "sync_adapters.h"

#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/registry/service_registry.h"
#include "home/settings/settings_controller.h"
#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"
#include "sync/zelto_connect_controller.h"
#include "sync/zelto_connect_service.h"

void wireSync(const Foundations &base, const AppPinReader *appPin, LiveChannelsController *live, FavoritesController *favorites,
              SettingsController *settings, WatchlistController *watchlist)
{
    // Device sync rewrites the settings' PIN-guarded lists and asks the features above it to reload.
    const SyncHooks hooks{appPin, base.registry.put(new StoredCategoryLists(base.storage)),
                          base.registry.put(new FeatureReloads(live, favorites, settings))};
    // The users controller is looked up in the registry now, so it has to be registered before
    // this call to be found.
    auto *sync = base.registry.put(new ZeltoConnectService(
        SyncData(SyncDataServices{base.boxes, base.preferences, base.storage, hooks,
                                  base.registry.find<UsersController>(), watchlist, base.translations}),
        ZeltoConnectEnvironment::system()));
    base.registry.put(new ZeltoConnectController(*sync, base.translations));
}
