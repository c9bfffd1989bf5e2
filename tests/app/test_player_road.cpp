#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "accounts/watch/watchlist_controller.h"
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

    QTemporaryDir m_dir;
    ContentFixture m_content{longEpisodes()};
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window{nullptr};
    QString m_closedBackend;

    /** The composition root as main builds it, on this test's folder and keychain entry. */
    void startPlayer()
    {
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

    /** Presses @p key once and waits for @p done, a few times over: for keys whose action waits
     *  a moment (leaving a page), which a quick repeat would put off again. */
    template <class Done>
    void pressEachUntil(Qt::Key pressed, Done done)
    {
        for (int press = 0; press < 8 && !done(); ++press) {
            key(pressed);
            QTest::qWaitFor(done, 3000);
        }
        QVERIFY2(done(), qPrintable(QStringLiteral("focus on ") + focusedName()));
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

    QQuickItem *item(const QString &objectName) const { return findItem(m_window->contentItem(), objectName); }
    bool shown(const QString &objectName) const
    {
        const QQuickItem *found = item(objectName);
        return found && found->isVisible();
    }

    QString streamPath(const char *kind, qint64 id, const char *extension) const
    {
        return QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') + m_content.username() + QLatin1Char('/')
               + m_content.password() + QLatin1Char('/') + QString::number(id) + QLatin1Char('.') + QLatin1String(extension);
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
        Preferences::shared().remove(QStringLiteral("backend_url"));
        m_engine.reset();
        ServiceRegistry::global().clear();
    }

    void watchAnEpisodeToItsEndThenDeadChannelsByKeys()
    {
        startPlayer();
        QVERIFY(!QTest::currentTestFailed());
        ServiceRegistry &registry = ServiceRegistry::global();
        const User user{.id = 41, .name = QStringLiteral("Road"), .username = m_content.username(),
                        .password = m_content.password(), .url = m_content.serverUrl()};
        QVERIFY(RecordBox<UserAdapter>(registry.find<BoxStore>()->box(QString::fromLatin1(usersBoxName))).put(user.id, user));
        const CredentialsStore credentials(*registry.find<SecureStorageService>(), *m_preferences);
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(user.id)));
        PlayerController *player = registry.find<PlayerController>();
        WatchlistController *watchlist = registry.find<WatchlistController>();
        QVERIFY(player && watchlist);
        bool everRecovered = false;
        connect(player, &PlayerController::isRecoveringChanged, this, [&] { everRecovered |= player->isRecovering(); });

        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("agreeButton"), 20000);
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/DashboardScreen"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("MainCard_Live"), 20000);

        // Series, the first show, its first episode.
        pressUntil(Qt::Key_Right, [this] { return focusedName() == QLatin1String("MainCard_Series"); });
        pressUntil(Qt::Key_Return, [this] { return route() == QLatin1String("/vod_series"); });
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("VodCategory_0"), 30000);
        pressUntil(Qt::Key_Right, [this] { return focusedName() == QLatin1String("FirstGridItem"); });
        const QString firstEpisode = QString::number(ContentFixture::firstEpisodeId);
        pressUntil(Qt::Key_Return, [&] { return item(QStringLiteral("ep_") + firstEpisode) != nullptr; });
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("ep_") + firstEpisode)->isVisible(), 20000);
        pressUntil(Qt::Key_Down, [&] { return focusedName() == QLatin1String("ep_") + firstEpisode; });
        pressUntil(Qt::Key_Return, [this] { return route() == QLatin1String("/player"); });
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().duration() > 30, 30000);
        QCOMPARE(player->currentMediaId(), std::optional<QString>(firstEpisode));

        // Ten seconds on three times: the next episode is offered near the end; declined, the
        // episode plays out, silently for want of a sound device.
        for (int step = 1; step <= 3; ++step) {
            key(Qt::Key_Right);
            QTRY_VERIFY_WITH_TIMEOUT(player->engine().position() >= 10 * step, 20000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("nextEpisodeOverlay")), 20000);
        QTRY_COMPARE(focusedName(), QStringLiteral("nextEpisodeNext"));
        key(Qt::Key_Left);
        QTRY_COMPARE(focusedName(), QStringLiteral("nextEpisodeCancel"));
        key(Qt::Key_Return);
        QTRY_VERIFY(!shown(QStringLiteral("nextEpisodeOverlay")));
        const qint64 reached = player->lastGoodPositionSeconds();
        QVERIFY2(reached >= 30, qPrintable(QString::number(reached)));
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying() && player->engine().state() == Playback::State::idle, 30000);
        QVERIFY(!player->isRecovering());
        QVERIFY(!player->recovery().restartScheduled());
        QVERIFY(!everRecovered);
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("Playback Engine error")));
        QCOMPARE(player->failureMessage(), QString());
        QCOMPARE(route(), QStringLiteral("/player"));

        // Leaving keeps the position the episode reached.
        pressEachUntil(Qt::Key_Escape, [this] { return !route().isEmpty() && route() != QLatin1String("/player"); });
        QTRY_VERIFY(watchlist->savedPositionSeconds(firstEpisode) >= reached);
        QVERIFY(watchlist->savedPositionSeconds(firstEpisode) <= 40);

        // Back to the dashboard and on to live TV.
        pressEachUntil(Qt::Key_Escape, [this] { return route() == QLatin1String("/DashboardScreen"); });
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("MainCard_Series"), 20000);
        pressUntil(Qt::Key_Left, [this] { return focusedName() == QLatin1String("MainCard_Live"); });
        LiveChannelsController *live = registry.find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->categoriesModel()->count() > 0, 30000);
        pressUntil(Qt::Key_Return, [this] { return route() == QLatin1String("/live"); });
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("categoryRow_3"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->channels().size() > 2, 20000);

        // The gone channel says why, after the engine's own reconnects.
        pressUntil(Qt::Key_Right, [this] { return focusedName() == QLatin1String("channelRow_0"); });
        pressUntil(Qt::Key_Return, [player] { return !player->currentUrl().isEmpty(); });
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("videoFailure")), 60000);
        const QString reason = item(QStringLiteral("videoFailure"))->property("text").toString();
        QVERIFY2(reason.startsWith(QStringLiteral("Failed to open media: HTTP error 404")), qPrintable(reason));
        QVERIFY(!reason.contains(m_content.password()));
        QVERIFY(!shown(QStringLiteral("reconnectingVeil")));

        // Down to the channel that keeps failing, and on while its retry waits.
        pressUntil(Qt::Key_Right, [this] { return focusedName() == QLatin1String("livePlayerPanel"); });
        key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(live->currentChannel() && live->currentChannel()->stream_id == live->channels().streamId(1), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->recoveryInProgress(), 30000);
        QVERIFY(shown(QStringLiteral("reconnectingVeil")));
        key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(live->currentChannel() && live->currentChannel()->stream_id == live->channels().streamId(2), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 30000);
        QVERIFY(!shown(QStringLiteral("reconnectingVeil")));
        QVERIFY(!shown(QStringLiteral("videoFailure")));
        QVERIFY(!player->isRecovering());
        QVERIFY(shown(QStringLiteral("nowPlayingStreaming")));
    }
};

QTEST_MAIN(TestPlayerRoad)
#include "test_player_road.moc"
