#include "accounts/sessions/api_base_url.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/sessions/credentials_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QUuid>

using namespace std::chrono_literals;

class TestCredentials : public QObject
{
    Q_OBJECT

private:
    TestStores m_stores;
    Preferences &m_preferences{m_stores.preferences};
    SecureStorageService &m_storage{m_stores.storage};
    CredentialsStore m_store{m_storage, m_preferences};

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        SecretGuard::watch(QStringLiteral("s3cret-pass"));
    }

    void cleanupTestCase()
    {
        QCoro::waitFor(m_store.clearStoredCredentials());
        QCoro::waitFor(m_storage.remove(SecureKeys::currentUserId));
        QCoro::waitFor(m_storage.remove(SecureKeys::expiresAt));
    }

    void credentialsRoundTripAndClearKeepsTheUserId()
    {
        QCoro::waitFor(m_store.saveCredentials(QString(QChar(0x200B)) + QStringLiteral(" http://tv.test "), QStringLiteral("joe"),
                                               QStringLiteral("s3cret-pass"), QStringLiteral("Home")));
        QCoro::waitFor(m_store.saveCurrentUserId(77));
        const StoredCredentials stored = QCoro::waitFor(m_store.readCredentials());
        QCOMPARE(stored.serverUrl, QStringLiteral("http://tv.test"));
        QCOMPARE(stored.username, QStringLiteral("joe"));
        QCOMPARE(stored.password, QStringLiteral("s3cret-pass"));
        QCOMPARE(stored.playlistName, QStringLiteral("Home"));

        QCoro::waitFor(m_store.clearStoredCredentials());
        const StoredCredentials cleared = QCoro::waitFor(m_store.readCredentials());
        QVERIFY(!cleared.serverUrl && !cleared.username && !cleared.password && !cleared.playlistName);
        QCOMPARE(QCoro::waitFor(m_store.readCurrentUserId()), 77);
    }

    void numbersThatDoNotParseReadAsNothing()
    {
        QCoro::waitFor(m_storage.write(SecureKeys::currentUserId, QStringLiteral("abc")));
        QCOMPARE(QCoro::waitFor(m_store.readCurrentUserId()), std::nullopt);
        QCoro::waitFor(m_storage.write(SecureKeys::expiresAt, QStringLiteral("never")));
        QCOMPARE(QCoro::waitFor(m_store.readAccountExpiry()), std::nullopt);
        QCoro::waitFor(m_store.writeAccountExpiry(1893456000));
        QCOMPARE(QCoro::waitFor(m_store.readAccountExpiry()), 1893456000);
    }

    void migrationFlag()
    {
        QVERIFY(!m_store.isLegacyAccountMigrated());
        m_store.markLegacyAccountMigrated();
        QVERIFY(m_store.isLegacyAccountMigrated());
    }

    void readySignalIsOneShotAndResetsOnce()
    {
        CredentialsReadySignal signal;
        signal.resetCredentialsReady();
        QCOMPARE(QCoro::waitFor(signal.credentialsReady(20ms)), false);
        signal.markCredentialsReady();
        signal.markCredentialsReady();
        QCOMPARE(QCoro::waitFor(signal.credentialsReady(20ms)), true);
        signal.resetCredentialsReady();
        signal.resetCredentialsReady();
        QVERIFY(!signal.isReady());
        QTimer::singleShot(10ms, &signal, [&] { signal.markCredentialsReady(); });
        QCOMPARE(QCoro::waitFor(signal.credentialsReady(2s)), true);
    }

    void baseUrlCheck_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("server") << "http://tv.test:8080" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("zero-width and blanks") << QString(QChar(0xFEFF)) + QStringLiteral(" https://tv.test ") << true;
        QTest::newRow("no host") << "not a url" << false;
        QTest::newRow("broken") << "http://[::1" << false;
    }

    void baseUrlCheck()
    {
        QFETCH(QString, url);
        QTEST(bool(setApiBaseUrl(url)), "accepted");
    }
};

QTEST_GUILESS_MAIN(TestCredentials)
#include "test_credentials.moc"
