// Parses a generated 100,000-entry M3U playlist (about 20 MB) into playlist entries, then runs the
// Node.js script over the same file and prints the ratio. Peak memory is measured in a child
// process that only reads the file and parses it once.
//
//   m3u_parse_bench [--runs N] [--keep DIR]
//   NODE_PATH=<dir>/node_modules selects where iptv-playlist-parser is installed;
//   taskset -c 0 m3u_parse_bench gives the one-core figure.

#include "bench_support.h"
#include "accounts/playlists/m3u_parser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

// kB value of a /proc/self/status line such as "VmHWM:   123456 kB".
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The child: read the file, parse it once, print the memory figures.
int measureMemory(const QString &path)
{
    const qint64 startKb = statusKb("VmHWM:");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    const QList<PlaylistEntry> entries = M3uParser::parseM3u(bytes);
    std::printf("peak_kb=%lld start_kb=%lld entries=%lld\n", qlonglong(statusKb("VmHWM:")), qlonglong(startKb),
                qlonglong(entries.size()));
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
        std::printf("cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    std::printf("playlist: %d entries, %.1f MB, %s\n", entryCount, double(playlist.size()) / 1e6, qPrintable(path));

    M3uParser::parseM3u(playlist); // warm-up
    QList<double> times;
    qsizetype parsed = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QList<PlaylistEntry> entries = M3uParser::parseM3u(playlist);
        // Freeing the list is not timed, as Node's garbage collection is not.
        times.append(double(clock.nsecsElapsed()) / 1e6);
        parsed = entries.size();
    }
    const double ours = Bench::median(times);
    // What the UI thread pays when it drops a list of this size.
    QList<PlaylistEntry> kept = M3uParser::parseM3u(playlist);
    QElapsedTimer dropClock;
    dropClock.start();
    kept = {};
    const double dropMs = double(dropClock.nsecsElapsed()) / 1e6;
    std::printf("%-28s median %8.1f ms  min %8.1f ms  (%lld entries)\n", "M3uParser::parseM3u", ours,
                *std::min_element(times.begin(), times.end()), qlonglong(parsed));
    std::printf("dropping the list: %.1f ms; threads: %d\n", dropMs, QThread::idealThreadCount());

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure-memory"), path});
    if (child.waitForFinished(300000) && child.exitCode() == 0) {
        const QByteArray line = child.readAllStandardOutput().trimmed();
        qint64 peakKb = 0;
        qint64 startKb = 0;
        for (const QByteArray &field : line.split(' ')) {
            if (field.startsWith("peak_kb="))
                peakKb = field.mid(8).toLongLong();
            else if (field.startsWith("start_kb="))
                startKb = field.mid(9).toLongLong();
        }
        const double fileMb = double(playlist.size()) / 1e6;
        std::printf("peak memory (read + parse once): %.1f MB total, %.1f MB above the %.1f MB at start; "
                    "%.2fx / %.2fx the file\n",
                    double(peakKb) * 1024 / 1e6, double(peakKb - startKb) * 1024 / 1e6, double(startKb) * 1024 / 1e6,
                    double(peakKb) * 1024 / 1e6 / fileMb, double(peakKb - startKb) * 1024 / 1e6 / fileMb);
    } else {
        std::printf("memory child failed\n");
    }

    if (const std::optional<double> nodeMs = runNode(path, runs))
        std::printf("node / ours: %.1fx (goal: at least 10x)\n", *nodeMs / ours);
    else
        std::printf("node or iptv-playlist-parser not found (set NODE_PATH): no ratio\n");
    return 0;
}
