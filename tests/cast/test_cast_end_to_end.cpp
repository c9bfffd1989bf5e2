/*
 * Casts a generated tone to a real gmediarender process and checks the result against what that
 * renderer reports. The set-up builds two joined network namespaces, moves the test's own thread
 * into the client one and starts the renderer in the other. The servers, proxies and discovery
 * sockets are created only after that move, because a socket belongs to the namespace its thread
 * is in when it is made. One test drives the provider and the proxy directly, the other goes
 * through CastService. Where root rights, the renderer or the namespaces are lacking, the tests
 * are skipped instead of failing.
 */
#include "core/async/fire_and_forget.h"
#include "cast/cast_service.h"
#include "cast/dlna_cast_provider.h"
#include "cast/dlna_renderer.h"
#include "cast/dlna_soap.h"
#include "cast/local_stream_proxy.h"
#include "fixtures/http_fixture_server.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

// Discovery and the renderer each run in a network namespace of their own, joined only by a veth
// pair: the multicast never reaches the machine's own network.
class TestCastEndToEnd : public QObject
{
    Q_OBJECT

    const QString m_rendererNs{QStringLiteral("zcast-r-%1").arg(getpid())};
    // The process id keeps two runs on one machine from asking for the same names.
    const QString m_clientNs{QStringLiteral("zcast-c-%1").arg(getpid())};
    // Linux allows 15 characters for an interface name, so the process id is cut to its last five
    // digits: 1234567 gives "zc34567a", eight characters.
    const QString m_clientLink{QStringLiteral("zc%1a").arg(getpid() % 100000)};
    const QString m_rendererLink{QStringLiteral("zc%1b").arg(getpid() % 100000)};
    QProcess m_renderer;
    QTemporaryDir m_media;
    // Tells cleanupTestCase() that there may be namespaces to delete.
    bool m_made{false};

    // Returns the text between the first open and the close after it, or an empty string when
    // either is missing. For "<RelTime>0:00:31</RelTime>" start is 0 and end is 16, and 16 - 0 - 9
    // leaves the seven characters of the time.
    static QString between(const QByteArray &text, const char *open, const char *close)
    {
        const qsizetype start = text.indexOf(open);
        const qsizetype end = start < 0 ? -1 : text.indexOf(close, start);
        return end < 0 ? QString() : QString::fromUtf8(text.mid(start + qstrlen(open), end - start - qstrlen(open)));
    }

    static bool ip(const QStringList &arguments, QString *error = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral("ip"), arguments);
        // The exit code means something only after a normal exit, so a crash is ruled out first. A
        // program that could not be started fails at waitForFinished().
        const bool ok = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!ok && error)
            *error = QStringLiteral("ip %1: %2").arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("network namespaces need root; the end-to-end cast test did not run");
        if (QStandardPaths::findExecutable(QStringLiteral("gmediarender")).isEmpty())
            QSKIP("gmediarender is not installed (scripts/install-deps installs it)");
        const QString c = m_clientNs, r = m_rendererNs, a = m_clientLink, b = m_rendererLink;
        // The order matters: the namespaces must exist before the link is created with an end in
        // each, address generation must be off before the links come up, and the multicast routes
        // need links that are up. Loopback is brought up too, as it starts down in a new
        // namespace.
        const QList<QStringList> steps{
            {"netns", "add", r}, {"netns", "add", c},
            {"link", "add", a, "netns", c, "type", "veth", "peer", "name", b, "netns", r},
            {"-n", c, "addr", "add", "192.0.2.1/24", "dev", a}, {"-n", r, "addr", "add", "192.0.2.2/24", "dev", b},
            // No IPv6 address: a link-local one stays tentative for a while after the link comes up,
            // and the renderer's bind fails and waits until it is not.
            {"-n", c, "link", "set", a, "addrgenmode", "none"}, {"-n", r, "link", "set", b, "addrgenmode", "none"},
            {"-n", c, "link", "set", "lo", "up"}, {"-n", r, "link", "set", "lo", "up"},
            {"-n", c, "link", "set", a, "up", "multicast", "on"}, {"-n", r, "link", "set", b, "up", "multicast", "on"},
            {"-n", c, "route", "add", "239.0.0.0/8", "dev", a}, {"-n", r, "route", "add", "239.0.0.0/8", "dev", b},
        };
        // Set before the first step, so that a failure halfway still gets the namespaces made so
        // far deleted.
        m_made = true;
        for (const QStringList &step : steps) {
            QString error;
            if (!ip(step, &error))
                QSKIP(qPrintable(QStringLiteral("network namespaces cannot be made here (%1); the end-to-end cast test did not run").arg(error)));
        }
        // ip leaves a handle to each named namespace under this directory. setns() moves only the
        // calling thread; sockets it opens and processes it starts from here on belong to the
        // client namespace.
        const int fd = open(qPrintable(QStringLiteral("/run/netns/") + c), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || setns(fd, CLONE_NEWNET) != 0)
            QSKIP("cannot enter the client network namespace; the end-to-end cast test did not run");
        // The thread stays in the namespace without the descriptor.
        close(fd);

        // Merged, so that the failure message of a refused cast can show the renderer's errors
        // along with its normal output.
        m_renderer.setProcessChannelMode(QProcess::MergedChannels);
        // The fake sinks need no screen or sound card. With sync=true they consume the clip at
        // clock speed, so the reported position advances as in real playback, which the seek
        // checks depend on.
        m_renderer.start(QStringLiteral("ip"), {"netns", "exec", r, "gmediarender", "-f", "Zelto Test Renderer", "-I", b,
                                               "-u", "6c1f4d2e-7d3a-4a38-9a7e-2f4b1c0d9e11", "--gstout-videosink=fakesink sync=true",
                                               "--gstout-audiosink=fakesink sync=true"});
        QVERIFY(m_renderer.waitForStarted(10000));

        // Two minutes of tone, longer than the furthest position the tests wait for, which lies
        // below 90 s.
        const int made = QProcess::execute(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=120",
                                                                      m_media.filePath(QStringLiteral("clip.wav"))});
        QCOMPARE(made, 0);
    }

    void castsAClipToARealRenderer()
    {
        HttpFixtureServer upstream;
        QVERIFY(upstream.start());
        upstream.routeFile(QStringLiteral("/clip.wav"), m_media.filePath(QStringLiteral("clip.wav")));

        DlnaCastProvider provider;
        QList<CastDevice> devices;
        // Each report replaces the list, so devices holds the latest result and not a sum of all
        // reports.
        connect(&provider, &DlnaCastProvider::devicesFound, this, [&devices](const QList<CastDevice> &found) { devices = found; });
        provider.startDiscovery();
        QTRY_VERIFY_WITH_TIMEOUT(!devices.isEmpty(), 60000);
        QCOMPARE(devices.first().name, QStringLiteral("Zelto Test Renderer"));
        // The renderer's own end of the link shows that it was found across the veth pair.
        QVERIFY(devices.first().address.contains(QLatin1String("192.0.2.2")));
        QVERIFY(provider.connectDevice(devices.first()));

        LocalStreamProxy proxy({0});
        const Result<QString> proxied = proxy.proxiedUrl(upstream.url(QStringLiteral("/clip.wav")).toString(), devices.first().address);
        QVERIFY2(proxied, qPrintable(proxied.error()));
        // The URL must name the client's end of the link. A loopback address would send the
        // renderer to itself, in its own namespace.
        QVERIFY(proxied.value().startsWith(QLatin1String("http://192.0.2.1:")));

        // Made before playing starts: PLAYING can be reported while the play call is still answering.
        QSignalSpy playing(&provider, &DlnaCastProvider::playingChanged);
        std::optional<Result<void>> played;
        // The lambda captures nothing and takes its values as parameters, because those are copied
        // into the coroutine's frame, while captures would be gone with the temporary lambda at
        // the end of this statement. The result comes back through played, which stays empty until
        // the call has finished.
        Async::fireAndForget([](DlnaCastProvider *p, QString url, std::optional<Result<void>> *out) -> QCoro::Task<> {
            *out = co_await p->playMedia(0, QStringLiteral("Sine"), url);
        }(&provider, proxied.value(), &played));
        QTRY_VERIFY_WITH_TIMEOUT(played.has_value(), 60000);
        QVERIFY2(*played, qPrintable(played->error() + QStringLiteral("; renderer said: ") + QString::fromLocal8Bit(m_renderer.readAll())));

        // The renderer's own transport state, read by the position poll's check, reaches PLAYING.
        QTRY_VERIFY_WITH_TIMEOUT(playing.contains(QVariantList{true}), 60000);
        // The renderer was given only the proxied URL, so a request arriving here shows that the
        // proxy passed its fetch on.
        QTRY_VERIFY_WITH_TIMEOUT(upstream.requestCount(QStringLiteral("/clip.wav")) >= 1, 60000);
        qInfo("ran in network namespaces %s (renderer) and %s (discovery and proxy)", qPrintable(m_rendererNs), qPrintable(m_clientNs));
        Async::fireAndForget(provider.stop());
    }

    // The cast service drives the real renderer as the cast sheet does; every check reads the
    // renderer's own state back from it.
    void castServiceControlsARealRenderer()
    {
        HttpFixtureServer upstream;
        QVERIFY(upstream.start());
        upstream.routeFile(QStringLiteral("/clip.wav"), m_media.filePath(QStringLiteral("clip.wav")));
        // The service takes ownership of the provider and the proxy; the test reaches the provider
        // through service.provider() and may use that pointer only while the service lives.
        CastService service(std::make_unique<DlnaCastProvider>(), std::make_unique<LocalStreamProxy>(QList<quint16>{0}),
                            CastTimings{.scanLimit = std::chrono::seconds(60)});

        service.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!service.devices().isEmpty(), 60000);
        // waitFor() runs an event loop until the cast has completed, so network events are still
        // handled meanwhile.
        QVERIFY(QCoro::waitFor(service.castMedia(service.devices().first(), 0, upstream.url(QStringLiteral("/clip.wav")).toString(),
                                                 QStringLiteral("Sine"))));
        QVERIFY(service.isCasting());
        DlnaCastProvider *provider = service.provider();
        // Read from the renderer with a client of the test's own, so that it still answers once the
        // service has let the renderer go.
        const QUrl avTransport(provider->resolveControlUrl(QStringLiteral("AVTransport")).value());
        QNetworkAccessManager network;
        // Sends one SOAP request and waits for its answer. After a failure the body lacks the
        // element looked for, between() gives an empty string, and the QTRY checks ask again.
        const auto ask = [&](const QString &action, const QByteArray &envelope) {
            QNetworkRequest request(avTransport);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=\"utf-8\""));
            request.setRawHeader("SOAPAction", DlnaSoap::avTransportSoapAction(action));
            // Shorter than the wait below, so a silent renderer ends the request, and with it the
            // wait, before the 6 s are over.
            request.setTransferTimeout(5000);
            QNetworkReply *reply = network.post(request, envelope);
            // No event is handled between post() and this line, so finished cannot be missed.
            QSignalSpy finished(reply, &QNetworkReply::finished);
            finished.wait(6000);
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            return body;
        };
        const auto transportState = [&] {
            return between(ask(QStringLiteral("GetTransportInfo"), DlnaSoap::avTransportEnvelope(QStringLiteral("GetTransportInfo"), QString())),
                           "<CurrentTransportState>", "</CurrentTransportState>");
        };
        // Gives -1 when the answer has no readable time, which the check of before rules out as a
        // starting point.
        const auto rendererPosition = [&] {
            const QString relTime = between(ask(QStringLiteral("GetPositionInfo"), DlnaSoap::positionInfoEnvelope()), "<RelTime>", "</RelTime>");
            return DlnaSoap::parseClockToSeconds(relTime).value_or(-1);
        };
        QTRY_COMPARE_WITH_TIMEOUT(transportState(), QStringLiteral("PLAYING"), 60000);

        service.togglePlayPause();
        // The pause has to be seen before the next press, since the same call pauses or resumes
        // depending on the state it meets.
        QTRY_COMPARE_WITH_TIMEOUT(transportState(), QStringLiteral("PAUSED_PLAYBACK"), 30000);
        service.togglePlayPause();
        QTRY_COMPARE_WITH_TIMEOUT(transportState(), QStringLiteral("PLAYING"), 30000);

        // Three quick presses of +10 s become one seek to their sum: the renderer is there well before
        // playing could have brought it there.
        QTRY_VERIFY_WITH_TIMEOUT(service.duration() > 0, 30000);
        const qint64 before = rendererPosition();
        QVERIFY(before >= 0);
        for (int press = 0; press < 3; ++press)
            service.seekRelative(10);
        // From 5 s the renderer must reach 35 s within 8 s, where playing alone would bring it to
        // about 13 s.
        QTRY_VERIFY_WITH_TIMEOUT(rendererPosition() >= before + 30, 8000);
        // The upper bound catches presses counted twice: from 5 s, 60 s of seeking would end at 65
        // s, beyond the limit of 50 s. The margin over 30 s covers the playing time during the
        // wait.
        QVERIFY(rendererPosition() < before + 45);

        // A drag of the volume slider: the renderer ends on the last level.
        const auto rendererVolume = [provider] {
            // Goes through the provider's connected renderer, so unlike ask() it works only while
            // the cast is up.
            const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                    "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:GetVolume xmlns:u=\""
                                    + QByteArray(DlnaSoap::renderingControl)
                                    + "\"><InstanceID>0</InstanceID><Channel>Master</Channel></u:GetVolume></s:Body></s:Envelope>";
            const Result<QString> reply = QCoro::waitFor(provider->connectedRenderer()->sendSoapAction(QStringLiteral("GetVolume"), body));
            // A failed call gives -1 and an answer without the element gives 0; neither equals the
            // level waited for, so the check tries again.
            return reply ? between(reply.value().toUtf8(), "<CurrentVolume>", "</CurrentVolume>").toInt() : -1;
        };
        // The levels are fractions while the renderer counts in whole steps: 0.3 has to arrive as
        // 30, and stopping at 0.6 or 0.45 would leave 60 or 45.
        for (const double level : {0.6, 0.45, 0.3})
            service.setVolume(level);
        QTRY_COMPARE_WITH_TIMEOUT(rendererVolume(), 30, 30000);

        // A cast from 30 s and four +10 presses at once: the renderer plays on from 70 s, past the
        // time the seek to the start position was due, instead of going back to 30 s.
        QVERIFY(QCoro::waitFor(service.castMedia(service.devices().first(), 30, upstream.url(QStringLiteral("/clip.wav")).toString(),
                                                 QStringLiteral("Sine"))));
        for (int press = 0; press < 4; ++press)
            service.seekRelative(10);
        // 30 s plus four times 10 s is 70 s, and 75 s shows that playing went on from there. Had a
        // late seek returned it to 30 s, it would need another 45 s to get here, more than the
        // timeout allows.
        QTRY_VERIFY_WITH_TIMEOUT(rendererPosition() >= 75, 20000);
        // 70 s and at most about 20 s of waiting stay near this limit; a sum applied twice would
        // land at 110 s.
        QVERIFY(rendererPosition() < 90);

        service.stopCasting();
        QTRY_VERIFY_WITH_TIMEOUT(!service.isCasting(), 30000);
        // Both states count as stopped, as a renderer may keep the clip loaded or drop it. Each
        // transportState() is a new request.
        QTRY_VERIFY_WITH_TIMEOUT(transportState() == QLatin1String("STOPPED") || transportState() == QLatin1String("NO_MEDIA_PRESENT"), 30000);
        service.onClose();
    }

    // Runs after a skipped set-up as well, so each part first checks whether there is anything to
    // undo.
    void cleanupTestCase()
    {
        // The renderer goes first, because a namespace lives on after its name is deleted while a
        // process is still in it.
        if (m_renderer.state() != QProcess::NotRunning) {
            m_renderer.terminate();
            if (!m_renderer.waitForFinished(5000))
                m_renderer.kill();
        }
        if (m_made) {
            // Results are ignored, since after a partial set-up one of the names may not exist.
            // The veth pair disappears with the namespaces that hold its ends.
            ip({"netns", "del", m_clientNs});
            ip({"netns", "del", m_rendererNs});
        }
    }
};

// Without a GUI application object the test needs no display.
QTEST_GUILESS_MAIN(TestCastEndToEnd)
#include "test_cast_end_to_end.moc"
