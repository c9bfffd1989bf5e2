#include "cast/hls_playlist_rewriter.h"
#include "cast/local_stream_proxy.h"
#include "core/net/local_address.h"
#include "fixtures/http_fixture_server.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
static qint64 liveHeapBytes()
{
    return qint64(__sanitizer_get_current_allocated_bytes());
}
#else
#include <malloc.h>
static qint64 liveHeapBytes()
{
    return qint64(mallinfo2().uordblks);
}
#endif

Q_DECLARE_METATYPE(FixtureResponse)

namespace {
struct Answer
{
    int status{0};
    QByteArray body;
    QNetworkReply::NetworkError error{QNetworkReply::NoError};
    QHash<QByteArray, QByteArray> headers;
};

/** @brief The status of the raw answer, 0 when there is none. */
int statusOf(const QByteArray &answer)
{
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

Answer fetch(QNetworkAccessManager &network, const QByteArray &method, const QUrl &url, const QByteArray &range = {})
{
    QNetworkRequest request(url);
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    QNetworkReply *reply = network.sendCustomRequest(request, method);
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 20000))
        return {};
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->error(), {}};
    for (const auto &[name, value] : reply->rawHeaderPairs())
        answer.headers.insert(name.toLower(), value);
    reply->deleteLater();
    return answer;
}
} // namespace

class TestLocalStreamProxy : public QObject
{
    Q_OBJECT

    HttpFixtureServer m_upstream;
    LocalStreamProxy m_proxy{{0}};
    QNetworkAccessManager m_network;
    QString m_origin;

    QUrl proxied(const QString &url)
    {
        return QUrl(m_origin + HlsPlaylist::streamPath(url, m_proxy.signer()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_upstream.start());
        const Result<quint16> port = m_proxy.ensureStarted();
        QVERIFY2(port, qPrintable(port.error()));
        m_origin = QStringLiteral("http://127.0.0.1:%1").arg(port.value());
        m_upstream.route("GET", QStringLiteral("/clip.mp4"), FixtureResponse{.body = QByteArray(1000, 'm'), .headers = {{"Content-Type", "video/mp4"}}, .serveRanges = true});
    }

    void answersOnlySignedStreamRequests_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QString clip = m_upstream.url(QStringLiteral("/clip.mp4")).toString();
        const QString signedClip = HlsPlaylist::streamPath(clip, m_proxy.signer());
        QTest::newRow("signed GET") << QByteArray("GET") << signedClip << 200 << QByteArray(1000, 'm');
        QTest::newRow("unsigned") << QByteArray("GET") << QString::fromLatin1("/stream?url=" + QUrl::toPercentEncoding(clip)) << 403 << QByteArray("Forbidden");
        QTest::newRow("signature of another URL")
            << QByteArray("GET") << QString::fromLatin1("/stream?url=" + QUrl::toPercentEncoding(clip + "x")) + signedClip.mid(signedClip.indexOf("&sig")) << 403
            << QByteArray("Forbidden");
        QTest::newRow("other path") << QByteArray("GET") << QStringLiteral("/other") << 404 << QByteArray("Not Found");
        QTest::newRow("no url") << QByteArray("GET") << QStringLiteral("/stream") << 400 << QByteArray("Missing \"url\" query parameter");
        QTest::newRow("empty url") << QByteArray("GET") << QStringLiteral("/stream?url=") << 400 << QByteArray("Missing \"url\" query parameter");
        QTest::newRow("signed file URL") << QByteArray("GET") << HlsPlaylist::streamPath(QStringLiteral("file:///etc/passwd"), m_proxy.signer())
                                         << 400 << QByteArray("Invalid target URL: file:///etc/passwd");
        QTest::newRow("POST") << QByteArray("POST") << signedClip << 405 << QByteArray("Method Not Allowed");
        QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << signedClip << 405 << QByteArray("Method Not Allowed");
    }
    void answersOnlySignedStreamRequests()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const Answer answer = fetch(m_network, method, QUrl(m_origin + path));
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body, body);
        QVERIFY(!answer.headers.contains("access-control-allow-origin"));
    }

    void headAnswersWithoutTheSource_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("mkv") << "/film.mkv" << QByteArray("video/x-matroska");
        QTest::newRow("live") << "/live/u/p/7" << QByteArray("application/vnd.apple.mpegurl");
        QTest::newRow("ts before mp4") << "/a.ts.mp4" << QByteArray("video/mp2t");
    }
    void headAnswersWithoutTheSource()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, type);
        m_upstream.clearRequests();
        const Answer answer = fetch(m_network, "HEAD", proxied(m_upstream.url(path).toString()));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.headers.value("content-type"), type);
        QCOMPARE(answer.headers.value("transfermode.dlna.org"), QByteArray("Streaming"));
        QVERIFY(answer.headers.value("contentfeatures.dlna.org").startsWith("DLNA.ORG_OP=11;DLNA.ORG_CI=0;DLNA.ORG_FLAGS=017"));
        QVERIFY(m_upstream.requests().isEmpty());
    }

    void passesRangesThrough()
    {
        m_upstream.clearRequests();
        const Answer answer = fetch(m_network, "GET", proxied(m_upstream.url(QStringLiteral("/clip.mp4")).toString()), "bytes=100-");
        QCOMPARE(answer.status, 206);
        QCOMPARE(answer.body.size(), 900);
        QCOMPARE(answer.headers.value("content-range"), QByteArray("bytes 100-999/1000"));
        QCOMPARE(answer.headers.value("content-type"), QByteArray("video/mp4"));
        QCOMPARE(m_upstream.requests().first().header("Range"), QByteArray("bytes=100-"));
        QCOMPARE(m_upstream.requests().first().header("Accept-Encoding"), QByteArray("identity"));
    }

    // A live MPEG-TS stream under /live/ is media, however its path looks.
    void tellsPlaylistsByContent_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("playlist");
        QByteArray ts(188 * 4, '\0');
        ts[0] = 0x47;
        ts[1] = char(0xff);
        QTest::newRow("MPEG-TS under /live/") << QByteArray("video/mp2t") << ts << false;
        QTest::newRow("mpegurl type") << QByteArray("application/x-mpegURL") << QByteArray("#EXTM3U\nseg.ts") << true;
        QTest::newRow("#EXTM3U start, text type") << QByteArray("text/plain") << QByteArray("\xEF\xBB\xBF#EXTM3U\nseg.ts") << true;
    }
    void tellsPlaylistsByContent()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(bool, playlist);
        m_upstream.route("GET", QStringLiteral("/live/u/p/1.ts"), FixtureResponse{.body = body, .headers = {{"Content-Type", type}}});
        const Answer answer = fetch(m_network, "GET", proxied(m_upstream.url(QStringLiteral("/live/u/p/1.ts")).toString()));
        QCOMPARE(answer.status, 200);
        if (playlist) {
            QVERIFY(answer.body.contains("/stream?url=" + QUrl::toPercentEncoding(m_upstream.url(QStringLiteral("/live/u/p/seg.ts")).toString())));
            QCOMPARE(answer.headers.value("content-type"), QByteArray("application/vnd.apple.mpegurl"));
        } else {
            QCOMPARE(answer.body, body);
            QCOMPARE(answer.headers.value("content-type"), type);
        }
    }

    void rewritesPlaylistAgainstTheRedirectedUrl()
    {
        m_upstream.route("GET", QStringLiteral("/old.m3u8"),
                         FixtureResponse{.status = 302, .headers = {{"Location", m_upstream.url(QStringLiteral("/hls/master.m3u8")).toEncoded()}}});
        m_upstream.route("GET", QStringLiteral("/hls/master.m3u8"),
                         FixtureResponse{.body = "#EXTM3U\r\n#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\r\n\r\nlow/index.m3u8\r\n  /abs/seg.ts  \r\n",
                                         .headers = {{"Content-Type", "application/vnd.apple.mpegurl"}}});
        const Answer answer = fetch(m_network, "GET", proxied(m_upstream.url(QStringLiteral("/old.m3u8")).toString()));
        QCOMPARE(answer.status, 200);
        const QString entry = m_origin + QStringLiteral("/stream?url=");
        const QList<QByteArray> lines = answer.body.split('\n');
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[1], QByteArray("#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\""));
        QCOMPARE(lines[2], QByteArray());
        QCOMPARE(QString::fromUtf8(lines[3]), m_origin + HlsPlaylist::streamPath(m_upstream.url(QStringLiteral("/hls/low/index.m3u8")).toString(), m_proxy.signer()));
        QCOMPARE(QString::fromUtf8(lines[4]), m_origin + HlsPlaylist::streamPath(m_upstream.url(QStringLiteral("/abs/seg.ts")).toString(), m_proxy.signer()));
        QVERIFY(!answer.body.contains('\r'));
        QCOMPARE(answer.headers.value("content-length").toLongLong(), answer.body.size());
        // The rewritten entries are themselves signed: the renderer can follow them.
        QCOMPARE(fetch(m_network, "GET", QUrl(QString::fromUtf8(lines[3]))).status, 404);
        Q_UNUSED(entry);
    }

    void rewritesLargePlaylistsQuickly()
    {
        QString playlist = QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:6\n");
        for (int i = 0; i < 10000; ++i)
            playlist += QStringLiteral("#EXTINF:6.0,\nsegment_%1.ts\n").arg(i);
        const QUrl base(QStringLiteral("http://127.0.0.1:9/hls/media.m3u8"));
        QElapsedTimer clock;
        clock.start();
        const QString rewritten = HlsPlaylist::rewrite(playlist, base, QStringLiteral("127.0.0.1:8099"), m_proxy.signer());
        const qint64 elapsed = clock.elapsed();
        QVERIFY(rewritten.count(QStringLiteral("/stream?url=")) == 10000);
#if !defined(__SANITIZE_ADDRESS__) && defined(NDEBUG)
        QVERIFY2(elapsed < 50, qPrintable(QStringLiteral("%1 ms for 20,000 lines").arg(elapsed)));
#else
        // An instrumented build on a busy machine says nothing about speed; bench/stream_proxy_bench measures it.
        Q_UNUSED(elapsed);
#endif
    }

    void keepsCredentialsOutOfErrors()
    {
        const Answer answer = fetch(m_network, "GET", proxied(QStringLiteral("http://alice:s3cret@127.0.0.1:1/live/alice/s3cret/1.ts?password=s3cret")));
        QCOMPARE(answer.status, 500);
        QVERIFY(answer.body.startsWith("Local stream proxy error: "));
        QVERIFY2(!answer.body.contains("s3cret"), answer.body.constData());
    }

    // The whole body arrives, its tail included, when the source ends while the renderer's socket is still full.
    void passesLargeBodiesWhole()
    {
        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("large.ts")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QCryptographicHash written(QCryptographicHash::Sha256);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        for (qsizetype j = 0; j < block.size(); ++j)
            block[j] = char((j * 7 + (j >> 11)) & 0xff);
        for (int i = 0; i < 72; ++i) {
            block.replace(0, 4, QByteArray::number(i).rightJustified(4, '0'));
            written.addData(block);
            QCOMPARE(big.write(block), block.size());
        }
        big.close();
        m_upstream.routeFile(QStringLiteral("/large.ts"), big.fileName());

        QNetworkReply *reply = m_network.get(QNetworkRequest(proxied(m_upstream.url(QStringLiteral("/large.ts")).toString())));
        QCryptographicHash received(QCryptographicHash::Sha256);
        qint64 bytes = 0;
        connect(reply, &QNetworkReply::readyRead, this, [&] {
            const QByteArray chunk = reply->readAll();
            bytes += chunk.size();
            received.addData(chunk);
        });
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(reply->isFinished());
        const QByteArray tail = reply->readAll();
        bytes += tail.size();
        received.addData(tail);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->rawHeader("Content-Length").toLongLong(), big.size());
        QCOMPARE(bytes, big.size());
        QCOMPARE(received.result().toHex(), written.result().toHex());
        reply->deleteLater();
    }

    // However the source frames or ends a large body, the renderer gets it unframed, and a cut one cut.
    void passesEveryBodyFraming_data()
    {
        QTest::addColumn<FixtureResponse>("response");
        QTest::addColumn<bool>("whole");
        QByteArray body(3 * 1024 * 1024 + 5, Qt::Uninitialized);
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char((i * 13 + (i >> 9)) & 0xff);
        const FixtureResponse plain{.body = body, .headers = {{"Content-Type", "video/mp2t"}}};
        FixtureResponse chunked = plain;
        chunked.chunked = true;
        FixtureResponse unframed = plain;
        unframed.unframed = true;
        FixtureResponse closed = plain;
        closed.dropAfterBytes = 2 * 1024 * 1024;
        FixtureResponse reset = closed;
        reset.cut = FixtureResponse::Cut::reset;
        FixtureResponse early = plain;
        early.dropAfterBytes = 8;
        QTest::newRow("Content-Length") << plain << true;
        QTest::newRow("chunked") << chunked << true;
        QTest::newRow("until the source closes") << unframed << true;
        QTest::newRow("closed early") << closed << false;
        QTest::newRow("reset early") << reset << false;
        QTest::newRow("closed within the first bytes") << early << false;
    }
    void passesEveryBodyFraming()
    {
        QFETCH(FixtureResponse, response);
        QFETCH(bool, whole);
        m_upstream.route("GET", QStringLiteral("/framed.ts"), response);
        const Answer answer = fetch(m_network, "GET", proxied(m_upstream.url(QStringLiteral("/framed.ts")).toString()));
        if (whole) {
            QCOMPARE(answer.error, QNetworkReply::NoError);
            QCOMPARE(answer.status, 200);
            QCOMPARE(answer.body.size(), response.body.size());
            QVERIFY(answer.body == response.body);
        } else {
            QVERIFY(answer.error != QNetworkReply::NoError);
            QVERIFY(answer.body.size() <= response.dropAfterBytes);
            QVERIFY(response.body.startsWith(answer.body));
        }
    }

    // A renderer that reads slowly holds the source back instead of filling the memory.
    void slowClientKeepsMemoryFlat()
    {
        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("big.ts")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(qint64(96) * 1024 * 1024));
        big.close();
        m_upstream.routeFile(QStringLiteral("/big.ts"), big.fileName());

        QTcpSocket client;
        client.setReadBufferSize(64 * 1024);
        client.connectToHost(QHostAddress::LocalHost, m_proxy.boundPort());
        QVERIFY(client.waitForConnected(5000));
        const QUrl url = proxied(m_upstream.url(QStringLiteral("/big.ts")).toString());
        client.write("GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const qint64 baseline = liveHeapBytes();
        qint64 peak = baseline;
        qint64 received = 0;
        QTimer pace;
        connect(&pace, &QTimer::timeout, this, [&] {
            received += client.read(32 * 1024).size();
            peak = std::max(peak, liveHeapBytes());
        });
        pace.start(2);
        // About 16 MiB at the client's pace; an unthrottled proxy would hold most of the 96 MiB by then.
        QTRY_VERIFY_WITH_TIMEOUT(received > 16 * 1024 * 1024, 60000);
        pace.stop();
        QVERIFY2(peak - baseline < 24 * 1024 * 1024, qPrintable(QStringLiteral("grew by %1 bytes").arg(peak - baseline)));
    }

    void refusesHostileRequests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::newRow("idle") << QByteArray() << 408;
        QTest::newRow("head never finished") << QByteArray("GET %PATH% HTTP/1.1\r\nHost: 127.0.0.1\r\n") << 408;
        QTest::newRow("announced body") << QByteArray("GET %PATH% HTTP/1.1\r\nContent-Length: 2147483648\r\n\r\n") << 413;
        QTest::newRow("chunked body") << QByteArray("GET %PATH% HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << 413;
        QTest::newRow("CR in Range") << QByteArray("GET %PATH% HTTP/1.1\r\nRange: bytes=0-\rX-Injected: 1\r\n\r\n") << 400;
        QTest::newRow("CR in Referer") << QByteArray("GET %PATH% HTTP/1.1\r\nReferer: http://a/\rX-Injected: 1\r\n\r\n") << 400;
        QTest::newRow("control character in Referer") << QByteArray("GET %PATH% HTTP/1.1\r\nReferer: http://a/\x01b\r\n\r\n") << 400;
    }
    // Each is answered and closed at once (or when the time-out ends it), and nothing reaches the source.
    void refusesHostileRequests()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        LocalStreamProxy proxy({0});
        proxy.setRequestTimeout(std::chrono::milliseconds(300));
        QVERIFY(proxy.ensureStarted());
        m_upstream.clearRequests();
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, proxy.boundPort());
        QVERIFY(client.waitForConnected(5000));
        client.write(request.replace("%PATH%", HlsPlaylist::streamPath(m_upstream.url(QStringLiteral("/clip.mp4")).toString(), proxy.signer()).toUtf8()));
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
        const QByteArray answer = client.readAll();
        QCOMPARE(statusOf(answer), status);
        QVERIFY(m_upstream.requests().isEmpty());
    }

    // Connections that never send their request make room for new ones instead of locking the renderer out.
    void servesTheRendererWhileConnectionsAreHeld()
    {
        LocalStreamProxy proxy({0});
        proxy.setRequestTimeout(std::chrono::minutes(10));
        QVERIFY(proxy.ensureStarted());
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < LocalStreamProxy::maxConnections + 8; ++i) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QHostAddress::LocalHost, proxy.boundPort());
            QVERIFY(held.back()->waitForConnected(5000));
            held.back()->write("GET /stream?url=");
            QCoreApplication::processEvents(); // the proxy takes each in turn, as it would from the network
        }
        const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(proxy.boundPort()) +
                       HlsPlaylist::streamPath(m_upstream.url(QStringLiteral("/clip.mp4")).toString(), proxy.signer()));
        QCOMPARE(fetch(m_network, "GET", url).status, 200);
        // Eight newcomers and the renderer each dropped one of the oldest.
        QTRY_COMPARE(held[8]->state(), QAbstractSocket::UnconnectedState);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(held[i]->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(held[9]->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(held.back()->state(), QAbstractSocket::ConnectedState);
    }

    // Bytes sent after the request head are dropped as they come, however many.
    void dropsWhatFollowsTheHead()
    {
        m_upstream.route("GET", QStringLiteral("/stalled.ts"), FixtureResponse{.stall = true});
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, m_proxy.boundPort());
        QVERIFY(client.waitForConnected(5000));
        const QUrl url = proxied(m_upstream.url(QStringLiteral("/stalled.ts")).toString());
        client.write("GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const QByteArray piece(1024 * 1024, 'b');
        constexpr int pieces = 48;
        int sent = 0;
        const qint64 baseline = liveHeapBytes();
        qint64 peak = baseline;
        const auto feed = [&] {
            peak = std::max(peak, liveHeapBytes());
            while (sent < pieces && client.bytesToWrite() < piece.size()) {
                client.write(piece);
                ++sent;
            }
        };
        connect(&client, &QTcpSocket::bytesWritten, this, feed);
        feed();
        QTRY_VERIFY_WITH_TIMEOUT(sent == pieces && client.bytesToWrite() == 0, 60000);
        feed();
        // The loopback buffers hold at most a few MiB of the 48; a proxy that kept them would hold the rest.
        QVERIFY2(peak - baseline < 16 * 1024 * 1024, qPrintable(QStringLiteral("grew by %1 bytes").arg(peak - baseline)));
    }

    void choosesTheLanAddress_data()
    {
        QTest::addColumn<QList<InterfaceAddresses>>("interfaces");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("address");
        const InterfaceAddresses lo{QStringLiteral("lo"), {QStringLiteral("127.0.0.1"), QStringLiteral("::1")}};
        const InterfaceAddresses vbox{QStringLiteral("vboxnet0"), {QStringLiteral("192.168.56.1")}};
        const InterfaceAddresses eth{QStringLiteral("eth0"), {QStringLiteral("fe80::1"), QStringLiteral("192.168.1.20")}};
        const InterfaceAddresses second{QStringLiteral("usb0"), {QStringLiteral("10.0.7.3")}};
        const InterfaceAddresses linkLocal{QStringLiteral("enp3s0"), {QStringLiteral("169.254.3.3")}};
        QTest::newRow("same /24 as the renderer, second adapter") << QList{lo, eth, second} << "http://10.0.7.99:49152/" << "10.0.7.3";
        QTest::newRow("no target: the wired card") << QList{lo, vbox, eth} << "" << "192.168.1.20";
        QTest::newRow("virtual and link-local skipped") << QList{lo, vbox, linkLocal, second} << "" << "10.0.7.3";
        QTest::newRow("target on no local network") << QList{lo, eth} << "172.16.0.9" << "192.168.1.20";
        QTest::newRow("nothing usable") << QList{lo, vbox} << "" << "";
    }
    void choosesTheLanAddress()
    {
        QFETCH(QList<InterfaceAddresses>, interfaces);
        QFETCH(QString, target);
        QFETCH(QString, address);
        QCOMPARE(resolveLocalIpv4(interfaces, target), address);
    }

    void stopsAndDropsConnections()
    {
        LocalStreamProxy proxy({0});
        const Result<QString> url = proxy.proxiedUrl(m_upstream.url(QStringLiteral("/clip.mp4")).toString(), QStringLiteral("http://127.0.0.1:1/"));
        QVERIFY2(url, qPrintable(url.error()));
        // It always listens on loopback too; the test stays there whatever LAN address it chose.
        QUrl loopback(url.value());
        loopback.setHost(QStringLiteral("127.0.0.1"));
        QCOMPARE(fetch(m_network, "GET", loopback).status, 200);
        proxy.stop();
        QVERIFY(!proxy.isRunning());
        QCOMPARE(fetch(m_network, "GET", loopback).error, QNetworkReply::ConnectionRefusedError);
        QVERIFY(!proxy.proxiedUrl(QStringLiteral("rtsp://127.0.0.1/a"), {}));
    }
};

QTEST_GUILESS_MAIN(TestLocalStreamProxy)
#include "test_local_stream_proxy.moc"
