#include "cast/dlna_cast_provider.h"
#include "cast/dlna_soap.h"
#include "core/async/fire_and_forget.h"
#include "fixture_renderer.h"

#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace std::chrono_literals;

namespace {
using FixtureSoap::positionInfo;
using FixtureSoap::transportInfo;

const DlnaTimings fast{.action = 5000ms, .volume = 5000ms, .transitionCheck = 1ms, .prepareRetry = 1ms,
                       .playRetry = 1ms, .postSeekPlay = 1ms, .startSeek = 1ms};

Result<void> play(DlnaCastProvider &provider, qint64 start, const QString &title, const QString &url)
{
    std::optional<Result<void>> result;
    Async::fireAndForget([](DlnaCastProvider *p, qint64 s, QString t, QString u, std::optional<Result<void>> *out) -> QCoro::Task<> {
        *out = co_await p->playMedia(s, t, u);
    }(&provider, start, title, url, &result));
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 20000))
        return Result<void>::failure(QStringLiteral("playMedia did not finish"));
    return *result;
}

// The text of the first element so named; nothing when the document is not well-formed XML.
std::optional<QString> elementText(const QByteArray &xml, QStringView qualifiedName)
{
    QXmlStreamReader reader(xml);
    std::optional<QString> text;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && !text && reader.qualifiedName() == qualifiedName)
            text = reader.readElementText();
    }
    if (reader.hasError())
        return std::nullopt;
    return text;
}
} // namespace

class TestDlnaControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void castsWithEscapedMetadataAndStartsPolling()
    {
        FixtureRenderer tv;
        tv.state = "PLAYING";
        tv.script["GetTransportInfo"] = {FixtureResponse{.body = transportInfo("PLAYING")},
                                         FixtureResponse{.body = transportInfo("TRANSITIONING")},
                                         FixtureResponse{.body = transportInfo("STOPPED")}};
        DlnaCastProvider provider({}, fast);
        QVERIFY(provider.connectDevice(tv.device()));
        QSignalSpy durations(&provider, &DlnaCastProvider::durationChanged);
        const Result<void> result = play(provider, 0, QStringLiteral("Tom & Jerry <1>"), QStringLiteral("http://h/a.mp4?b=1&c=2"));
        QVERIFY2(result, qPrintable(result.error()));
        QCOMPARE(tv.actions.mid(0, 6), (QStringList{"GetTransportInfo", "Stop", "GetTransportInfo", "GetTransportInfo",
                                                    "SetAVTransportURI", "Play"}));
        const QByteArray setUri = tv.bodies[4];
        QVERIFY(setUri.contains("<CurrentURI>http://h/a.mp4?b=1&amp;c=2</CurrentURI>"));
        QVERIFY(setUri.contains("&lt;dc:title&gt;Tom &amp;amp; Jerry &amp;lt;1&amp;gt;&lt;/dc:title&gt;"));
        QVERIFY(setUri.contains("&gt;http://h/a.mp4?b=1&amp;amp;c=2&lt;/res&gt;"));
        QVERIFY(setUri.contains(QByteArray("http-get:*:video/mp4:DLNA.ORG_OP=11;DLNA.ORG_CI=0;DLNA.ORG_FLAGS=") + DlnaSoap::dlnaFlags));
        QTRY_VERIFY(durations.size() >= 1);
        QCOMPARE(durations.first().first().toLongLong(), 600);
        QTRY_VERIFY(tv.actions.count(QStringLiteral("GetPositionInfo")) >= 2);
        QVERIFY(tv.bodies[tv.actions.indexOf(QStringLiteral("GetPositionInfo"))].contains("<MediaDuration />"));
        Async::fireAndForget(provider.stop());
        QTRY_VERIFY(tv.actions.endsWith(QStringLiteral("Stop")));
        const qsizetype polls = tv.actions.count(QStringLiteral("GetPositionInfo"));
        QTRY_COMPARE(tv.actions.last(), QStringLiteral("Stop"));
        QCOMPARE(tv.actions.count(QStringLiteral("GetPositionInfo")), polls);
    }

    void recoversFromRendererFaults_data()
    {
        QTest::addColumn<QList<int>>("setUriStatuses");
        QTest::addColumn<QList<QByteArray>>("setUriBodies");
        QTest::addColumn<QList<int>>("playStatuses");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("succeeds");
        const QString uri = QStringLiteral("SetAVTransportURI"), info = QStringLiteral("GetTransportInfo");
        QTest::newRow("701: waits for the pipeline, sends again") << QList<int>{500, 200} << QList<QByteArray>{"<e>701</e>", "<ok/>"}
                                                                   << QList<int>{} << QStringList{uri, info, uri, "Play"} << true;
        QTest::newRow("500 without 714: generic protocolInfo") << QList<int>{500, 200} << QList<QByteArray>{"<e>x</e>", "<ok/>"}
                                                               << QList<int>{} << QStringList{uri, uri, "Play"} << true;
        QTest::newRow("714 with another status") << QList<int>{400, 200} << QList<QByteArray>{"<e>714</e>", "<ok/>"}
                                                 << QList<int>{} << QStringList{uri, uri, "Play"} << true;
        QTest::newRow("500 twice fails") << QList<int>{500, 500} << QList<QByteArray>{"<e>x</e>", "<e>still</e>"}
                                         << QList<int>{} << QStringList{uri, uri} << false;
        QTest::newRow("Play 701 is sent again once") << QList<int>{} << QList<QByteArray>{} << QList<int>{500, 500}
                                                     << QStringList{uri, "Play", "Play"} << true;
    }
    void recoversFromRendererFaults()
    {
        QFETCH(QList<int>, setUriStatuses);
        QFETCH(QList<QByteArray>, setUriBodies);
        QFETCH(QList<int>, playStatuses);
        QFETCH(QStringList, actions);
        QFETCH(bool, succeeds);
        FixtureRenderer tv;
        for (qsizetype i = 0; i < setUriStatuses.size(); ++i)
            tv.script["SetAVTransportURI"].append(FixtureResponse{.status = setUriStatuses[i], .body = setUriBodies[i]});
        for (const int status : playStatuses)
            tv.script["Play"].append(FixtureResponse{.status = status, .body = "<e>701</e>"});
        DlnaCastProvider provider({}, fast);
        QVERIFY(provider.connectDevice(tv.device()));
        const Result<void> result = play(provider, 0, {}, QStringLiteral("http://h/live/1.ts"));
        QCOMPARE(result.ok(), succeeds);
        // The preparation's two GetTransportInfo requests come first.
        QCOMPARE(tv.actions.mid(2, actions.size()), actions);
        if (!succeeds)
            QVERIFY(result.error().contains(QStringLiteral("status 500: <e>still</e>")));
        if (setUriBodies.value(0) == "<e>x</e>")
            QVERIFY(tv.bodies[3].contains("http-get:*:*:*"));
    }

    void castsTitlesWithCharactersXmlForbids_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("U+0001") << QStringLiteral("Tom\u0001 & Jerry") << QStringLiteral("Tom & Jerry");
        QTest::newRow("U+FFFE and U+FFFF") << QStringLiteral("News\uFFFE 24\uFFFF") << QStringLiteral("News 24");
        QTest::newRow("NUL and a lone surrogate") << (QStringLiteral("A") + QChar(0) + QChar(0xD800) + QStringLiteral("B")) << QStringLiteral("AB");
        QTest::newRow("beyond the BMP, tab and line feed kept") << QStringLiteral("Film \U0001F3AC\tPart\n2") << QStringLiteral("Film \U0001F3AC\tPart\n2");
    }
    void castsTitlesWithCharactersXmlForbids()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        FixtureRenderer tv;
        DlnaCastProvider provider({}, fast);
        QVERIFY(provider.connectDevice(tv.device()));
        const Result<void> result = play(provider, 0, title, QStringLiteral("http://h/a.mp4"));
        QVERIFY2(result, qPrintable(result.error()));
        const QByteArray setUri = tv.bodies.value(tv.actions.indexOf(QStringLiteral("SetAVTransportURI")));
        const std::optional<QString> didl = elementText(setUri, u"CurrentURIMetaData");
        QVERIFY2(didl, setUri.constData());
        const std::optional<QString> titleShown = elementText(didl->toUtf8(), u"dc:title");
        QVERIFY2(titleShown, qPrintable(*didl));
        QCOMPARE(*titleShown, shown);
    }

    void serialisesSeeksAndResumesAfterEach()
    {
        FixtureRenderer tv;
        DlnaCastProvider provider({}, fast);
        QVERIFY(provider.connectDevice(tv.device()));
        for (const qint64 target : {10, 20, 3723})
            Async::fireAndForget(provider.seek(target));
        QTRY_COMPARE(tv.actions.count(QStringLiteral("Play")), 2);
        QCOMPARE(tv.actions, (QStringList{"Seek", "Play", "Seek", "Play"}));
        QVERIFY(tv.bodies[0].contains("<Unit>REL_TIME</Unit><Target>00:00:10</Target>"));
        QVERIFY(tv.bodies[2].contains("<Target>01:02:03</Target>"));
    }

    void startPositionAboveFiveSecondsIsSought_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<bool>("sought");
        QTest::newRow("5 s") << qint64(5) << false;
        QTest::newRow("6 s") << qint64(6) << true;
    }
    void startPositionAboveFiveSecondsIsSought()
    {
        QFETCH(qint64, start);
        QFETCH(bool, sought);
        FixtureRenderer tv;
        DlnaCastProvider provider({}, fast);
        QVERIFY(provider.connectDevice(tv.device()));
        QVERIFY(play(provider, start, QStringLiteral("t"), QStringLiteral("http://h/a.mkv")));
        // Polls go on after the seek would have been sent.
        QTRY_VERIFY(tv.actions.count(QStringLiteral("GetPositionInfo")) >= 3);
        QCOMPARE(tv.actions.contains(QStringLiteral("Seek")), sought);
    }

    void sendsVolumeAsWholePercent_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("0.8") << 0.8 << QByteArray("80");
        QTest::newRow("1.3") << 1.3 << QByteArray("100");
        QTest::newRow("-0.2") << -0.2 << QByteArray("0");
    }
    void sendsVolumeAsWholePercent()
    {
        QFETCH(double, level);
        QFETCH(QByteArray, wire);
        FixtureRenderer tv;
        DlnaCastProvider provider({}, fast);
        QVERIFY(provider.connectDevice(tv.device()));
        Async::fireAndForget(provider.setVolume(level));
        QTRY_COMPARE(tv.actions, QStringList{QStringLiteral("SetVolume")});
        QVERIFY(tv.bodies[0].contains("<DesiredVolume>" + wire + "</DesiredVolume>"));
        QVERIFY(tv.bodies[0].contains("<Channel>Master</Channel>"));
    }

    void reportsPositionFromPolls_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::newRow("fraction ignored") << positionInfo("1:02:03", "0:01:05.500") << qint64(65) << qint64(3723);
        QTest::newRow("no length yet") << positionInfo("00:00:00", "00:00:00") << qint64(0) << qint64(-1);
        QTest::newRow("empty length") << positionInfo("", "00:00:07") << qint64(7) << qint64(-1);
        QTest::newRow("not implemented") << positionInfo("NOT_IMPLEMENTED", "00:00:07") << qint64(-1) << qint64(-1);
    }
    void reportsPositionFromPolls()
    {
        QFETCH(QByteArray, reply);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        FixtureRenderer tv;
        tv.position = reply;
        DlnaCastProvider provider({}, fast);
        QVERIFY(provider.connectDevice(tv.device()));
        QSignalSpy positions(&provider, &DlnaCastProvider::positionChanged);
        QSignalSpy durations(&provider, &DlnaCastProvider::durationChanged);
        QVERIFY(play(provider, 0, QStringLiteral("t"), QStringLiteral("http://h/a.mp4")));
        QTRY_VERIFY(tv.actions.count(QStringLiteral("GetPositionInfo")) >= 3);
        QCOMPARE(positions.isEmpty(), position < 0);
        if (position >= 0)
            QCOMPARE(positions.first().first().toLongLong(), position);
        QCOMPARE(durations.isEmpty(), duration < 0);
        if (duration >= 0)
            QCOMPARE(durations.first().first().toLongLong(), duration);
        // Each successful poll is followed by a transport check; a dropped one is not.
        const qsizetype checks = tv.actions.mid(6).count(QStringLiteral("GetTransportInfo"));
        QCOMPARE(checks > 0, position >= 0);
    }

    void resolvesControlUrls_data()
    {
        QTest::addColumn<QString>("controlUrl");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading slash") << "/upnp/avt" << "/upnp/avt";
        QTest::newRow("no leading slash") << "upnp/avt" << "/upnp/avt";
        QTest::newRow("absolute") << "http://127.0.0.1:1/other" << "http://127.0.0.1:1/other";
    }
    void resolvesControlUrls()
    {
        QFETCH(QString, controlUrl);
        QFETCH(QString, expected);
        FixtureRenderer tv;
        DlnaCastProvider provider({}, fast);
        const CastDevice device = tv.device(controlUrl);
        QVERIFY(provider.connectDevice(device));
        QString base = device.address;
        base.chop(1);
        const QString url = provider.resolveControlUrl(QStringLiteral("AVTransport")).value();
        QCOMPARE(url, expected.startsWith(QLatin1String("http")) ? expected : base + expected);
    }

    void parsesClocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("h:mm:ss") << "1:02:03" << qint64(3723);
        QTest::newRow("mm:ss") << "02:03" << qint64(123);
        QTest::newRow("ss") << "45" << qint64(45);
        QTest::newRow("fraction") << "0:00:05.25" << qint64(5);
        QTest::newRow("fraction F0/F1") << "0:00:05.1/4" << qint64(5);
        QTest::newRow("not implemented") << "NOT_IMPLEMENTED" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void parsesClocks()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QCOMPARE(DlnaSoap::parseClockToSeconds(text).value_or(-1), seconds);
        if (seconds >= 0)
            QCOMPARE(DlnaSoap::parseClockToSeconds(DlnaSoap::formatClock(seconds)).value_or(-1), seconds);
    }
};

QTEST_GUILESS_MAIN(TestDlnaControl)
#include "test_dlna_control.moc"
