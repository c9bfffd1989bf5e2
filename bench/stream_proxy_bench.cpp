// Stream proxy over loopback: 1 GiB read through the proxy against the same source read directly,
// then the memory growth while a slow client reads. Goals: at least 0.8x, under 32 MB.
#include "cast/hls_playlist_rewriter.h"
#include "cast/local_stream_proxy.h"
#include "fixtures/http_fixture_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * 4096;
}

double secondsToRead(QNetworkAccessManager &network, const QUrl &url, qint64 &bytes)
{
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    bytes = 0;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &bytes] { bytes += reply->readAll().size(); });
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 600000))
        std::printf("the read did not finish\n");
    bytes += reply->readAll().size();
    reply->deleteLater();
    return double(clock.nsecsElapsed()) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QFile source(dir.filePath(QStringLiteral("source.ts")));
    if (!source.open(QIODevice::WriteOnly) || !source.resize(qint64(1) << 30))
        return 1;
    source.close();
    HttpFixtureServer upstream;
    if (!upstream.start())
        return 1;
    upstream.routeFile(QStringLiteral("/source.ts"), source.fileName());
    LocalStreamProxy proxy({0});
    if (!proxy.ensureStarted())
        return 1;
    const QString url = upstream.url(QStringLiteral("/source.ts")).toString();
    const QUrl proxied(QStringLiteral("http://127.0.0.1:%1").arg(proxy.boundPort()) + HlsPlaylist::streamPath(url, proxy.signer()));

    QNetworkAccessManager network;
    qint64 directBytes = 0, proxiedBytes = 0;
    const double direct = secondsToRead(network, QUrl(url), directBytes);
    const double through = secondsToRead(network, proxied, proxiedBytes);
    std::printf("direct:  %lld bytes in %.2f s (%.0f MB/s)\n", qint64(directBytes), direct, double(directBytes) / direct / 1e6);
    std::printf("proxied: %lld bytes in %.2f s (%.0f MB/s), %.2fx of direct (goal >= 0.8x)\n", qint64(proxiedBytes), through,
                double(proxiedBytes) / through / 1e6, direct / through);

    QTcpSocket client;
    client.setReadBufferSize(64 * 1024);
    client.connectToHost(QHostAddress::LocalHost, proxy.boundPort());
    client.waitForConnected(5000);
    client.write("GET " + proxied.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const qint64 baseline = residentBytes();
    qint64 peak = baseline, received = 0;
    QTimer pace;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        received += client.read(32 * 1024).size();
        peak = std::max(peak, residentBytes());
    });
    pace.start(2);
    if (!QTest::qWaitFor([&received] { return received > 64 * 1024 * 1024; }, 600000))
        return 2;
    std::printf("slow client: %lld bytes read, resident memory grew by %.1f MB (goal < 32 MB)\n", qint64(received),
                double(peak - baseline) / 1e6);
    const bool met = directBytes == proxiedBytes && direct / through >= 0.8 && peak - baseline < 32 * 1000 * 1000;
    return met ? 0 : 2;
}
