#include "accounts/watch/watchlist_controller.h"
#include "core/registry/service_registry.h"
#include "fixtures/content_fixture.h"
#include "fixtures/secret_guard.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "road_root.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

namespace {
ContentShape longEpisodes()
{
    ContentShape shape;
    shape.longEpisodes = true;
    return shape;
}
} // namespace

// Watching through the whole application by keys, with the player's own audio output on a machine
// without a sound device: an episode to its end, then live channels that are dead or keep failing.
class TestPlayerRoad : public QObject
{
    Q_OBJECT

    ContentFixture m_content{longEpisodes()};
    RoadRoot m_road;

    QString streamPath(const char *kind, qint64 id, const char *extension) const
    {
        return QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') + m_content.username() + QLatin1Char('/')
               + m_content.password() + QLatin1Char('/') + QString::number(id) + QLatin1Char('.') + QLatin1String(extension);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_road.prepare();
        // Category 0 holds channels 0, 3 and 6 at its rows 0 to 2: the first is gone, the second is
        // not a stream at all, the third plays.
        m_content.server().route("GET", streamPath("live", ContentFixture::liveStreamId(0), "ts"),
                                 FixtureResponse{.status = 404, .body = "gone"});
        m_content.server().route("GET", streamPath("live", ContentFixture::liveStreamId(3), "ts"),
                                 FixtureResponse{.body = "<html>busy</html>"});
        QVERIFY(m_content.start());
    }

    void cleanupTestCase()
    {
        m_road.finish();
    }

    void watchAnEpisodeToItsEndThenDeadChannelsByKeys()
    {
        m_road.start();
        QVERIFY(!QTest::currentTestFailed());
        ServiceRegistry &registry = ServiceRegistry::global();
        m_road.storeSignedInAccount(m_content, 41);
        PlayerController *player = registry.find<PlayerController>();
        WatchlistController *watchlist = registry.find<WatchlistController>();
        QVERIFY(player && watchlist);
        bool everRecovered = false;
        connect(player, &PlayerController::isRecoveringChanged, this, [&] { everRecovered |= player->isRecovering(); });

        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("agreeButton"), 20000);
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/DashboardScreen"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("MainCard_Live"), 20000);

        // Series, the first show, its first episode.
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("MainCard_Series"); });
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/vod_series"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("VodCategory_0"), 30000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("FirstGridItem"); });
        const QString firstEpisode = QString::number(ContentFixture::firstEpisodeId);
        m_road.pressUntil(Qt::Key_Return, [&] { return m_road.item(QStringLiteral("ep_") + firstEpisode) != nullptr; });
        QTRY_VERIFY_WITH_TIMEOUT(m_road.item(QStringLiteral("ep_") + firstEpisode)->isVisible(), 20000);
        m_road.pressUntil(Qt::Key_Down, [&] { return m_road.focusedName() == QLatin1String("ep_") + firstEpisode; });
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/player"); });
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().duration() > 30, 30000);
        QCOMPARE(player->currentMediaId(), std::optional<QString>(firstEpisode));

        // Ten seconds on three times: the next episode is offered near the end; declined, the
        // episode plays out, silently for want of a sound device.
        for (int step = 1; step <= 3; ++step) {
            m_road.key(Qt::Key_Right);
            QTRY_VERIFY_WITH_TIMEOUT(player->engine().position() >= 10 * step, 20000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_road.shown(QStringLiteral("nextEpisodeOverlay")), 20000);
        QTRY_COMPARE(m_road.focusedName(), QStringLiteral("nextEpisodeNext"));
        m_road.key(Qt::Key_Left);
        QTRY_COMPARE(m_road.focusedName(), QStringLiteral("nextEpisodeCancel"));
        m_road.key(Qt::Key_Return);
        QTRY_VERIFY(!m_road.shown(QStringLiteral("nextEpisodeOverlay")));
        const qint64 reached = player->lastGoodPositionSeconds();
        QVERIFY2(reached >= 30, qPrintable(QString::number(reached)));
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying() && player->engine().state() == Playback::State::idle, 30000);
        QVERIFY(!player->isRecovering());
        QVERIFY(!player->recovery().restartScheduled());
        QVERIFY(!everRecovered);
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("Playback Engine error")));
        QCOMPARE(player->failureMessage(), QString());
        QCOMPARE(m_road.route(), QStringLiteral("/player"));

        // Leaving keeps the position the episode reached.
        m_road.pressUntil(Qt::Key_Escape, [this] { return !m_road.route().isEmpty() && m_road.route() != QLatin1String("/player"); });
        QTRY_VERIFY(watchlist->savedPositionSeconds(WatchKind::episode, firstEpisode) >= reached);
        QVERIFY(watchlist->savedPositionSeconds(WatchKind::episode, firstEpisode) <= 40);

        // Back to the dashboard and on to live TV.
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("MainCard_Series"), 20000);
        m_road.pressUntil(Qt::Key_Left, [this] { return m_road.focusedName() == QLatin1String("MainCard_Live"); });
        LiveChannelsController *live = registry.find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->categoriesModel()->count() > 0, 30000);
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/live"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("categoryRow_3"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(RoadRoot::showsCategoryChannels(live, 3), 20000);

        // The gone channel says why, after the engine's own reconnects.
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("channelRow_0"); });
        m_road.pressUntil(Qt::Key_Return, [player] { return !player->currentUrl().isEmpty(); });
        QTRY_VERIFY_WITH_TIMEOUT(m_road.shown(QStringLiteral("videoFailure")), 60000);
        const QString reason = m_road.item(QStringLiteral("videoFailure"))->property("text").toString();
        QVERIFY2(reason.startsWith(QStringLiteral("Failed to open media: HTTP error 404")), qPrintable(reason));
        QVERIFY(!reason.contains(m_content.password()));
        QVERIFY(!m_road.shown(QStringLiteral("reconnectingVeil")));

        // Down to the channel that keeps failing, and on while its retry waits.
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("livePlayerPanel"); });
        m_road.key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(live->currentChannel() && live->currentChannel()->stream_id == live->channels().streamId(1), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->recoveryInProgress(), 30000);
        QVERIFY(m_road.shown(QStringLiteral("reconnectingVeil")));
        m_road.key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(live->currentChannel() && live->currentChannel()->stream_id == live->channels().streamId(2), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 30000);
        QVERIFY(!m_road.shown(QStringLiteral("reconnectingVeil")));
        QVERIFY(!m_road.shown(QStringLiteral("videoFailure")));
        QVERIFY(!player->isRecovering());
        QVERIFY(m_road.shown(QStringLiteral("nowPlayingStreaming")));
    }
};

QTEST_MAIN(TestPlayerRoad)
#include "test_player_road.moc"
