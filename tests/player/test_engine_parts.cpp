/*
 * Checks the engine's pure helpers from tables, with no player running: value conversion to and
 * from mpv nodes, the playback state derived from raw inputs, the rules for media targets and
 * request headers, and the choice of hardware decoding. Each test slot is paired with a slot of
 * the same name ending in _data, which QTest runs first to build the rows; the test then fetches
 * one row and compares the helper's answer with the expected column.
 */
#include "player/engine/hardware_decoding_setting.h"
#include "player/engine/media_source_policy.h"
#include "player/engine/mpv_node.h"
#include "player/engine/playback_state.h"

#include <QTest>

// Lets a QVariant hold the enum, which the state column of playbackState_data() needs.
Q_DECLARE_METATYPE(Playback::State)

class TestEngineParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nodeRoundTrip_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("text") << QVariant(QStringLiteral("auto-copy")) << QVariant(QStringLiteral("auto-copy"));
        QTest::newRow("flag") << QVariant(true) << QVariant(true);
        // An mpv node has a single integer format, 64 bits wide, so the narrower type is lost on
        // the way.
        QTest::newRow("int widens to int64") << QVariant(42) << QVariant(qint64(42));
        QTest::newRow("double") << QVariant(2.5) << QVariant(2.5);
        // Nodes have no separate array of strings. The comma must stay inside its element: two
        // entries go in and two come out, not three.
        QTest::newRow("string list becomes a list")
            << QVariant(QStringList{"a: 1,2", "b: 3"}) << QVariant(QVariantList{"a: 1,2", "b: 3"});
        // Covers recursion through a list inside a map, and an empty map, which must come back as
        // a map and not as an invalid value.
        const QVariantMap nested{{"k", QVariantList{1.5, false}}, {"comma", "4xx,5xx"}, {"empty", QVariantMap{}}};
        QTest::newRow("nested map") << QVariant(nested) << QVariant(nested);
        QTest::newRow("none") << QVariant() << QVariant();
        QTest::newRow("other types go as text") << QVariant(QUrl("http://a.test/x")) << QVariant("http://a.test/x");
    }

    void nodeRoundTrip()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        // A named local keeps the builder alive while its node is read through the pointer.
        MpvNodeBuilder builder(value);
        QCOMPARE(variantFromMpvNode(*builder.node()), expected);
    }

    void playbackState_data()
    {
        QTest::addColumn<Playback::Inputs>("inputs");
        QTest::addColumn<Playback::State>("state");
        using Playback::State;
        QTest::newRow("nothing loaded") << Playback::Inputs{} << State::idle;
        // Without the opening flag the same inputs mean playing, as the next row shows, so opening
        // has to be tested before them.
        QTest::newRow("opening wins over an old file")
            << Playback::Inputs{.opening = true, .fileLoaded = true, .coreIdle = false} << State::opening;
        QTest::newRow("playing") << Playback::Inputs{.fileLoaded = true, .coreIdle = false} << State::playing;
        // The core is idle here as it is in the buffering rows below; the pause flag is what makes
        // the difference, so it must be looked at before the idle core.
        QTest::newRow("paused") << Playback::Inputs{.fileLoaded = true, .pause = true, .coreIdle = true} << State::paused;
        QTest::newRow("waiting for the cache")
            << Playback::Inputs{.fileLoaded = true, .coreIdle = true, .pausedForCache = true} << State::buffering;
        QTest::newRow("idle core without a pause") << Playback::Inputs{.fileLoaded = true, .coreIdle = true}
                                                   << State::buffering;
        // The inputs of the row above plus the end flag. The end has to win over the idle core, or
        // a finished file would look as if it were buffering for ever.
        QTest::newRow("end reached") << Playback::Inputs{.fileLoaded = true, .coreIdle = true, .eofReached = true}
                                     << State::idle;
    }

    void playbackState()
    {
        QFETCH(Playback::Inputs, inputs);
        QFETCH(Playback::State, state);
        QCOMPARE(Playback::stateOf(inputs), state);
    }

    void mediaSources_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("target");
        // These come back unchanged. The upper-case scheme is matched without regard to case and
        // is not rewritten.
        for (const char *url : {"http://h.test/a.ts", "HTTPS://h.test/a.m3u8", "rtmp://h.test/live", "rtmps://h.test/l",
                                "rtsp://h.test/s", "udp://@239.0.0.1:1234", "rtp://239.0.0.1:5004"})
            QTest::newRow(url) << url << url;
        // An absolute path and its file URI name the same picked file, and both come back as the
        // plain path.
        QTest::newRow("picked file as a path") << "/media/picked.mkv" << "/media/picked.mkv";
        QTest::newRow("picked file as a URI") << "file:///media/picked.mkv" << "/media/picked.mkv";
        QTest::newRow("other file") << "/etc/passwd" << QString();
        // The text starts with the picked path, yet the two parent steps lead from
        // /media/picked.mkv to /media and then to the root, giving /etc/passwd. A comparison of
        // the beginning alone would let it through.
        QTest::newRow("dot segments out of the picked file") << "/media/picked.mkv/../../etc/passwd" << QString();
        // Besides other schemes, this covers mpv's own protocols, relative forms, a leading space
        // and a line break inside the URL.
        for (const char *url : {"ftp://h.test/a", "file:///etc/passwd", "av://lavfi:sine", "memory://abc", "edl://x",
                                "fd://0", "lavf://http://h.test", "http:relative", "relative.ts", " http://h.test/a",
                                "http://h.test/a\nb", ""})
            QTest::newRow(qPrintable(QStringLiteral("refused ") + QString::fromUtf8(url).toHtmlEscaped()))
                << url << QString();
    }

    void mediaSources()
    {
        QFETCH(QString, url);
        QFETCH(QString, target);
        MediaSourcePolicy policy;
        // Each row has a new policy with just this file allowed, so no row depends on another.
        policy.allowLocalFile(QStringLiteral("/media/picked.mkv"));
        const Result<QString> result = policy.mpvTarget(url);
        // An empty target column means that the source must be refused. The value is compared only
        // after success.
        QCOMPARE(result.ok(), !target.isEmpty());
        if (result)
            QCOMPARE(result.value(), target);
    }

    void requestHeaders_data()
    {
        QTest::addColumn<HttpHeaders>("headers");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("userAgent");
        QTest::addColumn<QStringList>("fields");
        // The agent is taken out of the field list and returned on its own; other names keep the
        // case they were given in.
        QTest::newRow("agent goes apart") << HttpHeaders{{"User-Agent", "A/1"}, {"referer", "http://r.test"}} << true
                                          << "A/1" << QStringList{"referer: http://r.test"};
        QTest::newRow("agent in any case") << HttpHeaders{{"user-agent", "B/2"}} << true << "B/2" << QStringList{};
        // Two spaces count as no agent. The headers are still accepted, and no field is made from
        // the blank entry.
        QTest::newRow("blank agent is none") << HttpHeaders{{"User-Agent", "  "}} << true << "" << QStringList{};
        QTest::newRow("comma stays in the value") << HttpHeaders{{"X-A", "1, 2"}} << true << "" << QStringList{"X-A: 1, 2"};
        // A line break would end the header and turn the rest of the value into a header of its
        // own.
        QTest::newRow("CR in a value") << HttpHeaders{{"X-A", "1\rX-B: 2"}} << false << "" << QStringList{};
        QTest::newRow("LF in a name") << HttpHeaders{{"X\nA", "1"}} << false << "" << QStringList{};
        QTest::newRow("colon in a name") << HttpHeaders{{"X-A: 2", "1"}} << false << "" << QStringList{};
        QTest::newRow("empty name") << HttpHeaders{{"", "1"}} << false << "" << QStringList{};
        // These punctuation marks are all legal in an HTTP header name, so a stricter check for
        // letters and digits would fail here.
        QTest::newRow("every token character in a name")
            << HttpHeaders{{"X-a_1.!#$%&'*+^`|~", "1"}} << true << "" << QStringList{"X-a_1.!#$%&'*+^`|~: 1"};
        QTest::newRow("space in a name") << HttpHeaders{{"X A", "1"}} << false << "" << QStringList{};
        QTest::newRow("tab in a name") << HttpHeaders{{"X\tA", "1"}} << false << "" << QStringList{};
        QTest::newRow("separator in a name") << HttpHeaders{{"X(A)", "1"}} << false << "" << QStringList{};
        QTest::newRow("non-ASCII name") << HttpHeaders{{QStringLiteral("Réf"), "1"}} << false << "" << QStringList{};
        // A tab is accepted in a value though it is refused in a name; the other control
        // characters tried below are refused in values as well.
        QTest::newRow("tab in a value") << HttpHeaders{{"X-A", "1\t2"}} << true << "" << QStringList{"X-A: 1\t2"};
        QTest::newRow("non-ASCII value") << HttpHeaders{{"X-A", QStringLiteral("café")}} << true << ""
                                         << QStringList{QStringLiteral("X-A: café")};
        QTest::newRow("NUL in a value") << HttpHeaders{{"X-A", QString(QChar(0))}} << false << "" << QStringList{};
        QTest::newRow("escape in a value") << HttpHeaders{{"X-A", "\x1b[2J"}} << false << "" << QStringList{};
        QTest::newRow("DEL in a value") << HttpHeaders{{"X-A", "a\x7f"}} << false << "" << QStringList{};
        // The agent leaves the field list but must still pass the check made on values.
        QTest::newRow("control character in the agent") << HttpHeaders{{"User-Agent", "A\x01"}} << false << ""
                                                        << QStringList{};
    }

    void requestHeaders()
    {
        QFETCH(HttpHeaders, headers);
        QFETCH(bool, accepted);
        QFETCH(QString, userAgent);
        QFETCH(QStringList, fields);
        const Result<MpvRequestHeaders> result = MediaSourcePolicy::requestHeaders(headers);
        QCOMPARE(result.ok(), accepted);
        // Refused rows end here, so their agent and field columns are not compared.
        if (!result)
            return;
        QCOMPARE(result.value().userAgent, userAgent);
        QCOMPARE(result.value().fields, fields);
    }

    void hardwareDecoding_data()
    {
        // Optionals keep an absent value apart from one that is present but means off.
        QTest::addColumn<std::optional<QString>>("secure");
        QTest::addColumn<std::optional<bool>>("preference");
        QTest::addColumn<bool>("on");
        QTest::newRow("secure 1") << std::optional<QString>("1") << std::optional<bool>(false) << true;
        // A secure value that is present decides alone: here "0" overrides a preference of true,
        // and in the row above "1" overrides false.
        QTest::newRow("secure 0 beats the preference") << std::optional<QString>("0") << std::optional<bool>(true) << false;
        // The text is not read as a boolean word, so "true" does not count as "1".
        QTest::newRow("secure other text") << std::optional<QString>("true") << std::optional<bool>() << false;
        QTest::newRow("no secure value, preference on") << std::optional<QString>() << std::optional<bool>(true) << true;
        QTest::newRow("neither") << std::optional<QString>() << std::optional<bool>() << false;
    }

    void hardwareDecoding()
    {
        QFETCH(std::optional<QString>, secure);
        QFETCH(std::optional<bool>, preference);
        QFETCH(bool, on);
        QCOMPARE(hardwareDecodingFrom(secure, preference), on);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEngineParts)
#include "test_engine_parts.moc"
