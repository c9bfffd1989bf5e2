// Process start to first frame of the player, side by side with an empty Qt Quick window.
// Run on a display with a keyring, e.g.:
//   scripts/with-test-keyring xvfb-run -a build/bench/startup_bench [--rounds N]
#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {
double firstFrameMs(const QString &program)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program);
    QByteArray output;
    while (!output.contains("first frame") && process.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
        process.waitForReadyRead(100);
        output += process.readAll();
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    return output.contains("first frame") ? elapsed : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString player = QStringLiteral(ZELTO_PLAYER_BINARY);
    const QString empty = QStringLiteral(EMPTY_WINDOW_BINARY);
    // Each side starts once before the rounds, so neither pays alone for loading the shared
    // libraries from disk; the player's first start also makes its keys and files. Shown, not counted.
    const double firstPlayer = firstFrameMs(player);
    const double firstEmpty = firstFrameMs(empty);
    std::printf("first start (cold caches, new profile): zelto-player %.1f ms, empty window %.1f ms\n",
                firstPlayer, firstEmpty);
    // One start of each side per round, back to back, so a change in the machine's load reaches
    // both; the side that starts first alternates.
    const int rounds = Bench::roundsOption(app.arguments(), 9);
    Bench::Rounds times;
    for (int round = 0; round < rounds; ++round) {
        const bool playerFirst = round % 2 == 0;
        const double first = firstFrameMs(playerFirst ? player : empty);
        const double second = firstFrameMs(playerFirst ? empty : player);
        const double ours = playerFirst ? first : second;
        const double theirs = playerFirst ? second : first;
        if (ours < 0 || theirs < 0) {
            std::printf("no first frame: zelto-player %.1f ms, empty window %.1f ms\n", ours, theirs);
            return 1;
        }
        times.ours.append(ours);
        times.theirs.append(theirs);
    }
    std::printf("process start to first frame:\n");
    Bench::reportRounds(times, "zelto-player", "empty Qt Quick window", false, "at most 1.5 in every round");
    return 0;
}
