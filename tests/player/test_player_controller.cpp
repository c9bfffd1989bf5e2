/*
 * Runs the player controller with a real playback engine against a local HTTP server that serves
 * the test clips. The tests follow one path: configure or open a stream, wait for the engine to
 * reach a state, then compare what the engine reports with what the controller asked for. They
 * cover the options being accepted, nothing leaking from one stream into the next, and recovery
 * after a broken download. The server, the preferences and the watchlist are shared by all the
 * tests, while each test makes its own players, so a queued answer or a recorded request can
 * outlast the test that caused it.
 */
#include "fixtures/engine_test_support.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"

#include "accounts/watch/watchlist_controller.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "player/controller/player_controller.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using Stream::ContentType;

namespace {
// The engine's read-back value in the text form the options are set with.
QVariant asSetText(const QVariant &value)
{
    // Options are set as text but read back typed, so a plain comparison would fail: true becomes
    // "yes" and a double 5.0 becomes "5". Strings and maps pass through unchanged.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    case QMetaType::Double:
        return QString::number(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    default:
        return value;
    }
}

// The id of the selected track of @p type ("video", "audio"), or -1 when none is.
int selectedTrack(const PlaybackEngine &engine, const QString &type)
{
    // The scan stops at the first match. The caller can tell the -1 from a real track because it
    // treats ids above 0 as selected.
    for (const QVariant &track : engine.tracks()) {
        const QVariantMap map = track.toMap();
        if (map.value(QStringLiteral("type")) == type && map.value(QStringLiteral("selected")).toBool())
            return map.value(QStringLiteral("id")).toInt();
    }
    return -1;
}
} // namespace

class TestPlayerController : public QObject
{
    Q_OBJECT

private:
    // Comes first because the preference files below are placed inside it; being destroyed last,
    // it removes the folder after they are closed.
    QTemporaryDir m_dir;
    Preferences m_securePreferences{m_dir.filePath(QStringLiteral("secure-fallback.ini"))};
    SecureStorageService m_secure{freshTestSecureStore(),
                                  m_securePreferences};
    Preferences m_preferences{m_dir.filePath(QStringLiteral("preferences.ini"))};
    WatchlistController m_watchlist{m_preferences, m_secure};
    HttpFixtureServer m_server;

    // Returns a player that has already been through onInit(). The stores and the watchlist are
    // passed by the fixture and shared, so they outlive each player made here.
    std::unique_ptr<PlayerController> makePlayer(PlayerTimings timings = {})
    {
        auto player = std::make_unique<PlayerController>(makeQuietEngine(), m_preferences, m_secure, m_watchlist,
                                                         PlayerControllerOptions{.timings = timings});
        player->onInit();
        return player;
    }

    // Every option the player set, as the engine reports it back.
    static QMap<QString, QVariant> readBack(const PlayerController &player, const Stream::MpvOptions &options)
    {
        QMap<QString, QVariant> values;
        for (const auto &option : options) {
            // When a read fails, the error text is stored as the value. The comparison then fails,
            // and its message shows the reason.
            const Result<QVariant> value = player.engine().getProperty(option.first);
            values.insert(option.first, value ? asSetText(value.value()) : QVariant(value.error()));
        }
        return values;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SecretGuard::install();
        // A missing clip stops the run here with a clear cause, before it can look like a playback
        // failure later.
        QVERIFY(!TestMedia::path(QStringLiteral("clip.ts")).isEmpty());
        m_server.routeFile(QStringLiteral("/live/u/p/1.ts"), TestMedia::path(QStringLiteral("clip.ts")));
        m_server.routeFile(QStringLiteral("/movie/u/p/2.mp4"), TestMedia::path(QStringLiteral("clip.mp4")));
        QVERIFY(!TestMedia::path(QStringLiteral("long.mp4")).isEmpty());
        m_server.routeFile(QStringLiteral("/movie/u/p/3.mp4"), TestMedia::path(QStringLiteral("long.mp4")));
        // A channel that plays long enough to be looked at.
        m_server.routeFile(QStringLiteral("/live/u/p/5.mp4"), TestMedia::path(QStringLiteral("long.mp4")));
        QVERIFY(m_server.start());
    }

    void theEngineTakesEveryOptionAsSet_data()
    {
        QTest::addColumn<ContentType>("kind");
        QTest::addColumn<bool>("recovery");
        QTest::newRow("live") << ContentType::live << false;
        QTest::newRow("live recovery") << ContentType::live << true;
        QTest::newRow("on demand") << ContentType::vod << false;
        QTest::newRow("on-demand recovery") << ContentType::vod << true;
    }

    void theEngineTakesEveryOptionAsSet()
    {
        QFETCH(ContentType, kind);
        QFETCH(bool, recovery);
        auto player = makePlayer();
        const QString type = kind == ContentType::live ? QStringLiteral("live") : QStringLiteral("vod");
        // Emptied first so that only messages from the configuration below are searched.
        SecretGuard::clearCaptured();
        QCoro::waitFor(player->applyStreamConfiguration(m_server.url(QStringLiteral("/x")).toString(), recovery, type));
        // A rejected property shows up as a log line, so this catches options that the engine
        // refused while being set.
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("Failed to set property")));
        // Built with the same kind and recovery flag as the call above, so this is the list that
        // the engine should now hold.
        const Stream::MpvOptions options = player->buildMpvOptions(kind, recovery);
        const QMap<QString, QVariant> values = readBack(*player, options);
        for (const auto &[name, value] : options)
            QVERIFY2(values.value(name) == value,
                     qPrintable(name + QStringLiteral(": ") + values.value(name).toString()));
        // The value contains a comma, which also separates the entries of this option. Reading it
        // back whole from the map shows that it was not split into two.
        if (kind == ContentType::live)
            QCOMPARE(values.value(QStringLiteral("stream-lavf-o")).toMap().value(QStringLiteral("reconnect_on_http_error")),
                     QVariant(QStringLiteral("4xx,5xx")));
    }

    void aLiveStreamLeavesNothingForTheNextMovie()
    {
        const QString liveUrl = m_server.url(QStringLiteral("/live/u/p/1.ts")).toString();
        const QString movieUrl = m_server.url(QStringLiteral("/movie/u/p/2.mp4")).toString();
        // The baseline: a player configured for the movie that has never seen a live stream.
        auto fresh = makePlayer();
        QCoro::waitFor(fresh->applyStreamConfiguration(movieUrl));
        const Stream::MpvOptions vod = fresh->buildMpvOptions(ContentType::vod, false);
        const Stream::MpvOptions live = fresh->buildMpvOptions(ContentType::live, false);

        auto player = makePlayer();
        // No content type is passed, so the check on currentContentType() also covers how the
        // player works it out.
        const Result<void> liveOpen = QCoro::waitFor(player->playStream(liveUrl, QStringLiteral("News")));
        QVERIFY2(liveOpen, qPrintable(liveOpen.error()));
        QCOMPARE(player->currentContentType(), ContentType::live);
        QTRY_VERIFY(player->isPlaying());
        QCoro::waitFor(player->applyStreamConfiguration(movieUrl));
        // After a live stream every option is what a fresh engine has for a movie, bar the value the
        // engine cannot be given back (its 0 default for the probe size, which means the same as 5000000).
        QMap<QString, QVariant> afterLive = readBack(*player, live);
        // Both players are read with the names from the live list, because an option that only
        // live streams set would not appear in the movie list and its leftover would go unnoticed.
        QMap<QString, QVariant> freshValues = readBack(*fresh, live);
        // take() checks the value and removes it; it leaves the fresh values too, since the two
        // engines report this option differently.
        QCOMPARE(afterLive.take(QStringLiteral("demuxer-lavf-probesize")), QVariant(QStringLiteral("5000000")));
        freshValues.remove(QStringLiteral("demuxer-lavf-probesize"));
        for (auto it = freshValues.cbegin(); it != freshValues.cend(); ++it)
            QVERIFY2(afterLive.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + afterLive.value(it.key()).toString()));
        // The movie's own options must match as well, with no exception this time.
        QCOMPARE(readBack(*player, vod), readBack(*fresh, vod));
        // Equal options are not enough: the same engine must also be able to play the movie after
        // the live stream.
        const Result<void> movieOpen = QCoro::waitFor(player->playStream(movieUrl, QStringLiteral("Movie")));
        QVERIFY2(movieOpen, qPrintable(movieOpen.error()));
        QTRY_VERIFY(player->isPlaying());
        player->stopAndSaveFinalPosition();
        player->onClose();
        fresh->onClose();
    }

    // The engine keeps the speed and the video track from file to file; only a recovery of the same stream keeps them.
    void aNewStreamStartsWithoutTheLastStreamsChoices_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("recovery");
        QTest::newRow("2x, then the next channel") << "2x" << false;
        QTest::newRow("no video track, then the next channel") << "no video" << false;
        QTest::newRow("2x, then a recovery of the same film") << "2x" << true;
    }

    void aNewStreamStartsWithoutTheLastStreamsChoices()
    {
        QFETCH(QString, choice);
        QFETCH(bool, recovery);
        const QString filmUrl = m_server.url(QStringLiteral("/movie/u/p/3.mp4")).toString();
        const QString liveUrl = m_server.url(QStringLiteral("/live/u/p/5.mp4")).toString();
        auto player = makePlayer();
        PlaybackEngine &engine = player->engine();
        const Result<void> film = QCoro::waitFor(player->playStream(filmUrl, QStringLiteral("Film")));
        QVERIFY2(film, qPrintable(film.error()));
        QTRY_VERIFY(player->isPlaying());
        // Waits until a video track is really selected, so that switching it off below is a change
        // and not the starting state.
        QTRY_VERIFY(selectedTrack(engine, QStringLiteral("video")) > 0);

        if (choice == QLatin1String("2x")) {
            QVERIFY(engine.setSpeed(2.0));
            QTRY_COMPARE(engine.speed(), 2.0);
        } else {
            // -1 switches video off, and selectedTrack() then also gives -1 because no video track
            // is marked as selected.
            QVERIFY(engine.selectVideoTrack(-1));
            QTRY_COMPARE(selectedTrack(engine, QStringLiteral("video")), -1);
        }

        if (recovery) {
            // What a recovery does: the same stream configured as a recovery and opened again.
            QCoro::waitFor(player->applyStreamConfiguration(filmUrl, true, QStringLiteral("vod")));
            // Opened on the engine directly, because playStream() is the route for a new stream
            // and would reset the choices that a recovery has to keep.
            QVERIFY(QCoro::waitFor(engine.open(player->_httpHeaders(), filmUrl)));
        } else {
            const Result<void> live = QCoro::waitFor(player->playStream(liveUrl, QStringLiteral("News")));
            QVERIFY2(live, qPrintable(live.error()));
        }
        QTRY_VERIFY(player->isPlaying());
        // Every case has an audio track selected, so waiting for it shows that the new track list
        // has arrived. The video check below can then be made without retrying.
        QTRY_VERIFY(selectedTrack(engine, QStringLiteral("audio")) > 0);
        // Only the recovery row keeps 2.0. The row without video ran at 1.0 all along, so for it
        // the video check is the one that counts.
        QCOMPARE(engine.speed(), recovery ? 2.0 : 1.0);
        QVERIFY(selectedTrack(engine, QStringLiteral("video")) > 0);
        player->stopAndSaveFinalPosition();
        player->onClose();
    }

    void aMovieCutOffMidwayReopensWhereItStopped()
    {
        const QString path = QStringLiteral("/movie/u/p/3.mp4");
        const QString file = TestMedia::path(QStringLiteral("long.mp4"));
        // The first answer ends a quarter into the 40 s title; the engine's own reconnects (after 0, 1
        // and 3 s) fail too, so the engine gives up and only the player's recovery can bring it back.
        FixtureResponse cut = FixtureResponse::file(file);
        // A quarter of a 40 s file is about 10 s of playback, which is where the range of 5 to 15
        // s below comes from.
        cut.dropAfterBytes = QFileInfo(file).size() / 4;
        // Queued answers are used before the routed file. The cut answer and three 500s take the
        // first four requests, so the fifth is the first to get the whole film.
        m_server.enqueue("GET", path, cut);
        for (int i = 0; i < 3; ++i)
            m_server.enqueue("GET", path, FixtureResponse{.status = 500});
        // The server also recorded requests from earlier tests, some for this same path, and the
        // checks below rely on the first entry being this test's opening request.
        m_server.clearRequests();

        // The recovery delays are fixed here so that the waits of 20 s and 10 s below have known
        // times to cover.
        auto player = makePlayer(PlayerTimings{.vodHardRecoveryDelayMs = 3000,
                                               .recoveryBackoffBaseMs = 50,
                                               .settleDelayMs = 100});
        PlaybackEngine &engine = player->engine();
        // -1 means not reached yet; the waits below look for a value of 0 or more.
        double positionAtCut = -1;
        double positionRecovered = -1;
        // At the cut the last position the engine reported: mpv clears its position when the file ends.
        connect(player.get(), &PlayerController::isRecoveringChanged, this, [&] {
            if (player->isRecovering())
                positionAtCut = double(player->lastGoodPositionSeconds());
            else
                positionRecovered = engine.position();
        });
        const Result<void> opened = QCoro::waitFor(player->playVod(
            VodStart{.url = m_server.url(path).toString(), .mediaId = QStringLiteral("long"), .title = QStringLiteral("Long")}));
        QVERIFY2(opened, qPrintable(opened.error()));
        QTRY_VERIFY(player->isPlaying());
        // The engine first plays the roughly 10 s it received and then works through its failed
        // reconnects, so this wait must be much longer than the default.
        QTRY_VERIFY_WITH_TIMEOUT(positionAtCut >= 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(positionRecovered >= 0, 10000);

        // The engine played what had arrived (a quarter, give or take the header) and its own reconnects
        // asked for the rest; the player's reopen then started the file afresh. On a loaded machine the
        // engine may also start over from the beginning between its reconnects (a request from 0).
        QVERIFY2(positionAtCut > 5 && positionAtCut < 15, qPrintable(QString::number(positionAtCut)));
        const QList<RecordedRequest> requests = m_server.requests();
        // One cut answer, three failures and at least one good reopen make five.
        QCOMPARE_GE(requests.size(), 5);
        // A reconnect asks for the file from the byte where the data stopped, with no end given.
        const QByteArray cutRange = "bytes=" + QByteArray::number(cut.dropAfterBytes) + '-';
        QByteArrayList ranges;
        for (const RecordedRequest &request : requests)
            ranges << request.header("Range");
        const QByteArray seen = ranges.join(" | ");
        // The first request is the opening one, so mid(1) leaves only what followed the cut. At
        // least one of those must have tried to continue from it.
        QVERIFY2(ranges.mid(1).contains(cutRange), seen.constData());
        for (const QByteArray &range : ranges.mid(1))
            QVERIFY2(range == cutRange || range == "bytes=0-" || range.isEmpty(), seen.constData());
        // The final request from byte 0 must come after the final attempt to continue, which marks
        // it as the reopen. lastIndexOf() gives -1 when there is no match, so a missing reopen
        // fails here too.
        QVERIFY2(ranges.lastIndexOf("bytes=0-") > ranges.lastIndexOf(cutRange), seen.constData());
        // The file is fetched from byte 0 again, yet playback must resume near the cut: stopping
        // at 10 s, anything from 7 to 13 s passes.
        QVERIFY2(qAbs(positionRecovered - positionAtCut) <= 3,
                 qPrintable(QStringLiteral("%1 -> %2").arg(positionAtCut).arg(positionRecovered)));
        // The position has to move on by more than half a second, which tells real playback from a
        // player that is stuck at the resume point.
        QTRY_VERIFY(player->isPlaying() && engine.position() > positionRecovered + 0.5);
        player->stopAndSaveFinalPosition();
        player->onClose();
    }
};

QTEST_MAIN(TestPlayerController)
#include "test_player_controller.moc"
