#include "sync_installation.h"

#include <QJsonArray>
#include <QStandardPaths>
#include <QTest>

// Runs with no reachable D-Bus session, so every keychain call fails.
class TestSyncWithoutKeychain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Replace mode removes the keys the sender lacks; a removal that fails is no success, and the
    // key kept in the preferences stays.
    void aFailedKeyRemovalFailsTheImport()
    {
        SyncInstallation device;
        QVERIFY(device.stores.preferences.setString(QStringLiteral("gemini_api_key"), QStringLiteral("g-old")));
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("api_keys"), QJsonObject{}}}, true));
        QVERIFY(!result.success && !result.apiKeysSynced);
        QVERIFY2(result.message.startsWith(QStringLiteral("Sync error: ")), qPrintable(result.message));
        QCOMPARE(device.stores.preferences.getString(QStringLiteral("gemini_api_key")), std::optional(QStringLiteral("g-old")));
    }
};

QTEST_GUILESS_MAIN(TestSyncWithoutKeychain)
#include "test_sync_without_keychain.moc"
