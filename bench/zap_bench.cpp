// Zap time: from the call that switches to a live channel to its first frame on the video output,
// alternating between two local MPEG-TS streams, through PlayerController and through bare libmpv
// in this same executable, once with the player's live-channel options and once on libmpv's
// defaults. vo/ao are null in all. The first frame is MPV_EVENT_PLAYBACK_RESTART after the file's
// MPV_EVENT_FILE_LOADED on both sides: the bare loop waits for it, and the player's core is watched
// by a second mpv client on a thread of its own, which stamps the event as it arrives (reading the
// player's state from its core every millisecond would stall the very core being timed). The fixture server
// runs on its own thread so that both sides share it while the bare loop blocks in mpv_wait_event.
// Both sides stay on each channel for the same dwell after its first frame, as a viewer does:
// switching again in the instant of the first frame measures how cheaply mpv drops a barely started
// file, not a zap. The dwell's end is spread evenly over one frame period, in the same order on both
// sides: mpv's video thread holds a new open until the frame it is waiting to show is due, so a
// dwell that is a whole number of frames always lands at the same point of that wait, and a jitter
// of a millisecond decides between a 10 ms and a 45 ms zap.
//
//   zap_bench [--runs N] [--dwell MS] [--rounds N]   (default 40 zaps, 1000-1039 ms, 3 rounds of both
//                                        sides; clips from $ZELTO_TEST_MEDIA_DIR, else made into a
//                                        temporary folder)

#include "bench_support.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/http_fixture_server.h"
#include "player/controller/player_controller.h"
#include "player/controller/player_user_agents.h"
#include "player/controller/stream_configuration.h"
#include "player/engine/mpv_node.h"
#include "player/engine/mpv_playback_engine.h"
#include "player/engine/playback_engine_factory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <mpv/client.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <thread>

namespace {
constexpr int warmUpZaps = 2;
constexpr int zapTimeoutMs = 10000;
// The test clip plays at 25 frames a second.
constexpr int framePeriodMs = 40;

// 7 and 40 share no factor: 40 zaps visit every millisecond of the frame period once.
int dwellBefore(int zap, int dwellMs)
{
    return dwellMs <= 0 ? 0 : dwellMs + zap * 7 % framePeriodMs;
}

/** @brief Stamps each first frame after a file loaded, from a second client of an mpv core. */
class FirstFrameWatch
{
public:
    explicit FirstFrameWatch(mpv_handle *core) : m_client(mpv_create_client(core, "zap-bench"))
    {
        m_thread = std::thread([this] {
            while (!m_stopping) {
                const mpv_event *event = mpv_wait_event(m_client, -1);
                if (event->event_id == MPV_EVENT_FILE_LOADED) {
                    m_firstFrame = -1;
                    m_loaded = now();
                } else if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && m_loaded >= 0 && m_firstFrame < 0) {
                    m_firstFrame = now();
                } else if (event->event_id == MPV_EVENT_SHUTDOWN) {
                    return;
                }
            }
        });
    }

    ~FirstFrameWatch()
    {
        m_stopping = true;
        mpv_wakeup(m_client);
        m_thread.join();
        mpv_destroy(m_client);
    }

    static qint64 now() { return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1); }

    /** @brief Milliseconds from @p start to the first frame of a file loaded after it; -1 before that. */
    double firstFrameMsSince(qint64 start) const
    {
        const qint64 frame = m_firstFrame;
        return m_loaded > start && frame > start ? double(frame - start) / 1e6 : -1;
    }

private:
    mpv_handle *m_client;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<qint64> m_loaded{-1};
    std::atomic<qint64> m_firstFrame{-1};
};

struct Zaps
{
    QList<double> milliseconds;
    int failures{0};
};

QString mediaFolder(QTemporaryDir &scratch)
{
    const QString given = qEnvironmentVariable("ZELTO_TEST_MEDIA_DIR");
    if (!given.isEmpty() && QFileInfo::exists(QDir(given).filePath(QStringLiteral("clip.ts"))))
        return given;
    QProcess maker;
    maker.setProcessChannelMode(QProcess::ForwardedChannels);
    maker.start(QStringLiteral(ZELTO_MEDIA_MAKER), {scratch.path()});
    if (!maker.waitForFinished(300000) || maker.exitCode() != 0)
        return {};
    return scratch.path();
}

// Keeps the Qt loop running, so the player handles its events as it would while a viewer watches.
void dwellInEventLoop(int dwellMs)
{
    if (dwellMs <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(dwellMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Keeps draining mpv's events for the dwell, as the player's engine does.
void dwellDrainingEvents(mpv_handle *mpv, int dwellMs)
{
    QElapsedTimer dwell;
    dwell.start();
    while (dwell.elapsed() < dwellMs)
        mpv_wait_event(mpv, double(dwellMs - dwell.elapsed()) / 1000.0);
}

Zaps zapThroughPlayer(const QStringList &urls, int runs, int dwellMs, const QString &storeFolder)
{
    Preferences securePreferences(storeFolder + QStringLiteral("/secure-fallback.ini"));
    SecureStorageService secure(SecureStore(QStringLiteral("Zelto Player Bench ") + QUuid::createUuid().toString()),
                                securePreferences);
    Preferences preferences(storeFolder + QStringLiteral("/preferences.ini"));
    WatchlistController watchlist(preferences, secure);
    MpvEngineSettings settings;
    settings.videoOutput = QStringLiteral("null");
    settings.audioOutput = QStringLiteral("null");
    PlayerController player(PlaybackEngineFactory::create(std::move(settings)), preferences, secure, watchlist);
    player.onInit();
    PlaybackEngine &engine = player.engine();

    Zaps zaps;
    // Gone before the player closes: mpv ends its core only once every client of it has gone.
    auto watch = std::make_unique<FirstFrameWatch>(static_cast<MpvPlaybackEngine &>(engine).handle().get());
    for (int i = 0; i < warmUpZaps + runs; ++i) {
        // Shared: a zap that timed out still sets it when the next zap replaces its open.
        const auto loaded = std::make_shared<bool>(false);
        double firstFrameMs = -1;
        qint64 start = 0;
        QEventLoop loop;
        // Only reads what the watch stamped: how soon it looks does not change the figure.
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (*loaded && (firstFrameMs = watch->firstFrameMsSince(start)) >= 0)
                loop.quit();
        });
        poll.start();
        QTimer::singleShot(zapTimeoutMs, &loop, &QEventLoop::quit);
        start = FirstFrameWatch::now();
        [](PlayerController &player, QString url, std::shared_ptr<bool> loaded) -> QCoro::Task<> {
            *loaded = bool(co_await player.playStream(url, QStringLiteral("Channel")));
        }(player, urls.at(i % urls.size()), loaded);
        loop.exec();
        if (firstFrameMs < 0)
            ++zaps.failures;
        else if (i >= warmUpZaps)
            zaps.milliseconds.append(firstFrameMs);
        dwellInEventLoop(dwellBefore(i, dwellMs));
    }
    watch.reset();
    player.stopAndSaveFinalPosition();
    player.onClose();
    return zaps;
}

// The options the player sets before opening a live channel; empty for libmpv's own defaults.
Zaps zapThroughBareMpv(const QStringList &urls, int runs, int dwellMs, const Stream::MpvOptions &streamOptions)
{
    const std::unique_ptr<mpv_handle, decltype(&mpv_terminate_destroy)> mpv(mpv_create(), mpv_terminate_destroy);
    // The options our engine creates its player with, so the comparison is about what it adds on top.
    for (const auto &[name, value] : {std::pair{"config", "no"}, {"load-scripts", "no"}, {"ytdl", "no"},
                                      {"input-default-bindings", "no"}, {"osc", "no"}, {"tls-verify", "yes"},
                                      {"sub-visibility", "no"}, {"hwdec", "no"}, {"vo", "null"}, {"ao", "null"}})
        mpv_set_option_string(mpv.get(), name, value);
    if (mpv_initialize(mpv.get()) < 0)
        return {.failures = warmUpZaps + runs};
    for (const auto &[name, value] : streamOptions) {
        MpvNodeBuilder node(value);
        if (mpv_set_property(mpv.get(), name.toUtf8().constData(), MPV_FORMAT_NODE, node.node()) < 0) {
            std::fprintf(stderr, "bare libmpv refused %s\n", qPrintable(name));
            return {.failures = warmUpZaps + runs};
        }
    }

    Zaps zaps;
    for (int i = 0; i < warmUpZaps + runs; ++i) {
        const QByteArray url = urls.at(i % urls.size()).toUtf8();
        const char *command[] = {"loadfile", url.constData(), "replace", nullptr};
        QElapsedTimer clock;
        clock.start();
        double firstFrameMs = -1;
        bool loaded = false;
        if (mpv_command(mpv.get(), command) >= 0) {
            while (firstFrameMs < 0 && clock.elapsed() < zapTimeoutMs) {
                const mpv_event *event = mpv_wait_event(mpv.get(), 0.1);
                if (event->event_id == MPV_EVENT_FILE_LOADED)
                    loaded = true;
                else if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && loaded)
                    firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
            }
        }
        if (firstFrameMs < 0)
            ++zaps.failures;
        else if (i >= warmUpZaps)
            zaps.milliseconds.append(firstFrameMs);
        dwellDrainingEvents(mpv.get(), dwellBefore(i, dwellMs));
    }
    return zaps;
}

double report(const char *label, const Zaps &zaps)
{
    if (zaps.milliseconds.isEmpty()) {
        std::printf("%-27s no zap reached a first frame (%d failed)\n", label, zaps.failures);
        return 0;
    }
    const double median = Bench::median(zaps.milliseconds);
    std::printf("%-27s median %7.1f ms  min %7.1f ms  max %7.1f ms  (%lld zaps, %d failed)\n", label, median,
                *std::min_element(zaps.milliseconds.begin(), zaps.milliseconds.end()),
                *std::max_element(zaps.milliseconds.begin(), zaps.milliseconds.end()),
                qlonglong(zaps.milliseconds.size()), zaps.failures);
    return median;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // libmpv needs the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = app.arguments();
    const auto option = [&](const char *name, int fallback, int minimum) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < arguments.size() ? std::max(minimum, arguments.at(at + 1).toInt()) : fallback;
    };
    const int runs = option("--runs", 40, 1);
    const int dwellMs = option("--dwell", 1000, 0);
    const int rounds = Bench::roundsOption(arguments, 3);

    const QString goal = QStringLiteral("zap to the first frame: at most 1.0x bare libmpv with the same options in "
                                        "every round");
    QTemporaryDir scratch;
    const QString media = mediaFolder(scratch);
    if (media.isEmpty())
        return Bench::notMeasured(goal, QStringLiteral("no test media"));
    auto *server = new HttpFixtureServer;
    const QString clip = QDir(media).filePath(QStringLiteral("clip.ts"));
    server->routeFile(QStringLiteral("/live/u/p/1.ts"), clip);
    server->routeFile(QStringLiteral("/live/u/p/2.ts"), clip);
    QThread serverThread;
    server->moveToThread(&serverThread);
    serverThread.start();
    bool started = false;
    QMetaObject::invokeMethod(server, [&] { started = server->start(); }, Qt::BlockingQueuedConnection);
    if (!started)
        return Bench::notMeasured(goal, QStringLiteral("the fixture server did not start"));
    const QStringList urls{server->url(QStringLiteral("/live/u/p/1.ts")).toString(),
                           server->url(QStringLiteral("/live/u/p/2.ts")).toString()};

    std::printf("zap to first frame, %d zaps alternating between two local MPEG-TS streams, %d-%d ms on each\n",
                runs, dwellMs, dwellMs > 0 ? dwellMs + framePeriodMs - 1 : 0);
    // The player sets its live-channel options before every open; the like-for-like bare side sets
    // the same ones, the other runs on libmpv's defaults.
    // Hardware decoding as the player has it on its fresh keychain entry: off (no value means on).
    const Stream::MpvOptions liveOptions =
        Stream::mpvOptionsFor(Stream::ContentType::live, false, PlayerUserAgents::current(), false);
    Bench::Rounds sameOptions;
    Bench::Rounds defaults;
    for (int round = 0; round < rounds; ++round) {
        const double bare = report("bare libmpv, defaults", zapThroughBareMpv(urls, runs, dwellMs, {}));
        const double bareLive = report("bare libmpv, live options", zapThroughBareMpv(urls, runs, dwellMs, liveOptions));
        const double player = report("PlayerController", zapThroughPlayer(urls, runs, dwellMs, scratch.path()));
        if (bare <= 0 || bareLive <= 0 || player <= 0)
            return Bench::notMeasured(goal, QStringLiteral("a side reached no first frame"));
        sameOptions.ours.append(player);
        sameOptions.theirs.append(bareLive);
        defaults.ours.append(player);
        defaults.theirs.append(bare);
    }
    std::printf("against bare libmpv with the same live options:\n");
    const double worst = Bench::reportRounds(sameOptions, "PlayerController", "bare libmpv, live options", false,
                                             "at most 1.00 in every round");
    std::printf("against bare libmpv on its defaults (shown, no goal):\n");
    Bench::reportRounds(defaults, "PlayerController", "bare libmpv, defaults", false, "none");

    QMetaObject::invokeMethod(server, &QObject::deleteLater);
    serverThread.quit();
    serverThread.wait();
    Bench::Goals goals;
    goals.check(goal, QStringLiteral("worst round %1").arg(Bench::times(worst)), worst <= 1.0);
    // Shown beside ours when installed; this benchmark does not run them itself yet.
    for (const QString &other : {QStringLiteral("vlc"), QStringLiteral("mpv")}) {
        const bool installed = !QStandardPaths::findExecutable(other).isEmpty();
        goals.skipped(QStringLiteral("%1's open to the first picture on the same clip (shown, no goal)").arg(other),
                      installed ? QStringLiteral("installed, not run by this benchmark") : QStringLiteral("not installed"));
    }
    return goals.finish();
}
