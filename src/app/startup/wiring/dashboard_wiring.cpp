#include "dashboard_wiring.h"

#include "accounts_wiring.h"
#include "deferred_builder.h"
#include "foundations.h"
#include "shared_reads.h"

#include "accounts/sessions/auth_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "app/startup/dashboard_titles.h"
#include "core/async/fire_and_forget.h"
#include "core/device/device_identity.h"
#include "core/navigation/app_navigator.h"
#include "home/dashboard/dashboard_rows.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "home/feedback/feedback_sender.h"
#include "home/notifications/notifications_controller.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "vod/vod_controller.h"
#include "vod/vod_item_model.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>

namespace {
// An account may have films and no series, or the reverse: only a catalogue without any category
// is reloaded, and the demo's while it shows no film.
bool catalogueLacksContent(const VodController &vod, SourceType source)
{
    return (vod.movieCategories().isEmpty() && vod.seriesCategories().isEmpty())
           || (source == SourceType::freeContent && vod.movies()->rowCount() == 0);
}

// The controllers keep a failed fetch to themselves (the page shows it); a card's reload reports it.
QCoro::Task<Result<void>> fetchLiveCategoriesOf(QPointer<LiveChannelsController> live)
{
    if (!live)
        co_return Result<void>::failure(missingError("LiveChannelsController"));
    co_await live->fetchCategories();
    if (!live)
        co_return Result<void>::failure(QStringLiteral("closed"));
    if (!live->errorMessage().isEmpty())
        co_return Result<void>::failure(live->errorMessage());
    co_return Result<void>::success();
}

QCoro::Task<Result<void>> fetchCatalogueCategoriesOf(QPointer<VodController> vod, bool movies)
{
    if (!vod)
        co_return Result<void>::failure(missingError("VodController"));
    // A named task: GCC 12 destroys a temporary of an awaited expression twice.
    QCoro::Task<> fetch = movies ? vod->fetchVodCategories() : vod->fetchSeriesCategories();
    co_await std::move(fetch);
    if (!vod)
        co_return Result<void>::failure(QStringLiteral("closed"));
    if (movies ? vod->movieCategoriesFailed() : vod->seriesCategoriesFailed())
        co_return Result<void>::failure(vod->errorMessage());
    co_return Result<void>::success();
}

DashboardContent absentContent()
{
    return DashboardContent{[] { return false; }, [](SourceType) { return false; }, []() -> QCoro::Task<> { co_return; }};
}

// The dashboard's rows follow the watch entries, the catalogue lists and the category lists; a
// controller that did not start leaves its rows empty.
DashboardRows *buildDashboardRows(ServiceRegistry &registry, AppNavigator &navigator, const WatchlistController *watchlist,
                                  LiveChannelsController *live, VodController *vod, PlayerController *player)
{
    auto *rows = registry.put(new DashboardRows(DashboardRowServices{
        .watchlist = watchlist,
        .firstMovies = [vod](qsizetype limit) { return vod ? firstDashboardTitles(*vod->movies(), limit) : QList<DashboardTitle>(); },
        .firstSeries = [vod](qsizetype limit) { return vod ? firstDashboardTitles(*vod->series(), limit) : QList<DashboardTitle>(); },
        .liveCategoryCount = [live] { return live ? live->categoriesModel()->count() : 0; },
        .movieCategoryCount = [vod] { return vod ? int(vod->movieCategories().size()) : 0; },
        .seriesCategoryCount = [vod] { return vod ? int(vod->seriesCategories().size()) : 0; },
        // Through the catalogue: a playlist account's film is never built with the Xtream client's credentials.
        .buildMovieUrl = [vod](qint64 streamId, QString extension) -> Result<QString> {
            if (!vod)
                return Result<QString>::failure(missingError("VodController"));
            VodItem film;
            film.id = streamId;
            film.ext = std::move(extension);
            return vod->movieStreamUrl(film);
        },
        .stopPlayback = [player] {
            if (player)
                player->stopAndSaveFinalPosition();
        },
    }));
    if (vod) {
        for (QAbstractItemModel *list : {static_cast<QAbstractItemModel *>(vod->movies()), static_cast<QAbstractItemModel *>(vod->series())}) {
            QObject::connect(list, &QAbstractItemModel::modelReset, rows, &DashboardRows::rebuildRecommendations);
            QObject::connect(list, &QAbstractItemModel::rowsInserted, rows, &DashboardRows::rebuildRecommendations);
            QObject::connect(list, &QAbstractItemModel::rowsRemoved, rows, &DashboardRows::rebuildRecommendations);
        }
        QObject::connect(vod, &VodController::movieCategoriesChanged, rows, &DashboardRows::refreshCategoryCounts);
        QObject::connect(vod, &VodController::seriesCategoriesChanged, rows, &DashboardRows::refreshCategoryCounts);
    }
    if (live)
        QObject::connect(live->categoriesModel(), &LiveCategoryModel::countChanged, rows, &DashboardRows::refreshCategoryCounts);
    pushRoutesOf(*rows, navigator);
    return rows;
}
} // namespace

DashboardWiring wireDashboard(const Foundations &base, const AccountsWiring &accounts, WatchlistController *watchlist,
                              LiveChannelsController *live, VodController *vod, PlayerController *player)
{
    ServiceRegistry &registry = base.registry;
    DeviceIdentity *identity = base.identity;
    auto *notifications = registry.put(new NotificationsController(
        base.backend, QCoreApplication::applicationVersion(), base.preferences,
        [backend = base.backend, prompt = accounts.prompt] { Async::fireAndForget(checkForUpdate(backend, prompt)); }));
    registry.put(new FeedbackSender(FeedbackSender::Services{
        base.backend, [identity] { return identity->deviceId(); },
        [](std::chrono::milliseconds delay) -> QCoro::Task<> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delay);
            co_await timer;
        }}));
    AuthController *auth = accounts.auth;
    auto *screen = registry.put(new DashboardScreenState(DashboardServices{
        .secure = base.storage,
        .preferences = base.preferences,
        .boxes = base.boxes,
        .navigator = base.navigator,
        .refreshAccountProfile = [auth] { return auth->refreshAccountProfile(); },
        .reloadWatchlist = [watchlist]() -> QCoro::Task<> {
            if (watchlist)
                co_await watchlist->load();
        },
        .live = live ? DashboardContent{[live] { return live->isLoading(); },
                                        [live](SourceType) { return live->categoriesModel()->count() == 0; },
                                        [live] { return live->refreshAllData(); }}
                     : absentContent(),
        .catalogue = vod ? std::optional(DashboardContent{[vod] { return vod->isLoading(); },
                                                          [vod](SourceType source) { return catalogueLacksContent(*vod, source); },
                                                          [vod] { return vod->refreshAllData(); }})
                         : std::nullopt,
        .fetchLiveCategories = [live] { return fetchLiveCategoriesOf(live); },
        .fetchMovieCategories = [vod] { return fetchCatalogueCategoriesOf(vod, true); },
        .fetchSeriesCategories = [vod] { return fetchCatalogueCategoriesOf(vod, false); },
        .startNotifications = [notifications] { notifications->onInit(); },
    }));
    DashboardRows *rows = buildDashboardRows(registry, base.navigator, watchlist, live, vod, player);
    pushRoutesOf(*screen, base.navigator);
    return DashboardWiring{.screen = screen, .rows = rows};
}
