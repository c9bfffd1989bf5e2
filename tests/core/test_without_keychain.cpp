/*
 * Checks what happens when each call to secure storage fails: an existing users box must stay as
 * it is, with the failure reported to the caller, and the device identity must still give a usable
 * id.
 */
#include "core/device/device_identity.h"
#include "core/storage/box_store.h"
#include "core/storage/secure_store.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/secret_guard.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Runs with no reachable D-Bus session, so every secure storage call fails.
class TestWithoutKeychain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void failingStorageNeverWipesTheBoxOrMakesAKey()
    {
        QTemporaryDir dir;
        BoxStore boxes(dir.path());
        QVERIFY(boxes.init());
        const QString name = QString::fromLatin1(usersBoxName);
        QVERIFY(boxes.open(name, QByteArray(32, 'u')).value()->put(QStringLiteral("1"), QStringLiteral("account")));
        boxes.close(name);
        // Taken after the box is closed, so the bytes compared later are those of a file at rest.
        const QByteArray before = [&] {
            QFile file(boxes.filePath(name));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();

        SecureStore store(QStringLiteral("Zelto Player Test"));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("anything"))).status, SecureStore::Status::Failed);

        const UsersBoxOpening opened = QCoro::waitFor(openUsersBox(boxes, store));
        QVERIFY(!opened.ok());
        // This flag tells the caller that the key couldn't be read, which is not the same as a box
        // that can't be opened with its key.
        QVERIFY(opened.secureStorageFailed);
        QVERIFY(!boxes.isOpen(name));
        QFile file(boxes.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);

        const QStringList lines = SecretGuard::captured();
        QVERIFY(!lines.join('\n').contains(QLatin1String("Wiping")));
        QVERIFY(lines.join('\n').contains(QLatin1String("Error opening users_box: ")));
    }

    void deviceIdFallsBackToATimeBasedIdAndStoresNothing()
    {
        // The empty byte array leaves the identity without a device value, and the store fails, so
        // only the time-based id remains.
        DeviceIdentity identity(SecureStore(QStringLiteral("Zelto Player Test")), [] { return QByteArray(); });
        const QString id = QCoro::waitFor(identity.deviceId());
        bool numeric = false;
        QVERIFY(id.toLongLong(&numeric) > 0 && numeric);
        // The second call must repeat the first id, though time has passed and the store can't
        // keep it.
        QCOMPARE(QCoro::waitFor(identity.deviceId()), id);
    }
};

QTEST_GUILESS_MAIN(TestWithoutKeychain)
#include "test_without_keychain.moc"
