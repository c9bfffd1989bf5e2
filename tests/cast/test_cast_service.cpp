/*
 * Runs a cast service against scripted media renderers on loopback, covering scanning, casting,
 * seeking, volume, stopping and the QML sheet that drives it. Tests build their own service,
 * mostly through a helper that points the search at a fixture network and the proxy at a free
 * port, then compare the requests a renderer recorded with the state the service reports. The
 * renderers, the source server and the language and snackbar singletons belong to the test object
 * and are shared by all tests, so the renderers are reset before each one. Sheet tests also
 * publish their service as a QML singleton before loading a scene and withdraw it at the end.
 */
#include "cast/cast_service.h"
#include "cast/dlna_cast_provider.h"
#include "cast/dlna_soap.h"
#include "cast/local_stream_proxy.h"
#include "core/navigation/snackbar_service.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixture_renderer.h"
#include "fixtures/qml_test_scene.h"

#include <QCoroTask>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML modules are only kept and registered when something refers to them.
// Without these imports, "import Zelto.Cast" in the scenes below would not resolve.
Q_IMPORT_QML_PLUGIN(Zelto_CastPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)

using namespace std::chrono_literals;

namespace {
// Waits between protocol steps shrink to 1 ms so that tests do not sit through them. The two 5000
// ms values stay far above the longest answer delay a test scripts, which is 600 ms.
const DlnaTimings fast{.action = 5000ms, .volume = 5000ms, .transitionCheck = 1ms, .prepareRetry = 1ms,
                       .playRetry = 1ms, .postSeekPlay = 1ms, .startSeek = 1ms};

/** @brief A cast service that finds its renderers on @p network and serves through a proxy on a free port. */
std::unique_ptr<CastService> serviceOn(const FixtureSsdpNetwork &network, CastTimings timings = {.scanLimit = 20000ms, .seekDebounce = 150ms},
                                       DlnaTimings dlna = fast)
{
    // Searches go to the fixture network's own port on loopback, so the devices found are the ones
    // a test put in its locations.
    const SsdpSettings ssdp{.searchAddress = QHostAddress::LocalHost, .searchPort = network.port(), .listen = false,
                            .searchInterval = 100ms, .gapBetweenSearches = 1ms, .pollInterval = 50ms};
    // Port 0 lets the system pick an unused port, so a test cannot collide with another program or
    // an earlier service. The service takes ownership of both the provider and the proxy.
    return std::make_unique<CastService>(std::make_unique<DlnaCastProvider>(ssdp, dlna), std::make_unique<LocalStreamProxy>(QList<quint16>{0}),
                                         timings);
}

// Blocks until the cast has succeeded or failed. waitFor spins a nested event loop, so timers and
// sockets of this thread go on working meanwhile; polls and delayed steps may therefore already
// have run when it returns.
bool cast(CastService &service, const CastDevice &device, qint64 start, const QString &url)
{
    return QCoro::waitFor(service.castMedia(device, start, url, QStringLiteral("Fixture Film")));
}

/** @brief What happens while the seek to a cast's start position is still due. */
enum class Meanwhile { nothing, presses, drag, stop, recast, recastWhileStarting };
} // namespace

// QTest::addColumn accepts only types declared to the meta type system. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Meanwhile)

class TestCastService : public QObject
{
    Q_OBJECT

    FixtureRenderer m_tv{QStringLiteral("Living Room")};
    // The second device for tests that move a cast from one renderer to another.
    FixtureRenderer m_other{QStringLiteral("Bedroom")};
    /** @brief Nobody casts to it: polled on its own, it keeps time for tests that wait for what must not come. */
    FixtureRenderer m_clock{QStringLiteral("Clock")};
    // Lists m_tv and m_other but not m_clock, so a full scan finds exactly two devices.
    FixtureSsdpNetwork m_network;
    HttpFixtureServer m_source;
    AppTranslations m_translations;
    // Has to be declared after m_translations, because members are initialized in declaration
    // order and this one is built from it.
    AppLanguage m_language{m_translations};
    SnackbarService m_snackbar;

    QString clip() const { return m_source.url(QStringLiteral("/clip.mp4")).toString(); }

private Q_SLOTS:
    // Runs once, before the first test. The source must be listening and the locations filled in
    // before a service scans or casts.
    void initTestCase()
    {
        QVERIFY(m_source.start());
        m_source.route("GET", QStringLiteral("/clip.mp4"), FixtureResponse{.body = QByteArray(4096, 'v'), .headers = {{"Content-Type", "video/mp4"}}});
        m_network.locations = {m_tv.location(), m_other.location()};
        // QML gets pointers to members of this object, which outlive every scene. The cast service
        // differs from test to test, so the sheet tests provide it themselves.
        QmlSingleton<AppLanguage>::provide(&m_language);
        QmlSingleton<SnackbarService>::provide(&m_snackbar);
    }

    // Runs before each test and before each data row, so request counts start from zero and no
    // scripted answer is carried over. volumeDelayMs is not reset here; the test that changes it
    // puts it back itself.
    void init()
    {
        for (FixtureRenderer *tv : {&m_tv, &m_other, &m_clock}) {
            tv->actions.clear();
            tv->bodies.clear();
            tv->script.clear();
            // The length comes first, then the position: a film of 600 s standing at 1 s.
            tv->position = FixtureSoap::positionInfo("00:10:00", "00:00:01");
            tv->state = "STOPPED";
        }
    }

    // The renderers the search finds, the proxied stream the renderer is handed, and the state kept after a stop.
    void scansCastsAndStops()
    {
        const auto service = serviceOn(m_network, {.scanLimit = 1500ms});
        // Created before the scan starts, so that it records both changes: one to scanning and one
        // back.
        QSignalSpy scanning(service.get(), &CastService::isScanningChanged);
        service->startScan();
        QVERIFY(service->isScanning());
        QTRY_COMPARE_WITH_TIMEOUT(service->devices().size(), 2, 10000);
        QStringList names;
        for (const QVariant &entry : service->deviceList())
            names << entry.toMap().value(QStringLiteral("name")).toString();
        // Answers may arrive in either order, so the names are compared sorted.
        names.sort();
        QCOMPARE(names, (QStringList{"Bedroom", "Living Room"}));
        // The scan ends by itself; what it found stays.
        QTRY_VERIFY_WITH_TIMEOUT(!service->isScanning(), 5000);
        QCOMPARE(scanning.size(), 2);
        QCOMPARE(service->devices().size(), 2);

        // Picks the entry for m_tv whichever renderer answered first, because the requests are
        // checked on m_tv below.
        const CastDevice device = service->devices().first().name == m_tv.name ? service->devices()[0] : service->devices()[1];
        QVERIFY(cast(*service, device, 0, clip()));
        QVERIFY(service->isCasting() && service->isPlaying());
        QCOMPARE(service->connectedDeviceEntry().toMap().value(QStringLiteral("name")).toString(), m_tv.name);
        QCOMPARE(service->url(), clip());
        // actions and bodies grow in step: the index of an action in one list is the index of its
        // request body in the other.
        const QByteArray setUri = m_tv.bodies[m_tv.actions.indexOf(QStringLiteral("SetAVTransportURI"))];
        // The renderer is handed the proxy's address, with the source percent-encoded in the url
        // parameter. service->url() still returns the source itself.
        QVERIFY2(setUri.contains("/stream?url=" + QUrl::toPercentEncoding(clip())), setUri.constData());
        QVERIFY(!setUri.contains("<CurrentURI>" + clip().toUtf8()));
        // The length arrives with a position poll after the cast, hence the wait: 00:10:00 is 600
        // s.
        QTRY_COMPARE(service->duration(), 600);

        // Casting again to a device that is already playing replaces the running cast. Only the
        // second of these two has to succeed, and its title is the one that counts.
        QCoro::waitFor(service->castMedia(device, 0, clip(), QStringLiteral("Fixture Film")));
        QVERIFY(QCoro::waitFor(service->castMedia(device, 0, clip(), QStringLiteral("Second"))));
        QCOMPARE(service->title(), QStringLiteral("Second"));
        // Several SetAVTransportURI requests have been recorded by now. The last one carries the
        // address of the proxy that serves the current cast, and the port is read out of it.
        const QByteArray lastUri = m_tv.bodies[m_tv.actions.lastIndexOf(QStringLiteral("SetAVTransportURI"))];
        const QRegularExpressionMatch proxied = QRegularExpression(QStringLiteral(R"(<CurrentURI>http://[^/:]+:(\d+)/stream)")).match(QString::fromUtf8(lastUri));
        QVERIFY2(proxied.hasMatch(), lastUri.constData());
        const quint16 proxyPort = quint16(proxied.captured(1).toUInt());
        service->stopCasting();
        QTRY_VERIFY(!service->isCasting());
        // The proxy stops with the cast: its port (it listens on loopback too) takes no more connections.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, proxyPort);
        QVERIFY(!probe.waitForConnected(2000));
        QVERIFY(!service->isCasting() && !service->isPlaying());
        // A stop clears the device, position and duration, while title and url keep what was cast
        // last.
        QCOMPARE(service->connectedDeviceEntry(), QVariant());
        QCOMPARE(service->position(), 0);
        QCOMPARE(service->duration(), 0);
        QCOMPARE(service->title(), QStringLiteral("Second"));
        QCOMPARE(service->url(), clip());
        // Polls are recorded in actions too, so Stop in last place also shows that no poll was
        // sent after it.
        QCOMPARE(m_tv.actions.last(), QStringLiteral("Stop"));
    }

    // Proxied playback that fails is tried again directly only for a plain http source; a stream
    // the proxy cannot take is a failure at once.
    void fallsBackToTheDirectUrlOnlyForHttp_data()
    {
        // setUris is the total number of SetAVTransportURI requests the renderer receives, refused
        // ones included.
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("setUris");
        QTest::addColumn<bool>("casts");
        // With two refusals scripted, http makes 2 proxied attempts and 1 direct one, 3 in all.
        // For https the 2 refused attempts are the end. The rtsp source never gets as far as a
        // request, so its count is 0.
        QTest::newRow("http: direct after the proxy") << "http://127.0.0.1:9/film.mp4" << 3 << true;
        QTest::newRow("https: the failure stands") << "https://127.0.0.1:9/film.mp4" << 2 << false;
        QTest::newRow("rtsp: the proxy refuses") << "rtsp://127.0.0.1:9/live" << 0 << false;
    }
    void fallsBackToTheDirectUrlOnlyForHttp()
    {
        QFETCH(QString, url);
        QFETCH(int, setUris);
        QFETCH(bool, casts);
        // Both forms of the proxied attempt are refused; the next one is accepted.
        m_tv.script["SetAVTransportURI"] = {FixtureResponse{.status = 500, .body = "<e>x</e>"}, FixtureResponse{.status = 500, .body = "<e>x</e>"}};
        const auto service = serviceOn(m_network);
        QCOMPARE(cast(*service, m_tv.device(), 0, url), casts);
        QCOMPARE(m_tv.count(QStringLiteral("SetAVTransportURI")), setUris);
        QCOMPARE(service->isCasting(), casts);
        // The direct attempt carries the plain source between the tags. After a failed cast, url()
        // stays empty rather than naming the stream that did not start.
        if (casts)
            QVERIFY(m_tv.bodies[m_tv.actions.lastIndexOf(QStringLiteral("SetAVTransportURI"))].contains("<CurrentURI>" + url.toUtf8() + "</CurrentURI>"));
        else
            QCOMPARE(service->url(), QString());
    }

    // Presses closer than the debounce add up to one seek; the polls meanwhile do not undo them.
    void addsUpRelativeSeeks_data()
    {
        // The target is the sum of from and the presses, held between zero and the length: 100 +
        // 30 = 130 s is 00:02:10, 4 - 10 becomes 0, and 595 + 10 = 605 is cut to 600. Without a
        // length the cap is 86400 s, so 86395 + 10 ends at 24:00:00.
        QTest::addColumn<QByteArray>("length");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("three times +10") << QByteArray("00:10:00") << qint64(100) << QList<int>{10, 10, 10} << QByteArray("00:02:10");
        QTest::newRow("below zero") << QByteArray("00:10:00") << qint64(4) << QList<int>{-10} << QByteArray("00:00:00");
        QTest::newRow("past the end") << QByteArray("00:10:00") << qint64(595) << QList<int>{10} << QByteArray("00:10:00");
        QTest::newRow("no length: one day at most") << QByteArray("00:00:00") << qint64(86395) << QList<int>{10} << QByteArray("24:00:00");
    }
    void addsUpRelativeSeeks()
    {
        QFETCH(QByteArray, length);
        QFETCH(qint64, from);
        QFETCH(QList<int>, presses);
        QFETCH(QByteArray, target);
        m_tv.position = FixtureSoap::positionInfo(length, DlnaSoap::formatClock(from).toLatin1());
        const auto service = serviceOn(m_network);
        QVERIFY(cast(*service, m_tv.device(), 0, clip()));
        // The presses count from the position last known, so a poll has to deliver the starting
        // point before the first one.
        QTRY_COMPARE(service->position(), from);
        for (const int press : presses)
            service->seekRelative(press);
        // The position moves with the presses at once, before any Seek goes out. A target that
        // cannot be parsed becomes -1 and fails the comparison.
        QCOMPARE(service->position(), DlnaSoap::parseClockToSeconds(QString::fromLatin1(target)).value_or(-1));
        // The polls go on answering the old position meanwhile; the seek still goes where the presses led.
        QTRY_COMPARE(m_tv.count(QStringLiteral("Seek")), 1);
        const QByteArray seek = m_tv.bodies[m_tv.actions.indexOf(QStringLiteral("Seek"))];
        QVERIFY2(seek.contains("<Target>" + target + "</Target>"), seek.constData());
    }

    // A new cast drops the seek the user was still adding up for the old one.
    void aNewCastDropsAPendingSeek()
    {
        // A longer debounce than usual, so that the press is still pending when the second cast
        // begins.
        const auto service = serviceOn(m_network, {.scanLimit = 20000ms, .seekDebounce = 300ms});
        QVERIFY(cast(*service, m_tv.device(), 0, clip()));
        service->seekRelative(30);
        QVERIFY(cast(*service, m_other.device(), 0, clip()));
        QTRY_VERIFY(m_other.count(QStringLiteral("GetPositionInfo")) >= 3);
        // The two counts are added because the seek may reach neither renderer: not the one that
        // was left, nor the one the press was not meant for.
        QCOMPARE(m_tv.count(QStringLiteral("Seek")) + m_other.count(QStringLiteral("Seek")), 0);
    }

    // The start position is sought a moment after Play; the user's seek, a stop or the next cast
    // replaces that seek, and no TV gets it later.
    void startSeekGivesWay_data()
    {
        // The presses count from the start position: 30 + 4 × 10 = 70 s, or 00:01:10. The drag
        // names its target outright, 120 s or 00:02:00. In the recast rows the second TV starts at
        // 0 and so gets no seek either.
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<QStringList>("firstTvSeeks");
        QTest::addColumn<QStringList>("secondTvSeeks");
        QTest::newRow("nothing: the start is sought") << Meanwhile::nothing << QStringList{"00:00:30"} << QStringList{};
        QTest::newRow("four +10 presses") << Meanwhile::presses << QStringList{"00:01:10"} << QStringList{};
        QTest::newRow("a drag of the seek bar") << Meanwhile::drag << QStringList{"00:02:00"} << QStringList{};
        QTest::newRow("a stop the TV answers slowly") << Meanwhile::stop << QStringList{} << QStringList{};
        QTest::newRow("a cast to a second TV") << Meanwhile::recast << QStringList{} << QStringList{};
        QTest::newRow("a cast to a second TV while the first starts") << Meanwhile::recastWhileStarting << QStringList{} << QStringList{};
    }
    void startSeekGivesWay()
    {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(QStringList, firstTvSeeks);
        QFETCH(QStringList, secondTvSeeks);
        constexpr auto startSeek = 300ms;
        // A copy of the fast timings in which only the delay before the start seek is long enough
        // to act within.
        DlnaTimings timings = fast;
        timings.startSeek = startSeek;
        // The presses are still adding up when the start seek is due.
        const auto service = serviceOn(m_network, {.scanLimit = 20000ms, .seekDebounce = 2 * startSeek}, timings);
        // The TV reports the start position, so that the presses count from 30 s whether a poll came first or not.
        m_tv.position = FixtureSoap::positionInfo("00:10:00", "00:00:30");
        if (meanwhile == Meanwhile::recastWhileStarting) {
            // A QCoro task starts running as soon as it is called, so the first cast is already
            // under way when the second begins. The overtaken cast must still finish, and it
            // reports false.
            QCoro::Task<bool> first = service->castMedia(m_tv.device(), 30, clip(), QStringLiteral("Fixture Film"));
            QVERIFY(cast(*service, m_other.device(), 0, clip()));
            QVERIFY(!QCoro::waitFor(std::move(first)));
        } else {
            QVERIFY(cast(*service, m_tv.device(), 30, clip()));
        }
        // Its polls follow each other 20 ms apart at least.
        const CastDevice clock = m_clock.device();
        // The clock's poller is started by hand, since no cast does it. Its requests are recorded
        // in m_clock, where the wait below counts them.
        clock.renderer->poller()->start();
        switch (meanwhile) {
        case Meanwhile::presses:
            for (int press = 0; press < 4; ++press)
                service->seekRelative(10);
            break;
        case Meanwhile::drag:
            service->seekTo(120);
            break;
        case Meanwhile::stop:
            // Still connected while the start seek is due.
            m_tv.script["Stop"] = {FixtureResponse{.body = "<ok/>", .delayMs = int(2 * startSeek.count())}};
            service->stopCasting();
            break;
        case Meanwhile::recast:
            QVERIFY(cast(*service, m_other.device(), 0, clip()));
            break;
        case Meanwhile::nothing:
        case Meanwhile::recastWhileStarting:
            break;
        }
        // Dividing the durations gives a plain number: 600 ms / 20 ms = 30. More than 30 polls at
        // least 20 ms apart span 600 ms or more, twice the start seek's delay, so an unwanted seek
        // has had time to show up.
        QTRY_VERIFY(m_clock.count(QStringLiteral("GetPositionInfo")) > (startSeek + 300ms) / 20ms);
        // Waits because in the presses row the seek falls due only after the 600 ms debounce, at
        // about the time the clock runs out.
        QTRY_COMPARE(m_tv.seekTargets(), firstTvSeeks);
        QCOMPARE(m_other.seekTargets(), secondTvSeeks);
        // Only a stop ends the cast, and that may take until the delayed answer arrives. After a
        // recast the service is still casting, now to the second TV.
        QTRY_COMPARE(service->isCasting(), meanwhile != Meanwhile::stop);
    }

    // The user stops while a seek waits to send its Play, and the TV is slow to answer the Stop: no
    // Play follows the Stop, which would start the TV again.
    void noPlayAfterTheStop()
    {
        DlnaTimings timings = fast;
        // Opens a gap of 300 ms between a Seek and the Play that follows it, and the stop is
        // placed in this gap.
        timings.postSeekPlay = 300ms;
        const auto service = serviceOn(m_network, {.scanLimit = 20000ms, .seekDebounce = 150ms}, timings);
        QVERIFY(cast(*service, m_tv.device(), 0, clip()));
        // The cast itself sends a Play, so the test compares against the count at this point
        // rather than against zero.
        const int playsBefore = m_tv.count(QStringLiteral("Play"));
        service->seekTo(40);
        // From here the Play is due in about 300 ms. The Stop is answered only after 600 ms, so
        // that moment falls while the service still waits for the answer.
        QTRY_COMPARE(m_tv.count(QStringLiteral("Seek")), 1);
        m_tv.script["Stop"] = {FixtureResponse{.body = "<ok/>", .delayMs = 600}};
        service->stopCasting();
        QTRY_VERIFY(!service->isCasting());
        QCOMPARE(m_tv.count(QStringLiteral("Play")), playsBefore);
        QCOMPARE(m_tv.actions.last(), QStringLiteral("Stop"));
    }

    // A drag sends many levels: one request at a time, then the latest level.
    void keepsOneVolumeRequestInFlight()
    {
        // The first request stays unanswered for 200 ms, long enough for the whole loop of levels
        // to run while it is in flight.
        m_tv.volumeDelayMs = 200;
        const auto service = serviceOn(m_network);
        QVERIFY(cast(*service, m_tv.device(), 0, clip()));
        for (const double level : {0.1, 0.2, 0.3, 0.45, 1.5})
            service->setVolume(level);
        // The reported level follows the last call at once, without waiting for the renderer, and
        // 1.5 is limited to 1.0.
        QCOMPARE(service->volume(), 1.0);
        QTRY_COMPARE(m_tv.count(QStringLiteral("SetVolume")), 2);
        // Reads the levels in the order sent. The opening tag is 15 characters long, and three
        // characters after it hold the largest value, 100; for a shorter one such as 10 the split
        // drops the "<" that comes along.
        const auto volumes = [this] {
            QList<QByteArray> sent;
            for (qsizetype i = 0; i < m_tv.actions.size(); ++i)
                if (m_tv.actions[i] == QLatin1String("SetVolume"))
                    sent << m_tv.bodies[i].mid(m_tv.bodies[i].indexOf("<DesiredVolume>") + 15, 3).split('<').first();
            return sent;
        };
        // 0.1 goes out immediately as 10. The levels from 0.2 to 0.45 are each replaced while that
        // request is pending, so only the last one follows, as 100.
        QCOMPARE(volumes(), (QList<QByteArray>{"10", "100"}));
        m_tv.volumeDelayMs = 0;
    }

    // Calls made without a cast must leave the state untouched: the volume stays at its initial
    // 0.8 and the position at 0. With a cast, play and pause show in isPlaying at once and reach
    // the renderer a little later.
    void transportControls()
    {
        const auto service = serviceOn(m_network);
        // Nothing happens while nothing is cast.
        service->togglePlayPause();
        service->setVolume(0.2);
        service->seekRelative(10);
        service->seekTo(40);
        QCOMPARE(service->volume(), 0.8);
        QCOMPARE(service->position(), 0);
        QVERIFY(!service->isPlaying());

        m_tv.state = "PLAYING";
        QVERIFY(cast(*service, m_tv.device(), 0, clip()));
        // The reported state is changed ahead of the press, so that a poll answered after it
        // agrees with the pause. The same is done before resuming.
        m_tv.state = "PAUSED_PLAYBACK";
        service->togglePlayPause();
        QVERIFY(!service->isPlaying());
        QTRY_VERIFY(m_tv.actions.contains(QStringLiteral("Pause")));
        m_tv.state = "PLAYING";
        service->togglePlayPause();
        QVERIFY(service->isPlaying());
        // One Play comes from the cast and the second from resuming after the pause.
        QTRY_COMPARE(m_tv.count(QStringLiteral("Play")), 2);
    }

    // Below one hour the text has two parts, from 3600 s on it has three, each padded to two
    // digits: 3725 s is 1 hour, 2 minutes and 5 seconds, so 01:02:05.
    void formatsCastTimes_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("65 s") << qint64(65) << "01:05";
        QTest::newRow("59:59") << qint64(3599) << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "01:00:00";
        QTest::newRow("3725 s") << qint64(3725) << "01:02:05";
        QTest::newRow("zero") << qint64(0) << "00:00";
    }
    void formatsCastTimes()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(CastService::formatCastTime(seconds), text);
    }

    // The sheet as a remote drives it: the list, a cast, the controls and the two ways back.
    void sheetByKeys()
    {
        // Both renderers report playing, because the order in which the scan finds them decides
        // which one the keys select.
        m_tv.state = m_other.state = "PLAYING";
        const auto service = serviceOn(m_network);
        // The scene's QML reaches the service through this singleton, so it is provided before
        // loading. The service is also declared before the engine and is therefore destroyed after
        // it.
        QmlSingleton<CastService>::provide(service.get());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import QtQuick\nimport QtQuick.Controls\nimport Zelto.Cast\n"
                                "ApplicationWindow {\n  width: 900; height: 700; visible: true\n"
                                "  property var resumedAt: null\n  property int started: 0\n"
                                "  property alias sheet: sheet\n  CastDeviceSheet { id: sheet }\n}\n"),
                 qPrintable(scene.errors()));
        QObject *root = scene.rootObject();
        QObject *sheet = root->property("sheet").value<QObject *>();
        // Passes the start position of 20 s, a callback for the start of the cast and one that
        // receives the position handed back. The trailing "true" gives the expression a result to
        // check: a script error yields an invalid value, which converts to false.
        QVERIFY(QQmlExpression(qmlContext(root), root,
                               QStringLiteral("sheet.show(20, function() { started++ }, function(at) { resumedAt = at }, \"%1\", \"Fixture Film\"), true")
                                   .arg(clip()))
                    .evaluate()
                    .toBool());
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(service->isScanning());
        // Rows are numbered from zero, so castDevice1 appears once both renderers have been found.
        QTRY_VERIFY_WITH_TIMEOUT(scene.findItem(QStringLiteral("castDevice1")), 10000);
        QTRY_VERIFY(scene.findItem(QStringLiteral("castDevice0"))->hasActiveFocus());
        QCOMPARE(sheet->property("asDialog").toBool(), true);

        scene.sendKey(Qt::Key_Down);
        QQuickItem *second = scene.findItem(QStringLiteral("castDevice1"));
        QVERIFY(second->hasActiveFocus());
        // Row n of the sheet shows entry n of deviceList(), which tells which fixture is about to
        // be cast to.
        const QString secondName = service->deviceList().at(1).toMap().value(QStringLiteral("name")).toString();
        FixtureRenderer &chosen = secondName == m_tv.name ? m_tv : m_other;
        scene.sendKey(Qt::Key_Return);
        // Select again while it connects starts no second cast.
        scene.sendKey(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(service->isCasting(), 10000);
        // A second cast would have sent the renderer another SetAVTransportURI.
        QCOMPARE(chosen.count(QStringLiteral("SetAVTransportURI")), 1);
        QTRY_COMPARE(root->property("started").toInt(), 1);
        QTRY_VERIFY(scene.findItem(QStringLiteral("castPlayPause")) && scene.findItem(QStringLiteral("castPlayPause"))->hasActiveFocus());
        QCOMPARE(scene.findItem(QStringLiteral("castDeviceName"))->property("text").toString(), secondName);

        // Play/pause, then the seek bar's arrows, then the way back to this device with the TV's position.
        chosen.state = "PAUSED_PLAYBACK";
        scene.sendKey(Qt::Key_Return);
        QVERIFY(!service->isPlaying());
        // The length comes with a poll; the seek bar is looked for only once it is known.
        QTRY_VERIFY(service->duration() >= 1);
        QTRY_VERIFY(scene.findItem(QStringLiteral("castSeekBar"))->isVisible());
        // The keys below follow at once, sooner than a remote's repeat guard lets through.
        allowKeysInQuickSuccession(scene.window()->contentItem());
        scene.sendKey(Qt::Key_Up);
        QVERIFY(scene.findItem(QStringLiteral("castBack10"))->hasActiveFocus());
        scene.sendKey(Qt::Key_Up);
        QVERIFY(scene.findItem(QStringLiteral("castSeekBar"))->hasActiveFocus());
        // One press of Right on the seek bar moves the position by 10 s, visible at once like a
        // relative seek.
        const qint64 before = service->position();
        scene.sendKey(Qt::Key_Right);
        QCOMPARE(service->position(), before + 10);
        // Starting from the seek bar, each Down must reach the next control in exactly this order.
        // The walk ends on castResumeLocally, which the Return below activates.
        for (const char *name : {"castBack10", "castPlayPause", "castForward10", "castVolumeDown", "castVolumeUp", "castDisconnect", "castResumeLocally"}) {
            scene.sendKey(Qt::Key_Down);
            QVERIFY2(scene.findItem(QString::fromLatin1(name))->hasActiveFocus(), name);
        }
        // Read before the key press, because stopping the cast resets the service's position to 0.
        const qint64 handedBack = service->position();
        scene.sendKey(Qt::Key_Return);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_COMPARE(root->property("resumedAt").toLongLong(), handedBack);
        QVERIFY(!service->isCasting());
        QCOMPARE(chosen.actions.last(), QStringLiteral("Stop"));
        // The service is local to this test, so the singleton must not keep pointing at it
        // afterwards.
        QmlSingleton<CastService>::provide(nullptr);
    }

    // A window 601 wide gets the dialog, 600 the sheet at the bottom; with nothing found the empty face offers a rescan.
    // A scan whose searches cannot go out says that no network is available, not that no TV answered.
    void scanWithoutANetworkSaysSo()
    {
        // The test counts on searches to this IPv6 loopback address failing to go out, which is
        // what raises networkUnavailable.
        const SsdpSettings unreachable{.searchAddress = QHostAddress(QStringLiteral("::1")), .searchPort = 1900, .listen = false,
                                       .searchInterval = 100ms};
        CastService service(std::make_unique<DlnaCastProvider>(unreachable, fast), std::make_unique<LocalStreamProxy>(QList<quint16>{0}),
                            CastTimings{.scanLimit = 20000ms});
        QmlSingleton<CastService>::provide(&service);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import QtQuick\nimport QtQuick.Controls\nimport Zelto.Cast\n"
                                "ApplicationWindow {\n  width: 800; height: 500; visible: true\n"
                                "  property alias sheet: sheet\n  CastDeviceSheet { id: sheet }\n}\n"),
                 qPrintable(scene.errors()));
        QObject *sheet = scene.rootObject()->property("sheet").value<QObject *>();
        QMetaObject::invokeMethod(sheet, "open");
        // The failure is reported while the scan is still running; the 20 s limit keeps it from
        // ending first and showing the text for a search without results.
        QTRY_VERIFY(service.networkUnavailable());
        QVERIFY(service.isScanning());
        // No translations are loaded in this test, so the label shows the key itself.
        QTRY_COMPARE(scene.findItem(QStringLiteral("castEmptyText"))->property("text").toString(), QStringLiteral("cast_no_network"));
        service.stopScan();
        QmlSingleton<CastService>::provide(nullptr);
    }

    // The two widths lie on either side of the limit: the dialog is used above 600, and 600 itself
    // still gets the bottom sheet.
    void sheetFaces_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("601: dialog") << 601 << true;
        QTest::newRow("600: bottom sheet") << 600 << false;
    }
    void sheetFaces()
    {
        QFETCH(int, width);
        QFETCH(bool, dialog);
        // No locations are set on this network, so the scan runs its 1500 ms and ends without a
        // device.
        FixtureSsdpNetwork empty;
        const auto service = serviceOn(empty, {.scanLimit = 1500ms});
        QmlSingleton<CastService>::provide(service.get());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Zelto.Cast\n"
                                               "ApplicationWindow {\n  width: %1; height: 500; visible: true\n"
                                               "  property alias sheet: sheet\n  CastDeviceSheet { id: sheet }\n}\n")
                                    .arg(width)
                                    .toUtf8()),
                 qPrintable(scene.errors()));
        QObject *sheet = scene.rootObject()->property("sheet").value<QObject *>();
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(sheet->property("asDialog").toBool(), dialog);
        // The empty face changes with the scan. While it runs, the searching text is shown and the
        // cancel button holds the focus; when it ends, the text says nothing was found and the
        // focus moves to the rescan button, so a remote always has a control to act on.
        QTRY_COMPARE(scene.findItem(QStringLiteral("castEmptyText"))->property("text").toString(), QStringLiteral("searching_devices"));
        QTRY_VERIFY(scene.findItem(QStringLiteral("castCancelButton"))->hasActiveFocus());
        QTRY_VERIFY_WITH_TIMEOUT(!service->isScanning(), 5000);
        QTRY_COMPARE(scene.findItem(QStringLiteral("castEmptyText"))->property("text").toString(), QStringLiteral("no_cast_devices"));
        QTRY_VERIFY(scene.findItem(QStringLiteral("castRescanTextButton"))->hasActiveFocus());
        // The bottom sheet's lower edge lies on the window's, at 500, whereas the dialog's must
        // not.
        const qreal bottom = sheet->property("y").toReal() + sheet->property("height").toReal();
        QCOMPARE(qFuzzyCompare(bottom, 500.0), !dialog);
        scene.sendKey(Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QmlSingleton<CastService>::provide(nullptr);
    }
};

// Generates the main function that creates the application and runs the private slots as tests.
// The class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestCastService)
#include "test_cast_service.moc"
