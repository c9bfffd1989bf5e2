// Stream proxy over loopback: 1 GiB read through the proxy against the same source read directly,
// then the memory growth while a slow client reads. Goals: at least 0.8x, under 32 MB.
// The source and the reading client each run on a thread of their own, so that neither side's
// pace is set by the event loop on which the proxy runs; both sides are read by the same client.
#include "bench_support.h"
#include "byte_source.h"
#include "cast/hls_playlist_rewriter.h"
#include "cast/local_stream_proxy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
constexpr qint64 sourceBytes = qint64(1) << 30;

struct Read
{
    qint64 bytes{0};
    double milliseconds{0};
    QString error;
};

/** @brief Reads @p url to its end on a thread of its own while this thread's event loop keeps running. */
Read timedRead(const QUrl &url)
{
    Read read;
    QThread *reader = QThread::create([&read, url] {
        QNetworkAccessManager network;
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        static char sink[1 << 20];
        const auto drain = [&read, reply] {
            for (qint64 got = 0; (got = reply->read(sink, sizeof sink)) > 0;)
                read.bytes += got;
        };
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, drain);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        loop.exec();
        drain();
        read.milliseconds = double(clock.nsecsElapsed()) / 1e6;
        if (!reply->isFinished())
            read.error = QStringLiteral("did not finish in 10 minutes");
        else if (reply->error() != QNetworkReply::NoError)
            read.error = reply->errorString();
        else if (read.bytes != sourceBytes)
            read.error = QStringLiteral("%1 bytes instead of %2").arg(read.bytes).arg(sourceBytes);
        delete reply;
    });
    QEventLoop wait;
    QObject::connect(reader, &QThread::finished, &wait, &QEventLoop::quit);
    reader->start();
    wait.exec();
    delete reader;
    return read;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

/** @brief The growth of the resident memory while a client reads 64 MiB at about 16 MB/s. */
std::optional<qint64> slowClientGrowth(quint16 port, const QUrl &proxied)
{
    QTcpSocket client;
    client.setReadBufferSize(64 * 1024);
    client.connectToHost(QHostAddress::LocalHost, port);
    if (!client.waitForConnected(5000))
        return std::nullopt;
    client.write("GET " + proxied.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const qint64 baseline = residentBytes();
    qint64 peak = baseline, received = 0;
    QEventLoop loop;
    QTimer pace;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        received += client.read(32 * 1024).size();
        peak = std::max(peak, residentBytes());
        if (received > 64 * 1024 * 1024 || client.state() != QAbstractSocket::ConnectedState)
            loop.quit();
    });
    pace.start(2);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    if (received <= 64 * 1024 * 1024)
        return std::nullopt;
    return peak - baseline;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = Bench::roundsOption(app.arguments(), 3);
    const QString throughputGoal = QStringLiteral("stream proxy, 1 GiB: at least 0.8x a direct read in every round");
    const QString memoryGoal = QStringLiteral("stream proxy, slow client reading 64 MiB: memory growth under 32 MB");
    ByteSource source(sourceBytes);
    if (!source.start())
        return Bench::notMeasured(throughputGoal, QStringLiteral("the source did not start"));
    LocalStreamProxy proxy({0});
    if (!proxy.ensureStarted())
        return Bench::notMeasured(throughputGoal, QStringLiteral("the proxy did not start"));
    const QUrl direct(source.url());
    const QUrl proxied(QStringLiteral("http://127.0.0.1:%1").arg(proxy.boundPort()) + HlsPlaylist::streamPath(source.url(), proxy.signer()));

    Bench::Rounds times;
    bool whole = true;
    // One untimed read of each side first: whichever is read first otherwise pays for the reader's
    // first use of the network and of its pages, and that was always the direct side.
    for (const QUrl &url : {direct, proxied}) {
        if (const Read warm = timedRead(url); !warm.error.isEmpty()) {
            std::printf("warm-up read of %s failed: %s\n", url == direct ? "direct" : "proxied", qPrintable(warm.error));
            whole = false;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (const bool throughProxy : {false, true}) {
            const Read read = timedRead(throughProxy ? proxied : direct);
            if (!read.error.isEmpty()) {
                std::printf("%s read failed: %s\n", throughProxy ? "proxied" : "direct", qPrintable(read.error));
                whole = false;
                continue;
            }
            std::printf("round %d %-8s %lld bytes in %8.1f ms (%6.0f MB/s)\n", round + 1, throughProxy ? "proxied" : "direct",
                        qlonglong(read.bytes), read.milliseconds, double(read.bytes) / read.milliseconds / 1e3);
            (throughProxy ? times.ours : times.theirs).append(read.milliseconds);
        }
    }
    const double worst = whole ? Bench::reportRounds(times, "1 GiB through the proxy", "1 GiB read directly", true,
                                                     "proxy throughput >= 0.8x of direct")
                               : 0;

    Bench::Goals goals;
    if (whole)
        goals.check(throughputGoal, QStringLiteral("worst %1").arg(Bench::times(worst)), worst >= 0.8);
    else
        goals.unmeasured(throughputGoal, QStringLiteral("a read failed"));
    const std::optional<qint64> growth = slowClientGrowth(proxy.boundPort(), proxied);
    if (growth)
        goals.check(memoryGoal, QStringLiteral("%1 MB").arg(double(*growth) / 1e6, 0, 'f', 1), *growth < 32 * 1000 * 1000);
    else
        goals.unmeasured(memoryGoal, QStringLiteral("the slow read failed"));
    return goals.finish();
}
