// The live channels controller over a large Xtream account served by the content fixture on
// loopback (on its own thread): the first load to the first channel row, category switches (first
// opening and cached), one search keystroke over every channel name, and the sidebar's channel
// counts. A 1 ms probe timer on the UI thread reports the longest gap during each.
//
//   live_channels_bench [--channels N] [--categories N]   (default 50,000 in 1,000)
//   Run it under scripts/with-test-keyring from a Release tree.

#include "bench_support.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/content_fixture.h"
#include "fixtures/test_stores.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {
/** @brief The longest time the UI thread went without running a 1 ms timer. */
class GapProbe
{
public:
    GapProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.restart());
        });
    }

    void start()
    {
        m_longest = 0;
        m_sinceTick.start();
        m_timer.start(1);
    }

    qint64 stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_sinceTick.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest{0};
};

struct Figure
{
    QList<double> milliseconds;
    qint64 longestGapMs{0};
};

/** @brief Times @p step (which returns once its work is done) and the UI gaps around it, letting the event loop run after it. */
void measure(Figure &figure, GapProbe &probe, const std::function<void()> &step)
{
    probe.start();
    QElapsedTimer clock;
    clock.start();
    step();
    figure.milliseconds.append(double(clock.nsecsElapsed()) / 1e6);
    QCoreApplication::processEvents();
    figure.longestGapMs = std::max(figure.longestGapMs, probe.stop());
}

void report(const char *label, const Figure &figure, const char *goal)
{
    const QList<double> &times = figure.milliseconds;
    std::printf("%-34s median %8.2f ms  max %8.2f ms  longest UI gap %3lld ms  (%lld runs; goal %s)\n", label,
                Bench::median(times), *std::max_element(times.begin(), times.end()), qlonglong(figure.longestGapMs),
                qlonglong(times.size()), goal);
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ContentShape shape;
    shape.liveChannels = argument(app.arguments(), QStringLiteral("--channels"), 50000);
    shape.liveCategories = argument(app.arguments(), QStringLiteral("--categories"), 1000);

    QThread serverThread;
    serverThread.start();
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    ContentFixture *fixture = nullptr;
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            fixture = new ContentFixture(shape);
            fixture->start();
        },
        Qt::BlockingQueuedConnection);
    std::printf("account: %d channels in %d categories at %s\n", shape.liveChannels, shape.liveCategories,
                qPrintable(fixture->serverUrl()));

    QLoggingCategory::setFilterRules(QStringLiteral("zelto.*=false"));
    TestStores stores;
    BoxStore boxes(stores.dir.filePath(QStringLiteral("boxes")));
    if (!boxes.init() || !boxes.open(QString::fromLatin1(usersBoxName), QByteArray(32, 'b')))
        qFatal("cannot open the boxes");
    RecordBox<UserAdapter>(boxes.box(QString::fromLatin1(usersBoxName)))
        .put(1, User{.id = 1, .name = "Bench", .username = fixture->username(), .password = fixture->password(),
                     .url = fixture->serverUrl()});
    ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}));
    XtreamApiService xtream(client, stores.storage, XtreamContext{&boxes});
    xtream.loadCredentialsFromUsersBox();
    CredentialsReadySignal credentialsReady;
    credentialsReady.markCredentialsReady();
    WatchlistController watchlist(stores.preferences, stores.storage);
    MpvEngineSettings settings;
    settings.videoOutput = QStringLiteral("null");
    settings.audioOutput = QStringLiteral("null");
    PlayerController player(PlaybackEngineFactory::create(std::move(settings)), stores.preferences, stores.storage,
                            watchlist);
    LiveChannelsController controller(LiveChannelsServices{
        .xtream = xtream,
        .player = player,
        .client = client,
        .preferences = stores.preferences,
        .secure = stores.storage,
        .boxes = boxes,
        .credentialsReady = credentialsReady,
        .categoryRules = {},
        .builtInChannels = [] { return QList<PlaylistEntry>(); },
        .publicLiveContent = []() -> QCoro::Task<QList<PlaylistEntry>> { co_return {}; },
    });

    GapProbe probe;
    Figure firstLoad;
    measure(firstLoad, probe, [&] {
        controller.onInit();
        QEventLoop loop;
        QObject::connect(controller.channelsModel(), &LiveChannelModel::countChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
    });
    if (controller.channels().size() != shape.liveChannels)
        qFatal("the first load gave %lld channels", qlonglong(controller.channels().size()));
    report("_initData to the first channel row", firstLoad, "no gap over 16 ms");

    const QList<LiveCategory> categories = controller.categories();
    Figure firstOpen;
    Figure cachedOpen;
    for (qsizetype index = 0; index < std::min<qsizetype>(100, categories.size()); ++index) {
        const QString id = categories.at(index).id;
        measure(firstOpen, probe, [&] { QCoro::waitFor(controller.fetchChannelsByCategory(id)); });
        measure(cachedOpen, probe, [&] { QCoro::waitFor(controller.fetchChannelsByCategory(id)); });
    }
    report("category switch, first opening", firstOpen, "under 5 ms");
    report("category switch, cached", cachedOpen, "under 5 ms");

    QCoro::waitFor(controller.fetchAllLiveChannels());
    // The name index of the list is built in the background once it shows; a person starts typing later.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    Figure keystroke;
    const QString typed = QStringLiteral("Channel 4711");
    for (qsizetype length = 1; length <= typed.size(); ++length)
        measure(keystroke, probe, [&] { controller.setChannelSearchQuery(typed.left(length)); });
    report("search keystroke over all names", keystroke, "under 10 ms");

    Figure counts;
    const LiveCategoryModel &sidebar = *controller.categoriesModel();
    for (int run = 0; run < 10; ++run) {
        measure(counts, probe, [&] {
            qint64 total = 0;
            for (int row = 0; row < sidebar.rowCount(); ++row)
                total += sidebar.data(sidebar.index(row), LiveCategoryModel::channelCountRole).toInt();
            if (total != shape.liveChannels)
                qFatal("the counts add up to %lld", qlonglong(total));
        });
    }
    report("sidebar counts, all categories", counts, "no gap over 16 ms");
    std::printf("peak memory: %.1f MB\n", double(Bench::peakRssKb()) / 1024.0);

    player.onClose();
    QMetaObject::invokeMethod(&serverContext, [&] { delete fixture; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
