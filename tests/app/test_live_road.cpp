#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "app/splash/splash_state.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/content_fixture.h"
#include "fixtures/secret_guard.h"
#include "full_root.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"

#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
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

    QTemporaryDir m_dir;
    ContentFixture m_content;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window{nullptr};
    QString m_closedBackend;

    /** The composition root as main builds it, on this test's folder and keychain entry. */
    void startPlayer()
    {
        m_engine.reset();
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        m_preferences->setString(QStringLiteral("backend_url"), m_closedBackend);
        buildFullRoot(m_dir.filePath(QStringLiteral("boxes")), *m_preferences);
        if (QTest::currentTestFailed())
            return;
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        m_window->resize(1280, 720);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // As main does once the first frame is drawn.
        ServiceRegistry::global().find<PlayerController>()->onInit();
        ServiceRegistry::global().find<LiveChannelsController>()->onInit();
        ServiceRegistry::global().find<SplashState>()->initialize();
    }

    QVariant evaluate(const QString &expression) const
    {
        QQmlExpression script(qmlContext(m_window), m_window, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    QString route() const { return evaluate(QStringLiteral("stack.busy ? \"\" : stack.currentItem.routeName")).toString(); }
    QString focusedName() const { return m_window->activeFocusItem() ? m_window->activeFocusItem()->objectName() : QString(); }
    void key(Qt::Key key) { QTest::keyClick(m_window, key); }

    /** Presses @p key until @p done holds: a key right after the last one counts as a bounce and is dropped. */
    template <class Done>
    void pressUntil(Qt::Key pressed, Done done)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(done() || (key(pressed), false), qPrintable(QStringLiteral("focus on ") + focusedName()), 20000);
    }

    static QQuickItem *findItem(QQuickItem *item, const QString &objectName)
    {
        if (item->objectName() == objectName)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findItem(child, objectName))
                return found;
        return nullptr;
    }

    /** Whether the player panel shows a picture: the pixel a quarter in from its left edge is not black. */
    bool panelShowsPicture() const
    {
        const QQuickItem *panel = findItem(m_window->contentItem(), QStringLiteral("livePlayerPanel"));
        if (!panel)
            return false;
        const QPointF spot = panel->mapToScene(QPointF(panel->width() / 4, panel->height() / 2));
        const QImage picture = m_window->grabWindow();
        const QColor pixel = picture.pixelColor(int(spot.x() * picture.width() / m_window->width()),
                                                int(spot.y() * picture.height() / m_window->height()));
        return pixel.red() + pixel.green() + pixel.blue() > 60;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        SecretGuard::install();
        QVERIFY(m_dir.isValid());
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_closedBackend = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        Preferences::shared().setString(QStringLiteral("backend_url"), m_closedBackend);
        QVERIFY(m_content.start());
    }

    void cleanupTestCase()
    {
        Preferences::shared().remove(QStringLiteral("backend_url"));
        m_engine.reset();
        ServiceRegistry::global().clear();
    }

    void watchLiveTvByKeys()
    {
        startPlayer();
        QVERIFY(!QTest::currentTestFailed());
        // The account stored as signing in leaves it.
        ServiceRegistry &registry = ServiceRegistry::global();
        const User user{.id = 31, .name = QStringLiteral("Road"), .username = m_content.username(),
                        .password = m_content.password(), .url = m_content.serverUrl()};
        QVERIFY(RecordBox<UserAdapter>(registry.find<BoxStore>()->box(QString::fromLatin1(usersBoxName))).put(user.id, user));
        const CredentialsStore credentials(*registry.find<SecureStorageService>(), *m_preferences);
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(user.id)));

        // The disclaimer, then the dashboard with its live card focused.
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("agreeButton"), 20000);
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/DashboardScreen"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("MainCard_Live"), 20000);
        LiveChannelsController *live = registry.find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->categoriesModel()->count() > 0, 30000);
        pressUntil(Qt::Key_Return, [this] { return route() == QLatin1String("/live"); });

        // The first category opens; Right goes to its first channel and OK plays it.
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("categoryRow_3"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->channels().size() > 2, 20000);
        pressUntil(Qt::Key_Right, [this] { return focusedName() == QLatin1String("channelRow_0"); });
        PlayerController *player = registry.find<PlayerController>();
        pressUntil(Qt::Key_Return, [player] { return !player->currentUrl().isEmpty(); });
        const qint64 first = live->channels().streamId(0);
        const qint64 second = live->channels().streamId(1);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().videoWidth() > 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(panelShowsPicture(), 20000);

        // Zap from the panel: down to the next channel and up again, each with its picture.
        pressUntil(Qt::Key_Right, [this] { return m_window->activeFocusItem()
                                               && m_window->activeFocusItem()->objectName() == QLatin1String("livePlayerPanel"); });
        for (const auto &[pressed, expected] : {std::pair{Qt::Key_Down, second}, std::pair{Qt::Key_Up, first}}) {
            const QString before = player->currentUrl();
            key(pressed);
            QTRY_VERIFY_WITH_TIMEOUT(live->currentChannel() && live->currentChannel()->stream_id == expected, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(player->currentUrl() != before, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().videoWidth() > 0, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(panelShowsPicture(), 20000);
        }

        // Back closes the channel list, Back again leaves the page and stops playback.
        pressUntil(Qt::Key_Escape, [this] { return !evaluate(QStringLiteral("stack.currentItem.isChannelListOpen")).toBool(); });
        pressUntil(Qt::Key_Escape, [this] { return route() == QLatin1String("/DashboardScreen"); });
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 20000);

        // After a restart the channels watched are the recents.
        startPlayer();
        LiveChannelsController *restarted = ServiceRegistry::global().find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!restarted->isLoading() && !restarted->recentIds().isEmpty(), 30000);
        QCOMPARE(restarted->recentIds().first(), QString::number(first));
        QVERIFY(restarted->recentIds().contains(QString::number(second)));
    }
};

QTEST_MAIN(TestLiveRoad)
#include "test_live_road.moc"
