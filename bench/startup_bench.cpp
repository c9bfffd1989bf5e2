// Process start to first frame of the player, side by side with an empty Qt Quick window.
// Run on a display with a keyring, e.g.:
//   scripts/with-test-keyring xvfb-run -a build/bench/startup_bench
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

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

double median(const QString &program, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(firstFrameMs(program));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = 7;
    const double player = median(QStringLiteral(ZELTO_PLAYER_BINARY), runs);
    const double empty = median(QStringLiteral(EMPTY_WINDOW_BINARY), runs);
    std::printf("first frame, median of %d: zelto-player %.1f ms, empty Qt Quick window %.1f ms, ratio %.2f\n", runs, player,
                empty, empty > 0 ? player / empty : 0.0);
    return player > 0 && empty > 0 ? 0 : 1;
}
