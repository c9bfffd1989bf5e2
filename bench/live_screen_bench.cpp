// The live screen over a large Xtream account served by the content fixture on loopback (on its own
// thread): the time from loading the page to the first frame that shows channel rows, then 500 held
// Down keys through the channel list and 200 through the sidebar, with the longest frame interval
// and the number of row delegates alive (which must not grow with the list). In the same run, one
// search keystroke over all names to the first frame of the filtered list.
//
//   live_screen_bench [--channels N] [--categories N]   (default 50,000 in 1,000)
//   Run it under xvfb-run and scripts/with-test-keyring from a Release tree.

#include "bench_support.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/content_fixture.h"
#include "fixtures/test_stores.h"
#include "home/navigation/top_navigation_bar_controller.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"
#include "player/pip/pip_service.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(Zelto_LivePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)

namespace {
int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

/** @brief Runs the event loop until @p done holds or @p timeoutMs passed; false on the time-out. */
bool waitFor(const std::function<bool()> &done, int timeoutMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

/** @brief The intervals between the frames the window shows. */
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow &window)
    {
        QObject::connect(&window, &QQuickWindow::frameSwapped, [this] {
            ++m_frames;
            if (m_running)
                m_longest = std::max(m_longest, double(m_sinceFrame.nsecsElapsed()) / 1e6);
            m_sinceFrame.restart();
        });
    }

    void start()
    {
        m_longest = 0;
        m_running = true;
        m_sinceFrame.restart();
    }
    double stop()
    {
        m_running = false;
        return m_longest;
    }
    int frames() const { return m_frames; }

private:
    QElapsedTimer m_sinceFrame;
    double m_longest{0};
    bool m_running{false};
    int m_frames{0};
};

int delegatesOf(QQuickItem *list)
{
    QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? int(content->childItems().size()) : -1;
}
} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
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
    std::printf("account: %d channels in %d categories\n", shape.liveChannels, shape.liveCategories);

    QLoggingCategory::setFilterRules(QStringLiteral("zelto.*=false\nqml.debug=false\njs.debug=false"));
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
    controller.onInit();
    if (!waitFor([&] { return !controller.isLoading() && controller.channels().size() == shape.liveChannels; }))
        qFatal("the account did not load");
    QThreadPool::globalInstance()->waitForDone();

    AppTranslations translations;
    AppLanguage language(translations);
    DeviceInfoService device;
    device.detect(DeviceInfoService::PlatformInfo{});
    AppNavigator navigator;
    SnackbarService snackbar;
    TopNavigationBarController bar(std::chrono::minutes(10), nullptr, &navigator);
    PipService pip;
    QmlSingleton<LiveChannelsController>::provide(&controller);
    QmlSingleton<PlayerController>::provide(&player);
    QmlSingleton<AppLanguage>::provide(&language);
    QmlSingleton<DeviceInfoService>::provide(&device);
    QmlSingleton<AppNavigator>::provide(&navigator);
    QmlSingleton<SnackbarService>::provide(&snackbar);
    QmlSingleton<TopNavigationBarController>::provide(&bar);
    QmlSingleton<PipService>::provide(&pip);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QElapsedTimer toFirstRows;
    toFirstRows.start();
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 1280; height: 720; visible: true
    property alias page: loader.item
    Loader { id: loader; anchors.fill: parent; focus: true; source: "qrc:/Zelto/Live/screens/LiveChannelsScreen.qml"
             onLoaded: item.keyClock = stepClock }
    QtObject { id: stepClock; property real t: 0; function now() { t += 1000; return t } }
}
)");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        qFatal("the page did not load");
    FrameClock frames(*window);
    const auto evaluate = [window](const QString &expression) {
        QQmlExpression script(qmlContext(window), window, expression);
        return script.evaluate();
    };
    const auto rowsShown = [&] {
        return evaluate(QStringLiteral("page && page.channelList.rowCount > 0 && page.sidebar.rowCount > 0")).toBool();
    };
    if (!waitFor(rowsShown))
        qFatal("no rows were shown");
    const int framesBefore = frames.frames();
    waitFor([&] { return frames.frames() > framesBefore; });
    std::printf("%-46s %8.1f ms  (goal: one frame after the page loads)\n", "page load to the first frame with rows",
                double(toFirstRows.nsecsElapsed()) / 1e6);

    QQuickItem *channelRows = evaluate(QStringLiteral("page.channelList")).value<QQuickItem *>()->findChild<QQuickItem *>(QStringLiteral("channelRows"));
    QQuickItem *categoryRows = evaluate(QStringLiteral("page.sidebar")).value<QQuickItem *>()->findChild<QQuickItem *>(QStringLiteral("categoryRows"));
    // Held Down: auto-repeat presses at a remote's 30 per second, each waited to its frame.
    const auto hold = [&](const char *label, QQuickItem *list, int presses, const QString &focusRow) {
        evaluate(focusRow);
        const int focused = frames.frames();
        waitFor([&] { return frames.frames() > focused; }, 1000);
        int mostDelegates = 0;
        frames.start();
        for (int press = 0; press < presses; ++press) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(window, &down);
            const int seen = frames.frames();
            waitFor([&] { return frames.frames() > seen; }, 1000);
            mostDelegates = std::max(mostDelegates, delegatesOf(list));
        }
        const double longest = frames.stop();
        std::printf("%-46s longest frame %6.1f ms  delegates at most %d  (goal: no frame over 16 ms; bounded)\n", label,
                    longest, mostDelegates);
    };
    hold("500 held Down keys through the channel list", channelRows, 500, QStringLiteral("page.channelList.focusRow(0)"));
    hold("200 held Down keys through the sidebar", categoryRows, 200, QStringLiteral("page.sidebar.focusRow(0)"));

    // One keystroke typed into the channel search, to the first frame of the filtered list.
    evaluate(QStringLiteral("page.channelList.focusSearch()"));
    QList<double> keystrokes;
    const QString typed = QStringLiteral("Channel 4711");
    for (const QChar character : typed) {
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(window, &press);
        const int seen = frames.frames();
        waitFor([&] { return frames.frames() > seen; }, 1000);
        keystrokes.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("%-46s median %6.1f ms  max %6.1f ms  (goal: under 16 ms)\n", "search keystroke to the filtered frame",
                Bench::median(keystrokes), *std::max_element(keystrokes.begin(), keystrokes.end()));
    std::printf("peak memory: %.1f MB\n", double(Bench::peakRssKb()) / 1024.0);

    engine.clearComponentCache();
    QMetaObject::invokeMethod(&serverContext, [&] { delete fixture; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
