// Parses a generated 100,000-entry M3U playlist (about 20 MB) into a compact entry list, then runs
// the Node.js script over the same file and prints both times and the ratio. Peak memory of each
// side is measured the same way: a child process that reads the file, parses it once and reports
// its peak resident memory.
//
//   m3u_parse_bench [--runs N] [--rounds N] [--keep DIR]: each round times N parses a side and
//   takes each side's median; the rounds give the spread and the ratio of every round.
//   NODE_PATH=<dir>/node_modules selects where iptv-playlist-parser is installed (bench/run_all.sh
//   installs it with bench/install_node_packages.sh and sets it);
//   taskset -c 0,1 m3u_parse_bench gives the two-core figure.

#include "bench_support.h"
#include "accounts/playlists/m3u_parser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
constexpr int entryCount = 100000;

// Shapes seen in real provider playlists: credentials in the stream path, long logo addresses,
// group names with separators and non-Latin text, some CRLF, catch-up attributes, #EXTGRP lines.
QByteArray makePlaylist()
{
    const QList<QByteArray> countries{"UK", "FR", "AR", "DE", "US", "TR", "IT", "ES"};
    const QList<QByteArray> liveGroups{"News", "Sports", "Entertainment", "Kids", "Documentary", "Music",
                                       "\xD8\xA7\xD9\x84\xD8\xA3\xD8\xAE\xD8\xA8\xD8\xA7\xD8\xB1"};
    const QList<QByteArray> names{"BBC One", "Canal+ Sport", "\xD9\x82\xD9\x86\xD8\xA7\xD8\xA9 \xD8\xA7\xD9\x84\xD8\xAC\xD8\xB2\xD9\x8A\xD8\xB1\xD8\xA9",
                                  "Das Erste", "ESPN 2", "TRT T\xC3\xBCrk", "Rai Uno", "T\xC3\xA9l\xC3\xA9 Enfants"};
    const QList<QByteArray> qualities{" FHD", " HD", " SD", " 4K", ""};
    QRandomGenerator random(42);
    QByteArray text("#EXTM3U x-tvg-url=\"http://tv.example:8080/xmltv.php?username=u&password=p\"\n");
    text.reserve(22 * 1024 * 1024);
    for (int i = 0; i < entryCount; ++i) {
        const QByteArray country = countries[i % countries.size()];
        const QByteArray number = QByteArray::number(100000 + i);
        const int kind = int(random.bounded(10)); // 7 live, 2 movies, 1 series episode
        QByteArray name;
        QByteArray group;
        QByteArray url;
        if (kind < 7) {
            name = country + ": " + names[random.bounded(names.size())] + qualities[i % qualities.size()];
            group = country + " | " + liveGroups[random.bounded(liveGroups.size())];
            url = "http://tv.example:8080/live/user" + QByteArray::number(i % 7) + "/pass123/" + number + ".ts";
        } else if (kind < 9) {
            name = "Movie Title " + number + " (" + QByteArray::number(1980 + i % 44) + ")";
            group = "VOD | " + country + " Movies";
            url = "http://tv.example:8080/movie/user/pass123/" + number + (i % 2 ? ".mkv" : ".mp4");
        } else {
            name = "Show " + QByteArray::number(i % 500) + " S0" + QByteArray::number(1 + i % 9) + " E"
                   + QByteArray::number(10 + i % 30);
            group = "Series | " + country;
            url = "http://tv.example:8080/series/user/pass123/" + number + ".mkv";
        }
        QByteArray line = "#EXTINF:-1 tvg-id=\"" + (i % 9 == 0 ? QByteArray() : "ch" + number + "." + country.toLower())
                          + "\" tvg-name=\"" + name + "\" tvg-logo=\"http://img.example/"
                          + country.toLower() + "/" + number + ".png\" group-title=\"" + group + "\"";
        if (i % 8 == 0)
            line += " catchup=\"default\" catchup-days=\"7\"";
        if (i % 5 == 0)
            line += " tvg-chno=\"" + QByteArray::number(i % 999 + 1) + "\"";
        line += "," + name;
        const QByteArray end = i % 10 == 0 ? "\r\n" : "\n";
        text += line + end;
        if (i % 50 == 0)
            text += "#EXTGRP:" + group + end;
        text += url + end;
    }
    return text;
}

// The child: read the file, parse it once, print the peak.
int measureMemory(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const PlaylistEntryList entries = M3uParser::parseM3u(file.readAll());
    std::printf("peak_kb=%ld entries=%lld\n", Bench::peakRssKb(), qlonglong(entries.size()));
    return 0;
}

std::optional<double> runNode(const QString &playlistPath, int runs)
{
    return Bench::runNodeScript(QStringLiteral(ZELTO_BENCH_M3U_NODE_SCRIPT), {playlistPath, QString::number(runs)}, 600000);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--measure-memory"))
        return measureMemory(args[2]);
    const QString speedGoal = QStringLiteral("M3U parse of 100,000 entries: at least 15x iptv-playlist-parser in every round");
    const QString memoryGoal = QStringLiteral("M3U parse of 100,000 entries: peak memory under 2.5x the file");

    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? args[runsAt + 1].toInt() : 5;
    const qsizetype keepAt = args.indexOf(QStringLiteral("--keep"));

    QTemporaryDir temporary;
    const QString folder = keepAt > 0 && keepAt + 1 < args.size() ? args[keepAt + 1] : temporary.path();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("playlist.m3u"));
    const QByteArray playlist = makePlaylist();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(playlist) != playlist.size()) {
        return Bench::notMeasured(speedGoal, QStringLiteral("cannot write ") + path);
    }
    file.close();
    std::printf("playlist: %d entries, %.1f MB, %s\n", entryCount, double(playlist.size()) / 1e6, qPrintable(path));

    const int rounds = Bench::roundsOption(args, 5);
    M3uParser::parseM3u(playlist); // warm-up
    Bench::Rounds medians;
    qsizetype parsed = 0;
    for (int round = 0; round < rounds; ++round) {
        QList<double> times;
        // Ours is cheap to repeat: more parses make its median robust to a burst of load elsewhere.
        for (int i = 0; i < 4 * runs; ++i) {
            QElapsedTimer clock;
            clock.start();
            const PlaylistEntryList entries = M3uParser::parseM3u(playlist);
            // Freeing the list is not timed, as Node's garbage collection is not.
            times.append(double(clock.nsecsElapsed()) / 1e6);
            parsed = entries.size();
        }
        const std::optional<double> nodeMs = runNode(path, runs);
        if (!nodeMs)
            return Bench::notMeasured(speedGoal, QStringLiteral("node or iptv-playlist-parser not found (bench/install_node_packages.sh, then NODE_PATH)"));
        medians.ours.append(Bench::median(times));
        medians.theirs.append(*nodeMs);
    }
    // What the UI thread pays when it drops a list of this size.
    PlaylistEntryList kept = M3uParser::parseM3u(playlist);
    QElapsedTimer dropClock;
    dropClock.start();
    kept = {};
    const double dropMs = double(dropClock.nsecsElapsed()) / 1e6;
    std::printf("%lld entries; dropping the list: %.2f ms; threads: %d; %d parses of ours, %d of theirs in each round\n",
                qlonglong(parsed), dropMs, QThread::idealThreadCount(), 4 * runs, runs);
    const double worst = Bench::reportRounds(medians, "M3uParser::parseM3u", "iptv-playlist-parser", true,
                                             "at least 15x in every round");
    Bench::Goals goals;
    goals.check(speedGoal, QStringLiteral("worst round %1 faster").arg(Bench::times(worst)), worst >= 15);

    const std::optional<double> oursKb = Bench::runAndRead(QCoreApplication::applicationFilePath(),
                                                           {QStringLiteral("--measure-memory"), path}, "peak_kb");
    const std::optional<double> nodeKb = Bench::runNodeScript(QStringLiteral(ZELTO_BENCH_M3U_NODE_SCRIPT),
                                                              {QStringLiteral("--memory"), path}, 600000, "peak_kb");
    Bench::reportPeaks("iptv-playlist-parser", oursKb, nodeKb, playlist.size());
    if (oursKb) {
        const double share = *oursKb * 1024 / double(playlist.size());
        goals.check(memoryGoal, Bench::times(share), share < 2.5);
    } else {
        goals.unmeasured(memoryGoal, QStringLiteral("the child that parses once failed"));
    }
    return goals.finish();
}
