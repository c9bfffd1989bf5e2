// The live screen over a large Xtream account served by the content fixture on loopback (on its own
// thread): the time from loading the page to the first frame that shows channel rows, then 500 held
// Down keys through the channel list and 500 through the sidebar, with the longest frame interval
// and the number of row delegates alive (which must not grow with the list). In the same run, one
// search keystroke over all names to the first frame of the filtered list.
// With --playlist, the same channels as an M3U account (the fixture's playlist, 100,000 channels by
// default) opened with the page already shown: from the controller's start, which asks for the
// playlist, to the first frame with channel rows, the longest UI-thread gap on the way and the
// peak memory of the whole process.
//
//   live_screen_bench [--playlist] [--channels N] [--categories N]   (default 50,000 in 1,000)
//   Run it under xvfb-run and scripts/with-test-keyring from a Release tree.

#include "bench_support.h"
#include "live_bench_account.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "player/pip/pip_service.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(Zelto_LivePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)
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
    // The loop sleeps between events, as the player's own does: polling would keep one of the two
    // cores busy that the renderer draws on. The timer only bounds each sleep.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/** @brief The intervals between the frames the window shows. */
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow &window)
    {
        // Called on the render thread; the posted call wakes the waiting UI thread at once. The
        // interval is kept before the count moves, so a waiter woken by the count sees it.
        QObject::connect(&window, &QQuickWindow::frameSwapped, [this, &window] {
            {
                const QMutexLocker lock(&m_mutex);
                if (m_running)
                    m_intervals.append(double(m_sinceFrame.nsecsElapsed()) / 1e6);
                m_sinceFrame.restart();
            }
            ++m_frames;
            QMetaObject::invokeMethod(&window, [] {}, Qt::QueuedConnection);
        });
    }

    void start()
    {
        const QMutexLocker lock(&m_mutex);
        m_intervals.clear();
        m_running = true;
        m_sinceFrame.restart();
    }
    /** Ends a measurement; its longest interval. */
    double stop()
    {
        const QMutexLocker lock(&m_mutex);
        m_running = false;
        return m_intervals.isEmpty() ? 0 : *std::max_element(m_intervals.cbegin(), m_intervals.cend());
    }
    int frames() const { return m_frames; }
    /** The median interval of the last measurement: the typical frame beside the longest. */
    double medianInterval()
    {
        const QMutexLocker lock(&m_mutex);
        return m_intervals.isEmpty() ? 0 : Bench::median(m_intervals);
    }

private:
    QMutex m_mutex;
    QElapsedTimer m_sinceFrame;
    QList<double> m_intervals;
    bool m_running{false};
    std::atomic<int> m_frames{0};
};

/** @brief The playlist account opened with the page shown: its goals' closing lines and the exit code. */
int playlistToFirstRows(LiveChannelsController &controller, QQuickWindow &window, FrameClock &frames,
                        const std::function<bool()> &rowsShown, const ContentShape &shape, const QString &firstRowsGoal)
{
    const QString gapGoal = QStringLiteral("M3U account of %1 channels: no UI-thread gap over 50 ms on the way to its rows")
                                .arg(shape.liveChannels);
    const QString memoryGoal = QStringLiteral("M3U account of %1 channels: peak memory at most 0.8x VLC's on the same playlist")
                                   .arg(shape.liveChannels);
    const int shown = frames.frames();
    window.update();
    waitFor([&] { return frames.frames() > shown; }, 5000);
    Bench::GapProbe probe;
    probe.start();
    QElapsedTimer clock;
    clock.start();
    controller.onInit();
    if (!waitFor(rowsShown))
        return Bench::notMeasured(firstRowsGoal, QStringLiteral("no rows were shown"));
    const int before = frames.frames();
    waitFor([&] { return frames.frames() > before; });
    const double toRowsMs = double(clock.nsecsElapsed()) / 1e6;
    const qint64 longestGap = probe.stop();
    const double peakMb = double(Bench::peakRssKb()) / 1024.0;
    std::printf("playlist request to the first frame with rows: %.1f ms, longest UI gap %lld ms, %lld channels, peak "
                "memory %.1f MB\n", toRowsMs, qlonglong(longestGap), qlonglong(controller.channels().size()), peakMb);
    Bench::Goals goals;
    goals.check(firstRowsGoal, Bench::ms(toRowsMs), toRowsMs < 1000);
    goals.check(gapGoal, QStringLiteral("longest gap %1 ms").arg(longestGap), longestGap <= 50);
    // Without VLC's own figure on this machine the goal is neither met nor missed.
    const QString ours = QStringLiteral("ours %1 MB; ").arg(peakMb, 0, 'f', 1);
    if (QStandardPaths::findExecutable(QStringLiteral("vlc")).isEmpty())
        goals.skipped(memoryGoal, ours + QStringLiteral("vlc is not installed"));
    else
        goals.skipped(memoryGoal, ours + QStringLiteral("vlc's side is not run by this benchmark"));
    return goals.finish();
}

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
    const bool playlist = app.arguments().contains(QStringLiteral("--playlist"));
    ContentShape shape;
    shape.liveChannels = argument(app.arguments(), QStringLiteral("--channels"), playlist ? 100000 : 50000);
    shape.liveCategories = argument(app.arguments(), QStringLiteral("--categories"), 1000);

    std::printf("account: %d channels in %d categories\n", shape.liveChannels, shape.liveCategories);
    QLoggingCategory::setFilterRules(QStringLiteral("zelto.*=false\nqml.debug=false\njs.debug=false"));
    LiveBenchAccount account(shape);
    const std::unique_ptr<LiveChannelsController> made = account.makeController();
    LiveChannelsController &controller = *made;
    PlayerController &player = account.player;
    const QString firstRowsGoal =
        playlist ? QStringLiteral("M3U account of %1 channels: from the playlist request to the first channel rows drawn "
                                  "under 1.0 s").arg(shape.liveChannels)
                 : QStringLiteral("live screen at %1 channels: the first rows in the first frame").arg(shape.liveChannels);
    if (playlist) {
        if (!account.usePlaylistAccount())
            return Bench::notMeasured(firstRowsGoal, QStringLiteral("no keychain: run under scripts/with-test-keyring"));
    } else {
        controller.onInit();
        if (!waitFor([&] { return !controller.isLoading() && controller.channels().size() == shape.liveChannels; }))
            return Bench::notMeasured(firstRowsGoal, QStringLiteral("the account did not load"));
        QThreadPool::globalInstance()->waitForDone();
    }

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
        return Bench::notMeasured(firstRowsGoal, QStringLiteral("the page did not load"));
    FrameClock frames(*window);
    const auto evaluate = [window](const QString &expression) {
        QQmlExpression script(qmlContext(window), window, expression);
        return script.evaluate();
    };
    const auto rowsShown = [&] {
        return evaluate(QStringLiteral("page && page.channelList.rowCount > 0 && page.sidebar.rowCount > 0")).toBool();
    };
    if (playlist)
        return playlistToFirstRows(controller, *window, frames, rowsShown, shape, firstRowsGoal);
    if (!waitFor(rowsShown))
        return Bench::notMeasured(firstRowsGoal, QStringLiteral("no rows were shown"));
    const int framesBefore = frames.frames();
    waitFor([&] { return frames.frames() > framesBefore; });
    const double firstRowsMs = double(toFirstRows.nsecsElapsed()) / 1e6;
    std::printf("%-46s %8.1f ms, frame %d\n", "page load to the first frame with rows", firstRowsMs, framesBefore + 1);
    Bench::Goals goals;
    goals.check(firstRowsGoal, QStringLiteral("rows in frame %1, %2").arg(framesBefore + 1).arg(Bench::ms(firstRowsMs)),
                framesBefore == 0);

    // The held keys walk All Channels, once the page's start-up focus attempts are over: before, the
    // page's first category (50 rows) was shown and those attempts took the focus to the sidebar.
    evaluate(QStringLiteral("page.selectCategory(2, page.sidebar.entries.entryAt(2), false)"));
    if (!waitFor([&] {
            return evaluate(QStringLiteral("page.focusAttemptsDone && page.channelList.rowCount === %1").arg(shape.liveChannels)).toBool();
        }, 20000))
        goals.unmeasured(QStringLiteral("live screen at %1 channels: held Down keys").arg(shape.liveChannels),
                         QStringLiteral("All Channels did not open"));
    QQuickItem *channelRows = evaluate(QStringLiteral("page.channelList")).value<QQuickItem *>()->findChild<QQuickItem *>(QStringLiteral("channelRows"));
    QQuickItem *categoryRows = evaluate(QStringLiteral("page.sidebar")).value<QQuickItem *>()->findChild<QQuickItem *>(QStringLiteral("categoryRows"));
    // Held Down: auto-repeat presses at a remote's 30 per second, each waited to its frame.
    // The delegates alive once the list has scrolled a screen may not grow after it.
    constexpr int settledPress = 50;
    const auto hold = [&](const QString &where, QQuickItem *list, int presses, const QString &focusRow) {
        const QString goal = QStringLiteral("live screen at %1 channels, %2 held Down keys in the %3: no frame over "
                                            "16.7 ms, the delegates bounded").arg(shape.liveChannels).arg(presses).arg(where);
        if (!list) {
            goals.unmeasured(goal, QStringLiteral("the list was not found"));
            return;
        }
        evaluate(focusRow);
        const int focused = frames.frames();
        waitFor([&] { return frames.frames() > focused; }, 1000);
        int settledDelegates = 0;
        int mostDelegates = 0;
        frames.start();
        for (int press = 0; press < presses; ++press) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(window, &down);
            const int seen = frames.frames();
            waitFor([&] { return frames.frames() > seen; }, 1000);
            if (press == settledPress)
                settledDelegates = delegatesOf(list);
            mostDelegates = std::max(mostDelegates, delegatesOf(list));
        }
        const double longest = frames.stop();
        if (!list->hasActiveFocus()) {
            goals.unmeasured(goal, QStringLiteral("the focus left the list"));
            return;
        }
        std::printf("%-46s longest frame %6.1f ms  median %5.1f ms  delegates %d after %d keys, at most %d\n",
                    qPrintable(where), longest, frames.medianInterval(), settledDelegates, settledPress, mostDelegates);
        goals.check(goal, QStringLiteral("longest frame %1, delegates %2 -> at most %3").arg(Bench::ms(longest)).arg(settledDelegates).arg(mostDelegates),
                    longest <= 16.7 && mostDelegates <= settledDelegates + 2);
    };
    hold(QStringLiteral("channel list"), channelRows, 500, QStringLiteral("page.channelList.focusRow(0)"));
    hold(QStringLiteral("sidebar"), categoryRows, 500, QStringLiteral("page.sidebar.focusRow(0)"));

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
    const double slowestKeystroke = *std::max_element(keystrokes.begin(), keystrokes.end());
    std::printf("%-46s median %6.1f ms  max %6.1f ms\n", "search keystroke to the filtered frame",
                Bench::median(keystrokes), slowestKeystroke);
    goals.check(QStringLiteral("live screen at %1 channels: a search keystroke's filtered list in the next frame, under 16 ms")
                    .arg(shape.liveChannels),
                QStringLiteral("slowest ") + Bench::ms(slowestKeystroke), slowestKeystroke < 16);
    std::printf("peak memory: %.1f MB\n", double(Bench::peakRssKb()) / 1024.0);

    engine.clearComponentCache();
    return goals.finish();
}
