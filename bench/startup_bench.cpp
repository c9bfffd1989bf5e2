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
    // One start of each side per round, back to back, so a change in the machine's load reaches both.
    const int rounds = Bench::roundsOption(app.arguments(), 9);
    Bench::Rounds times;
    for (int round = 0; round < rounds; ++round) {
        const double player = firstFrameMs(QStringLiteral(ZELTO_PLAYER_BINARY));
        const double empty = firstFrameMs(QStringLiteral(EMPTY_WINDOW_BINARY));
        if (player < 0 || empty < 0) {
            std::printf("no first frame: zelto-player %.1f ms, empty window %.1f ms\n", player, empty);
            return 1;
        }
        times.ours.append(player);
        times.theirs.append(empty);
    }
    std::printf("process start to first frame:\n");
    Bench::reportRounds(times, "zelto-player", "empty Qt Quick window", false, "at most 1.5 in every round");
    return 0;
}
