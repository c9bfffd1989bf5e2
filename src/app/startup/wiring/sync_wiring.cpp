#include "sync_wiring.h"

#include "foundations.h"
#include "shared_reads.h"

#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/registry/service_registry.h"
#include "home/settings/category_list_store.h"
#include "home/settings/settings_controller.h"
#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"
#include "sync/zelto_connect_controller.h"
#include "sync/zelto_connect_service.h"

namespace {
SyncHooks syncHooks(const SecureStorageService *secure, LiveChannelsController *live, FavoritesController *favorites,
                    SettingsController *settings)
{
    return SyncHooks{
        .readAppPin = [secure] { return readAppPin(secure); },
        .readHiddenCategoryIds = [secure]() -> QCoro::Task<QStringList> {
            const CategoryListStore store(*secure);
            co_return co_await store.readHiddenCategoryIds();
        },
        .readLockedCategoryIds = [secure]() -> QCoro::Task<std::optional<QStringList>> {
            const CategoryListStore store(*secure);
            const CategoryLocks locks = co_await store.readLockedCategoryIds();
            co_return locks.isReadable() ? std::optional(locks.ids()) : std::nullopt;
        },
        .writeHiddenCategoryIds = [secure](QStringList ids) -> QCoro::Task<> {
            const CategoryListStore store(*secure);
            co_await store.writeHiddenCategoryIds(std::move(ids));
        },
        .writeLockedCategoryIds = [secure](QStringList ids) -> QCoro::Task<> {
            const CategoryListStore store(*secure);
            co_await store.writeLockedCategoryIds(std::move(ids));
        },
        .reloadFavorites = [live, favorites]() -> QCoro::Task<> {
            if (live)
                co_await live->loadFavoriteIds();
            if (favorites)
                co_await favorites->loadFavorites();
        },
        .reloadSettings = [settings]() -> QCoro::Task<> {
            if (settings)
                co_await settings->load();
        },
    };
}
} // namespace

void wireSync(const Foundations &base, LiveChannelsController *live, FavoritesController *favorites,
              SettingsController *settings, WatchlistController *watchlist)
{
    auto *sync = base.registry.put(new ZeltoConnectService(
        SyncData(SyncDataServices{base.boxes, base.preferences, base.storage, syncHooks(&base.storage, live, favorites, settings),
                                  base.registry.find<UsersController>(), watchlist, base.translations}),
        ZeltoConnectEnvironment::system()));
    base.registry.put(new ZeltoConnectController(*sync, base.translations));
}
