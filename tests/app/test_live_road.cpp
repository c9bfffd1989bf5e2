#include "core/registry/service_registry.h"
#include "fixtures/content_fixture.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/settings_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "road_root.h"
#include "vod/vod_controller.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

// The main road of live TV through the whole application, by keys alone: the splash, the
// dashboard, the live page, a channel playing with a picture in the window, zapping down and up,
// leaving with Back, and the channel among the recents after a restart. Then a parent locks a
// category in the settings while the player runs, and the next visit to live TV or to the films
// asks for the PIN before the category opens.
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

    bool focusOn(const QString &name) const { return m_road.focusOn(name); }
    void stepTo(Qt::Key key, const QString &name) { m_road.stepTo(key, name); }

    void typePin(const QString &pin)
    {
        for (const QChar digit : pin)
            m_road.key(Qt::Key(Qt::Key_0 + digit.digitValue()));
        m_road.key(Qt::Key_Return);
    }

    bool dialogOpened(const QString &name) const
    {
        const QObject *dialog = m_road.window()->findChild<QObject *>(name);
        return dialog && dialog->property("opened").toBool();
    }
    /** Shown, though perhaps still fading in. */
    bool dialogShown(const QString &name) const
    {
        const QObject *dialog = m_road.window()->findChild<QObject *>(name);
        return dialog && dialog->property("visible").toBool();
    }

    /** From the dashboard into the page of @p card. */
    void enter(const QString &card, const QString &route)
    {
        stepTo(Qt::Key_Right, card);
        m_road.pressUntil(Qt::Key_Return, [&] { return m_road.route() == route; });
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
        QTRY_VERIFY_WITH_TIMEOUT(RoadRoot::showsCategoryChannels(live, 3), 20000);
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

        // In full screen with the focus outside the panel, Back leaves the page's full screen, not only the player's.
        m_road.evaluate(QStringLiteral("stack.currentItem.toggleFullscreen()"));
        QTRY_VERIFY(player->isLiveFullscreen() && !m_road.evaluate(QStringLiteral("stack.currentItem.isFullscreenToggleBusy")).toBool());
        m_road.window()->contentItem()->forceActiveFocus();
        m_road.key(Qt::Key_Escape);
        QTRY_VERIFY(!m_road.evaluate(QStringLiteral("stack.currentItem.isFullscreen")).toBool());
        QVERIFY(!player->isLiveFullscreen());
        QCOMPARE(m_road.route(), QStringLiteral("/live"));
        QTRY_VERIFY(!m_road.evaluate(QStringLiteral("stack.currentItem.isFullscreenToggleBusy")).toBool());
        m_road.evaluate(QStringLiteral("stack.currentItem.forceActiveFocus()"));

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

    void aCategoryLockedInTheSettingsAsksForThePin_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("pinDialog");
        QTest::newRow("live") << "MainCard_Live" << "/live" << "lockType_live" << "categoryPinDialog";
        QTest::newRow("movies") << "MainCard_Movies" << "/vod_movies" << "lockType_vod" << "vodPinDialog";
    }

    void aCategoryLockedInTheSettingsAsksForThePin()
    {
        QFETCH(QString, card);
        QFETCH(QString, route);
        QFETCH(QString, type);
        QFETCH(QString, pinDialog);
        const bool live = route == QLatin1String("/live");
        m_road.start();
        QVERIFY(!QTest::currentTestFailed());
        ServiceRegistry &registry = ServiceRegistry::global();
        m_road.storeSignedInAccount(m_content, 41);
        m_road.waitForDashboard();
        LiveChannelsController *channels = registry.find<LiveChannelsController>();
        VodController *films = registry.find<VodController>();
        QTRY_VERIFY_WITH_TIMEOUT(!channels->isLoading() && channels->categoriesModel()->count() == 3, 30000);

        // Before the lock the page's second category opens without a PIN; the first is open again on leaving.
        const QString second = live ? QStringLiteral("categoryRow_4") : QStringLiteral("VodCategory_2");
        const QString locked = live ? ContentFixture::liveCategoryId(1) : QStringLiteral("11");
        const auto opened = [&](const QString &id) {
            return live ? channels->selectedCategoryId() == std::optional(id) && !channels->isLoading() && channels->channels().size() > 0
                        : films->selectedMovieCategoryId() == id && !films->isLoading() && films->movies()->rowCount() > 0;
        };
        const QString first = live ? ContentFixture::liveCategoryId(0) : QStringLiteral("10");
        const QString firstRow = live ? QStringLiteral("categoryRow_3") : QStringLiteral("VodCategory_0");
        enter(card, route);
        QTRY_VERIFY_WITH_TIMEOUT(opened(first) && focusOn(firstRow), 30000);
        stepTo(Qt::Key_Down, second);
        m_road.pressUntil(Qt::Key_Return, [&] { return opened(locked); });
        if (!live) {
            stepTo(Qt::Key_Up, QStringLiteral("VodCategory_1"));
            m_road.pressUntil(Qt::Key_Return, [&] { return opened(first); });
        }
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });

        // The settings, the parental section behind its PIN, the type, and the second category locked.
        stepTo(Qt::Key_Left, QStringLiteral("Sidebar_0"));
        stepTo(Qt::Key_Down, QStringLiteral("Sidebar_7"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.focusedName() == QLatin1String("menuTile_general"); });
        stepTo(Qt::Key_Down, QStringLiteral("menuTile_parental_control"));
        stepTo(Qt::Key_Right, QStringLiteral("parentalUnlock"));
        // Once it shows, no further OK: pressed while the dialog still fades in, it would go to the dialog.
        // On a busy machine the dialog can take seconds to show: an OK pressed again by then would
        // go into it, so each press waits long.
        m_road.pressUntil(Qt::Key_Return, [this] { return dialogShown(QStringLiteral("parentalPinDialog")); }, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(dialogOpened(QStringLiteral("parentalPinDialog")), 20000);
        typePin(AppPinStore::defaultAppPin());
        // Where the focus ends is settled only once the dialog has faded out.
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(QStringLiteral("parentalPinDialog")) && focusOn(QStringLiteral("zeltoConnectCard")), 20000);
        stepTo(Qt::Key_Down, QStringLiteral("changePinButton"));
        // Down lands on the nearest type chip; the chips go live, vod, series from the left.
        const QStringList chips{QStringLiteral("lockType_live"), QStringLiteral("lockType_vod"), QStringLiteral("lockType_series")};
        m_road.pressUntil(Qt::Key_Down, [&] { return std::any_of(chips.begin(), chips.end(), [&](const QString &chip) { return focusOn(chip); }); });
        const bool leftOfType = chips.indexOf(m_road.focusedName()) < chips.indexOf(type);
        stepTo(leftOfType ? Qt::Key_Right : Qt::Key_Left, type);
        const QString list = QStringLiteral("lock_list_") + type.mid(int(qstrlen("lockType_")));
        m_road.pressUntil(Qt::Key_Return, [&] { return m_road.shown(list); });
        stepTo(Qt::Key_Down, list);
        m_road.pressUntil(Qt::Key_Down, [&] {
            const QQuickItem *rows = m_road.item(list);
            return rows && rows->property("currentIndex").toInt() == 1;
        });
        SettingsModel *settings = registry.find<SettingsModel>();
        m_road.pressUntil(Qt::Key_Return, [&] { return settings->isCategoryLocked(locked); });
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });

        // Back on the page the locked category asks for the PIN and stays closed.
        enter(card, route);
        QTRY_VERIFY_WITH_TIMEOUT(opened(first) && focusOn(firstRow), 30000);
        stepTo(Qt::Key_Down, second);
        m_road.pressUntil(Qt::Key_Return, [&] { return dialogOpened(pinDialog); });
        QVERIFY(!opened(locked));
    }
};

QTEST_MAIN(TestLiveRoad)
#include "test_live_road.moc"
