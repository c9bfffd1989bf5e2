/*
 * Checks cast discovery from the parsing of one SSDP message up to the list of devices that can be
 * offered. Parsing and filtering are tested with tables of rows, while the network tests put a UDP
 * socket and an HTTP fixture server on loopback in the place of real devices. A message leads the
 * registry to a LOCATION, the description fetched from there becomes a renderer, and
 * CastDevice::fromRenderers() turns renderers into devices. Fetches finish in the event loop, so
 * their effects are awaited with the QTRY macros. Tests share no state, as each builds its own
 * server, registry and clock function.
 */
#include "cast/cast_device.h"
#include "cast/ssdp_discovery.h"
#include "cast/ssdp_message.h"
#include "cast/upnp_http.h"
#include "fixtures/http_fixture_server.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {
// Builds a description with one AVTransport service. An empty urlBase leaves the URLBase element
// out altogether, which makes the parser fall back to the origin of the LOCATION. The four values
// go in through one multi-argument arg() call, so a percent sign in a name is not taken for a
// placeholder. They are not XML-escaped, so callers must pass text without markup characters.
QByteArray description(const QString &name, const QString &type = QStringLiteral("urn:schemas-upnp-org:device:MediaRenderer:1"),
                       const QString &urlBase = {}, const QString &serviceId = QStringLiteral("urn:upnp-org:serviceId:AVTransport"))
{
    return QStringLiteral("<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\">%1<device>"
                          "<deviceType>%2</deviceType><friendlyName>%3</friendlyName><serviceList><service>"
                          "<serviceType>urn:schemas-upnp-org:service:AVTransport:1</serviceType><serviceId>%4</serviceId>"
                          "<controlURL>/upnp/control/avt</controlURL></service></serviceList></device></root>")
        .arg(urlBase.isEmpty() ? QString() : QStringLiteral("<URLBase>%1</URLBase>").arg(urlBase), type, name, serviceId)
        .toUtf8();
}

// The header name is in lower case on purpose of the match: the tests that use this answer work
// only if header names are compared without regard to case.
QString answer(const QUrl &location)
{
    return QStringLiteral("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\nlocation: %1\r\nST: ssdp:all\r\n\r\n").arg(location.toString());
}
} // namespace

class TestSsdpDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void locationOfMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("location");
        QTest::newRow("answer") << "HTTP/1.1 200 OK\r\nLOCATION: http://10.0.0.5:49152/d.xml\r\n" << "http://10.0.0.5:49152/d.xml";
        QTest::newRow("notify, lower-case name") << "NOTIFY * HTTP/1.1\r\nlocation:http://h:1/x\r\n" << "http://h:1/x";
        // Also covers HTTP/1.0, bare line feeds and mixed-case names: the second header replaces
        // the first, so host b is expected.
        QTest::newRow("last location counts") << "HTTP/1.0 200 OK\nLOCATION: http://a:1/\nLocation: http://b:2/\n" << "http://b:2/";
        // A search from another control point reaches the same kind of socket but announces no
        // device, so its LOCATION must be ignored.
        QTest::newRow("another host's search") << "M-SEARCH * HTTP/1.1\r\nLOCATION: http://h:1/x\r\n" << "";
        // The status line has two words instead of three, which is enough to refuse the message
        // even though its LOCATION is well formed.
        QTest::newRow("short first line") << "HTTP/1.1 200\r\nLOCATION: http://h:1/x\r\n" << "";
        QTest::newRow("unknown first word") << "HELLO there you\r\nLOCATION: http://h:1/x\r\n" << "";
        QTest::newRow("no location") << "HTTP/1.1 200 OK\r\nST: ssdp:all\r\n" << "";
        QTest::newRow("empty location") << "HTTP/1.1 200 OK\r\nLOCATION:   \r\n" << "";
    }
    void locationOfMessages()
    {
        QFETCH(QString, message);
        QFETCH(QString, location);
        // Trimming removes the last line ending, so the parser must accept a final header that no
        // line break follows. The "empty location" row shrinks to a bare "LOCATION:" and must
        // still give an empty string.
        QCOMPARE(SsdpMessage::location(message.trimmed()), location);
    }

    // Cycle 0 asks for all three targets at once with a short MX of 1; the later cycles listed
    // here ask for one target with MX 3. The choice is not the cycle modulo 3: cycles 2 and 5
    // leave the same remainder, yet they expect the transport and ssdp:all.
    void searchCycles_data()
    {
        QTest::addColumn<int>("cycle");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("mx");
        const QString all = QStringLiteral("ssdp:all"), renderer = QStringLiteral("urn:schemas-upnp-org:device:MediaRenderer:1"),
                      transport = QStringLiteral("urn:schemas-upnp-org:service:AVTransport:1");
        QTest::newRow("first") << 0 << QStringList{all, renderer, transport} << "1";
        QTest::newRow("1") << 1 << QStringList{renderer} << "3";
        QTest::newRow("2") << 2 << QStringList{transport} << "3";
        QTest::newRow("5") << 5 << QStringList{all} << "3";
        QTest::newRow("7") << 7 << QStringList{transport} << "3";
    }
    void searchCycles()
    {
        QFETCH(int, cycle);
        QFETCH(QStringList, targets);
        QFETCH(QString, mx);
        const QList<QByteArray> messages = SsdpDiscovery::searchMessages(cycle);
        QCOMPARE(messages.size(), targets.size());
        for (qsizetype i = 0; i < messages.size(); ++i) {
            // Compared byte for byte, so the order of the headers, the quotes around ssdp:discover
            // and the closing blank line are all part of the expectation.
            QCOMPARE(messages[i], "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nST: " + targets[i].toUtf8() + "\r\nMX: " +
                                      mx.toUtf8() + "\r\nMAN: \"ssdp:discover\"\r\n\r\n");
        }
    }

    // Discovery on loopback: searches reach the test's socket, its answers reach the registry.
    void findsRendererAnsweringOnLoopback()
    {
        HttpFixtureServer device;
        QVERIFY(device.start());
        device.route("GET", QStringLiteral("/desc.xml"), FixtureResponse{.body = description(QStringLiteral("Living Room"))});
        // The router gets a URLBase of its own. Both descriptions come from one server, and
        // without it both would fall back to the same origin and could not be told apart as two
        // renderers.
        device.route("GET", QStringLiteral("/router.xml"),
                     FixtureResponse{.body = description(QStringLiteral("Home Router"), QStringLiteral("urn:schemas-upnp-org:device:InternetGatewayDevice:1"),
                                                             device.url(QStringLiteral("/router/")).toString())});
        QUdpSocket network;
        // Port 0 lets the system pick a free port. The bind has to come before the settings are
        // filled in, since they read localPort().
        QVERIFY(network.bind(QHostAddress::LocalHost, 0));

        UpnpHttp http;
        // Searches go to the test's socket instead of the multicast group, and the short interval
        // and gap bring the second cycle within a fraction of a second.
        SsdpSettings settings{.searchAddress = QHostAddress::LocalHost, .searchPort = network.localPort(), .listen = false,
                              .searchInterval = std::chrono::milliseconds(50), .gapBetweenSearches = std::chrono::milliseconds(1)};
        // Takes a pointer to http, which is declared earlier and therefore destroyed later than
        // the discovery.
        SsdpDiscovery discovery(&http, settings, [] { return QDateTime::currentDateTime(); });
        const Result<SsdpDeviceRegistry *> registry = discovery.start();
        QVERIFY2(registry, qPrintable(registry.error()));
        QSignalSpy changed(registry.value(), &SsdpDeviceRegistry::changed);

        QList<QByteArray> searches;
        // Reads until nothing is pending, because one readyRead may stand for several datagrams
        // and is not repeated while some are left unread.
        connect(&network, &QUdpSocket::readyRead, this, [&] {
            while (network.hasPendingDatagrams())
                searches.append(network.receiveDatagram().data());
        });
        // Four datagrams are the three searches of cycle 0 plus the first one of cycle 1, which
        // shows that the timer goes on after the opening burst.
        QTRY_VERIFY_WITH_TIMEOUT(searches.size() >= 4, 10000);
        QCOMPARE(searches.mid(0, 3), SsdpDiscovery::searchMessages(0));
        QCOMPARE(searches[3], SsdpDiscovery::searchMessages(1).first());

        // Sent from the socket that received the searches to the port they came from, so the
        // sender's address is the loopback host that the LOCATION also names.
        const auto reply = [&](const QString &text) {
            network.writeDatagram(text.toLatin1(), QHostAddress::LocalHost, discovery.searchPort());
        };
        reply(answer(device.url(QStringLiteral("/router.xml"))));
        reply(answer(device.url(QStringLiteral("/desc.xml"))));
        // The registry keeps both devices, router included. The choice by device type happens in
        // fromRenderers(), which is why two renderers become one device below.
        QTRY_COMPARE_WITH_TIMEOUT(registry.value()->renderers().size(), 2, 10000);
        const QList<CastDevice> devices = CastDevice::fromRenderers(registry.value()->renderers());
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices[0].name, QStringLiteral("Living Room"));
        // No URLBase: keyed by the origin of the LOCATION.
        QCOMPARE(devices[0].id, QStringLiteral("http://127.0.0.1:%1").arg(device.port()));
        // A lower bound is enough here; throttlesKnownDevicesAndPrunesSilentOnes() pins the exact
        // number of emissions with a clock it controls.
        QVERIFY(changed.size() >= 1);
    }

    // An answer may name only its own host over http, and its description may not point elsewhere.
    void refusesDescriptionsOffTheAnsweringHost_data()
    {
        // The %1 in a location stands for the fixture server's port, known only once the server
        // runs. The first two rows are refused from the answer alone, so nothing is fetched. A
        // foreign URLBase can be seen only in the downloaded description, hence one fetch before
        // the refusal.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("urlBase");
        QTest::addColumn<int>("fetches");
        QTest::newRow("location on another host") << "http://127.0.0.2:%1/desc.xml" << "" << 0;
        QTest::newRow("https location") << "https://127.0.0.1:%1/desc.xml" << "" << 0;
        QTest::newRow("URLBase on another host") << "http://127.0.0.1:%1/desc.xml" << "http://192.0.2.9:80/" << 1;
    }
    void refusesDescriptionsOffTheAnsweringHost()
    {
        QFETCH(QString, location);
        QFETCH(QString, urlBase);
        QFETCH(int, fetches);
        HttpFixtureServer device;
        QVERIFY(device.start());
        device.route("GET", QStringLiteral("/desc.xml"), FixtureResponse{.body = description(QStringLiteral("TV"), QStringLiteral("MediaRenderer"), urlBase)});
        device.route("GET", QStringLiteral("/ok.xml"), FixtureResponse{.body = description(QStringLiteral("Good TV"))});
        UpnpHttp http;
        // No SsdpDiscovery is involved: onMessage() gets the text and the sender's address
        // directly, and that address is what the LOCATION is held against.
        SsdpDeviceRegistry registry(&http, [] { return QDateTime::currentDateTime(); }, std::chrono::milliseconds(2000));
        registry.onMessage(answer(QUrl(location.arg(device.port()))), QHostAddress::LocalHost);
        // A good answer after the bad one: once it is in, the bad one has had its turn.
        registry.onMessage(answer(device.url(QStringLiteral("/ok.xml"))), QHostAddress::LocalHost);
        QTRY_COMPARE(registry.renderers().size(), 1);
        // The renderer count alone could not tell a description that was refused after the
        // download from one that was never requested; the request count does.
        QTRY_COMPARE(device.requestCount(QStringLiteral("/desc.xml")), fetches);
        QCOMPARE(registry.renderers().first()->description().friendlyName, QStringLiteral("Good TV"));
    }

    // Walks through three moments on a clock moved by hand. At 0 s device a is new: one fetch, one
    // emission. At 5 s a is fetched again without an emission, while the new b brings the count to
    // two. At 126 s b answers again, which emits a third time, and a is gone.
    void throttlesKnownDevicesAndPrunesSilentOnes()
    {
        HttpFixtureServer device;
        QVERIFY(device.start());
        // Each device gets its own URLBase path, as both are served from the same origin and would
        // otherwise count as one device.
        for (const char *name : {"a", "b"})
            device.route("GET", QStringLiteral("/%1.xml").arg(QLatin1String(name)),
                         FixtureResponse{.body = description(QLatin1String(name), QStringLiteral("MediaRenderer"),
                                                             device.url(QStringLiteral("/%1/").arg(QLatin1String(name))).toString())});
        QDateTime now = QDateTime::currentDateTime();
        UpnpHttp http;
        // The clock lambda captures now by reference, so each assignment to now below changes the
        // registry's time without any waiting.
        SsdpDeviceRegistry registry(&http, [&now] { return now; }, std::chrono::milliseconds(2000));
        QSignalSpy changed(&registry, &SsdpDeviceRegistry::changed);
        const auto announce = [&](const char *name) {
            registry.onMessage(answer(device.url(QStringLiteral("/%1.xml").arg(QLatin1String(name)))), QHostAddress::LocalHost);
        };
        announce("a");
        QTRY_COMPARE(device.requestCount(QStringLiteral("/a.xml")), 1);
        // Must be awaited before the clock moves, or the first announcement could be recorded with
        // the later time.
        QTRY_COMPARE(changed.size(), 1);
        now = now.addSecs(5);
        announce("a"); // known, within 6 s: no emission
        announce("b"); // new: always emits
        // Waiting for the second fetch of a makes the emission count meaningful: a has been
        // processed again, and still only b adds to it.
        QTRY_COMPARE(device.requestCount(QStringLiteral("/a.xml")), 2);
        QTRY_COMPARE(changed.size(), 2);
        QCOMPARE(registry.renderers().size(), 2);

        now = now.addSecs(121); // both last seen 121 s ago; b announces again, a is pruned
        announce("b");
        QTRY_COMPARE(changed.size(), 3);
        QCOMPARE(registry.renderers().size(), 1);
        QCOMPARE(registry.renderers().first()->description().friendlyName, QStringLiteral("b"));
    }

    // Names and types are parallel lists with one renderer per index, and offered holds the names
    // expected in the same order.
    void offersOnlyNamedMediaRenderers_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("offered");
        const QString renderer = QStringLiteral("urn:schemas-upnp-org:device:MediaRenderer:1");
        QTest::newRow("gateway and Wi-Fi device") << QStringList{"Box", "Wifi", "TV"}
                                                  << QStringList{"urn:x:device:InternetGatewayDevice:1", "urn:x:device:WFADevice:1", renderer}
                                                  << QStringList{"TV"};
        // All four have the renderer type, so the name alone excludes the first three.
        QTest::newRow("router names") << QStringList{"Cisco 800", "HUAWEI 5G CPE", "My Router", "TV"}
                                      << QStringList{renderer, renderer, renderer, renderer} << QStringList{"TV"};
        // A blank name is replaced by a generic one with the base URL in brackets; r0 is the URL
        // that the loop below gives to index 0.
        QTest::newRow("blank name") << QStringList{"   "} << QStringList{renderer} << QStringList{"Smart TV (http://127.0.0.1:1/r0)"};
        // Names are compared after trimming, so " TV " counts as a repetition of "TV" and is
        // dropped.
        QTest::newRow("same name twice, first wins") << QStringList{"TV", " TV "} << QStringList{renderer, renderer} << QStringList{"TV"};
    }
    void offersOnlyNamedMediaRenderers()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, types);
        QFETCH(QStringList, offered);
        QList<std::shared_ptr<DlnaRenderer>> renderers;
        for (qsizetype i = 0; i < names.size(); ++i) {
            UpnpDeviceDescription description{QStringLiteral("http://127.0.0.1:1/r%1").arg(i), types[i], names[i],
                                              {{QStringLiteral("urn:schemas-upnp-org:service:AVTransport:1"), QStringLiteral("avt"), QStringLiteral("/c")}}};
            // The filter reads just the description, so a null HTTP client and an invalid time are
            // enough for these renderers.
            renderers.append(std::make_shared<DlnaRenderer>(description, nullptr, QDateTime(), std::chrono::milliseconds(2000)));
        }
        // Has an acceptable type and name but no AVTransport service. It is added to every row and
        // expected in none, so each row also proves that the service is required.
        UpnpDeviceDescription noTransport{QStringLiteral("http://127.0.0.1:1/x"), QStringLiteral("MediaRenderer"), QStringLiteral("Speaker"),
                                          {{QStringLiteral("urn:schemas-upnp-org:service:RenderingControl:1"), QStringLiteral("rc"), QStringLiteral("/c")}}};
        renderers.append(std::make_shared<DlnaRenderer>(noTransport, nullptr, QDateTime(), std::chrono::milliseconds(2000)));
        QStringList got;
        for (const CastDevice &device : CastDevice::fromRenderers(renderers))
            got.append(device.name);
        QCOMPARE(got, offered);
    }

    // The type "MR" in the first row parses without complaint: parse() does not judge the device
    // type, that is left to fromRenderers().
    void parsesDescriptions_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("urlBase");
        QTest::newRow("URLBase given") << QString::fromUtf8(description(QStringLiteral("TV"), QStringLiteral("MR"), QStringLiteral("http://127.0.0.1:9/base/")))
                                       << true << "http://127.0.0.1:9/base/";
        QTest::newRow("origin of the location") << QString::fromUtf8(description(QStringLiteral("TV"))) << true << "http://127.0.0.1:7";
        QTest::newRow("no friendlyName") << "<root><device><deviceType>x</deviceType><serviceList/></device></root>" << false << "";
        QTest::newRow("service without controlURL")
            << "<root><deviceType>x</deviceType><friendlyName>n</friendlyName><serviceList><service><serviceType>t</serviceType>"
               "<serviceId>i</serviceId></service></serviceList></root>"
            << false << "";
        QTest::newRow("not XML") << "<root><deviceType>" << false << "";
    }
    void parsesDescriptions()
    {
        QFETCH(QString, xml);
        QFETCH(bool, valid);
        QFETCH(QString, urlBase);
        // The location has a path, /d/desc.xml, but the fallback base keeps just scheme, host and
        // port, without a trailing slash.
        const Result<UpnpDeviceDescription> parsed = UpnpDeviceDescription::parse(xml, QUrl(QStringLiteral("http://127.0.0.1:7/d/desc.xml")));
        QCOMPARE(parsed.ok(), valid);
        if (valid) {
            // Checked for valid input only, as a failed result holds no description to read.
            QCOMPARE(parsed.value().urlBase, urlBase);
            QCOMPARE(parsed.value().services.size(), 1);
            // The control URL stays as relative as it was written; parsing does not join it to the
            // base.
            QCOMPARE(parsed.value().services[0].controlUrl, QStringLiteral("/upnp/control/avt"));
        }
    }
};

// The sockets and timers need an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestSsdpDiscovery)
#include "test_ssdp_discovery.moc"
