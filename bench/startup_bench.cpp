// Process start to the player's splash page drawn with its texts (the window's colour alone, drawn
// before start-up runs, does not count), side by side with an empty Qt Quick window's first frame.
// Run on a display with a keyring, e.g.:
//   scripts/with-test-keyring xvfb-run -a build/bench/startup_bench [--rounds N]
#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {
// The lines each side prints at the frame that counts.
const QByteArray playerMark = "first frame of the splash page";
const QByteArray emptyMark = "first frame";

double firstFrameMs(const QString &program, const QByteArray &mark)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program);
    QByteArray output;
    while (!output.contains(mark) && process.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
        process.waitForReadyRead(100);
        output += process.readAll();
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    return output.contains(mark) ? elapsed : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString player = QStringLiteral(ZELTO_PLAYER_BINARY);
    const QString empty = QStringLiteral(EMPTY_WINDOW_BINARY);
    // Each side starts once before the rounds, so neither pays alone for loading the shared
    // libraries from disk; the player's first start also makes its keys and files. Shown, not counted.
    const double firstPlayer = firstFrameMs(player, playerMark);
    const double firstEmpty = firstFrameMs(empty, emptyMark);
    std::printf("first start (cold caches, new profile): zelto-player %.1f ms, empty window %.1f ms\n",
                firstPlayer, firstEmpty);
    // One start of each side per round, back to back, so a change in the machine's load reaches
    // both; the side that starts first alternates.
    const int rounds = Bench::roundsOption(app.arguments(), 9);
    const QString goal = QStringLiteral("start-up to the splash page drawn with its texts: at most 1.5x an empty Qt Quick "
                                        "window's first frame in every round");
    Bench::Rounds times;
    for (int round = 0; round < rounds; ++round) {
        const bool playerFirst = round % 2 == 0;
        const double first = playerFirst ? firstFrameMs(player, playerMark) : firstFrameMs(empty, emptyMark);
        const double second = playerFirst ? firstFrameMs(empty, emptyMark) : firstFrameMs(player, playerMark);
        const double ours = playerFirst ? first : second;
        const double theirs = playerFirst ? second : first;
        if (ours < 0 || theirs < 0)
            return Bench::notMeasured(goal, QStringLiteral("no first frame: zelto-player %1 ms, empty window %2 ms")
                                                .arg(ours, 0, 'f', 1).arg(theirs, 0, 'f', 1));
        times.ours.append(ours);
        times.theirs.append(theirs);
    }
    std::printf("process start to first frame:\n");
    const double worst =
        Bench::reportRounds(times, "zelto-player", "empty Qt Quick window", false, "at most 1.5 in every round");
    Bench::Goals goals;
    goals.check(goal, QStringLiteral("worst round %1").arg(Bench::times(worst)), worst <= 1.5);
    goals.unmeasured(QStringLiteral("start-up to the dashboard of a saved account with its rows: at most 3x an empty Qt "
                                    "Quick window's first frame"),
                     QStringLiteral("the benchmark has no saved account to start on yet"));
    return goals.finish();
}
