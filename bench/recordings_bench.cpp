// Recording and downloading a 1 GiB stream over loopback against curl on the same URL, each
// writing the same file. Goals: at least 0.8x curl's throughput, under 32 MB memory growth.
// The source runs on threads of its own; every round measures all three sides one after the other.
#include "bench_support.h"
#include "byte_source.h"
#include "recordings/download_manager.h"
#include "recordings/http_stream_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
// Each side hands timed() a callable that starts its transfer, and timed() supplies the event
// loop, the clock, the memory sampler and the check of the file. main runs the sides strictly in
// turn, because they share one source and one output path that timed() deletes before and after
// each transfer. A Run carrying an error ends the whole benchmark as not measured. The two growth
// figures are maxima carried across rounds, while the times are collected per round and both
// comparisons use the same curl time.
constexpr qint64 sourceBytes = qint64(1) << 30;

// An empty error means success, and main looks at it before it uses the time.
struct Run
{
    double milliseconds{0};
    QString error;
};

// Resident memory in kB from a line such as "VmRSS:   51200 kB": the six-character label is cut,
// the rest trimmed, and the first word gives 51200. The result is 0 when the file does not open or
// has no such line.
long currentRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of zero, so the text is read whole instead of looping until
    // atEnd().
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

/** @brief Runs @p start until @p done reports, sampling this process's memory; the largest growth goes to @p growthKb. */
template <class Start>
Run timed(Start start, const QString &file, long &growthKb)
{
    // A file left at this path must not be able to satisfy the size check below.
    QFile::remove(file);
    Run run;
    QEventLoop loop;
    // Read after the caller has built its recorder or manager, so growth counts the transfer and
    // not their construction.
    const long before = currentRssKb();
    QTimer sampler;
    // Samples are taken every 20 ms while the loop runs, and a higher value from an earlier round
    // is kept.
    sampler.callOnTimeout([&] { growthKb = std::max(growthKb, currentRssKb() - before); });
    sampler.start(20);
    QElapsedTimer clock;
    clock.start();
    // The callback refers to locals of this function and must arrive once exec() is running, since
    // quit() on a loop that has not started does nothing.
    start([&](QString error) {
        run.milliseconds = double(clock.nsecsElapsed()) / 1e6;
        run.error = std::move(error);
        loop.quit();
    });
    loop.exec();
    // A side that reports success must also have written exactly 1,073,741,824 bytes; an error it
    // reported itself is kept.
    if (run.error.isEmpty() && QFileInfo(file).size() != sourceBytes)
        run.error = QStringLiteral("wrote %1 bytes").arg(QFileInfo(file).size());
    QFile::remove(file);
    return run;
}

Run record(const QUrl &url, const QString &file, long &growthKb)
{
    HttpStreamRecorder recorder;
    return timed(
        [&](auto done) {
            // Connected before start(), so that no outcome can be missed.
            QObject::connect(&recorder, &HttpStreamRecorder::finished, &recorder, [done](const StreamOutcome &outcome) {
                done(outcome.kind == StreamOutcome::Kind::completed ? QString() : QStringLiteral("failed: ") + outcome.error);
            });
            recorder.start(StreamRequest{url, {}, file, 0});
        },
        file, growthKb);
}

Run download(const QUrl &url, const QString &file, long &growthKb)
{
    DownloadManager downloads;
    return timed(
        [&](auto done) {
            // The outcome is read from the message meant for the user: the first one shown ends
            // the run, and a title other than "Success" makes it a failure.
            QObject::connect(&downloads, &DownloadManager::showMessage, &downloads, [done](const UiMessage &message) {
                done(message.title == QLatin1String("Success") ? QString() : message.title + u' ' + message.message);
            });
            downloads.startDownload(url.toString(), QStringLiteral("bench.ts"), file);
        },
        file, growthKb);
}

Run curl(const QUrl &url, const QString &file)
{
    // curl works in a process of its own, so this process's memory says nothing about it.
    long unused = 0;
    QProcess process;
    return timed(
        [&](auto done) {
            QObject::connect(&process, &QProcess::finished, &process, [&process, done](int code, QProcess::ExitStatus status) {
                done(status == QProcess::NormalExit && code == 0 ? QString()
                                                                 : QStringLiteral("curl failed: ") + QString::fromLocal8Bit(process.readAllStandardError()));
            });
            // A program that cannot be started never emits finished, and the loop would wait
            // forever without this.
            QObject::connect(&process, &QProcess::errorOccurred, &process, [done](QProcess::ProcessError) { done(QStringLiteral("curl missing")); });
            // With --fail an HTTP error status gives a non-zero exit code instead of a saved error
            // page.
            process.start(QStringLiteral("curl"), {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--fail"),
                                                   QStringLiteral("--output"), file, url.toString()});
        },
        file, unused);
}

double mibPerSecond(const Run &run)
{
    // 1 GiB is 1024 MiB, so 2048 ms gives 500 MiB/s.
    return double(sourceBytes) / (1 << 20) / (run.milliseconds / 1000);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = Bench::roundsOption(app.arguments(), 3);
    ByteSource source(sourceBytes);
    const QString goal = QStringLiteral("recording and download of 1 GiB: at least 0.8x curl in every round, memory "
                                        "growth under 32 MB");
    if (!source.start())
        return Bench::notMeasured(goal, QStringLiteral("cannot start the source"));
    const QUrl url(source.url());
    // Created under the working directory, so the file system being written to is the one the
    // benchmark is started from.
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("recordings-bench-XXXXXX")));
    const QString file = dir.filePath(QStringLiteral("stream.ts"));

    Bench::Rounds recording;
    Bench::Rounds downloading;
    long recordGrowthKb = 0;
    long downloadGrowthKb = 0;
    for (int round = 0; round < rounds; ++round) {
        const Run recorded = record(url, file, recordGrowthKb);
        const Run downloaded = download(url, file, downloadGrowthKb);
        const Run reference = curl(url, file);
        for (const Run *run : {&recorded, &downloaded, &reference}) {
            if (!run->error.isEmpty()) {
                return Bench::notMeasured(goal, QStringLiteral("round %1 failed: %2").arg(round + 1).arg(run->error));
            }
        }
        std::printf("round %d: recording %.0f MiB/s, download %.0f MiB/s, curl %.0f MiB/s\n", round + 1, mibPerSecond(recorded),
                    mibPerSecond(downloaded), mibPerSecond(reference));
        recording.ours << recorded.milliseconds;
        recording.theirs << reference.milliseconds;
        downloading.ours << downloaded.milliseconds;
        downloading.theirs << reference.milliseconds;
    }
    std::printf("-- recording (ms for 1 GiB)\n");
    const double recordRatio = Bench::reportRounds(recording, "recording", "curl", true, "at least 0.8x curl's throughput");
    std::printf("-- download (ms for 1 GiB)\n");
    const double downloadRatio = Bench::reportRounds(downloading, "download", "curl", true, "at least 0.8x curl's throughput");
    std::printf("memory growth: recording %.1f MB, download %.1f MB (goal under 32 MB)\n", recordGrowthKb / 1024.0,
                downloadGrowthKb / 1024.0);
    Bench::Goals goals;
    // With equal sizes throughput is the inverse of time: 1000 ms against curl's 800 ms is 0.8x
    // and still passes.
    goals.check(QStringLiteral("recording 1 GiB: at least 0.8x curl's throughput in every round"),
                QStringLiteral("worst %1").arg(Bench::times(recordRatio)), recordRatio >= 0.8);
    goals.check(QStringLiteral("download 1 GiB: at least 0.8x curl's throughput in every round"),
                QStringLiteral("worst %1").arg(Bench::times(downloadRatio)), downloadRatio >= 0.8);
    // The samples are in kB, so the limit is 32 * 1024 = 32768; both sides must stay below it.
    goals.check(QStringLiteral("recording and download: memory growth under 32 MB"),
                QStringLiteral("%1 MB, %2 MB").arg(recordGrowthKb / 1024.0, 0, 'f', 1).arg(downloadGrowthKb / 1024.0, 0, 'f', 1),
                recordGrowthKb < 32 * 1024 && downloadGrowthKb < 32 * 1024);
    return goals.finish();
}
