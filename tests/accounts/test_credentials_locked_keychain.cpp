#include "accounts/sessions/credentials_store.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

namespace {
const QString secretsService = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString secretsInterface = QStringLiteral("org.freedesktop.Secret.Service");
// The password scripts/with-test-keyring gives the keyring: all it pipes in, the line end too.
const QByteArray keyringPassword = QByteArrayLiteral("zelto-test\n");

QDBusMessage callSecrets(const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(secretsService, secretsPath, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

// The keyring of this test's own D-Bus session, locked and unlocked as a desktop session does it.
QDBusObjectPath defaultCollection()
{
    const QDBusMessage reply = callSecrets(secretsInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    return reply.arguments().value(0).value<QDBusObjectPath>();
}

bool lockKeyring()
{
    const QList<QDBusObjectPath> collections{defaultCollection()};
    return callSecrets(secretsInterface, QStringLiteral("Lock"), {QVariant::fromValue(collections)}).type()
           == QDBusMessage::ReplyMessage;
}

bool unlockKeyring()
{
    const QDBusMessage session = callSecrets(secretsInterface, QStringLiteral("OpenSession"),
                                             {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (session.type() != QDBusMessage::ReplyMessage)
        return false;
    QDBusArgument secret;
    secret.beginStructure();
    secret << session.arguments().value(1).value<QDBusObjectPath>() << QByteArray() << keyringPassword
           << QStringLiteral("text/plain");
    secret.endStructure();
    return callSecrets(QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                       QStringLiteral("UnlockWithMasterPassword"),
                       {QVariant::fromValue(defaultCollection()), QVariant::fromValue(secret)})
               .type()
           == QDBusMessage::ReplyMessage;
}

QStringList shown(const StoredCredentials &stored)
{
    QStringList values;
    for (const std::optional<QString> &value : {stored.serverUrl, stored.username, stored.password, stored.playlistName})
        values.append(value.value_or(QStringLiteral("<absent>")));
    return values;
}
} // namespace

// Locks the keychain part way through a save. It runs on a keyring of its own (see CMakeLists.txt),
// so no other test finds the shared one locked.
class TestCredentialsLockedKeychain : public QObject
{
    Q_OBJECT

private:
    TestStores m_stores;
    CredentialsStore m_store{m_stores.storage, m_stores.preferences};

private Q_SLOTS:
    void initTestCase() { QVERIFY2(defaultCollection().path().startsWith(secretsPath), "no keyring on this D-Bus session"); }

    void saveFailingPartWayNeverMixesTwoAccounts_data()
    {
        QTest::addColumn<int>("changesBeforeLock");
        QTest::addColumn<bool>("staysLocked");
        for (int changes = 1; changes <= 4; ++changes)
            QTest::addRow("locked after %d changes, unlocked again", changes) << changes << false;
        QTest::newRow("locked after 1 change for good") << 1 << true;
        QTest::newRow("locked after 4 changes for good") << 4 << true;
    }

    void saveFailingPartWayNeverMixesTwoAccounts()
    {
        QFETCH(int, changesBeforeLock);
        QFETCH(bool, staysLocked);
        QVERIFY(QCoro::waitFor(m_store.saveCredentials(QStringLiteral("http://old.test"), QStringLiteral("anna"),
                                                       QStringLiteral("pw-anna"), QStringLiteral("Old"))));
        const QStringList previous = shown(QCoro::waitFor(m_store.readCredentials()));

        // Each write or removal of the save signals a change once it has ended, before the next one starts.
        int changes = 0;
        bool lockedAndUnlocked = true;
        const QMetaObject::Connection watch = connect(&m_stores.storage, &SecureStorageService::changed, this, [&] {
            ++changes;
            if (changes == changesBeforeLock)
                lockedAndUnlocked = lockKeyring() && lockedAndUnlocked;
            else if (changes == changesBeforeLock + 1 && !staysLocked)
                lockedAndUnlocked = unlockKeyring() && lockedAndUnlocked;
        });
        const Result<void> saved = QCoro::waitFor(m_store.saveCredentials(
            QStringLiteral("http://new.test"), QStringLiteral("ben"), QStringLiteral("pw-ben"), QStringLiteral("New")));
        disconnect(watch);
        QVERIFY(unlockKeyring());
        QVERIFY(lockedAndUnlocked);
        QVERIFY2(changes > changesBeforeLock, "the save ended before the keyring was locked");
        QVERIFY(!saved);

        const QStringList stored = shown(QCoro::waitFor(m_store.readCredentials()));
        if (staysLocked) {
            // Nothing could be put back: no server is left to sign in with the other account's values.
            QVERIFY2(stored == previous || stored.first() == QLatin1String("<absent>"), qPrintable(stored.join(u' ')));
        } else {
            QCOMPARE(stored, previous);
        }
    }
};

QTEST_GUILESS_MAIN(TestCredentialsLockedKeychain)
#include "test_credentials_locked_keychain.moc"
