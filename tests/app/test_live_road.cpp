#include "core/registry/service_registry.h"
#include "fixtures/content_fixture.h"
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

// The main road of live TV through the whole application, by keys alone: the splash, the
// dashboard, the live page, a channel playing with a picture in the window, zapping down and up,
// leaving with Back, and the channel among the recents after a restart.
class TestLiveRoad : public QObject
{
    Q_OBJECT

    ContentFixture m_content;
    RoadRoot m_road;

    /** Whether the player panel shows a picture: the pixel a quarter in from its left edge is not black. */
    bool panelShowsPicture() const
    {
        const QQuickItem *panel = m_road.item(QStringLiteral("livePlayerPanel"));
        if (!panel)
            return false;
        const QPointF spot = panel->mapToScene(QPointF(panel->width() / 4, panel->height() / 2));
        const QImage picture = m_road.window()->grabWindow();
        const QColor pixel = picture.pixelColor(int(spot.x() * picture.width() / m_road.window()->width()),
                                                int(spot.y() * picture.height() / m_road.window()->height()));
        return pixel.red() + pixel.green() + pixel.blue() > 60;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_road.prepare();
        QVERIFY(m_content.start());
    }

    void cleanupTestCase()
    {
        m_road.finish();
    }

    void watchLiveTvByKeys()
    {
        m_road.start();
        QVERIFY(!QTest::currentTestFailed());
        // The account stored as signing in leaves it.
        ServiceRegistry &registry = ServiceRegistry::global();
        m_road.storeSignedInAccount(m_content, 31);

        // The disclaimer, then the dashboard with its live card focused.
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("agreeButton"), 20000);
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/DashboardScreen"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("MainCard_Live"), 20000);
        LiveChannelsController *live = registry.find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->categoriesModel()->count() > 0, 30000);
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/live"); });

        // The first category opens; Right goes to its first channel and OK plays it.
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("categoryRow_3"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->channels().size() > 2, 20000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("channelRow_0"); });
        PlayerController *player = registry.find<PlayerController>();
        m_road.pressUntil(Qt::Key_Return, [player] { return !player->currentUrl().isEmpty(); });
        const qint64 first = live->channels().streamId(0);
        const qint64 second = live->channels().streamId(1);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().videoWidth() > 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(panelShowsPicture(), 20000);

        // Zap from the panel: down to the next channel and up again, each with its picture.
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("livePlayerPanel"); });
        for (const auto &[pressed, expected] : {std::pair{Qt::Key_Down, second}, std::pair{Qt::Key_Up, first}}) {
            const QString before = player->currentUrl();
            m_road.key(pressed);
            QTRY_VERIFY_WITH_TIMEOUT(live->currentChannel() && live->currentChannel()->stream_id == expected, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(player->currentUrl() != before, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().videoWidth() > 0, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(panelShowsPicture(), 20000);
        }

        // Back closes the channel list, Back again leaves the page and stops playback.
        m_road.pressUntil(Qt::Key_Escape, [this] { return !m_road.evaluate(QStringLiteral("stack.currentItem.isChannelListOpen")).toBool(); });
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 20000);

        // After a restart the channels watched are the recents.
        m_road.start();
        LiveChannelsController *restarted = ServiceRegistry::global().find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!restarted->isLoading() && !restarted->recentIds().isEmpty(), 30000);
        QCOMPARE(restarted->recentIds().first(), QString::number(first));
        QVERIFY(restarted->recentIds().contains(QString::number(second)));
    }
};

QTEST_MAIN(TestLiveRoad)
#include "test_live_road.moc"
