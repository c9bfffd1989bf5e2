/*
 * Drives AuthController sign-in and activation over a secure store whose calls fail, and checks
 * that a failed save leaves no ready signal, no session reset and, after a sign-in, no user
 * record. init() rebuilds preferences, storage and boxes before each test, and the test then makes
 * its controller from them. The ready signal and the reset counter outlive a single test, so
 * init() sets them back by hand.
 */
#include "accounts/sessions/auth_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "core/navigation/app_navigator.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/counting_xtream_session.h"
#include "fixtures/secret_guard.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

// Runs with no reachable D-Bus session, so every secure storage call fails.
class TestAuthWithoutKeychain : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStorageService> m_storage;
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<RecordBox<UserAdapter>> m_users;
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("http://127.0.0.1:9")), {})};
    CredentialsReadySignal m_ready;
    // Must stay declared before m_session: members are initialised in declaration order, and the
    // session is constructed from it.
    int m_resets{0};
    CountingXtreamSession m_session{m_resets};
    AppNavigator m_navigator;

    // Call it after init(), since it dereferences the storage, preferences and boxes made there.
    // Keep the result local to one test, because the next init() replaces those objects.
    std::unique_ptr<AuthController> makeController()
    {
        return std::make_unique<AuthController>(CredentialsStore(*m_storage, *m_preferences), *m_boxes,
                                                AuthServices{m_client, m_ready, m_navigator}, &m_session, nullptr);
    }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        // The function name differs per test, so neither test finds the other's .ini file or
        // boxes.
        const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        m_preferences = std::make_unique<Preferences>(folder + QStringLiteral(".ini"));
        m_storage = std::make_unique<SecureStorageService>(SecureStore(QStringLiteral("Zelto Player Test")), *m_preferences);
        m_boxes = std::make_unique<BoxStore>(folder);
        QVERIFY(m_boxes->init());
        // Lets a test look at or prepare user records without going through the controller.
        m_users = std::make_unique<RecordBox<UserAdapter>>(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')).value());
        m_ready.resetCredentialsReady();
        SecretGuard::clearCaptured();
        m_resets = 0;
    }

    void signInFailsWhenTheCredentialsCannotBeStored()
    {
        auto controller = makeController();
        QVERIFY(!QCoro::waitFor(controller->login(QStringLiteral("http://tv.test"), QStringLiteral("joe"), QStringLiteral("pw-1"),
                                                  QStringLiteral("Home"))));
        QCOMPARE(controller->errorMessage(), QString::fromUtf8(AuthController::failedMessage));
        QCOMPARE(controller->isLoading(), false);
        QVERIFY(!m_ready.isReady());
        QCOMPARE(m_users->values().size(), 0);
        QCOMPARE(m_resets, 0);
        // The save's first change, taking the server away, is the one that fails and is logged.
        QCOMPARE(SecretGuard::captured().filter(QStringLiteral("Storage delete error: ")).size(), 1);
        // No write error shows that the save stopped at the failed delete and did not go on to the
        // new values.
        QCOMPARE(SecretGuard::captured().filter(QStringLiteral("Storage write error: ")).size(), 0);
    }

    void activationFailsWhenTheCredentialsCannotBeStored()
    {
        User user;
        user.id = 4;
        user.name = QStringLiteral("Four");
        user.username = QStringLiteral("four");
        user.url = QStringLiteral("http://tv.test");
        QVERIFY(m_users->put(user.id, user));
        auto controller = makeController();
        const Result<void> activated = QCoro::waitFor(controller->activateUser(user));
        QVERIFY(!activated);
        // Activation fails on a write, where sign-in fails on a delete, and the storage error text
        // reaches the caller through the Result.
        QVERIFY2(activated.error().startsWith(QStringLiteral("Storage write error: ")), qPrintable(activated.error()));
        QVERIFY(!m_ready.isReady());
        QCOMPARE(m_resets, 0);
    }
};

QTEST_GUILESS_MAIN(TestAuthWithoutKeychain)
#include "test_auth_without_keychain.moc"
