#include "settings_wiring.h"

#include "foundations.h"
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

#include <QClipboard>
#include <QGuiApplication>

namespace {
// A changed keyword filter hides what it matches from the next category lists.
QCoro::Task<> reloadContentFilter(XtreamApiService *xtream, LiveChannelsController *live, VodController *vod)
{
    co_await xtream->loadContentFilterKeywords();
    if (live)
        co_await live->fetchCategories();
    if (vod) {
        co_await vod->fetchVodCategories();
        co_await vod->fetchSeriesCategories();
    }
}
} // namespace

SettingsModel *wireSettingsPage(const Foundations &base, AppController *categories, WatchlistController *watchlist,
                                LiveChannelsController *live, VodController *vod, PlayerController *player,
                                TmdbGenresService *genres)
{
    ServiceRegistry &registry = base.registry;
    DeviceIdentity *identity = base.identity;
    auto *cache = registry.find<ApiCacheStore>();
    auto *model = registry.put(new SettingsModel(SettingsServices{
        .secure = base.storage,
        .preferences = base.preferences,
        .boxes = base.boxes,
        .settings = *registry.find<SettingsController>(),
        .categories = categories,
        .language = *registry.find<AppLanguage>(),
        .deviceId = [identity] { return identity->deviceId(); },
        .liveCategories = [live] { return live ? categoriesOf(*live->categoriesModel()) : QList<Category>(); },
        .movieCategories = [vod] { return vod ? vod->movieCategories() : QList<Category>(); },
        .seriesCategories = [vod] { return vod ? vod->seriesCategories() : QList<Category>(); },
        .reloadContentFilter = [xtream = &base.xtream, live, vod] { return reloadContentFilter(xtream, live, vod); },
        .clearLiveCache = [cache] { return bool(cache->clearLiveChannelsCache()); },
        .clearMoviesCache = [cache] { return bool(cache->clearVodCache()); },
        .clearSeriesCache = [cache] { return bool(cache->clearSeriesCache()); },
        .clearRecentlyWatched = [live]() -> QCoro::Task<> {
            if (live)
                co_await live->clearRecentlyWatched();
        },
        .watchEntriesKey = [watchlist]() -> QCoro::Task<QString> {
            co_return watchlist ? co_await watchlist->storageKey() : QString();
        },
        .forgetWatchEntries = [watchlist] {
            if (watchlist)
                watchlist->clearEntries();
        },
        .copyText = [](const QString &text) { QGuiApplication::clipboard()->setText(text); },
        .reloadGenres = [genres]() -> QCoro::Task<> {
            if (genres)
                co_await genres->reloadGenres();
        },
        .applySubtitleSize = [player](double size) {
            if (player)
                player->subtitles().updateSubtitleStyle(SubtitleStyleChange{.fontSize = size});
        },
        .applySubtitleBackground = [player](quint32 argb) {
            if (player)
                player->subtitles().updateSubtitleStyle(SubtitleStyleChange{.backgroundColor = argb});
        },
    }));
    QObject::connect(model, &SettingsModel::routeReplaceRequested, &base.navigator, &AppNavigator::replaceNamed);
    return model;
}
