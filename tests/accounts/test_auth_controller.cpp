/*
 * Drives AuthController through its public coroutines and checks what they leave behind in secure
 * storage, in the user box, in the ready signal and in a reset counter. The stores are real ones
 * on a fresh temporary directory, and a local HTTP server plays the backend. A test seeds users
 * and routes first, then builds a controller over those shared stores, waits for a call to finish
 * and reads the stores back independently of the controller. Because init() rebuilds or resets the
 * shared state before a test, the tests do not depend on their order.
 */
#include "accounts/providers/native_secret.h"
#include "accounts/providers/provider_code_resolver.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/backend_cipher.h"
#include "fixtures/counting_xtream_session.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"
#include "fixtures/xtream_fixture.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace std::chrono_literals;

namespace {
// Derives the login from the name, and several tests count on it: "Four" gives the username "four"
// and the password "pw-Four". The "pw-" prefix is the text registered with SecretGuard, so one
// watch covers every password built here.
User xtreamUser(qint64 id, const QString &name, const QString &url = QStringLiteral("http://tv.test"))
{
    User user;
    user.id = id;
    user.name = name;
    user.username = name.toLower();
    user.password = QStringLiteral("pw-") + name;
    user.url = url;
    return user;
}

// Reads nothing of the controller or the test once it has been suspended.
QCoro::Task<ProfileAnswer> profileFrom(ApiClient *client, QString url)
{
    // The url is a by-value parameter, so the coroutine frame owns it across this suspension. The
    // client is a plain pointer and has to outlive the request.
    const Result<ApiResponse> response = co_await client->get(url);
    // A failed request travels on as its error text, while success gives an empty string. The
    // first member stays empty in both cases.
    co_return ProfileAnswer{std::nullopt, response ? QString() : response.error(), false};
}

// The route on top, as a test sets it.
struct TestRoute final : CurrentRoute
{
    QString name;
    QString currentRouteName() const override { return name; }
};

// Turns the end of a task into a flag that a test can poll without blocking on it. The task is
// taken by value so that this frame owns it, and the flag must outlive the coroutine. QCoro tasks
// start at once, so the operation has already run to its first suspension when this returns.
QCoro::Task<> runUntilDone(QCoro::Task<> operation, bool *done)
{
    co_await std::move(operation);
    *done = true;
}
} // namespace

class TestAuthController : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStorageService> m_storage;
    // The controllers are built over this same store, which is why records written through m_users
    // are visible to them and the reverse.
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<RecordBox<UserAdapter>> m_users;
    std::unique_ptr<HttpFixtureServer> m_backend;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<ProviderCodeResolver> m_resolver;
    CredentialsReadySignal m_ready;
    TestRoute m_route;
    // Incremented through m_session, which is constructed from it, so it has to be declared before
    // the session.
    int m_resets{0};
    CountingXtreamSession m_session{m_resets};

    AuthServices services() { return AuthServices{*m_client, m_ready, m_route}; }

    // Builds a new store object on each call. The values live in the two shared backing stores, so
    // something saved through one object is seen by the copy a controller holds.
    CredentialsStore credentials() const { return CredentialsStore(*m_storage, *m_preferences); }

    // The limit bounds how long activation waits for a provider code. The default leaves ample
    // time for the local server, and the slow-server test passes a much shorter one.
    std::unique_ptr<AuthController> makeController(std::chrono::milliseconds providerLimit = 3000ms)
    {
        return std::make_unique<AuthController>(credentials(), *m_boxes, services(), &m_session, m_resolver.get(),
                                                AuthTiming{providerLimit});
    }

    // Blocks until the read ends and turns a missing value into an empty string. Comparing with
    // QString() therefore means that nothing is stored under the key.
    QString stored(QLatin1String key) const { return QCoro::waitFor(m_storage->read(key)).value_or(QString()); }

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        SecretGuard::watch(QStringLiteral("pw-"));
    }

    // Builds from the bottom up, since later objects take references to earlier ones: directory,
    // preferences, secure storage, boxes, server, client, resolver.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(QStringLiteral("preferences.ini")));
        m_storage = std::make_unique<SecureStorageService>(
            freshTestSecureStore(), *m_preferences);
        m_boxes = std::make_unique<BoxStore>(m_dir->filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        // The box name has to match the one the controller opens, because tests seed users here
        // and expect it to find them.
        m_users = std::make_unique<RecordBox<UserAdapter>>(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')).value());
        m_backend = std::make_unique<HttpFixtureServer>();
        QVERIFY(m_backend->start());
        // The base address is passed without its trailing slash, while the routes in the tests are
        // registered with a leading one.
        m_client = std::make_unique<ApiClient>(BackendConfig(m_backend->url().adjusted(QUrl::StripTrailingSlash), {}));
        // The key loader is handed over as a callable, so the key is loaded when the resolver asks
        // for it and not while the fixture is being built.
        m_resolver = std::make_unique<ProviderCodeResolver>(*m_client, [] { return loadNativeSecretKey(); });
        // Qt Test runs all test functions on one object, so the signal, the route and the counter
        // would otherwise carry over from the previous test or data row.
        m_ready.resetCredentialsReady();
        m_route.name = QStringLiteral("/");
        m_resets = 0;
    }

    void cleanup()
    {
        QCoro::waitFor(credentials().clearStoredCredentials());
        // The current user id needs its own removal, since signing out deliberately leaves it in
        // place, as the logout test checks.
        QCoro::waitFor(m_storage->remove(SecureKeys::currentUserId));
        // The resolver was built on the client, so it goes first.
        m_resolver.reset();
        m_client.reset();
    }

    // An empty text column means that the value is not seeded or, for expectedId, not compared.
    void checkSession_data()
    {
        QTest::addColumn<QList<User>>("saved");
        QTest::addColumn<QString>("currentId");
        QTest::addColumn<QString>("storedServer");
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<bool>("migrated");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("expectedId");
        // A file playlist has no server address, so its row shows that a matching id is enough to
        // restore a session.
        User file = xtreamUser(3, QStringLiteral("File"), QString());
        file.sourceType = SourceType::m3uFile;
        const QList<User> two{xtreamUser(1, QStringLiteral("One")), xtreamUser(2, QStringLiteral("Two"), QStringLiteral("http://b.test"))};
        QTest::newRow("current id present") << two << "1" << QString() << QString() << true << true << "1";
        // Id 99 belongs to nobody, but the stored server and login match the second user, whose
        // name "Two" gives the username "two". The session is restored and the current id is
        // rewritten from 99 to 2.
        QTest::newRow("id gone, credentials match another") << two << "99" << "http://b.test" << "two" << true << true << "2";
        QTest::newRow("m3u file user") << QList<User>{file} << "3" << QString() << QString() << true << true << "3";
        // With migration already marked as done, credentials that match no user are not turned
        // into a new account, so the check fails.
        QTest::newRow("no match after migration") << two << QString() << "http://c.test" << "nobody" << true << false << QString();
        // With no saved users and no migration mark, the stored credentials become a user record.
        // Its id is not known in advance, hence the empty expectation.
        QTest::newRow("legacy account migrated") << QList<User>{} << QString() << "http://old.test" << "legacy" << false << true << "";
    }

    void checkSession()
    {
        QFETCH(QList<User>, saved);
        QFETCH(QString, currentId);
        QFETCH(QString, storedServer);
        QFETCH(QString, storedUser);
        QFETCH(bool, migrated);
        QFETCH(bool, expected);
        QFETCH(QString, expectedId);
        for (const User &user : saved)
            QVERIFY(m_users->put(user.id, user));
        if (!currentId.isEmpty())
            QCoro::waitFor(credentials().saveCurrentUserId(currentId.toLongLong()));
        if (!storedServer.isEmpty())
            QCoro::waitFor(credentials().saveCredentials(storedServer, storedUser, QStringLiteral("pw-x"), QStringLiteral("Name")));
        if (migrated)
            credentials().markLegacyAccountMigrated();

        // Everything is seeded before this point, so the controller starts from what a previous
        // run would have left on disk.
        auto controller = makeController();
        QCOMPARE(QCoro::waitFor(controller->checkSession()), expected);
        QCOMPARE(m_ready.isReady(), expected);
        if (!expectedId.isEmpty())
            QCOMPARE(stored(SecureKeys::currentUserId), expectedId);
        // A failed check also wipes the stored login, here "nobody". The second call shows that
        // the answer stays false once the credentials are gone.
        if (!expected) {
            QCOMPARE(stored(SecureKeys::username), QString());
            QCOMPARE(QCoro::waitFor(controller->checkSession()), false);
        }
        if (!migrated) {
            QCOMPARE(m_users->values().size(), 1);
            QCOMPARE(m_users->values().first().username, QStringLiteral("legacy"));
            QVERIFY(credentials().isLegacyAccountMigrated());
        }
        // Restoring a session leaves the provider session alone, unlike activation, which resets
        // it.
        QCOMPARE(m_resets, 0);
    }

    void logoutTwiceLeavesOnePendingSignal()
    {
        auto controller = makeController();
        QVERIFY(QCoro::waitFor(controller->activateUser(xtreamUser(1, QStringLiteral("One")))));
        QVERIFY(m_ready.isReady());
        QCoro::waitFor(controller->logout());
        // The repeat runs with the credentials already cleared and must finish just like the first
        // one, leaving the signal not ready.
        QCoro::waitFor(controller->logout());
        QVERIFY(!m_ready.isReady());
        QCOMPARE(stored(SecureKeys::username), QString());
        // Signing out removes the login but keeps the id of the last user.
        QCOMPARE(stored(SecureKeys::currentUserId), QStringLiteral("1"));
    }

    void activationStoresTheUserAndResolvesItsProviderCode()
    {
        // The backend's answer is encrypted with the provider code itself, so the code in the
        // route and the one given to the cipher must be the same.
        m_backend->route("GET", QStringLiteral("/api/provider/resolve/CODE7"),
                         FixtureResponse{.body = QJsonDocument(QJsonObject{{"success", true},
                                                                           {"server_url", encryptLikeTheBackend("http://moved.test", "CODE7")}})
                                                     .toJson()});
        User user = xtreamUser(7, QStringLiteral("Seven"));
        user.providerCode = QStringLiteral("CODE7");
        // The user is saved first because activation also writes the resolved address back into
        // the existing record, which is read again below.
        QVERIFY(m_users->put(user.id, user));
        auto controller = makeController();
        QVERIFY(QCoro::waitFor(controller->activateUser(user)));
        QCOMPARE(stored(SecureKeys::serverUrl), QStringLiteral("http://moved.test"));
        QCOMPARE(stored(SecureKeys::playlistName), QStringLiteral("Seven"));
        QCOMPARE(m_users->get(7)->url, QStringLiteral("http://moved.test"));
        QCOMPARE(m_resets, 1);

        // The bracket of the IPv6 host is never closed, so the address is not a valid URL and
        // activation reports failure.
        QVERIFY(!QCoro::waitFor(controller->activateUser(xtreamUser(8, QStringLiteral("Bad"), QStringLiteral("http://[::1")))));
    }

    void slowProviderResolutionIsBounded()
    {
        // The answer comes after 3000 ms and the controller waits at most 200 ms. The 2000 ms
        // bound below lies between the two, so it can be met only by giving up on the answer, with
        // slack for a slow machine.
        m_backend->route("GET", QStringLiteral("/api/provider/resolve/SLOW"), FixtureResponse{.body = "{}", .delayMs = 3000});
        User user = xtreamUser(9, QStringLiteral("Nine"));
        user.providerCode = QStringLiteral("SLOW");
        auto controller = makeController(200ms);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(QCoro::waitFor(controller->activateUser(user)));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        // Running out of time is not a failure: activation goes on with the address the user
        // already had.
        QCOMPARE(stored(SecureKeys::serverUrl), QStringLiteral("http://tv.test"));
    }

    void devicePlaylistsAreAddedOnceEach_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("activates");
        QTest::addColumn<bool>("opensDashboard");
        // The splash opens its first page itself, after its disclaimer.
        QTest::newRow("on the splash") << "/" << true << false;
        QTest::newRow("on the register form") << "/RegisterUserScreen" << true << true;
        // An account is already in use on this page, so the playlists are saved without activating
        // one or navigating.
        QTest::newRow("on the dashboard") << "/DashboardScreen" << false << false;
    }

    void devicePlaylistsAreAddedOnceEach()
    {
        QFETCH(QString, route);
        QFETCH(bool, activates);
        QFETCH(bool, opensDashboard);
        const QString device = QStringLiteral("dev-42");
        QVERIFY(m_users->put(1, xtreamUser(1, QStringLiteral("Existing"), QStringLiteral("http://e.test"))));
        // Mirrors the backend's format: the name is plain, while the other three fields are
        // encrypted with the device id.
        const auto entry = [&](const char *name, const char *server, const char *user, const char *password) {
            return QJsonObject{{"name", name},
                               {"server_url", encryptLikeTheBackend(server, device)},
                               {"username", encryptLikeTheBackend(user, device)},
                               {"password", encryptLikeTheBackend(password, device)}};
        };
        // Five entries give three new users. The first has the server and username of the saved
        // user, so it is skipped although its password differs, and the last has an address that
        // cannot be decrypted. The quotes inside the values of A must be stripped after
        // decryption.
        const QJsonArray playlists{entry("Existing", "http://e.test", "existing", "other-pw"),
                                   entry("A", "\"http://a.test\"", "\"ua\"", "pw-a"), entry("B", "http://b.test", "ub", "pw-b"),
                                   entry("C", "http://c.test", "uc", "pw-c"),
                                   QJsonObject{{"name", "Broken"}, {"server_url", "not-encrypted"}}};
        m_backend->route("GET", QStringLiteral("/api/device/dev-42/playlists"),
                         FixtureResponse{.body = QJsonDocument(QJsonObject{{"success", true}, {"playlists", playlists}}).toJson()});
        m_route.name = route;

        auto controller = makeController();
        QSignalSpy routes(controller.get(), &AuthController::navigateRequested);
        QCOMPARE(QCoro::waitFor(controller->syncWebPlaylists(device)), 3);
        QCOMPARE(!routes.isEmpty(), opensDashboard);
        const QList<User> users = m_users->values();
        // One existing user plus A, B and C. The ids are gathered in a set, so two users added in
        // the same sync with equal ids would bring its size below four.
        QCOMPARE(users.size(), 4);
        QSet<qint64> ids;
        for (const User &user : users)
            ids.insert(user.id);
        QCOMPARE(ids.size(), 4);
        const auto a = std::find_if(users.begin(), users.end(), [](const User &user) { return user.name == QLatin1String("A"); });
        QCOMPARE(a->url, QStringLiteral("http://a.test"));
        QCOMPARE(a->username, QStringLiteral("ua"));
        QVERIFY(a->isProtected);
        QCOMPARE(m_ready.isReady(), activates);

        // The same answer adds nothing the second time, because A, B and C now match saved users
        // as well.
        QCOMPARE(QCoro::waitFor(controller->syncWebPlaylists(device)), 0);
    }

    void signInAgainstTheServer_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("right credentials") << QString::fromLatin1(XtreamFixture::defaultPassword) << true;
        QTest::newRow("refused credentials") << "wrong-pw" << false;
    }

    void signInAgainstTheServer()
    {
        QFETCH(QString, password);
        QFETCH(bool, signedIn);
        // The fixture's own password is watched as well while this test runs.
        SecretGuard::watch(QString::fromLatin1(XtreamFixture::defaultPassword));
        XtreamFixture server;
        QVERIFY(server.start());
        // Uses the real API service instead of the counting session, so the credentials are judged
        // by the fixture server. No resolver is passed, as this sign-in has no provider code.
        XtreamApiService xtream(*m_client, *m_storage);
        AuthController controller(credentials(), *m_boxes, services(), &xtream, nullptr);

        const bool result = QCoro::waitFor(controller.login(server.serverUrl(), QString::fromLatin1(XtreamFixture::defaultUsername),
                                                           password, QStringLiteral("Home")));
        QCOMPARE(result, signedIn);
        // The loading flag has to drop after a refusal as well as after a success.
        QCOMPARE(controller.isLoading(), false);
        if (signedIn) {
            QCOMPARE(m_users->values().size(), 1);
            QCOMPARE(stored(SecureKeys::serverUrl), server.serverUrl());
            // The id is generated during sign-in, so it is compared with the new record rather
            // than with a fixed number.
            QCOMPARE(stored(SecureKeys::currentUserId), QString::number(m_users->values().first().id));
            QVERIFY(m_ready.isReady());
            QVERIFY(SecretGuard::anyLineContains(QStringLiteral("User info: ")));
        } else {
            // A refusal has its own message, distinct from the one for an address that does not
            // parse, and leaves no user, credentials or ready signal behind.
            QCOMPARE(controller.errorMessage(), QString::fromUtf8(AuthController::refusedMessage));
            QCOMPARE(m_users->values().size(), 0);
            QCOMPARE(stored(SecureKeys::serverUrl), QString());
            QVERIFY(!m_ready.isReady());
        }
        SecretGuard::unwatchAll();
        // The call before this dropped every watched text, so the shared prefix is registered
        // again for the tests that follow.
        SecretGuard::watch(QStringLiteral("pw-"));
    }

    void signInFailuresKeepTheSavedState_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::newRow("address that does not parse") << "not a url" << QString::fromUtf8(AuthController::failedMessage);
    }

    void signInFailuresKeepTheSavedState()
    {
        QFETCH(QString, server);
        QFETCH(QString, message);
        auto controller = makeController();
        QVERIFY(!QCoro::waitFor(controller->login(server, QStringLiteral("joe"), QStringLiteral("pw-1"), QStringLiteral("x"))));
        QCOMPARE(controller->errorMessage(), message);
        QCOMPARE(m_users->values().size(), 0);
        QCOMPARE(stored(SecureKeys::username), QString());
    }

    void existingUserKeepsItsSavedPassword()
    {
        QVERIFY(m_users->put(4, xtreamUser(4, QStringLiteral("Four"))));
        auto controller = makeController();
        // The address and username match the saved user, so no second record is made. The typed
        // password goes into the active credentials, while the record keeps its own password and
        // name.
        QVERIFY(QCoro::waitFor(controller->login(QStringLiteral("http://tv.test"), QStringLiteral("four"), QStringLiteral("pw-new"),
                                                 QStringLiteral("Typed name"))));
        QCOMPARE(stored(SecureKeys::password), QStringLiteral("pw-new"));
        QCOMPARE(m_users->get(4)->password, QStringLiteral("pw-Four"));
        QCOMPARE(m_users->get(4)->name, QStringLiteral("Four"));
        QCOMPARE(m_users->values().size(), 1);
    }

    void controllerDestroyedWhileTheServerAnswers_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("sign-in asking for the profile") << "login";
        QTest::newRow("activation resolving its provider code") << "activateUser";
        QTest::newRow("device playlists") << "syncWebPlaylists";
    }

    // Deletes the controller while its coroutine is suspended on a request. The coroutine must
    // still finish, but without sending anything more, resetting the session or signalling
    // readiness.
    void controllerDestroyedWhileTheServerAnswers()
    {
        QFETCH(QString, operation);
        m_backend->route("GET", QStringLiteral("/profile"), FixtureResponse{.body = "{}"});
        m_backend->route("GET", QStringLiteral("/api/provider/resolve/CODE7"),
                         FixtureResponse{.body = QJsonDocument(QJsonObject{{"success", true},
                                                                           {"server_url", encryptLikeTheBackend("http://moved.test", "CODE7")}})
                                                     .toJson()});
        m_backend->route("GET", QStringLiteral("/api/device/dev-42/playlists"),
                         FixtureResponse{.body = QJsonDocument(QJsonObject{{"success", true},
                                                                           {"playlists", QJsonArray{QJsonObject{
                                                                               {"name", "A"},
                                                                               {"server_url", encryptLikeTheBackend("http://a.test", "dev-42")}}}}})
                                                     .toJson()});
        User user = xtreamUser(7, QStringLiteral("Seven"));
        user.providerCode = QStringLiteral("CODE7");
        QVERIFY(m_users->put(user.id, user));
        const QString profileUrl = m_backend->url().resolved(QUrl(QStringLiteral("/profile"))).toString();
        // The callback captures the client pointer and the address by value, so the profile
        // request needs nothing from the controller. The session object lives until the test ends,
        // past the deleted controller.
        CountingXtreamSession session(m_resets, [client = m_client.get(), profileUrl] { return profileFrom(client, profileUrl); });
        // Held by a plain pointer because the test chooses the exact moment of deletion.
        auto *controller = new AuthController(credentials(), *m_boxes, services(), &session, m_resolver.get());

        bool done = false;
        if (operation == QLatin1String("login")) {
            // The controller is passed as an argument and not captured. Arguments are copied into
            // the coroutine frame, whereas captures would stay in the temporary lambda, which is
            // gone at the end of this statement while the coroutine is still suspended.
            runUntilDone([](AuthController *auth) -> QCoro::Task<> {
                co_await auth->login(QStringLiteral("http://tv.test"), QStringLiteral("joe"), QStringLiteral("pw-1"), QStringLiteral("x"));
            }(controller), &done);
        } else if (operation == QLatin1String("activateUser")) {
            runUntilDone([](AuthController *auth, User active) -> QCoro::Task<> { co_await auth->activateUser(active); }(controller, user),
                         &done);
        } else {
            runUntilDone([](AuthController *auth) -> QCoro::Task<> { co_await auth->syncWebPlaylists(QStringLiteral("dev-42")); }(controller),
                         &done);
        }
        // Confirms that the operation is still waiting; had it already finished, the deletion
        // below would test nothing.
        QVERIFY(!done);
        delete controller;
        // Keeps the event loop running so that the answer can arrive. A coroutine that was dropped
        // instead of resumed would never set the flag, and the wait would time out.
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        // The one request is the one that was pending at deletion.
        QCOMPARE(m_backend->requests().size(), 1);
        QCOMPARE(m_resets, 0);
        QVERIFY(!m_ready.isReady());
    }

    void sharedFallbackDeviceIdIsNeverLookedUp()
    {
        auto controller = makeController();
        QCOMPARE(QCoro::waitFor(controller->syncWebPlaylists(QStringLiteral("unknown-device"))), 0);
        // The result alone could also come from an empty answer, so the request count shows that
        // this id is turned away before any network call.
        QCOMPARE(m_backend->requests().size(), 0);
    }
};

// Supplies a main() with a QCoreApplication, whose event loop the waits need, and no GUI. The moc
// output is included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestAuthController)
#include "test_auth_controller.moc"
