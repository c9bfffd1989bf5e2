/*
 * Runs real mpv engines with null video output against local HTTP and TLS servers and fixture
 * media. The servers start in initTestCase(), before the tables that ask them for URLs are built.
 * Most tests make their own engine, open a source, and then poll, because mpv reports playback
 * changes through events that arrive after the call has returned. The cases cover playback, the
 * end of a file, failed and replaced opens, request headers, track choice and options, including
 * that credentials in a URL stay out of error messages.
 */
#include "fixtures/engine_test_support.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_media.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Both words are watched by SecretGuard and also form part of the path of the 404 route, so a
// failing open has something to leak.
const QString secretUser = QStringLiteral("zeltoUserSecret");
const QString secretPassword = QStringLiteral("zeltoPassSecret");

// One open seen from both sides: the awaited result and the errors signalled while it ran.
struct OpenOutcome
{
    Result<void> result;
    QList<PlaybackError> errors;
};
} // namespace

class TestMpvPlaybackEngine : public QObject
{
    Q_OBJECT

private:
    HttpFixtureServer m_server;
    HttpFixtureServer m_tlsServer;
    QTemporaryDir m_temp;
    // Shared by the rows of optionsReadBackAsSet(): made by the first row that needs it and
    // released in cleanupTestCase().
    std::unique_ptr<MpvPlaybackEngine> m_optionsEngine;

    // Waits for the open to finish while the event loop runs. The engine must outlive the call.
    OpenOutcome openAndCollect(PlaybackEngine &engine, const HttpHeaders &headers, const QString &url)
    {
        // Attached before the open starts, because an early refusal may signal its error at once.
        QSignalSpy errors(&engine, &PlaybackEngine::errorOccurred);
        OpenOutcome outcome{QCoro::waitFor(engine.open(headers, url)), {}};
        // The spy goes away on return, so the errors are unpacked from its argument lists into the
        // outcome.
        for (const QList<QVariant> &arguments : errors)
            outcome.errors.append(arguments.at(0).value<PlaybackError>());
        return outcome;
    }

private Q_SLOTS:
    // QTest runs this once before the other slots, tables included, so m_server.url() can be used
    // in the _data slots. If a check fails here, no test is run.
    void initTestCase()
    {
        // The guard is in place before the servers start and before any engine exists.
        SecretGuard::install();
        SecretGuard::watch(secretPassword);
        SecretGuard::watch(secretUser);
        QVERIFY(!TestMedia::path(QStringLiteral("clip.mp4")).isEmpty());
        for (const QString name : {"clip.mp4", "clip.ts", "two_audio.mkv", "radio.mp3"})
            m_server.routeFile(QLatin1Char('/') + name, TestMedia::path(name));
        m_server.routeDirectory(QStringLiteral("/hls"), TestMedia::path(QStringLiteral("hls")));
        // The credentials are path segments, so an error text that quotes the URL would show them.
        m_server.route("GET", QStringLiteral("/live/%1/%2/404.ts").arg(secretUser, secretPassword),
                       FixtureResponse{.status = 404, .body = "missing"});
        m_server.route("GET", QStringLiteral("/stall.ts"), FixtureResponse{.stall = true});
        QVERIFY(m_server.start());
        m_tlsServer.routeFile(QStringLiteral("/clip.mp4"), TestMedia::path(QStringLiteral("clip.mp4")));
        QVERIFY(m_tlsServer.start(true));
        QVERIFY(m_temp.isValid());
    }

    void opensAndPlays_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("hasVideo");
        QTest::newRow("vod mp4 over http") << m_server.url(QStringLiteral("/clip.mp4")).toString() << true;
        QTest::newRow("live ts over http") << m_server.url(QStringLiteral("/clip.ts")).toString() << true;
        QTest::newRow("hls over http") << m_server.url(QStringLiteral("/hls/index.m3u8")).toString() << true;
        // Sound without a picture: the video width must stay at zero.
        QTest::newRow("radio mp3 over http") << m_server.url(QStringLiteral("/radio.mp3")).toString() << false;
        // Works only because opensAndPlays() allows this path on the engine first.
        QTest::newRow("local file the user picked") << TestMedia::path(QStringLiteral("clip.mp4")) << true;
    }

    void opensAndPlays()
    {
        QFETCH(QString, url);
        QFETCH(bool, hasVideo);
        auto engine = makeTestEngine();
        engine->allowLocalFile(TestMedia::path(QStringLiteral("clip.mp4")));
        // The spies are connected before the open so that the first signal of each kind is caught.
        QSignalSpy playing(engine.get(), &PlaybackEngine::playingChanged);
        QSignalSpy positions(engine.get(), &PlaybackEngine::positionChanged);
        QSignalSpy durations(engine.get(), &PlaybackEngine::durationChanged);
        // The stream options turn mpv's own subtitles on; open must turn them off again.
        QVERIFY(engine->setProperty(QStringLiteral("sub-visibility"), true));

        const OpenOutcome outcome = openAndCollect(*engine, {}, url);
        QVERIFY2(outcome.result, qPrintable(outcome.result.error()));
        QVERIFY(outcome.errors.isEmpty());
        // Read without polling: the subtitles must be off by the time the open has completed.
        QCOMPARE(engine->getProperty(QStringLiteral("sub-visibility")).value(), QVariant(false));

        QTRY_VERIFY(engine->isPlaying());
        // The first change reported must be to playing, so an engine that signalled false
        // beforehand would fail here.
        QCOMPARE(playing.first().at(0).toBool(), true);
        QTRY_VERIFY(engine->position() > 0.2);
        QVERIFY(!positions.isEmpty());
        QVERIFY(!durations.isEmpty());
        // This holds for each row, so every fixture in the table has to last between 3 and 7
        // seconds.
        QVERIFY(engine->duration() > 3.0 && engine->duration() < 7.0);
        QCOMPARE(engine->videoWidth() > 0, hasVideo);
        QCOMPARE(engine->pause().ok(), true);
        // A successful pause() only says that mpv took the request. The state follows with a later
        // event and is therefore polled.
        QTRY_COMPARE(engine->state(), Playback::State::paused);
        QVERIFY(!engine->isPlaying());
    }

    void completesAtTheEnd_data()
    {
        QTest::addColumn<QString>("audioOutput");
        QTest::newRow("no audio output") << QStringLiteral("null");
        // The test machine has no sound device: the player's own choice finds none.
        QTest::newRow("the player's own audio output") << QString();
    }

    void completesAtTheEnd()
    {
        QFETCH(QString, audioOutput);
        // Built by hand because makeTestEngine() fixes the audio output to null, while one row
        // needs it empty.
        auto engine = PlaybackEngineFactory::create(
            MpvEngineSettings{.videoOutput = QStringLiteral("null"), .audioOutput = audioOutput});
        QCoro::waitFor(engine->initialize());
        QSignalSpy completed(engine.get(), &PlaybackEngine::completed);
        QSignalSpy errors(engine.get(), &PlaybackEngine::errorOccurred);
        QVERIFY(QCoro::waitFor(engine->open({}, m_server.url(QStringLiteral("/clip.mp4")).toString())));
        QTRY_VERIFY(engine->isPlaying());
        // Shortens the wait. The clip lasts less than 7 seconds by the check in opensAndPlays(),
        // so under 4 are left after the seek, within the 5 seconds that QTRY_COMPARE waits by
        // default.
        QVERIFY(engine->seek(3.0));
        QTRY_COMPARE(completed.count(), 1);
        QCOMPARE(errors.count(), 0);
        // Polled because the completed signal may come before the state has settled.
        QTRY_COMPARE(engine->state(), Playback::State::idle);
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<HttpHeaders>("headers");
        // Counts requests to m_server alone. The rows for the closed server and the TLS server are
        // false because they use another server.
        QTest::addColumn<bool>("reachesServer");
        // What the message must say of the cause, where the cause is the server's or the network's.
        QTest::addColumn<QString>("says");
        // Started only to get a port. QTest builds the whole table before it runs a row, so this
        // server is already destroyed when its URL is opened.
        HttpFixtureServer closed;
        QVERIFY(closed.start());
        const QString refused = closed.url(QStringLiteral("/clip.ts")).toString(); // closed when this returns
        const QString clip = m_server.url(QStringLiteral("/clip.ts")).toString();
        QTest::newRow("connection refused") << refused << HttpHeaders{} << false << QStringLiteral("Connection refused");
        QTest::newRow("404 with credentials in the path")
            << m_server.url(QStringLiteral("/live/%1/%2/404.ts").arg(secretUser, secretPassword)).toString()
            << HttpHeaders{} << true << QStringLiteral("HTTP error 404");
        QTest::newRow("https with an untrusted certificate")
            << m_tlsServer.url(QStringLiteral("/clip.mp4")).toString() << HttpHeaders{} << false << QString();
        // From here on the source or the headers are refused by the engine itself, so no request
        // may be made even where the URL points to a running server.
        QTest::newRow("ftp scheme") << QStringLiteral("ftp://127.0.0.1/clip.ts") << HttpHeaders{} << false << QString();
        QTest::newRow("file not picked by the user")
            << QStringLiteral("file://") + TestMedia::path(QStringLiteral("clip.ts")) << HttpHeaders{} << false << QString();
        QTest::newRow("bare path not picked") << TestMedia::path(QStringLiteral("clip.ts")) << HttpHeaders{} << false << QString();
        QTest::newRow("engine pseudo protocol") << QStringLiteral("av://lavfi:sine") << HttpHeaders{} << false << QString();
        QTest::newRow("scheme without slashes") << QStringLiteral("http:clip.ts") << HttpHeaders{} << false << QString();
        // If this were sent as it stands, the server would read a second header named X-Injected.
        QTest::newRow("CR LF in a header value")
            << clip << HttpHeaders{{QStringLiteral("X-Test"), QStringLiteral("a\r\nX-Injected: 1")}} << false << QString();
        QTest::newRow("LF in a header name")
            << clip << HttpHeaders{{QStringLiteral("X-Te\nst"), QStringLiteral("a")}} << false << QString();
        QTest::newRow("CR in the User-Agent")
            << clip << HttpHeaders{{QStringLiteral("User-Agent"), QStringLiteral("agent\r")}} << false << QString();
    }

    void openFailures()
    {
        QFETCH(QString, url);
        QFETCH(HttpHeaders, headers);
        QFETCH(bool, reachesServer);
        QFETCH(QString, says);
        auto engine = makeTestEngine();
        // The server is shared by all tests, so requests left from earlier rows would spoil the
        // check on reachesServer. Captured lines are cleared for the same reason.
        m_server.clearRequests();
        SecretGuard::clearCaptured();

        const OpenOutcome outcome = openAndCollect(*engine, headers, url);
        QVERIFY(!outcome.result);
        QVERIFY2(outcome.result.error().startsWith(QLatin1String("Failed to open media: ")),
                 qPrintable(outcome.result.error()));
        // The failure is reported twice by design, once as the result and once as a signal, with
        // the same text. A second signal for the same failure would break this count.
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errors.first().message, outcome.result.error());
        QVERIFY(!outcome.errors.first().message.contains(secretPassword));
        // A row with no text to look for passes here, since every string contains the empty one.
        QVERIFY2(outcome.result.error().contains(says), qPrintable(outcome.result.error()));
        QCOMPARE(!m_server.requests().isEmpty(), reachesServer);
        // The refused header must not turn up in a captured line either.
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("X-Injected")));
    }

    void trustsAGivenCertificate()
    {
        // The untrusted row above fails on verification alone: with the CA given, the same server plays.
        const QString caFile = m_temp.filePath(QStringLiteral("fixture-ca.pem"));
        QFile file(caFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(m_tlsServer.certificate().toPem());
        // Closing flushes the certificate to disk, so it is complete when mpv reads the file.
        file.close();
        auto engine = makeTestEngine();
        // Set before the open, since the TLS connection is made during it.
        QVERIFY(engine->setProperty(QStringLiteral("tls-ca-file"), caFile));
        const OpenOutcome outcome =
            openAndCollect(*engine, {}, m_tlsServer.url(QStringLiteral("/clip.mp4")).toString());
        QVERIFY2(outcome.result, qPrintable(outcome.result.error()));
    }

    void sendsTheRequestHeaders_data()
    {
        QTest::addColumn<HttpHeaders>("headers");
        QTest::addColumn<QByteArray>("userAgent");
        QTest::addColumn<QByteArray>("referer");
        QTest::newRow("agent and referer")
            << HttpHeaders{{QStringLiteral("User-Agent"), QStringLiteral("VLC/3.0.20 LibVLC/3.0.20")},
                           {QStringLiteral("referer"), QStringLiteral("http://portal.test:8080")}}
            << QByteArray("VLC/3.0.20 LibVLC/3.0.20") << QByteArray("http://portal.test:8080");
        // The comma has to reach the server as part of one agent, not split the text into two
        // values.
        QTest::newRow("agent with a comma")
            << HttpHeaders{{QStringLiteral("User-Agent"), QStringLiteral("Mozilla/5.0 (X11, Linux)")}}
            << QByteArray("Mozilla/5.0 (X11, Linux)") << QByteArray();
        // An empty agent does not send an empty header: the server must see the default, and not
        // the agent left by the stream opened before.
        QTest::newRow("empty agent keeps the engine's own")
            << HttpHeaders{{QStringLiteral("User-Agent"), QString()}} << QByteArray("libmpv") << QByteArray();
    }

    void sendsTheRequestHeaders()
    {
        QFETCH(HttpHeaders, headers);
        QFETCH(QByteArray, userAgent);
        QFETCH(QByteArray, referer);
        auto engine = makeTestEngine();
        // An earlier stream's headers must not leak into this one.
        QVERIFY(QCoro::waitFor(engine->open({{QStringLiteral("referer"), QStringLiteral("http://old.test")},
                                             {QStringLiteral("User-Agent"), QStringLiteral("Old/1")}},
                                            m_server.url(QStringLiteral("/radio.mp3")).toString())));
        // Drops the requests of the first open, which carried the old headers, so that only those
        // of the second are compared.
        m_server.clearRequests();
        QVERIFY(QCoro::waitFor(engine->open(headers, m_server.url(QStringLiteral("/clip.ts")).toString())));
        const QList<RecordedRequest> requests = m_server.requests();
        QVERIFY(!requests.isEmpty());
        // One open may cause several requests, and each must carry the right headers.
        for (const RecordedRequest &request : requests) {
            QCOMPARE(request.header("User-Agent"), userAgent);
            QCOMPARE(request.header("Referer"), referer);
            // Tells a header that was not sent from one sent with an empty value, which the
            // comparison above cannot do.
            QCOMPARE(request.hasHeader("Referer"), !referer.isEmpty());
        }
    }

    void zappingCompletesTheReplacedOpenWithoutError_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("first stalls") << m_server.url(QStringLiteral("/stall.ts")).toString();
        // No route is set up for this path, so left alone this open would end in an error.
        QTest::newRow("first would fail") << m_server.url(QStringLiteral("/missing.ts")).toString();
        QTest::newRow("first would play") << m_server.url(QStringLiteral("/radio.mp3")).toString();
    }

    void zappingCompletesTheReplacedOpenWithoutError()
    {
        QFETCH(QString, first);
        auto engine = makeTestEngine();
        QSignalSpy errors(engine.get(), &PlaybackEngine::errorOccurred);
        const QString second = m_server.url(QStringLiteral("/clip.ts")).toString();
        // A QCoro task starts running when it is called, not when it is awaited. Both opens are
        // therefore under way before the first wait, and the second replaces the first.
        QCoro::Task<Result<void>> firstOpen = engine->open({}, first);
        QCoro::Task<Result<void>> secondOpen = engine->open({}, second);
        // The replaced open must finish, and with success. If it were left pending, this wait
        // would not end.
        QVERIFY(QCoro::waitFor(std::move(firstOpen)));
        QVERIFY(QCoro::waitFor(std::move(secondOpen)));
        QTRY_VERIFY(engine->isPlaying());
        // Playing alone would not prove the switch, since in one row the first source can play
        // too.
        QCOMPARE(engine->getProperty(QStringLiteral("path")).value().toString(), second);
        // A late end of the first file must not surface as an error.
        waitForQueuedEngineEvents(*engine);
        QCOMPARE(errors.count(), 0);
    }

    void selectsTracks()
    {
        auto engine = makeTestEngine();
        QVERIFY(QCoro::waitFor(engine->open({}, m_server.url(QStringLiteral("/two_audio.mkv")).toString())));
        // The track list is filled by events after the open, so its size is polled before a track
        // is chosen.
        QTRY_VERIFY(engine->tracks().size() >= 4);
        QVERIFY(engine->selectAudioTrack(2));
        QTRY_COMPARE(engine->getProperty(QStringLiteral("aid")).value(), QVariant(qint64(2)));
        // A negative track number turns audio off, which mpv reports as the flag false and not as
        // a number.
        QVERIFY(engine->selectAudioTrack(-1));
        QTRY_COMPARE(engine->getProperty(QStringLiteral("aid")).value(), QVariant(false));
        QVERIFY(engine->setVolume(40));
        QVERIFY(engine->setSpeed(1.5));
        // Both values are read from what mpv has reported back, so they lag behind the setters.
        QTRY_COMPARE(engine->volume(), 40.0);
        QTRY_COMPARE(engine->speed(), 1.5);
    }

    // Adding a subtitle selects it without a write: turning subtitles off again must still reach mpv.
    void trackChoicesAreWrittenEvenWhenUnchanged()
    {
        auto engine = makeTestEngine();
        QVERIFY(QCoro::waitFor(engine->open({}, m_server.url(QStringLiteral("/clip.mp4")).toString())));
        const QString subtitles = TestMedia::path(QStringLiteral("subs_en.srt"));
        // The second round is the real test. It writes the same off choice as the first, after
        // adding the file has moved sid away from it; an engine that skipped equal values would
        // leave the subtitle on.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(engine->selectExternalSubtitle(subtitles));
            QTRY_VERIFY(engine->getProperty(QStringLiteral("sid")).value() != QVariant(false));
            QVERIFY(engine->selectNoSubtitle());
            // Needs no polling, unlike the check after adding the subtitle: the write has taken
            // effect when the call returns.
            QCOMPARE(engine->getProperty(QStringLiteral("sid")).value(), QVariant(false));
        }
    }

    // Hiding the native subtitles changes the option behind the written values: the next write of
    // the value written before must still reach mpv.
    void anOptionTheEngineChangedItselfIsWrittenAgain()
    {
        auto engine = makeTestEngine();
        const QString visibility = QStringLiteral("sub-visibility");
        // The first pass makes the same two writes with nothing in between, and the second hides
        // the subtitles between them. Both must end with the option on.
        for (const bool hidden : {false, true}) {
            QVERIFY(engine->setProperty(visibility, QStringLiteral("yes")));
            if (hidden)
                engine->hideNativeSubtitles();
            QVERIFY(engine->setProperty(visibility, QStringLiteral("yes")));
            QCOMPARE(engine->getProperty(visibility).value(), QVariant(true));
        }
    }

    void optionsReadBackAsSet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        // The name serves both as the row's tag and as the column from which the property name is
        // taken.
        const auto row = [](const char *name, const QVariant &value, const QVariant &expected) {
            QTest::newRow(name) << QString::fromLatin1(name) << value << expected;
        };
        // Flags are written as the text "yes" but read back as a boolean.
        const QVariant yes(true);
        row("user-agent", QStringLiteral("IPTVSmartersPro"), QStringLiteral("IPTVSmartersPro"));
        row("tls-verify", QStringLiteral("yes"), yes);
        row("hwdec", QStringLiteral("auto-copy"), QStringLiteral("auto-copy"));
        row("cache", QStringLiteral("yes"), yes);
        row("sub-visibility", QStringLiteral("yes"), yes);
        // This option is a choice and not a flag, yet mpv still reports its "no" as false.
        row("audio-display", QStringLiteral("no"), false);
        // Times are written as text and read back as doubles, even when they are whole numbers.
        row("network-timeout", QStringLiteral("15"), 15.0);
        row("cache-pause", QStringLiteral("yes"), yes);
        row("cache-pause-wait", QStringLiteral("2"), 2.0);
        row("cache-pause-initial", QStringLiteral("yes"), yes);
        row("cache-secs", QStringLiteral("10"), 10.0);
        row("demuxer-readahead-secs", QStringLiteral("30"), 30.0);
        // Byte sizes come back as 64-bit integers.
        row("demuxer-max-bytes", QStringLiteral("67108864"), qint64(67108864));
        row("demuxer-max-back-bytes", QStringLiteral("8388608"), qint64(8388608));
        row("demuxer-lavf-probesize", QStringLiteral("2000000"), qint64(2000000));
        row("demuxer-lavf-analyzeduration", QStringLiteral("2"), 2.0);
        row("framedrop", QStringLiteral("vo"), QStringLiteral("vo"));
        row("video-sync", QStringLiteral("audio"), QStringLiteral("audio"));
        row("vd-lavc-fast", QStringLiteral("yes"), yes);
        row("force-seekable", QStringLiteral("yes"), yes);
        row("hr-seek", QStringLiteral("yes"), yes);
        const QVariantMap demuxerOptions{{QStringLiteral("fflags"), QStringLiteral("+genpts+igndts+discardcorrupt")}};
        row("demuxer-lavf-o", demuxerOptions, demuxerOptions);
        // As one comma-joined text mpv would split "4xx,5xx"; as a map the value arrives whole.
        const QVariantMap reconnect{{QStringLiteral("reconnect"), QStringLiteral("1")},
                                    {QStringLiteral("reconnect_streamed"), QStringLiteral("1")},
                                    {QStringLiteral("reconnect_on_network_error"), QStringLiteral("1")},
                                    {QStringLiteral("reconnect_on_http_error"), QStringLiteral("4xx,5xx")},
                                    {QStringLiteral("reconnect_delay_max"), QStringLiteral("3")}};
        row("stream-lavf-o", reconnect, reconnect);
        const QStringList headerLines{QStringLiteral("referer: http://a.test/x,y"), QStringLiteral("X-A: 1")};
        // Written as a string list and read back as a list of variants. The comma in the referer
        // must not make a third entry.
        row("http-header-fields", headerLines, QVariant(QVariantList(headerLines.cbegin(), headerLines.cend())));
        row("volume as a number", 55.0, 55.0);
    }

    void optionsReadBackAsSet()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        // Rows share one engine, so options set by earlier rows are still in force; a new row must
        // not rely on defaults.
        if (!m_optionsEngine)
            m_optionsEngine = makeTestEngine();
        MpvPlaybackEngine *engine = m_optionsEngine.get();
        // Cuts the name at the first space, so a tag can carry a remark: "volume as a number"
        // gives the property "volume".
        const QString property = name.section(QLatin1Char(' '), 0, 0);
        const Result<void> set = engine->setProperty(property, value);
        // Stops with the engine's own error text, before the read can fail for the same reason.
        QVERIFY2(set, qPrintable(set.error()));
        const Result<QVariant> read = engine->getProperty(property);
        QVERIFY2(read, qPrintable(read.error()));
        QCOMPARE(read.value(), expected);
    }

    // QTest calls this after the last test, wherever it stands in the class, so the slot below
    // still runs before it.
    void cleanupTestCase() { m_optionsEngine.reset(); }

    void refusesAnEmptyUserAgent()
    {
        auto engine = makeTestEngine();
        // A single space counts as empty. Setting the property directly is refused, whereas an
        // open with an empty agent succeeds and uses the default.
        QVERIFY(!engine->setProperty(QStringLiteral("user-agent"), QStringLiteral(" ")));
        // The refused write must leave the earlier value in place.
        QCOMPARE(engine->getProperty(QStringLiteral("user-agent")).value().toString(), QStringLiteral("libmpv"));
    }
};

// A QCoreApplication provides the event loop that the waits depend on, and no display is needed.
QTEST_GUILESS_MAIN(TestMpvPlaybackEngine)
#include "test_mpv_playback_engine.moc"
