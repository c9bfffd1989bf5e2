/*
 * Assembles the dashboard from controllers built earlier, any of the live and catalogue ones
 * possibly null. wireDashboard registers the notifications and the feedback sender, then the
 * adapters, then the screen and the rows that both read through those adapters. Signal connections
 * carry the later traffic: model changes refresh the rows, the first opening of the screen starts
 * the notifications, and an update request from the notifications runs the update check. Screen
 * and rows also have their routes pushed through the one navigator.
 */
#include "dashboard_wiring.h"

#include "accounts_wiring.h"
#include "deferred_builder.h"
#include "foundations.h"
#include "app/splash/update_check.h"

#include "accounts/sessions/auth_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "dashboard_adapters.h"
#include "core/async/fire_and_forget.h"
#include "core/device/device_identity.h"
#include "core/navigation/app_navigator.h"
#include "home/dashboard/dashboard_rows.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "home/feedback/feedback_sender.h"
#include "home/notifications/notifications_controller.h"
#include "home/update/update_checker.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "vod/vod_controller.h"
#include "vod/vod_item_model.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>

namespace {
// The dashboard's rows follow the watch entries, the catalogue lists and the category lists; a
// controller that did not start leaves its rows empty.
DashboardRows *buildDashboardRows(ServiceRegistry &registry, AppNavigator &navigator, const WatchlistController *watchlist,
                                  DashboardAdapters &adapters, LiveChannelsController *live, VodController *vod)
{
    // The sources are addresses inside the registered adapters object, which therefore has to live
    // as long as the rows.
    auto *rows = registry.put(new DashboardRows(DashboardRowSources{
        .watchlist = watchlist,
        .titles = &adapters.catalogue,
        .liveCategories = &adapters.live,
        .movieCategories = &adapters.movieCategories,
        .seriesCategories = &adapters.seriesCategories,
        .player = &adapters.playback,
    }));
    // Without a catalogue there is no model to connect to. The rows still hold the catalogue
    // adapter, which answers with empty lists.
    if (vod) {
        // The casts give both models one common type, which the braced list needs for the loop
        // variable.
        for (QAbstractItemModel *list : {static_cast<QAbstractItemModel *>(vod->movies()), static_cast<QAbstractItemModel *>(vod->series())}) {
            // A reset, an insertion and a removal are separate model signals, so all three are
            // connected; with only the reset, rows added in place would leave the recommendations
            // stale.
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
    auto *notifications = registry.put(
        new NotificationsController(base.backend, QCoreApplication::applicationVersion(), base.preferences));
    // The prompt is the context object, so the connection ends when the prompt is destroyed. The
    // lambda copies the check's pointer, and the task it starts is not awaited here.
    QObject::connect(notifications, &NotificationsController::updateCheckRequested, accounts.prompt,
                     [check = accounts.updateCheck] { Async::fireAndForget(check->checkForUpdate()); });
    registry.put(new FeedbackSender(FeedbackSender::Services{
        base.backend, *base.identity,
        [](std::chrono::milliseconds delay) -> QCoro::Task<> {
            // The timer lives in the coroutine frame, so it survives the suspension and is
            // destroyed once the wait is over.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delay);
            co_await timer;
        }}));
    // One adapters object serves both the screen and the rows, so it is built before either.
    auto *adapters = registry.put(new DashboardAdapters(accounts.auth, watchlist, live, vod, player));
    // The catalogue is passed as null when its controller did not start, whereas the live adapter
    // is always passed and handles a null controller itself.
    auto *screen = registry.put(new DashboardScreenState(DashboardServices{
        .secure = base.storage,
        .preferences = base.preferences,
        .boxes = base.boxes,
        .currentRoute = base.navigator,
        .account = adapters->account,
        .live = adapters->live,
        .catalogue = vod ? &adapters->catalogue : nullptr,
        .liveCategories = &adapters->live,
        .movieCategories = &adapters->movieCategories,
        .seriesCategories = &adapters->seriesCategories,
    }));
    // The notifications are not initialised during wiring; that waits for the screen's first
    // opening.
    QObject::connect(screen, &DashboardScreenState::firstOpened, notifications, &NotificationsController::onInit);
    DashboardRows *rows = buildDashboardRows(registry, base.navigator, watchlist, *adapters, live, vod);
    pushRoutesOf(*screen, base.navigator);
    return DashboardWiring{.screen = screen, .rows = rows};
}
