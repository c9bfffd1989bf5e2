/*
 * Drives a PlayerController through failures, stalls, zaps and leaving by way of a
 * ScriptedPlaybackEngine, whose opens, seeks, plays and properties the tests read back. Two clocks
 * are at work: retry and nudge delays run on real timers shortened to milliseconds, while stall
 * and series ages come from a fake clock that moves when a test advances it. init() builds a new
 * player, watchlist and preferences before each test and data row, whereas the secure storage and
 * the fake clock carry over. The usual order is to start a stream, report engine state by hand,
 * trigger a failure, wait with the QTRY macros, then compare opens, captured log lines and saved
 * positions.
 */
#include "scripted_playback_engine.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include "accounts/sessions/credentials_store.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/async/fire_and_forget.h"
#include "core/net/working_user_agent.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "player/controller/player_controller.h"
#include "player/controller/player_user_agents.h"
#include "player/engine/hardware_decoding_setting.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using Stream::ContentType;

namespace {
// With no type given, the path segment decides the kind: this one is detected as live, the movie
// one below as on demand. The recovery rules differ by kind, so the tests pick the URL
// accordingly.
const QString liveUrl = QStringLiteral("http://127.0.0.1:9/live/u/p/1.ts");
const QString movieUrl = QStringLiteral("http://127.0.0.1:9/movie/u/p/7.mp4");

// Real delays cut down so that a full series fits in a test. The back-off starts at 2 ms and
// doubles, so attempt 10 waits 2 x 2^9 = 1024 ms. The nudge delay stays well under both hard
// recovery delays, so a test can see the nudge before the reopen.
PlayerTimings fastTimings()
{
    return PlayerTimings{.stallCheckIntervalMs = 5,
                         .playNudgeDelayMs = 30,
                         .liveHardRecoveryDelayMs = 200,
                         .vodHardRecoveryDelayMs = 500,
                         .recoveryBackoffBaseMs = 2,
                         .settleDelayMs = 1,
                         .progressSaveIntervalMs = 40};
}
} // namespace

// Qt Test runs all the slots on one object, so whatever init() does not replace passes from one
// test to the next.
class TestPlayerRecovery : public QObject
{
    Q_OBJECT

private:
    // Declared first because the path of the secure preferences is built from it, and destroyed
    // last, after the objects that use files in it.
    QTemporaryDir m_dir;
    Preferences m_securePreferences{m_dir.filePath(QStringLiteral("secure-fallback.ini"))};
    SecureStore m_store{freshTestSecureStore()};
    // Shared by the tests: a value written here is still there in the next one unless it is
    // removed, which is why several tests clean up at their end.
    SecureStorageService m_secure{m_store, m_securePreferences};
    // Earlier tests' stores stay alive: their controllers' reads may still be finishing.
    std::vector<std::unique_ptr<Preferences>> m_oldPreferences;
    // Declared after m_oldPreferences so that it is destroyed before it: each watchlist was built
    // on one of those preferences.
    std::vector<std::unique_ptr<WatchlistController>> m_oldWatchlists;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<WatchlistController> m_watchlist;
    // Declared after the objects it is built on, so it is destroyed before them.
    std::unique_ptr<PlayerController> m_player;
    // Not owned: the player holds the engine. The pointer is valid from init() until the player is
    // reset in the next init().
    ScriptedPlaybackEngine *m_engine{nullptr};
    // Fake time in milliseconds. It is not set back between tests, so tests work with differences
    // and not with absolute values.
    qint64 m_now{1'000'000};
    // Counted by the clock callback given to the player in init(), and read by
    // waitForStallChecks().
    int m_clockReads{0};
    // Numbers the preferences files, so that no run reads what an earlier one saved.
    int m_run{0};

    // Moves the fake clock alone; timers such as the back-off and the nudge still need real time
    // to pass.
    void advance(qint64 ms) { m_now += ms; }
    // The live watchdog reads the clock on every check: two more reads mean it has checked the current time.
    void waitForStallChecks()
    {
        // Taken before waiting, since the count goes on rising across tests and only the
        // difference says anything.
        const int seen = m_clockReads;
        QTRY_VERIFY(m_clockReads >= seen + 2);
    }
    // Counts the first open and every reopen, failed ones included, so after n attempts on one
    // stream the value is n + 1.
    int opens() const { return int(m_engine->opens.size()); }
    // Index 0 is the stream's first open in a test that starts one stream, so index n belongs to
    // recovery attempt n.
    QString agentOfOpen(int i) const { return m_engine->opens.at(i).headers.value(QStringLiteral("User-Agent")); }

    // The scripted engine does not report playback by itself. Reporting "playing" and a first
    // position gives the watchdog a point from which a standstill is measured.
    void startLive()
    {
        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"))));
        QCOMPARE(m_player->currentContentType(), ContentType::live);
        m_engine->setPlayingNow(true);
        m_engine->setPositionNow(1);
    }

    // The duration given here is the caller's claim, with 0 for unknown; the engine's own duration
    // is reported separately with setDurationNow(). Playing is not reported either, so a test that
    // needs the change to "not playing" must first set it to true.
    void startMovie(qint64 start, qint64 duration)
    {
        QVERIFY(QCoro::waitFor(m_player->playVod(VodStart{.url = movieUrl,
                                                         .mediaId = QStringLiteral("m1"),
                                                         .title = QStringLiteral("Movie"),
                                                         .startPositionSeconds = start,
                                                         .durationSeconds = duration})));
        QCOMPARE(m_player->currentContentType(), ContentType::vod);
    }

    // One recovery attempt started by an engine error, waited until its reopen.
    void failAndWaitForReopen()
    {
        // Both waits are needed for calls in a row: the open comes before the attempt is over, and
        // an error during a running attempt is skipped instead of starting the next one.
        const int before = opens();
        m_engine->fail();
        QTRY_COMPARE(opens(), before + 1);
        QTRY_VERIFY(!m_player->recoveryInProgress());
    }

private Q_SLOTS:
    // Runs once. Log lines are captured from here on, and many tests count them to tell how often
    // something happened.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SecretGuard::install();
    }

    // Qt Test calls this before every test function and also before every data row.
    void init()
    {
        // The player goes first because it was built on the watchlist and preferences that are
        // moved away below.
        m_player.reset();
        if (m_preferences) {
            // Moving the unique_ptr leaves the object at its address, so references held by reads
            // that are still finishing stay valid.
            m_oldWatchlists.push_back(std::move(m_watchlist));
            m_oldPreferences.push_back(std::move(m_preferences));
        }
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs-%1.ini").arg(++m_run)));
        m_watchlist = std::make_unique<WatchlistController>(*m_preferences, m_secure);
        auto engine = std::make_unique<ScriptedPlaybackEngine>();
        // Must be taken before the move below, which leaves the local pointer null.
        m_engine = engine.get();
        m_player = std::make_unique<PlayerController>(std::move(engine), *m_preferences, m_secure, *m_watchlist,
                                                      PlayerControllerOptions{fastTimings(), [this] {
                                                          // Each read is counted, which lets a test wait for
                                                          // the watchdog to have looked at the current fake
                                                          // time.
                                                          ++m_clockReads;
                                                          return m_now;
                                                      }});
        m_player->onInit();
        // Comes after onInit() so that lines logged at start do not count in the test's own line
        // counts.
        SecretGuard::clearCaptured();
    }

    // The order of the rules shown by the rows: a recognised type wins over the path, the path
    // decides without a type, and with neither the stream counts as on demand.
    void detectsTheContentKind_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("type");
        QTest::addColumn<ContentType>("kind");
        QTest::newRow("live path, no type") << liveUrl << QString() << ContentType::live;
        QTest::newRow("type Series beats a live path") << liveUrl << QStringLiteral("Series") << ContentType::vod;
        QTest::newRow("radio plays live") << movieUrl << QStringLiteral("radio") << ContentType::live;
        QTest::newRow("movie path") << movieUrl << QString() << ContentType::vod;
        QTest::newRow("series path") << QStringLiteral("http://h/series/u/p/3.mkv") << QString() << ContentType::vod;
        QTest::newRow("type word sports") << QStringLiteral("http://h/s.ts") << QStringLiteral("Big SPORTS")
                                          << ContentType::live;
        // The counterpart of the row above: with the same URL, the type word alone made that one
        // live.
        QTest::newRow("same URL without type") << QStringLiteral("http://h/s.ts") << QString() << ContentType::vod;
        QTest::newRow("Arabic live word") << QStringLiteral("http://h/s.ts") << QStringLiteral("قناة رياضية")
                                          << ContentType::live;
        QTest::newRow("a title word in the URL does not count") << QStringLiteral("http://h/livenews.ts") << QString()
                                                                << ContentType::vod;
    }

    void detectsTheContentKind()
    {
        QFETCH(QString, url);
        QFETCH(QString, type);
        QFETCH(ContentType, kind);
        QCOMPARE(Stream::detectContentKind(url, type), kind);
    }

    void buildsTheOptionsOfEachKind()
    {
        // The options are an ordered list of pairs, so this searches by name. A missing option
        // gives an invalid QVariant, which equals none of the expected strings, so its absence
        // fails the comparison.
        const auto value = [&](ContentType kind, bool recovery, const QString &name) {
            for (const auto &[key, option] : m_player->buildMpvOptions(kind, recovery))
                if (key == name)
                    return option;
            return QVariant();
        };
        QCOMPARE(value(ContentType::vod, false, QStringLiteral("cache-secs")), QVariant(QStringLiteral("30")));
        // An on-demand recovery drops the cache from 30 to 5 seconds. The zap test further down
        // uses this value to recognise a retry in progress.
        QCOMPARE(value(ContentType::vod, true, QStringLiteral("cache-secs")), QVariant(QStringLiteral("5")));
        QCOMPARE(value(ContentType::vod, true, QStringLiteral("demuxer-readahead-secs")), QVariant(QStringLiteral("5")));
        QCOMPARE(value(ContentType::live, true, QStringLiteral("cache-secs")), QVariant(QStringLiteral("10")));
        // This option is itself a map, so one entry is taken out of it.
        QCOMPARE(value(ContentType::live, false, QStringLiteral("stream-lavf-o")).toMap().value("reconnect_on_http_error"),
                 QVariant(QStringLiteral("4xx,5xx")));
        // Both kinds set the same options, so none is left over from the other kind.
        QStringList vodNames, liveNames;
        for (const auto &option : m_player->buildMpvOptions(ContentType::vod, false))
            vodNames.append(option.first);
        for (const auto &option : m_player->buildMpvOptions(ContentType::live, false))
            liveNames.append(option.first);
        // Checked before sorting, which destroys the order: the agent has to be the first option
        // set.
        QCOMPARE(vodNames.first(), QStringLiteral("user-agent"));
        // The two kinds may list their options in a different order; sorting leaves a comparison
        // of the names alone, repeated names included.
        vodNames.sort();
        liveNames.sort();
        QCOMPARE(vodNames, liveNames);
    }

    void sendsTheAgentAndReferer()
    {
        const QString dalvik = QStringLiteral("Dalvik/2.1.0 (Linux; U; Android 11; SM-G998B Build/RP1A.200720.012)");
        // With no working agent known, the headers must still carry one from the player's own
        // list, and that list must not gain an empty entry.
        WorkingUserAgent::set(QString());
        QVERIFY(!m_player->_httpHeaders().value(QStringLiteral("User-Agent")).isEmpty());
        QCOMPARE(PlayerUserAgents::list().size(), 4);
        QVERIFY(!m_player->_httpHeaders().contains(QStringLiteral("referer")));
        WorkingUserAgent::set(dalvik);
        // Called twice to show that the working agent is added once: the list grows from 4 to 5
        // and not to 6, with the new agent in second place.
        m_player->_httpHeaders();
        m_player->_httpHeaders();
        QCOMPARE(PlayerUserAgents::list().size(), 5);
        QCOMPARE(PlayerUserAgents::list().at(1), dalvik);
        // The working agent is static state that outlives this player, so the default is put back
        // for the tests that follow.
        WorkingUserAgent::set(QString::fromLatin1(WorkingUserAgent::defaultAgent));

        // The referer is the active account's server, read once at start.
        CredentialsStore store(m_secure, *m_preferences);
        QCoro::waitFor(store.saveCredentials(QStringLiteral("http://server.test:8080"), QStringLiteral("u"),
                                             QStringLiteral("p"), QStringLiteral("list")));
        // The player started in init(), before this account was saved, so its remembered referer
        // has to be refreshed by hand after the save.
        QCoro::waitFor(m_player->cacheRefererFromAccount());
        QCOMPARE(m_player->_httpHeaders().value(QStringLiteral("referer")), QStringLiteral("http://server.test:8080"));
        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"))));
        QCOMPARE(m_engine->opens.last().headers.value(QStringLiteral("referer")), QStringLiteral("http://server.test:8080"));
        // The account lies in the shared secure storage; left there, the next player would start
        // with a referer.
        QCoro::waitFor(store.clearStoredCredentials());
    }

    // An empty sentAgent means "whatever agent the player uses at the time of the check", since
    // that one changes during the test and can't be written into the table. A missing referrer
    // falls back to the account's server.
    void anEntrysOwnHeadersComeFirst_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("referrer");
        QTest::addColumn<QString>("sentAgent");
        QTest::addColumn<QString>("sentReferer");
        const QString account = QStringLiteral("http://server.test:8080");
        QTest::newRow("both") << "VLC/3.0.18" << "http://ref.test/" << "VLC/3.0.18" << "http://ref.test/";
        QTest::newRow("agent only") << "VLC/3.0.18" << QString() << "VLC/3.0.18" << account;
        QTest::newRow("referrer only") << QString() << "http://ref.test/" << QString() << "http://ref.test/";
        QTest::newRow("neither") << QString() << QString() << QString() << account;
    }

    void anEntrysOwnHeadersComeFirst()
    {
        QFETCH(QString, agent);
        QFETCH(QString, referrer);
        QFETCH(QString, sentAgent);
        QFETCH(QString, sentReferer);
        CredentialsStore store(m_secure, *m_preferences);
        QCoro::waitFor(store.saveCredentials(QStringLiteral("http://server.test:8080"), QStringLiteral("u"),
                                             QStringLiteral("p"), QStringLiteral("list")));
        QCoro::waitFor(m_player->cacheRefererFromAccount());
        const StreamHeaders own{.userAgent = agent, .referrer = referrer};
        // A lambda and not a value, because the current agent is different after the third
        // recovery attempt.
        const auto expectedAgent = [&] { return sentAgent.isEmpty() ? PlayerUserAgents::current() : sentAgent; };
        const auto checkLastOpen = [&] {
            const HttpHeaders sent = m_engine->opens.last().headers;
            QCOMPARE(sent.value(QStringLiteral("User-Agent")), expectedAgent());
            QCOMPARE(sent.value(QStringLiteral("referer")), sentReferer);
            // The agent goes to the engine twice, as a request header and as a property, and the
            // two must agree.
            QCOMPARE(m_engine->properties.value(QStringLiteral("user-agent")), QVariant(expectedAgent()));
        };

        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"), {}, own)));
        checkLastOpen();
        // A recovery reopens the entry with its own headers, also once the agent rotation moves on.
        m_engine->setPlayingNow(true);
        // Three attempts, because the third is the one that switches the player's agent. Rows with
        // their own agent must keep it; rows without one must follow the switch.
        for (int attempt = 1; attempt <= 3; ++attempt)
            failAndWaitForReopen();
        checkLastOpen();
        // Zapping sends each channel's own headers; a channel without any gets the player's.
        m_player->setLiveChannelList({QStringLiteral("http://h/a.ts"), QStringLiteral("http://h/b.ts")},
                                     {QStringLiteral("A"), QStringLiteral("B")}, {own});
        // The first zap lands on A, the second on B. The header list has one entry for two
        // channels, so B lies past its end and gets the player's agent and the account's referer.
        QVERIFY(QCoro::waitFor(m_player->nextChannel()));
        checkLastOpen();
        QVERIFY(QCoro::waitFor(m_player->nextChannel()));
        QCOMPARE(m_engine->opens.last().headers.value(QStringLiteral("User-Agent")), PlayerUserAgents::current());
        QCOMPARE(m_engine->opens.last().headers.value(QStringLiteral("referer")),
                 QStringLiteral("http://server.test:8080"));
        QCoro::waitFor(store.clearStoredCredentials());
    }

    // Goes through the sources in turn: secure "1" gives auto-copy, secure "0" gives no, and with
    // the secure entry removed the plain preference under the same key decides.
    void readsHardwareDecodingForEveryStream()
    {
        const QString key(SecureKeys::hardwareDecoding);
        QCoro::waitFor(m_secure.write(key, QStringLiteral("1")));
        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"))));
        QCOMPARE(m_engine->properties.value(QStringLiteral("hwdec")), QVariant(QStringLiteral("auto-copy")));
        // A change in the settings applies to the next stream.
        QCoro::waitFor(m_secure.write(key, QStringLiteral("0")));
        QVERIFY(QCoro::waitFor(m_player->playStream(movieUrl, QStringLiteral("Movie"))));
        QCOMPARE(m_engine->properties.value(QStringLiteral("hwdec")), QVariant(QStringLiteral("no")));
        QCoro::waitFor(m_secure.remove(key));
        m_preferences->setBool(key, true);
        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"))));
        QCOMPARE(m_engine->properties.value(QStringLiteral("hwdec")), QVariant(QStringLiteral("auto-copy")));
    }

    // m_store is the keychain beneath m_secure. Writing to it directly bypasses the storage
    // service, while writing through m_secure is what the player's setting notices.
    void keepsHardwareDecodingInMemoryUntilItIsSaved()
    {
        const QString key(SecureKeys::hardwareDecoding);
        QCoro::waitFor(m_secure.write(key, QStringLiteral("1")));
        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"))));
        // A keychain change past the storage is not seen: no stream waits for a keychain round trip.
        QVERIFY(QCoro::waitFor(m_store.write(key, QStringLiteral("0"))));
        QVERIFY(QCoro::waitFor(m_player->playStream(movieUrl, QStringLiteral("Movie"))));
        // The keychain holds "0" by now, so auto-copy shows that the value read earlier was used.
        QCOMPARE(m_engine->properties.value(QStringLiteral("hwdec")), QVariant(QStringLiteral("auto-copy")));
        // A save through the storage is.
        QVERIFY(QCoro::waitFor(m_secure.write(key, QStringLiteral("0"))));
        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"))));
        QCOMPARE(m_engine->properties.value(QStringLiteral("hwdec")), QVariant(QStringLiteral("no")));
    }

    // No stream waits for the keychain: the setting is read when the player starts and when it is saved.
    void readsHardwareDecodingAtStartAndOnSaveOnly()
    {
        const QString key(SecureKeys::hardwareDecoding);
        // A separate store, because the value has to be in place before the player starts, and the
        // player from init() has already started on the shared one.
        SecureStore store = freshTestSecureStore();
        QVERIFY(QCoro::waitFor(store.write(key, QStringLiteral("1"))));
        SecureStorageService secure(store, m_securePreferences);
        WatchlistController watchlist(*m_preferences, secure);
        auto engine = std::make_unique<ScriptedPlaybackEngine>();
        // Taken before the engine moves into the player; it stays valid as long as that player
        // lives.
        ScriptedPlaybackEngine &opened = *engine;
        PlayerController player(std::move(engine), *m_preferences, secure, watchlist);
        player.onInit();
        const HardwareDecodingSetting &setting = HardwareDecodingSetting::of(secure);
        // Without this wait, the read made at start could still be running and pick up the "0"
        // written below, and the test would depend on timing.
        QTRY_VERIFY(!setting.isReading());

        // Changes past the storage stay unseen, so the values below are those read at start and on save.
        QVERIFY(QCoro::waitFor(store.write(key, QStringLiteral("0"))));
        QVERIFY(QCoro::waitFor(player.playStream(liveUrl, QStringLiteral("News"))));
        QCOMPARE(opened.properties.value(QStringLiteral("hwdec")), QVariant(QStringLiteral("auto-copy")));
        QVERIFY(QCoro::waitFor(secure.write(key, QStringLiteral("0"))));
        // The same wait after the save: the value has to be settled before the keychain is changed
        // behind its back again.
        QTRY_VERIFY(!setting.isReading());
        QVERIFY(QCoro::waitFor(store.write(key, QStringLiteral("1"))));
        QVERIFY(QCoro::waitFor(player.playStream(movieUrl, QStringLiteral("Movie"))));
        QCOMPARE(opened.properties.value(QStringLiteral("hwdec")), QVariant(QStringLiteral("no")));
        player.onClose();
        QVERIFY(QCoro::waitFor(store.remove(key)));
    }

    // With no channel list and no stream, zapping and reloading succeed without opening anything.
    void zapsOverTheChannelList()
    {
        QVERIFY(QCoro::waitFor(m_player->nextChannel()));
        QCOMPARE(opens(), 0);
        QVERIFY(QCoro::waitFor(m_player->reloadStream()));
        QCOMPARE(opens(), 0);
        m_player->setLiveChannelList({QStringLiteral("http://h/a.ts"), QStringLiteral("http://h/b.ts"),
                                      QStringLiteral("http://h/c.ts")},
                                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // With no channel chosen yet, going back lands on the last one, index 2 of 3. Going on
        // from there passes the end and lands on index 0.
        QVERIFY(QCoro::waitFor(m_player->previousChannel()));
        QCOMPARE(m_player->playerChannelIndex(), 2);
        QCOMPARE(m_player->currentTitle(), QStringLiteral("C"));
        // The channel's URL has no live path and would be detected as on demand by itself, so the
        // kind comes from zapping through the live list.
        QCOMPARE(m_player->currentContentType(), ContentType::live);
        QVERIFY(QCoro::waitFor(m_player->nextChannel()));
        QCOMPARE(m_player->playerChannelIndex(), 0);
        QCOMPARE(m_engine->opens.last().url, QStringLiteral("http://h/a.ts"));
        QVERIFY(QCoro::waitFor(m_player->reloadStream()));
        QCOMPARE(m_engine->opens.last().url, QStringLiteral("http://h/a.ts"));
        QCOMPARE(m_player->currentTitle(), QStringLiteral("A"));
    }

    // An index a caller set outside the list still zaps to a channel of the list.
    void zapsFromAnIndexOutsideTheList_data()
    {
        // An index outside the list counts as no channel chosen, and is not wrapped around: going
        // on from 7 gives 0, where 8 % 3 would give 2, and going back gives 2, where 6 % 3 would
        // give 0.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("zappedTo");
        QTest::newRow("back from past the end") << 7 << false << 2;
        QTest::newRow("on from past the end") << 7 << true << 0;
        QTest::newRow("back from below -1") << -5 << false << 2;
        QTest::newRow("on from below -1") << -5 << true << 0;
    }

    void zapsFromAnIndexOutsideTheList()
    {
        QFETCH(int, index);
        QFETCH(bool, forward);
        m_player->setLiveChannelList({QStringLiteral("http://h/a.ts"), QStringLiteral("http://h/b.ts"),
                                      QStringLiteral("http://h/c.ts")},
                                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        m_player->setPlayerChannelIndex(index);
        QVERIFY(QCoro::waitFor(forward ? m_player->nextChannel() : m_player->previousChannel()));
        QTEST(m_player->playerChannelIndex(), "zappedTo");
        QCOMPARE(m_engine->opens.size(), 1);
    }

    // The limit is six seconds without a new position. The wait after the first 5 s makes sure
    // that the watchdog has looked at that time, so the unchanged open count means it decided
    // against a recovery.
    void aLiveStallOfSixSecondsGivesOneRecovery()
    {
        startLive();
        advance(5'000);
        waitForStallChecks();
        QCOMPARE(opens(), 1);
        advance(1'000);
        QTRY_COMPARE(opens(), 2);
        // Two states with different lengths: recoveryInProgress() ends with the attempt, while
        // isRecovering() lasts until the stream moves again.
        QVERIFY(m_player->isRecovering());
        QTRY_VERIFY(!m_player->recoveryInProgress());
        // After the reopen no position has arrived yet. This further silence must not count as a
        // second stall, or a slow start would set off one reopen after another.
        advance(20'000);
        waitForStallChecks();
        QCOMPARE(opens(), 2);
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("Live stream stalled for 6s")), 1);
        // A new position ends the recovering state but leaves the attempt count at 1: the count
        // belongs to the series, which ends by age or with a new stream.
        m_engine->setPositionNow(2);
        QVERIFY(!m_player->isRecovering());
        QCOMPARE(m_player->recoveryAttempts(), 1);
    }

    void nudgesAndThenReopensAStoppedStream_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("hardDelayMs");
        // Taken from the timings and not written out, so the rows follow when those are changed.
        QTest::newRow("live") << true << fastTimings().liveHardRecoveryDelayMs;
        QTest::newRow("on demand") << false << fastTimings().vodHardRecoveryDelayMs;
    }

    void nudgesAndThenReopensAStoppedStream()
    {
        QFETCH(bool, live);
        QFETCH(int, hardDelayMs);
        if (live)
            startLive();
        else
            startMovie(0, 5400);
        // The change from playing to not playing is what starts the delays, and startMovie() does
        // not report playing.
        m_engine->setPlayingNow(true);
        QElapsedTimer clock;
        // Started before the stop is reported, so the measured time is at least the real delay.
        // The checks are lower bounds, and a slow machine does not fail them.
        clock.start();
        m_engine->setPlayingNow(false);
        QTRY_COMPARE(m_engine->plays, 1);
        QVERIFY(clock.elapsed() >= fastTimings().playNudgeDelayMs);
        // The engine stays stopped after the nudge, so the hard recovery follows: after 200 ms for
        // live and 500 ms on demand.
        QTRY_COMPARE_WITH_TIMEOUT(opens(), 2, 3000);
        QVERIFY2(clock.elapsed() >= hardDelayMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_engine->opens.last().url, live ? liveUrl : movieUrl);
    }

    void aUserPauseNeitherNudgesNorReopens()
    {
        startLive();
        // The pause has to come before the engine reports "not playing", as that is how the player
        // tells a wanted stop from a broken stream.
        m_player->pausePlayback();
        m_engine->setPlayingNow(false);
        advance(60'000);
        // Asks whether a restart is scheduled, which answers at once, instead of waiting to see
        // that none comes.
        QVERIFY(!m_player->recovery().restartScheduled());
        QCOMPARE(m_engine->plays, 0);
        QCOMPARE(opens(), 1);
        QVERIFY(!m_player->isRecovering());
    }

    // The fake clock stands still during the attempts, so they all fall in one series and the
    // count reaches the cap.
    void attemptThreeSwitchesTheAgentAndTenIsTheCap()
    {
        startLive();
        const QString first = PlayerUserAgents::current();
        failAndWaitForReopen();
        failAndWaitForReopen();
        // Attempts 1 and 2 keep the agent of the first open; attempt 3 is the first to send
        // another one.
        QCOMPARE(agentOfOpen(1), first);
        QCOMPARE(agentOfOpen(2), first);
        failAndWaitForReopen();
        QCOMPARE(agentOfOpen(3), PlayerUserAgents::current());
        QVERIFY(agentOfOpen(3) != first);
        for (int attempt = 4; attempt <= 10; ++attempt)
            failAndWaitForReopen();
        QCOMPARE(m_player->recoveryAttempts(), 10);
        QCOMPARE(opens(), 11);
        // The delay doubles from 2 ms: 2, 4, 8 and so on up to 2 x 2^9 = 1024 for the tenth
        // attempt.
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Attempting recovery in 1024 ms (attempt 10/10)")));
        // Neither another error nor one after an hour of silence starts an eleventh attempt.
        m_engine->fail();
        // An hour is far more than the 300 s after which a series starts again, yet a series that
        // has used up its attempts stays closed for this stream.
        advance(3'600'000);
        m_engine->fail();
        QVERIFY(!m_player->recoveryInProgress());
        QCOMPARE(opens(), 11);
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("Max recovery attempts reached")), 2);
    }

    void aFailedReopenStartsTheNextAttemptWithDoubleTheDelay()
    {
        startLive();
        // One engine error is enough for two attempts here: the failed reopen starts the second
        // itself. That makes three opens, the first one, the failed one and the good one.
        m_engine->failingOpens = 1;
        m_engine->fail();
        QTRY_COMPARE(opens(), 3);
        QTRY_VERIFY(!m_player->recoveryInProgress());
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Attempting recovery in 2 ms (attempt 1/10)")));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Attempting recovery in 4 ms (attempt 2/10)")));
        QCOMPARE(m_player->recoveryAttempts(), 2);
    }

    void twoTriggersInOneBackoffGiveOneReopen()
    {
        startLive();
        // The first error marks the recovery as running at once, before its 2 ms back-off ends, so
        // the second finds it and is skipped.
        m_engine->fail();
        m_engine->fail();
        QTRY_VERIFY(!m_player->recoveryInProgress());
        QCOMPARE(opens(), 2);
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Recovery already in progress, skipping.")));
    }

    void aRecoveryRestoresTheOnDemandPosition()
    {
        startMovie(0, 5400);
        // The engine's duration has to be known before the position is restored; the next test
        // shows what happens without it.
        m_engine->setDurationNow(5400);
        m_engine->setPositionNow(600);
        failAndWaitForReopen();
        QTRY_COMPARE(m_engine->seeks, QList<double>{600});
        failAndWaitForReopen();
        // No new position was reported between the two failures, and the second resumes five
        // seconds further on, at 605 instead of 600.
        QTRY_COMPARE(m_engine->seeks, (QList<double>{600, 605}));
        QCOMPARE(m_engine->properties.value(QStringLiteral("cache-secs")), QVariant(QStringLiteral("5")));
    }

    void aRecoveryWithoutAKnownDurationEndsAtOnce()
    {
        // A duration of 0 means unknown. The attempt then ends without the seek and leaves it
        // pending, because waiting for a duration would block later recoveries.
        startMovie(0, 0);
        m_engine->setPositionNow(600);
        failAndWaitForReopen();
        QVERIFY(m_engine->seeks.isEmpty());
        // The position comes back once the duration is known; a later recovery is not held up meanwhile.
        m_engine->setDurationNow(5400);
        QTRY_COMPARE(m_engine->seeks, QList<double>{600});
        failAndWaitForReopen();
        QCOMPARE(m_player->recoveryAttempts(), 2);
    }

    void aStreamStartedWhileLeavingKeepsItsState()
    {
        startMovie(0, 5400);
        // Leaving clears the player's state, and the new stream starts straight after it, so a
        // late clearing would hit the new stream.
        m_player->stopAndSaveFinalPosition();
        QVERIFY(QCoro::waitFor(m_player->playStream(liveUrl, QStringLiteral("News"))));
        // Delivers events that are still queued, so that a late clearing would show in the checks
        // below.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_player->currentUrl(), liveUrl);
        QCOMPARE(m_player->currentContentType(), ContentType::live);
        QCOMPARE(m_player->currentTitle(), QStringLiteral("News"));
    }

    void aRecoveryNeverReopensAReplacedStream_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("player left") << true;
        QTest::newRow("another channel started") << false;
    }

    void aRecoveryNeverReopensAReplacedStream()
    {
        QFETCH(bool, leave);
        startLive();
        // Attempt 5 waits long enough to replace the stream during its back-off.
        for (int attempt = 1; attempt <= 4; ++attempt)
            failAndWaitForReopen();
        const int before = opens();
        // The fifth attempt waits 2 x 2^4 = 32 ms, and the stream is replaced within that time.
        m_engine->fail();
        QVERIFY(m_player->recoveryInProgress());
        if (leave)
            m_player->stopAndSaveFinalPosition();
        else
            QVERIFY(QCoro::waitFor(m_player->playStream(QStringLiteral("http://h/live/u/p/2.ts"), QStringLiteral("B"))));
        const int afterReplace = opens();
        // Leaving opens nothing and the other channel opens once. From here on the count must
        // stand still: the waiting attempt has to end without opening anything.
        QCOMPARE(afterReplace, before + (leave ? 0 : 1));
        QTRY_VERIFY(!m_player->recoveryInProgress());
        QCOMPARE(opens(), afterReplace);
    }

    // The engine's own words for a dead address become the message shown: at once when trying
    // again cannot help, else once the ten attempts are spent; the veil goes either way.
    void aDeadStreamSaysWhy_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("message");
        // True where the answer would be the same on every try, as with an unknown host or a 404:
        // the player gives up after the first error. The other rows use up all ten attempts.
        QTest::addColumn<bool>("certain");
        // The engine's text includes the full stream address with its account parts. The message
        // shown must be built from the cause alone, which the test checks at its end.
        const QString failed = QStringLiteral("loading failed (ffmpeg: %1; stream: Failed to open "
                                              "http://127.0.0.1:9/live/zeltoUser/zeltoPass/1.ts.)");
        QTest::newRow("host not found")
            << failed.arg("tcp: Failed to resolve hostname nohost.invalid: Name or service not known")
            << "Failed to open media: host not found" << true;
        QTest::newRow("404") << failed.arg("http: HTTP error 404 Not Found")
                             << "Failed to open media: HTTP error 404 Not Found" << true;
        QTest::newRow("503") << failed.arg("http: HTTP error 503 Service Unavailable")
                             << "Failed to open media: HTTP error 503 Service Unavailable" << false;
        QTest::newRow("connection refused")
            << failed.arg("tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused")
            << "Failed to open media: connection refused" << false;
        QTest::newRow("time-out") << failed.arg("tcp: Connection to tcp://127.0.0.1:9 failed: Connection timed out")
                                  << "Failed to open media: time-out" << false;
        // This text has none of the known causes in it and is passed on unchanged behind the
        // common prefix.
        QTest::newRow("another cause, as the engine says it")
            << QStringLiteral("unrecognized file format") << "Failed to open media: unrecognized file format" << false;
    }

    void aDeadStreamSaysWhy()
    {
        QFETCH(QString, engineText);
        QFETCH(QString, message);
        QFETCH(bool, certain);
        startLive();
        // Created after the stream has started, so it records changes caused by the failure alone.
        QSignalSpy veil(m_player.get(), &PlayerController::isRecoveringChanged);
        // More than the ten attempts, so that every reopen fails and the series runs to its end.
        m_engine->failingOpens = 100;
        m_engine->failingOpenError = engineText;
        m_engine->fail(engineText);
        // The message is there as soon as fail() returns, and the recovering state was not
        // switched on even for a moment.
        if (certain) {
            QCOMPARE(m_player->failureMessage(), message);
            QVERIFY(veil.isEmpty());
        }
        // The back-offs add up to 2 + 4 + ... + 1024 = 2046 ms, so this wait needs a longer limit
        // than usual.
        QTRY_COMPARE_WITH_TIMEOUT(m_player->failureMessage(), message, 20000);
        QVERIFY(!m_player->isRecovering());
        QTRY_VERIFY(!m_player->recoveryInProgress());
        QCOMPARE(opens(), certain ? 1 : 1 + PlayerController::maxRecoveryAttempts);
        QVERIFY(!m_player->failureMessage().contains(QStringLiteral("zeltoPass")));
        // A stream that plays again says nothing more.
        m_engine->setPlayingNow(true);
        QCOMPARE(m_player->failureMessage(), QString());
    }

    // A new stream starts its own series: nothing of the old one is pending, veiled or spent.
    void aNewStreamStartsAFreshSeries_data()
    {
        QTest::addColumn<bool>("spent");
        QTest::newRow("after the old stream's ten attempts") << true;
        QTest::newRow("while the old stream's retry waits") << false;
    }

    void aNewStreamStartsAFreshSeries()
    {
        QFETCH(bool, spent);
        startLive();
        // Ten attempts use up the series, so the error after them sets the failure message. After
        // four, that error starts the fifth attempt, which is still waiting when the new stream
        // begins.
        for (int attempt = 1; attempt <= (spent ? 10 : 4); ++attempt)
            failAndWaitForReopen();
        m_engine->fail();
        QCOMPARE(m_player->recoveryInProgress(), !spent);
        QCOMPARE(m_player->isRecovering(), !spent);
        QCOMPARE(m_player->failureMessage().isEmpty(), !spent);

        const QString other = QStringLiteral("http://127.0.0.1:9/live/u/p/2.ts");
        QVERIFY(QCoro::waitFor(m_player->playStream(other, QStringLiteral("B"))));
        QVERIFY(!m_player->isRecovering());
        QVERIFY(m_player->failureMessage().isEmpty());
        // Taken after the zap, so it includes the new stream's own open, which sits at index
        // afterZap - 1.
        const int afterZap = opens();
        m_engine->fail();
        QTRY_COMPARE(opens(), afterZap + 1);
        // A count of 1 shows a new series: carrying on would have given 6 in the waiting case and
        // no attempt at all in the used-up one.
        QCOMPARE(m_player->recoveryAttempts(), 1);
        QTRY_VERIFY(!m_player->recoveryInProgress());
        // Starts with the new stream's first open: an old address anywhere after it would mean
        // that the earlier retry had still gone through.
        for (int i = afterZap - 1; i < opens(); ++i)
            QCOMPARE(m_engine->opens.at(i).url, other);
    }

    // A zap while a retry sets its options: the retry never opens the old address over the new one.
    void aZapDuringARetryKeepsTheNewStream()
    {
        startMovie(0, 5400);
        const QString other = QStringLiteral("http://127.0.0.1:9/live/u/p/2.ts");
        int zappedAt = -1;
        // The engine calls this hook when an option is set, which places the zap in the middle of
        // the retry, after it has begun and before it opens its address.
        m_engine->onSetProperty = [&](const QString &name, const QVariant &value) {
            // The lighter cache of an on-demand retry.
            if (zappedAt < 0 && name == QLatin1String("cache-secs") && value == QVariant(QStringLiteral("5"))) {
                // Remembers the count before the zap opens anything, and also keeps the hook from
                // starting a second zap.
                zappedAt = opens();
                // The hook is a plain function and can't wait, so the zap runs on its own. The
                // player and URL are passed as parameters because the coroutine keeps those;
                // captures would belong to the temporary lambda, which is gone once the coroutine
                // suspends.
                Async::fireAndForget([](PlayerController *player, QString url) -> QCoro::Task<> {
                    co_await player->playStream(url, QStringLiteral("B"));
                }(m_player.get(), other));
            }
        };
        m_engine->fail();
        QTRY_VERIFY(zappedAt >= 0);
        QTRY_VERIFY(opens() > zappedAt && m_engine->opens.last().url == other);
        QTRY_VERIFY(!m_player->recoveryInProgress());
        // The hook refers to this test's local variables and the engine outlives the test until
        // the next init(), so it has to be taken off here.
        m_engine->onSetProperty = nullptr;
        // One open since the zap began: the new stream's. The interrupted retry added none.
        QCOMPARE(m_engine->opens.mid(zappedAt).size(), 1);
        QCOMPARE(m_player->currentUrl(), other);
        QVERIFY(!m_player->isRecovering());
    }

    void savesProgressAndTheFinalPositionOnce()
    {
        startMovie(0, 7200);
        // The entry is created shortly after the start, without any position having been reported.
        QTRY_COMPARE(m_watchlist->entries().size(), 1);
        m_engine->setDurationNow(7200);
        m_engine->setPositionNow(100);
        // Nothing is called to save here; the periodic save, every 40 ms in these timings, has to
        // do it.
        QTRY_COMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 100);
        m_engine->setPositionNow(130);
        m_player->stopAndSaveFinalPosition();
        // The second call must do nothing, as leaving can be reported from more than one place;
        // the single log line below shows that it saved once.
        m_player->stopAndSaveFinalPosition();
        QTRY_COMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 130);
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("Final position saved")), 1);
        QCOMPARE(m_player->currentUrl(), QString());
        QCOMPARE(m_player->currentContentType(), ContentType::vod);
        QCOMPARE(m_player->currentMediaId(), std::nullopt);
    }

    void aZeroPositionNeverErasesASavedOne()
    {
        QCoro::waitFor(m_watchlist->upsertEntry(true, QStringLiteral("m1"), QStringLiteral("Movie"),
                                                WatchEntryUpdate{.positionSeconds = 700}));
        startMovie(0, 5400);
        // Waiting for a change signal makes the check below follow a write; without it, 700 could
        // still be there because nothing had been written yet.
        QSignalSpy written(m_watchlist.get(), &WatchlistController::entriesChanged);
        m_player->stopAndSaveFinalPosition();
        QTRY_VERIFY(written.count() >= 1);
        QCOMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 700);
        // The save did take place, with 0 s as its position. The earlier 700 survives because a
        // zero does not replace a stored position.
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Final position saved | Media: m1 -> 0s")));
    }

    void leavingALiveChannelSavesNothing()
    {
        startLive();
        m_player->stopAndSaveFinalPosition();
        QTRY_COMPARE(m_player->currentUrl(), QString());
        QVERIFY(m_watchlist->entries().isEmpty());
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("Final position saved")));
        QCOMPARE(m_engine->stops, 1);
    }

    // What counts is the time left at the end: at 5380 of 5400 s it is 20 s and the title is over,
    // at 3000 s it is 2400 s and the stream broke.
    void tellsAnEarlyEndFromTheRealEnd_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("positionAtEnd");
        QTest::addColumn<bool>("recovers");
        QTest::newRow("3000 of 5400 s") << 3000.0 << 3000.0 << true;
        QTest::newRow("5380 of 5400 s") << 5380.0 << 5380.0 << false;
        QTest::newRow("real end, position cleared with it") << 5380.0 << 0.0 << false;
        QTest::newRow("early end, position cleared with it") << 3000.0 << 0.0 << true;
    }

    void tellsAnEarlyEndFromTheRealEnd()
    {
        QFETCH(double, position);
        QFETCH(double, positionAtEnd);
        QFETCH(bool, recovers);
        startMovie(0, 5400);
        m_engine->setDurationNow(5400);
        m_engine->setPositionNow(position);
        // In the last two rows the engine drops its position to 0 just before it reports the end.
        // The player has to judge by the last real position; by the 0 alone, every end would look
        // early.
        m_engine->setPositionNow(positionAtEnd);
        m_engine->complete();
        QCOMPARE(m_player->isRecovering(), recovers);
        QTRY_VERIFY(!m_player->recoveryInProgress());
        QCOMPARE(opens(), recovers ? 2 : 1);
    }

    // Only a stream that broke is restarted: not a title at its real end, nor one the user left
    // (whose engine reports "not playing" after its stop).
    void aStopRestartsOnlyAStreamThatBroke_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("a movie's real end") << false << false << false;
        QTest::newRow("leaving a movie") << false << true << false;
        QTest::newRow("leaving a live channel") << true << true << false;
        QTest::newRow("a live end of file") << true << false << true;
    }

    void aStopRestartsOnlyAStreamThatBroke()
    {
        QFETCH(bool, live);
        QFETCH(bool, leave);
        QFETCH(bool, restarts);
        if (live) {
            startLive();
        } else {
            startMovie(0, 5400);
            m_engine->setDurationNow(5400);
            m_engine->setPlayingNow(true);
            // Ten seconds before the end, close enough for the completion below to count as the
            // real end.
            m_engine->setPositionNow(5390);
        }
        if (leave)
            m_player->stopAndSaveFinalPosition();
        else
            m_engine->complete();
        // The same report follows in all four rows, so the player has to decide by what came
        // before it. A live stream has no real end, which is why its end of file counts as a
        // break.
        m_engine->setPlayingNow(false);
        QCOMPARE(m_player->recovery().restartScheduled(), restarts);
        if (restarts) {
            QTRY_COMPARE(opens(), 2);
            return;
        }
        QVERIFY(!m_player->isRecovering());
        // In the rows that already left, this is a second call and must not disturb the position
        // saved by the first.
        m_player->stopAndSaveFinalPosition();
        if (!live)
            QTRY_COMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 5390);
        QCOMPARE(opens(), 1);
    }

    // A new series starts at attempt 1 once the last attempt is more than 300 s old.
    void aSeriesStartsAgainAfterFiveMinutes_data()
    {
        QTest::addColumn<qint64>("gapSeconds");
        QTest::addColumn<int>("attempt");
        // Two attempts have been made by then, so within the limit the next is number 3, and past
        // it the count starts again at 1.
        QTest::newRow("299 s") << qint64(299) << 3;
        QTest::newRow("301 s") << qint64(301) << 1;
    }

    void aSeriesStartsAgainAfterFiveMinutes()
    {
        QFETCH(qint64, gapSeconds);
        QFETCH(int, attempt);
        // A movie and not a live stream: the live watchdog would take the jump of the clock for a
        // stall and start an attempt of its own.
        startMovie(0, 5400);
        m_engine->setDurationNow(5400);
        for (int position = 2; position <= 3; ++position) {
            failAndWaitForReopen();
            // Playback moves after each reopen, which ends the recovering state but not the
            // series. The count still stands at 2 below.
            m_engine->setPositionNow(position);
            QVERIFY(!m_player->isRecovering());
        }
        QCOMPARE(m_player->recoveryAttempts(), 2);
        advance(gapSeconds * 1000);
        failAndWaitForReopen();
        QCOMPARE(m_player->recoveryAttempts(), attempt);
    }

    // Positions of a broken stream never reach the watch entry.
    void noProgressIsSavedDuringARecovery()
    {
        startMovie(0, 7200);
        m_engine->setDurationNow(7200);
        m_engine->setPositionNow(600);
        // Called directly instead of waiting for the timer, so that it is certain that a save was
        // tried before and during the recovery.
        m_player->progress().saveTick();
        QCOMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 600);
        m_engine->fail();
        QVERIFY(m_player->recoveryInProgress());
        // A low position such as a reopened stream reports at its beginning. Saved, it would
        // replace the viewer's 600 s.
        m_engine->setPositionNow(3);
        m_player->progress().saveTick();
        QCOMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 600);
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("-> 3s")));
    }

    // A resume is skipped at both ends: 7190 of 7200 s leaves 10 s to watch, and 12 s is too
    // little to be worth a seek.
    void resumesAtTheSavedPosition_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("durationKnownBeforeOpen");
        QTest::addColumn<QList<double>>("seeks");
        QTest::newRow("600 of 5400 s") << qint64(600) << 5400.0 << false << QList<double>{600};
        QTest::newRow("duration already known") << qint64(600) << 5400.0 << true << QList<double>{600};
        QTest::newRow("near the end starts at 0") << qint64(7190) << 7200.0 << false << QList<double>{};
        QTest::newRow("12 s starts at 0") << qint64(12) << 7200.0 << false << QList<double>{};
    }

    void resumesAtTheSavedPosition()
    {
        QFETCH(qint64, start);
        QFETCH(double, duration);
        QFETCH(bool, durationKnownBeforeOpen);
        QFETCH(QList<double>, seeks);
        // If the duration is set before the open, no later change announces it, so the player has
        // to look at the present value too. Both orders must give the same single seek.
        if (durationKnownBeforeOpen)
            m_engine->setDurationNow(duration);
        startMovie(start, qint64(duration));
        if (!durationKnownBeforeOpen)
            m_engine->setDurationNow(duration);
        // The resume seek takes the duration from a queued signal and seeks at once.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_engine->seeks, seeks);
    }

    // The movie was left at 7190 of 7200 s, so it plays from 0. The old position stays stored
    // until a minute has been watched: 30 s does not replace it, 61 s does.
    void aSavedPositionNearTheEndIsKeptForAMinute()
    {
        QCoro::waitFor(m_watchlist->upsertEntry(true, QStringLiteral("m1"), QStringLiteral("Movie"),
                                                WatchEntryUpdate{.positionSeconds = 7190}));
        startMovie(7190, 7200);
        m_engine->setDurationNow(7200);
        m_engine->setPositionNow(30);
        m_player->progress().saveTick();
        // The absence of the log line shows that the tick itself held back, and not that the
        // watchlist refused the value.
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("Auto-save progress")));
        QCOMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 7190);
        m_engine->setPositionNow(61);
        QTRY_COMPARE(m_watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("m1")), 61);
    }

    void readsTheAutoPlayNextSetting_data()
    {
        QTest::addColumn<QString>("secure");
        // -1 means that no preference is stored, 0 off and 1 on.
        QTest::addColumn<int>("preference");
        QTest::addColumn<bool>("expected");
        QTest::newRow("secure 1") << QStringLiteral("1") << -1 << true;
        QTest::newRow("secure TRUE") << QStringLiteral("TRUE") << 0 << true;
        // A stored secure value decides even when it is neither "1" nor "true": this text means
        // off although the preference is on. With neither of the two stored, the setting is on.
        QTest::newRow("secure other text") << QStringLiteral("yes") << 1 << false;
        QTest::newRow("preference off") << QString() << 0 << false;
        QTest::newRow("nothing stored") << QString() << -1 << true;
    }

    void readsTheAutoPlayNextSetting()
    {
        QFETCH(QString, secure);
        QFETCH(int, preference);
        QFETCH(bool, expected);
        const QString key(SecureKeys::autoPlayNext);
        // An empty text in the table means that there is no secure entry, so the key is removed
        // instead of being written empty.
        if (secure.isEmpty())
            QCoro::waitFor(m_secure.remove(key));
        else
            QCoro::waitFor(m_secure.write(key, secure));
        if (preference >= 0)
            m_preferences->setBool(key, preference == 1);
        QCOMPARE(QCoro::waitFor(m_player->readAutoPlayNextSetting()), expected);
        // The secure storage is shared, so the value must not reach the next test.
        QCoro::waitFor(m_secure.remove(key));
    }
};

// Supplies main() with an application object, whose event loop the timers and queued signals need.
// The moc include below is required because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestPlayerRecovery)
#include "test_player_recovery.moc"
