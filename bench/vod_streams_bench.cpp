// Decodes a generated 100,000-item get_vod_streams body (about 40 MB) into the compact catalogue
// list off the UI thread, while a 16 ms probe timer on the UI thread records its longest gap; then
// runs the Node.js script (JSON.parse plus the same mapping) over the same file and prints both
// times and the ratio. Last, the catalogue filters over 50,000 of the items with all four set.
//
//   vod_streams_bench [--runs N] [--rounds N]; taskset -c 0,1 gives the two-core figure.
//   Each round times N decodes a side and takes each side's median; the rounds give the spread.

#include "bench_support.h"
#include "vod/catalogue_filters.h"
#include "vod/vod_items_decoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
// The goal text in main spells this number out as words, and main judges the decode time only when
// exactly this many items come back, so the two must change together.
constexpr int itemCount = 100000;
constexpr int filteredCount = 50000;
constexpr int probeIntervalMs = 16;

// Shapes seen on real panels: numbers sometimes as text, null fields, escaped slashes, provider
// prefixes, non-Latin titles, long plots and cast lists.
QByteArray makeBody()
{
    const QStringList prefixes{"EN - ", "|AR| ", "4K-: ", "[FR] ", "NF: ", "", "(US) "};
    const QStringList titles{"The Long Night", QString::fromUtf8("الرحلة الأخيرة"), "Heat", "Blade Runner 2049",
                             QString::fromUtf8("Amélie"), "Mission: Impossible", QString::fromUtf8("Kış Uykusu")};
    const QStringList genres{"Action, Thriller", "Drama", QString::fromUtf8("دراما, حركة"), "Comedy", "Sci-Fi", ""};
    // The fixed seed gives the same body on every run, which keeps figures comparable. An added,
    // removed or reordered draw shifts every later random value.
    QRandomGenerator random(7);
    QByteArray body;
    // 48 MiB is more than the finished body needs, so appending items does not reallocate and copy
    // it.
    body.reserve(48 * 1024 * 1024);
    body.append('[');
    for (int i = 0; i < itemCount; ++i) {
        const int streamId = 500000 + i;
        // Gives the same value in either JSON form: 500000 becomes "500000" in quotes when asText
        // is set, else a bare number.
        auto number = [](qint64 value, bool asText) {
            return asText ? QByteArray("\"") + QByteArray::number(value) + '"' : QByteArray::number(value);
        };
        QByteArray item;
        item.reserve(480);
        item += "{\"num\":" + number(i + 1, i % 7 == 0);
        item += ",\"name\":\"" + (prefixes[i % prefixes.size()] + titles[random.bounded(titles.size())]
                                  + (i % 3 == 0 ? QStringLiteral(" (%1)").arg(1950 + i % 75) : QString())).toUtf8() + '"';
        item += ",\"stream_type\":\"movie\",\"stream_id\":" + number(streamId, i % 5 == 0);
        item += i % 6 == 0 ? QByteArray(",\"stream_icon\":null")
                           : ",\"stream_icon\":\"https:\\/\\/image.tmdb.example\\/t\\/p\\/w600\\/" + QByteArray::number(streamId) + ".jpg\"";
        // The ".5" belongs to the second branch only: every fourth item gets an empty string, the
        // others a bare number from 0.5 to 99.5, such as 42 turned into 42.5.
        item += ",\"rating\":" + (i % 4 == 0 ? QByteArray("\"\"") : number(random.bounded(100), false) + ".5");
        item += ",\"rating_5based\":" + QByteArray::number(random.bounded(5));
        item += ",\"added\":\"" + QByteArray::number(1600000000 + random.bounded(90000000)) + '"';
        item += ",\"is_adult\":" + number(0, i % 2 == 0);
        // Drawn from 10 to 309, the same ids filterMilliseconds builds its categories for; widen
        // both together.
        item += ",\"category_id\":\"" + QByteArray::number(10 + random.bounded(300)) + '"';
        item += ",\"category_ids\":[" + QByteArray::number(10 + i % 300) + "]";
        item += ",\"container_extension\":\"" + QByteArray(i % 3 ? "mkv" : "mp4") + '"';
        item += ",\"custom_sid\":null,\"direct_source\":\"\"";
        if (i % 2 == 0) {
            item += ",\"plot\":\"A retired thief takes one last job across the city at night, and nothing goes to plan.\"";
            item += ",\"cast\":\"Actor One, Actor Two, Actor Three\",\"director\":\"A. Director\"";
            item += ",\"genre\":\"" + genres[i % genres.size()].toUtf8() + '"';
            item += ",\"releaseDate\":\"" + QByteArray::number(1990 + i % 35) + "-05-14\",\"episode_run_time\":\"" +
                    QByteArray::number(80 + i % 60) + '"';
        }
        item += '}';
        // JSON allows no comma after the last element.
        if (i + 1 < itemCount)
            item += ',';
        body += item;
    }
    body.append(']');
    return body;
}

struct Run
{
    double milliseconds{0};
    qint64 longestGapMs{0};
    qsizetype items{0};
};

// One decode on a worker while the probe timer ticks on this (the UI) thread.
Run measure(const QByteArray &body)
{
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer probe;
    // The default coarse timer may drift by about 5% of the interval, which would blur the gaps.
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(probeIntervalMs);
    // restart returns the time since the previous tick and begins the next span. An idle loop
    // gives about 16 ms; a tick at 16 ms followed by one held back until 70 ms gives 54.
    QObject::connect(&probe, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    Run run;
    QEventLoop loop;
    QFutureWatcher<Result<VodItemList>> watcher;
    // Connected before setFuture so the signal cannot be missed. The watcher reports through the
    // event loop, so a decode that ends before exec still quits the loop.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    probe.start();
    // The clocks are already running, so whatever decodeVodItems does on this thread before
    // returning its future counts in both the time and the gap.
    watcher.setFuture(decodeVodItems(body, true));
    loop.exec();
    run.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    probe.stop();
    // Adds the stretch after the last tick, which no timeout has recorded: with a last tick at 160
    // ms and the end at 200 ms, 40 ms still counts.
    run.longestGapMs = std::max(longestGap, sinceTick.elapsed());
    // A failed decode gives 0 items, which main then refuses to judge.
    run.items = watcher.result() ? watcher.result().value().size() : 0;
    return run;
}

double filterMilliseconds(const VodItemList &items, int runs)
{
    QList<qsizetype> firstHalf;
    for (qsizetype index = 0; index < std::min<qsizetype>(filteredCount, items.size()); ++index)
        firstHalf.append(index);
    // The shortened list is built once, outside the timed span.
    const VodItemList list = items.pick(firstHalf);
    QList<Category> categories;
    for (int id = 10; id < 310; ++id)
        categories.append({id, QStringLiteral("Category %1").arg(id)});
    // The search first keeps a large share, so the later tests see many items.
    const CatalogueFilters filters{QStringLiteral("e"), QStringLiteral("Action"), QStringLiteral("20"), 3.0};
    QList<double> times;
    qsizetype kept = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        // Building the filter is timed along with finding the indexes and picking the items, so
        // the figure covers one whole filter change.
        const CatalogueFilter filter(filters, categories, true);
        kept = list.pick(filter.passingIndexes(list)).size();
        times.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("filteredItems over %lld items, all four filters: median %.2f ms, %lld kept\n", qlonglong(list.size()),
                Bench::median(times), qlonglong(kept));
    return Bench::median(times);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? args[runsAt + 1].toInt() : 10;

    const int rounds = Bench::roundsOption(args, 3);
    const QString decodeGoal = QStringLiteral("100,000 VOD streams decoded and mapped: at most 0.6x Node in every round");
    const QString filterGoal = QStringLiteral("catalogue filters over 50,000 titles, all four set: median under 10 ms");

    QTemporaryDir temporary;
    const QString bodyPath = QDir(temporary.path()).filePath(QStringLiteral("get_vod_streams.json"));
    const QByteArray body = makeBody();
    QFile file(bodyPath);
    // A short write counts as a failure too, since Node would otherwise parse a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size()) {
        return Bench::notMeasured(decodeGoal, QStringLiteral("cannot write ") + bodyPath);
    }
    // Closing flushes QFile's buffer, so the script finds the whole body on disk.
    file.close();
    std::printf("body: %d items, %.1f MB\n", itemCount, double(body.size()) / 1e6);

    // A warm-up whose result is dropped, so first-use costs stay out of the first round.
    measure(body);
    Bench::Rounds medians;
    qint64 gap = 0;
    qsizetype items = 0;
    // Both sides run in every round, so a slow spell of the machine is more likely to touch both.
    // gap keeps the worst of all rounds, items the last run's count.
    for (int round = 0; round < rounds; ++round) {
        QList<double> times;
        for (int i = 0; i < runs; ++i) {
            const Run run = measure(body);
            times.append(run.milliseconds);
            gap = std::max(gap, run.longestGapMs);
            items = run.items;
        }
        const std::optional<double> nodeMs =
            Bench::runNodeScript(QStringLiteral(ZELTO_BENCH_NODE_SCRIPT), {bodyPath, QString::number(runs)}, 600000);
        if (!nodeMs)
            return Bench::notMeasured(decodeGoal, QStringLiteral("node not found or failed"));
        medians.ours.append(Bench::median(times));
        medians.theirs.append(*nodeMs);
    }
    std::printf("decodeVodItems (simdjson): longest UI gap %lld ms, %lld items\n", qlonglong(gap), qlonglong(items));
    const double worst =
        Bench::reportRounds(medians, "decodeVodItems", "node JSON.parse + mapping", false, "at most 0.6 in every round");

    Bench::Goals goals;
    // An incomplete decode does less work and would look fast, so its time is reported as
    // unmeasured instead of passing.
    if (items == itemCount)
        goals.check(decodeGoal, QStringLiteral("worst round %1").arg(Bench::times(worst)), worst <= 0.6);
    else
        goals.unmeasured(decodeGoal, QStringLiteral("%1 items decoded").arg(items));
    // result blocks this thread until the decode ends, which is harmless here because no probe is
    // running.
    const Result<VodItemList> decoded = decodeVodItems(body, true).result();
    const double filterMs = filterMilliseconds(decoded ? decoded.value() : VodItemList(), runs);
    // A failed decode leaves an empty list that filters in almost no time, so decoded must hold as
    // well for the goal to pass.
    goals.check(filterGoal, Bench::ms(filterMs), decoded && filterMs < 10);
    return goals.finish();
}
