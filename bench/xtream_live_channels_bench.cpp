// getLiveChannels end to end against the local Xtream fixture serving a generated list: wall time from
// the request to the last LiveChannel, and the longest gap of a 16 ms probe timer on the UI thread.
// The fixture runs on its own thread so its sending does not count as UI work. Then Node.js fetches
// and JSON.parses the same body from the same fixture, and both times and the ratio are printed.
// Peak memory of each side is measured the same way: a child process that fetches from this
// process's fixture, decodes once and reports its peak resident memory.
//
//   xtream_live_channels_bench [--runs N] [--channels N]

#include "bench_support.h"
#include "accounts/user_adapter.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/xtream_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
// The frame probe the goal names, and a fine one that shows how long the UI thread was actually busy.
constexpr int frameProbeMs = 16;
constexpr int fineProbeMs = 1;

struct Run
{
    double milliseconds{0};
    qint64 longestGapMs{0};
    /** @brief Channels, or bytes for the transfer alone. */
    qsizetype channels{0};
};

/** @brief Runs @p makeTask to completion on this (the UI) thread while a probe timer ticks every @p probeIntervalMs. */
template <class MakeTask>
Run measure(MakeTask makeTask, int probeIntervalMs)
{
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(probeIntervalMs);
    QObject::connect(&probe, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    Run run;
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    probe.start();
    run.channels = QCoro::waitFor(makeTask());
    run.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    probe.stop();
    run.longestGapMs = std::max(longestGap, sinceTick.elapsed());
    return run;
}

double report(const char *label, const QList<Run> &runs, const char *unit)
{
    QList<double> times;
    qint64 gap = 0;
    for (const Run &run : runs) {
        times.append(run.milliseconds);
        gap = std::max(gap, run.longestGapMs);
    }
    const double middle = Bench::median(times);
    std::printf("%-36s median %7.1f ms  min %7.1f ms  longest UI gap %3lld ms  (%lld %s)\n", label, middle,
                *std::min_element(times.begin(), times.end()), qlonglong(gap), qlonglong(runs.first().channels), unit);
    return middle;
}

std::optional<double> runNode(const QString &url, int runs)
{
    return Bench::runNodeScript(QStringLiteral(ZELTO_BENCH_NODE_SCRIPT), {url, QString::number(runs)}, 300000);
}

/** @brief A service whose account (from users_box in @p folder, so no keychain is needed) is the fixture's. */
struct BenchService
{
    BenchService(const QString &folder, const QString &serverUrl, const QString &username, const QString &password)
        : preferences(folder + QStringLiteral("/prefs.ini")), boxes(folder + QStringLiteral("/boxes"))
    {
        if (!boxes.init() || !boxes.open(QString::fromLatin1(usersBoxName), QByteArray(32, 'b')))
            qFatal("cannot open the boxes");
        RecordBox<UserAdapter>(boxes.box(QString::fromLatin1(usersBoxName)))
            .put(1, User{.id = 1, .name = "Bench", .username = username, .password = password, .url = serverUrl});
        service.loadCredentialsFromUsersBox();
    }

    /** @brief Whether the service read the account (a server address and credentials). */
    bool hasAccount() const { return service.hasCredentials(); }

    Preferences preferences;
    const SecureStorageService storage{SecureStore(QStringLiteral("Zelto Player Bench")), preferences};
    BoxStore boxes;
    ApiClient client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    XtreamApiService service{client, storage, XtreamContext{&boxes}};
};

// The child: one getLiveChannels against the parent's fixture, then the peak.
int measureMemory(const QStringList &args)
{
    QTemporaryDir folder;
    QLoggingCategory::setFilterRules(QStringLiteral("zelto.*=false"));
    BenchService bench(folder.path(), args[2], args[3], args[4]);
    const Result<LiveChannelList> channels = QCoro::waitFor(bench.service.getLiveChannels());
    std::printf("peak_kb=%ld channels=%lld\n", Bench::peakRssKb(), qlonglong(channels ? channels.value().size() : -1));
    return channels ? 0 : 1;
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
    if (app.arguments().size() == 5 && app.arguments()[1] == QLatin1String("--measure-memory"))
        return measureMemory(app.arguments());
    const int runs = argument(app.arguments(), QStringLiteral("--runs"), 10);
    const int channelCount = argument(app.arguments(), QStringLiteral("--channels"), 50000);

    const QByteArray body = XtreamFixture::liveStreamsBody(channelCount);
    std::printf("body: %d channels, %.1f MB\n", channelCount, double(body.size()) / 1e6);

    QThread serverThread;
    serverThread.start();
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    XtreamFixture *fixture = nullptr;
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            fixture = new XtreamFixture;
            fixture->setBody(QStringLiteral("get_live_streams"), body);
            fixture->start();
        },
        Qt::BlockingQueuedConnection);
    const auto stopServer = qScopeGuard([&] {
        QMetaObject::invokeMethod(&serverContext, [&] { delete fixture; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    });

    QTemporaryDir folder;
    BenchService bench(folder.path(), fixture->serverUrl(), fixture->username(), fixture->password());
    const QString goal = QStringLiteral("Xtream live channels end to end, %1 channels: below 2x Node's fetch and parse")
                             .arg(channelCount);
    if (!bench.hasAccount())
        return Bench::notMeasured(goal, QStringLiteral("the service read no account"));
    XtreamApiService &service = bench.service;
    ApiClient &client = bench.client;

    // The list outlives the measured span: dropping it is the caller's cost, reported on its own below.
    Result<LiveChannelList> kept;
    auto endToEnd = [&]() -> QCoro::Task<qsizetype> {
        Result<LiveChannelList> channels = co_await service.getLiveChannels();
        const qsizetype count = channels ? channels.value().size() : -1;
        kept = std::move(channels);
        co_return count;
    };
    const QString url = withQuery(service.baseUrl(), {{QStringLiteral("username"), fixture->username()},
                                                      {QStringLiteral("password"), fixture->password()},
                                                      {QStringLiteral("action"), QStringLiteral("get_live_streams")}});
    auto transferOnly = [&]() -> QCoro::Task<qsizetype> {
        const Result<ApiResponse> response = co_await client.get(url, {}, ApiBody::raw);
        co_return response ? response.value().body.size() : -1;
    };

    // The service's own log lines would swamp the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("zelto.*=false"));
    // Drops the last list as a caller would, on the UI thread, with the deferred deletes it leaves.
    auto drop = [&] {
        QElapsedTimer clock;
        clock.start();
        kept = {};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return double(clock.nsecsElapsed()) / 1e6;
    };
    if (const Run first = measure(endToEnd, frameProbeMs); first.channels != channelCount)
        return Bench::notMeasured(goal, QStringLiteral("%1 channels instead of %2").arg(first.channels).arg(channelCount));
    drop();
    QList<Run> ours;
    QList<Run> oursFine;
    QList<Run> transfers;
    QList<double> drops;
    for (int i = 0; i < runs; ++i) {
        ours.append(measure(endToEnd, frameProbeMs));
        drops.append(drop());
        oursFine.append(measure(endToEnd, fineProbeMs));
        drop();
        transfers.append(measure(transferOnly, frameProbeMs));
    }
    const double oursMs = report("getLiveChannels end to end", ours, "channels");
    report("  the same, 1 ms probe", oursFine, "channels");
    report("  of which the HTTP transfer alone", transfers, "bytes");
    std::printf("dropping the list on the UI thread (caller's cost): median %.2f ms\n", Bench::median(drops));

    const std::optional<double> nodeMs = runNode(url, runs);
    const std::optional<double> oursKb = Bench::runAndRead(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--measure-memory"), fixture->serverUrl(), fixture->username(), fixture->password()}, "peak_kb");
    const std::optional<double> nodeKb = Bench::runNodeScript(QStringLiteral(ZELTO_BENCH_NODE_SCRIPT),
                                                              {QStringLiteral("--memory"), url}, 300000, "peak_kb");
    Bench::reportPeaks("node", oursKb, nodeKb, body.size());
    Bench::Goals goals;
    const bool everyRunWhole = std::all_of(ours.begin(), ours.end(), [&](const Run &run) { return run.channels == channelCount; });
    if (!nodeMs)
        goals.unmeasured(goal, QStringLiteral("node not found or failed"));
    else if (!everyRunWhole)
        goals.unmeasured(goal, QStringLiteral("a run did not bring every channel"));
    else
        goals.check(goal, QStringLiteral("ours %1, node %2: %3").arg(Bench::ms(oursMs), Bench::ms(*nodeMs), Bench::times(oursMs / *nodeMs)),
                    oursMs / *nodeMs < 2);
    return goals.finish();
}
