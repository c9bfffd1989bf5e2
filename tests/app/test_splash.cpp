/*
 * Drives the splash flow from initialize() to the route it requests, over an account controller, a
 * box store in a temporary folder and a backend whose port refuses connections. init() builds
 * these parts before each test and data row, and makeSplash() hands them to a SplashState and
 * links it to the navigator. A test then watches three things: route requests caught by a spy, the
 * count of update checks, and the captured log lines that tell when the playlist sync has ended. A
 * check that something did not happen comes after pending events are handled. The choice of
 * account is also tested directly, without running a flow.
 */
#include "accounts/sessions/auth_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "app/splash/splash_state.h"
#include "app/startup/interface_controllers.h"
#include "core/navigation/app_navigator.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/fixed_device_id.h"
#include "fixtures/backend_cipher.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace std::chrono_literals;

// QTest::addColumn and QFETCH identify a column by its meta type, so the list and the optional
// used in the data tables have to be known to that system.
Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {
User account(qint64 id)
{
    User user;
    user.id = id;
    user.name = QStringLiteral("Account %1").arg(id);
    user.username = QStringLiteral("user%1").arg(id);
    user.password = QStringLiteral("pw");
    user.url = QStringLiteral("http://tv%1.test").arg(id);
    return user;
}

// The values are positional. The cloud playlist test keeps the first two and raises the other four
// to seconds, because there the sync has real work to finish.
const SplashTiming fast{5ms, 5ms, 200ms, 300ms, 200ms, 300ms};

// The backend is unreachable, so every flow ends its device-playlist sync with this line.
const QString syncEnded = QStringLiteral("syncWebPlaylists failed: ");

// Once it returns, every event posted before the call has been handled.
void handlePostedEvents()
{
    bool handled = false;
    // A queued call goes behind the events already waiting in this thread, so the flag can only
    // turn true after they have run. QTRY_VERIFY runs the event loop that delivers them.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(handled);
}
} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<AuthController> m_auth;
    // Not rebuilt by init(), so whatever a test writes here would still be there for the next one.
    // That is why cleanup() removes the keys one by one.
    SecureStore m_store{freshTestSecureStore()};
    int m_updateChecks{0};

    // The cloud playlist test uses the same id in its request path and to encrypt the playlist
    // fields; change them together.
    FixedDeviceId m_deviceId{QStringLiteral("dev-1")};

    // Finishes at once without any network and reports through a reference to the test's own
    // counter, which init() sets back to zero.
    struct CountedUpdateCheck final : UpdateCheck
    {
        int &checks;
        explicit CountedUpdateCheck(int &count) : checks(count) {}
        QCoro::Task<> checkForUpdate() override
        {
            // A QCoro task starts running when it is called, so the count goes up at the call
            // itself and not when the caller awaits the result.
            ++checks;
            co_return;
        }
    } m_updateCheck{m_updateChecks};

    std::unique_ptr<SecureStorageService> m_storage;
    std::unique_ptr<ApiClient> m_client;
    CredentialsReadySignal m_ready;
    AppNavigator m_navigator;

    // Usable only between init() and cleanup(), since m_storage is null outside that span.
    SecureStorageService &storage() { return *m_storage; }

    // The splash gets raw pointers to objects the test class owns, so it must be gone before
    // cleanup() resets them; the tests keep it in a local variable for that. followRoutesOf()
    // connects it to m_navigator, whose routeRequested signal the tests count.
    std::unique_ptr<SplashState> makeSplash(SplashTiming timing = fast)
    {
        SplashState::Services services{m_preferences.get(), m_boxes.get(), m_auth.get(), &m_deviceId, &m_updateCheck,
                                       m_storage.get()};
        auto splash = std::make_unique<SplashState>(services, timing);
        InterfaceControllers::followRoutesOf(splash.get(), &m_navigator);
        return splash;
    }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    // Built from the bottom up: the storage takes the preferences, and the account controller
    // takes the storage, the boxes and the client. A new folder each time means no saved accounts
    // and no accepted terms.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(QStringLiteral("preferences.ini")));
        m_storage = std::make_unique<SecureStorageService>(m_store, *m_preferences);
        m_boxes = std::make_unique<BoxStore>(m_dir->filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        // The flow and the tests look this box up by name, so it has to be open before a splash
        // starts. A fixed 32-byte key is enough because the folder is new each time.
        QVERIFY(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')));
        // The backend is unreachable: a port that was just closed.
        QTcpServer closed;
        // Listening without a port number lets the system pick a free one. The port has to be read
        // before close(), as a server that is not listening reports port 0.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QUrl backend(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();
        m_client = std::make_unique<ApiClient>(BackendConfig(backend, {}));
        m_auth = std::make_unique<AuthController>(
            CredentialsStore(storage(), *m_preferences), *m_boxes,
            AuthServices{*m_client, m_ready, m_navigator}, nullptr, nullptr);
        m_navigator.reportCurrentRoute(QStringLiteral("/"));
        m_updateChecks = 0;
        // Drops lines logged by earlier rows and by the setup above. A leftover sync line would
        // satisfy the wait for syncEnded before this test's own sync had ended.
        SecretGuard::clearCaptured();
    }

    // The keys are removed first, while the storage still exists. After that the account
    // controller goes before the boxes, client and storage it was built with.
    void cleanup()
    {
        for (QLatin1String key : {SecureKeys::currentUserId, SecureKeys::serverUrl, SecureKeys::username, SecureKeys::password,
                                  SecureKeys::playlistName})
            QCoro::waitFor(storage().remove(key));
        m_auth.reset();
        m_boxes.reset();
        m_client.reset();
        m_storage.reset();
    }

    // A currentId of 0 means that no id is stored, and an activated of 0 means that no id is
    // checked afterwards. A single account opens the dashboard even when the stored id is stale:
    // with {5} saved and 99 stored, account 5 becomes current. With two accounts and no stored id,
    // the user has to choose from the list.
    void firstPage_data()
    {
        QTest::addColumn<QList<qint64>>("saved");
        QTest::addColumn<qint64>("currentId");
        QTest::addColumn<QString>("route");
        QTest::addColumn<qint64>("activated");
        QTest::newRow("no accounts") << QList<qint64>{} << qint64(0) << "/RegisterUserScreen" << qint64(0);
        QTest::newRow("one account") << QList<qint64>{5} << qint64(0) << "/DashboardScreen" << qint64(5);
        QTest::newRow("two, current names the second") << QList<qint64>{5, 6} << qint64(6) << "/DashboardScreen" << qint64(6);
        QTest::newRow("two, no login") << QList<qint64>{5, 6} << qint64(0) << "/UsersListScreen" << qint64(0);
        QTest::newRow("one, current id gone") << QList<qint64>{5} << qint64(99) << "/DashboardScreen" << qint64(5);
    }

    void firstPage()
    {
        QFETCH(QList<qint64>, saved);
        QFETCH(qint64, currentId);
        QFETCH(QString, route);
        QFETCH(qint64, activated);
        RecordBox<UserAdapter> users(m_boxes->box(QStringLiteral("users_box")));
        for (qint64 id : saved)
            QVERIFY(users.put(id, account(id)));
        if (currentId)
            QCoro::waitFor(storage().write(SecureKeys::currentUserId, QString::number(currentId)));
        // With the terms already accepted, the flow can reach its first page without the
        // disclaimer.
        m_preferences->setBool(QLatin1String(SplashState::acceptedTermsKey), true);

        QSignalSpy routes(&m_navigator, &AppNavigator::routeRequested);
        auto splash = makeSplash();
        splash->initialize();
        QTRY_COMPARE(routes.size(), 1);
        QCOMPARE(routes.first().at(0).toString(), route);
        QVERIFY(routes.first().at(2).toBool());
        // Reaching the dashboard must also have stored the opened account as the current one,
        // which replaces a stale id such as 99.
        if (activated)
            QCOMPARE(QCoro::waitFor(storage().read(SecureKeys::currentUserId)), QString::number(activated));
        QTRY_COMPARE(m_updateChecks, 1);
        // The sync may end after the first page was requested, so the count of routes is checked
        // again once it is over. A late second request would show up here.
        QTRY_VERIFY(SecretGuard::anyLineContains(syncEnded));
        handlePostedEvents();
        QCOMPARE(routes.size(), 1);
    }

    void disclaimerHoldsTheFlowUntilAgreed()
    {
        QSignalSpy routes(&m_navigator, &AppNavigator::routeRequested);
        auto splash = makeSplash();
        splash->initialize();
        QTRY_VERIFY(splash->disclaimerShown());
        // Waiting for the sync gives the flow time to go wrong: without this, a count of zero
        // might only mean that the check came too early.
        QTRY_VERIFY(SecretGuard::anyLineContains(syncEnded));
        handlePostedEvents();
        QCOMPARE(routes.size(), 0);

        splash->acceptTerms();
        QVERIFY(!splash->disclaimerShown());
        // The disclaimer disappears within acceptTerms() itself, while the route request may come
        // later from the event loop, hence the retrying comparison.
        QTRY_COMPARE(routes.size(), 1);
        QCOMPARE(routes.first().at(0).toString(), QStringLiteral("/RegisterUserScreen"));
        QCOMPARE(m_preferences->getBool(QLatin1String(SplashState::acceptedTermsKey)), true);
        // A second agreement starts nothing: the disclaimer is gone.
        splash->acceptTerms();
        handlePostedEvents();
        QCOMPARE(routes.size(), 1);
    }

    // A first start whose device has a cloud playlist: the account is added and activated at once,
    // and the dashboard opens once, after the disclaimer.
    void aCloudPlaylistOpensTheDashboardAfterTheDisclaimer()
    {
        HttpFixtureServer backend;
        QVERIFY(backend.start());
        const QString device = QStringLiteral("dev-1");
        // The name is sent as plain text, while server, username and password are encrypted for
        // this device id, as the fixture's helper does it.
        const QJsonObject playlist{{"name", "Cloud"},
                                   {"server_url", encryptLikeTheBackend("http://cloud.test", device)},
                                   {"username", encryptLikeTheBackend("viewer", device)},
                                   {"password", encryptLikeTheBackend("pw", device)}};
        backend.route("GET", QStringLiteral("/api/device/dev-1/playlists"),
                      FixtureResponse{.body = QJsonDocument(QJsonObject{{"success", true}, {"playlists", QJsonArray{playlist}}}).toJson()});
        // The controller was built on the old client, so it is dropped before that client is
        // replaced, then built anew on the one that reaches the fixture server.
        m_auth.reset();
        m_client = std::make_unique<ApiClient>(BackendConfig(backend.url(QString()), {}));
        m_auth = std::make_unique<AuthController>(
            CredentialsStore(storage(), *m_preferences), *m_boxes,
            AuthServices{*m_client, m_ready, m_navigator}, nullptr, nullptr);
        // Activating an account may ask for a route as well. With the controller linked too, such
        // a request lands in the same spy, so the counts of 0 before the agreement and 1 after it
        // cover both sources.
        InterfaceControllers::followRoutesOf(m_auth.get(), &m_navigator);

        QSignalSpy routes(&m_navigator, &AppNavigator::routeRequested);
        // The sync activates the account it adds: keychain writes that take their time on a loaded machine.
        auto splash = makeSplash(SplashTiming{5ms, 5ms, 5s, 30s, 5s, 30s});
        splash->initialize();
        QTRY_VERIFY_WITH_TIMEOUT(splash->disclaimerShown(), 30000);
        const RecordBox<UserAdapter> users(m_boxes->box(QStringLiteral("users_box")));
        QCOMPARE(users.values().size(), 1);
        // The id is given when the playlist is saved and is not known beforehand, so it is read
        // back from the box and compared with the stored current id.
        const qint64 cloud = users.values().first().id;
        QCOMPARE(QCoro::waitFor(storage().read(SecureKeys::currentUserId)), QString::number(cloud));
        handlePostedEvents();
        QCOMPARE(routes.size(), 0);

        splash->acceptTerms();
        QTRY_COMPARE(routes.size(), 1);
        QCOMPARE(routes.first().at(0).toString(), QStringLiteral("/DashboardScreen"));
        handlePostedEvents();
        QCOMPARE(routes.size(), 1);
    }

    void accountToActivate_data()
    {
        QTest::addColumn<std::optional<qint64>>("currentId");
        QTest::addColumn<QString>("storedServer");
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<qint64>("chosen");
        QTest::newRow("the current id") << std::optional<qint64>(6) << "http://tv7.test" << "user7" << qint64(6);
        QTest::newRow("current id gone: the stored login") << std::optional<qint64>(99) << "http://tv7.test" << "user7" << qint64(7);
        QTest::newRow("no current id: the stored login") << std::optional<qint64>() << "http://tv7.test" << "user7" << qint64(7);
        QTest::newRow("stored user of another server") << std::optional<qint64>() << "http://tv6.test" << "user7" << qint64(5);
        QTest::newRow("stored server without a user") << std::optional<qint64>() << "http://tv7.test" << QString() << qint64(5);
        QTest::newRow("nothing stored") << std::optional<qint64>() << QString() << QString() << qint64(5);
    }

    void accountToActivate()
    {
        QFETCH(std::optional<qint64>, currentId);
        QFETCH(QString, storedServer);
        QFETCH(QString, storedUser);
        QFETCH(qint64, chosen);
        StoredCredentials stored;
        // A null column leaves the field as StoredCredentials creates it, which stands for a value
        // that was never stored.
        if (!storedServer.isNull())
            stored.serverUrl = storedServer;
        if (!storedUser.isNull())
            stored.username = storedUser;
        QCOMPARE(SplashState::accountToActivate({account(5), account(6), account(7)}, currentId, stored).id, chosen);
    }

    void pageGoneStopsTheFlow()
    {
        m_preferences->setBool(QLatin1String(SplashState::acceptedTermsKey), true);
        QSignalSpy routes(&m_navigator, &AppNavigator::routeRequested);
        auto splash = makeSplash();
        splash->initialize();
        // Destroyed before control returns to the event loop, so the flow is cut off near its
        // start. The terms were accepted above, so the disclaimer cannot be what holds the route
        // back.
        splash.reset();
        // The update check follows the sync at once in a flow that goes on.
        QTRY_VERIFY(SecretGuard::anyLineContains(syncEnded));
        handlePostedEvents();
        QCOMPARE(m_updateChecks, 0);
        QCOMPARE(routes.size(), 0);
    }
};

// Timers, sockets and queued calls need an event loop but no window, so a QCoreApplication is
// enough. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestSplash)
#include "test_splash.moc"
