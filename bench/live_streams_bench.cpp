// Decodes a generated 50,000-channel get_live_streams body into a compact channel list, off the UI
// thread, while a 16 ms probe timer on the UI thread records its longest gap; then runs the Node.js
// script over the same file and prints both times and the ratio. Peak memory of each side is
// measured the same way: a child process that reads the file, decodes it once and reports its
// peak resident memory.
//
//   live_streams_bench [--runs N] [--rounds N] [--keep DIR]; taskset -c 0,1 gives the two-core figure.
//   Each round times N decodes a side and takes each side's median; the rounds give the spread.

#include "bench_support.h"
#include "accounts/models/json_list_reader.h"
#include "accounts/models/live_channels_decoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int channelCount = 50000;
constexpr int probeIntervalMs = 16;

// Shapes seen on real panels: numbers sometimes as text, null icons, escaped slashes, non-Latin names.
QByteArray makeBody()
{
    const QStringList prefixes{"UK: ", "FR: ", "AR: ", "DE: ", "|US| ", "TR: ", "IT: "};
    const QStringList names{"BBC One", "Canal+ Sport", QString::fromUtf8("قناة الجزيرة الإخبارية"), "Das Erste",
                            "ESPN 2", QString::fromUtf8("TRT Türk"), "Rai Uno", QString::fromUtf8("Télé Enfants \\\"Zoo\\\"")};
    const QStringList qualities{" FHD", " HD", " SD", " 4K", ""};
    QRandomGenerator random(42);
    QByteArray body;
    body.reserve(16 * 1024 * 1024);
    body.append('[');
    for (int i = 0; i < channelCount; ++i) {
        const int streamId = 100000 + i;
        const int category = 10 + int(random.bounded(400));
        auto number = [&](qint64 value, bool asText) {
            return asText ? QByteArray("\"") + QByteArray::number(value) + '"' : QByteArray::number(value);
        };
        QByteArray item;
        item.reserve(400);
        item += "{\"num\":" + number(i + 1, i % 7 == 0);
        item += ",\"name\":\"" + (prefixes[i % prefixes.size()] + names[random.bounded(names.size())]
                                  + qualities[i % qualities.size()] + QLatin1Char(' ') + QString::number(i)).toUtf8() + '"';
        item += ",\"stream_type\":\"live\"";
        item += ",\"stream_id\":" + number(streamId, i % 5 == 0);
        if (i % 4 == 0)
            item += ",\"stream_icon\":null";
        else if (i % 9 == 0)
            item += ",\"stream_icon\":\"\"";
        else
            item += ",\"stream_icon\":\"http:\\/\\/cdn.example.net\\/picons\\/" + QByteArray::number(streamId) + ".png\"";
        item += i % 11 == 0 ? QByteArray(",\"epg_channel_id\":null")
                            : ",\"epg_channel_id\":\"ch" + QByteArray::number(streamId) + ".uk\"";
        item += ",\"added\":\"" + QByteArray::number(1600000000 + random.bounded(90000000)) + '"';
        if (i % 13 != 0)
            item += ",\"is_adult\":" + number(i % 97 == 0 ? 1 : 0, i % 2 == 0);
        item += ",\"category_id\":\"" + QByteArray::number(category) + '"';
        item += ",\"category_ids\":[" + QByteArray::number(category) + (i % 3 == 0 ? ",412]" : "]");
        item += i % 6 == 0 ? QByteArray(",\"custom_sid\":null") : QByteArray(",\"custom_sid\":\"\"");
        const bool archive = i % 8 == 0;
        item += ",\"tv_archive\":" + number(archive ? 1 : 0, i % 16 == 0);
        item += ",\"direct_source\":\"\"";
        item += ",\"tv_archive_duration\":" + number(archive ? 7 : 0, archive);
        item += '}';
        if (i + 1 < channelCount)
            item += ',';
        body += item;
    }
    body.append(']');
    return body;
}

qsizetype channelsIn(const Result<LiveChannelList> &result)
{
    return result ? result.value().size() : 0;
}

qsizetype channelsIn(const QList<LiveChannel> &channels)
{
    return channels.size();
}

struct Run
{
    double milliseconds{0};
    qint64 longestGapMs{0};
    qsizetype channels{0};
};

// Runs one decode on a worker while the probe timer ticks on this (the UI) thread.
template <class Start>
Run measure(Start start)
{
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(probeIntervalMs);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });

    Run run;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    probe.start();
    auto watcher = start();
    QObject::connect(watcher.get(), &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    loop.exec();
    run.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    probe.stop();
    run.longestGapMs = std::max(longestGap, sinceTick.elapsed());
    run.channels = channelsIn(watcher->result());
    return run;
}

template <class T>
std::unique_ptr<QFutureWatcher<T>> watch(QFuture<T> future)
{
    auto watcher = std::make_unique<QFutureWatcher<T>>();
    watcher->setFuture(future);
    return watcher;
}

void report(const char *label, const QList<Run> &runs)
{
    QList<double> times;
    qint64 gap = 0;
    for (const Run &run : runs) {
        times.append(run.milliseconds);
        gap = std::max(gap, run.longestGapMs);
    }
    std::printf("%-36s median %7.1f ms  min %7.1f ms  longest UI gap %3lld ms  (%lld channels)\n", label,
                Bench::median(times), *std::min_element(times.begin(), times.end()), qlonglong(gap),
                qlonglong(runs.first().channels));
}

// The child: read the file, decode it once, print the peak.
int measureMemory(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const Result<LiveChannelList> channels = decodeLiveChannels(file.readAll()).result();
    std::printf("peak_kb=%ld channels=%lld\n", Bench::peakRssKb(), qlonglong(channelsIn(channels)));
    return 0;
}

std::optional<double> runNode(const QString &bodyPath, int runs)
{
    return Bench::runNodeScript(QStringLiteral(ZELTO_BENCH_NODE_SCRIPT), {bodyPath, QString::number(runs)}, 300000);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--measure-memory"))
        return measureMemory(args[2]);
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? args[runsAt + 1].toInt() : 10;
    const qsizetype keepAt = args.indexOf(QStringLiteral("--keep"));

    const QString goal = QStringLiteral("50,000 live streams decoded and mapped: at most 0.5x Node in every round");
    QTemporaryDir temporary;
    const QString folder = keepAt > 0 && keepAt + 1 < args.size() ? args[keepAt + 1] : temporary.path();
    QDir().mkpath(folder);
    const QString bodyPath = QDir(folder).filePath(QStringLiteral("get_live_streams.json"));
    const QByteArray body = makeBody();
    QFile file(bodyPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size()) {
        return Bench::notMeasured(goal, QStringLiteral("cannot write ") + bodyPath);
    }
    file.close();
    std::printf("body: %d channels, %.1f MB, %s\n", channelCount, double(body.size()) / 1e6, qPrintable(bodyPath));

    // The body is handed over alone, as the network reply hands it: made before the clock starts.
    auto fastPath = [&] {
        QByteArray handed(body.constData(), body.size());
        return [handed = std::move(handed)]() mutable { return watch(decodeLiveChannels(std::move(handed))); };
    };
    // The plain Qt reader, for comparison: what the fast path has to beat.
    auto qtPath = [&] {
        return watch(QtConcurrent::run([body] {
            return readObjectList(QJsonDocument::fromJson(body).array(), QStringLiteral("bench"), LiveChannel::fromJson);
        }));
    };

    const int rounds = Bench::roundsOption(args, 5);
    QList<Run> fast;
    QList<Run> qt;
    Bench::Rounds medians;
    measure(fastPath());
    measure(qtPath);
    for (int round = 0; round < rounds; ++round) {
        QList<double> times;
        for (int i = 0; i < runs; ++i) {
            fast.append(measure(fastPath()));
            times.append(fast.last().milliseconds);
            // Once is enough for the figure it gives.
            if (round == 0)
                qt.append(measure(qtPath));
        }
        const std::optional<double> nodeMs = runNode(bodyPath, runs);
        if (!nodeMs)
            return Bench::notMeasured(goal, QStringLiteral("node not found or failed"));
        medians.ours.append(Bench::median(times));
        medians.theirs.append(*nodeMs);
    }
    report("decodeLiveChannels (simdjson)", fast);
    report("QJsonDocument + LiveChannel::fromJson", qt);

    // What the UI thread pays when it drops a list of this size.
    Result<LiveChannelList> kept = decodeLiveChannels(body).result();
    QElapsedTimer dropClock;
    dropClock.start();
    kept = Result<LiveChannelList>();
    std::printf("dropping the list on the UI thread: %.2f ms\n", double(dropClock.nsecsElapsed()) / 1e6);
    const double worst =
        Bench::reportRounds(medians, "decodeLiveChannels", "node JSON.parse + mapping", false, "at most 0.5 in every round");
    Bench::Goals goals;
    if (fast.first().channels == channelCount)
        goals.check(goal, QStringLiteral("worst round %1").arg(Bench::times(worst)), worst <= 0.5);
    else
        goals.unmeasured(goal, QStringLiteral("%1 channels decoded").arg(fast.first().channels));

    const std::optional<double> oursKb = Bench::runAndRead(QCoreApplication::applicationFilePath(),
                                                           {QStringLiteral("--measure-memory"), bodyPath}, "peak_kb");
    const std::optional<double> nodeKb = Bench::runNodeScript(QStringLiteral(ZELTO_BENCH_NODE_SCRIPT),
                                                              {QStringLiteral("--memory"), bodyPath}, 300000, "peak_kb");
    Bench::reportPeaks("node", oursKb, nodeKb, body.size());
    return goals.finish();
}
