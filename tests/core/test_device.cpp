/*
 * Checks how a device is described and how it gets an id that stays the same. The description
 * tests pass made-up platform facts to detect() and compare what the service derives from them.
 * The id tests give DeviceIdentity a function that supplies the machine id, empty or not, and
 * compare the resulting id with what the secure store holds afterwards. All tests share that
 * store, so the saved id is removed before each row.
 */
#include "core/device/device_identity.h"
#include "core/device/device_info_service.h"
#include "core/storage/secure_storage_keys.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

namespace {
// The 4 that opens the third group is the UUID's version, and 8, 9, a or b at the start of the
// fourth its variant. Capital letters do not match.
const QRegularExpression uuidV4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// Both calls are made before either is awaited. Awaiting the first at once would let it finish,
// and the second would merely find its result.
QCoro::Task<QStringList> twoConcurrentCalls(DeviceIdentity &identity)
{
    QCoro::Task<QString> first = identity.deviceId();
    QCoro::Task<QString> second = identity.deviceId();
    QStringList ids;
    ids.append(co_await first);
    ids.append(co_await second);
    co_return ids;
}
} // namespace

class TestDevice : public QObject
{
    Q_OBJECT

private:
    SecureStore m_store{freshTestSecureStore()};

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }
    void init() { QVERIFY(QCoro::waitFor(m_store.remove(SecureKeys::appGeneratedDeviceUuid))); }
    // Runs the same removal once more, so that the last test leaves no id behind.
    void cleanupTestCase() { init(); }

    void profile_data()
    {
        QTest::addColumn<QString>("productType");
        QTest::addColumn<QString>("osName");
        QTest::addColumn<QString>("osVersion");
        QTest::addColumn<QString>("hardware");
        QTest::newRow("windows 11") << "windows" << "Windows" << "10.0.22631" << "PC";
        QTest::newRow("other platform") << "debian" << "Unknown" << "Unknown" << "Unknown";
    }

    void profile()
    {
        QFETCH(QString, productType);
        DeviceInfoService service;
        // Both rows pass the same version numbers, so the product type alone decides whether they
        // are used or "Unknown" is given.
        service.detect({productType, 10, 0, 22631});
        QTEST(service.osName(), "osName");
        QTEST(service.osVersion(), "osVersion");
        QTEST(service.hardware(), "hardware");
        QCOMPARE(service.isTv(), false);
        QCOMPARE(service.supportsUiScale(), true);
        QCOMPARE(service.cpuCores(), 4);
    }

    void androidProfiles_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<bool>("isTv");
        QTest::addColumn<bool>("supportsUiScale");
        QTest::newRow("tv box") << "BRAVIA 4K" << QStringList{"android.software.leanback"} << true << true;
        QTest::newRow("phone") << "Pixel 8" << QStringList{"android.hardware.telephony"} << false << false;
        // Has the same feature as the TV box but must count as a phone, so that feature alone does
        // not make a device a TV.
        QTest::newRow("leanback phone") << "SmartPhone X" << QStringList{"android.software.leanback"} << false << false;
    }

    void androidProfiles()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, features);
        DeviceInfoService service;
        service.detect({.productType = "android", .release = "12", .manufacturer = "Acme", .model = model, .systemFeatures = features});
        QCOMPARE(service.osName(), QStringLiteral("Android"));
        QCOMPARE(service.hardware(), QStringLiteral("Acme ") + model);
        QTEST(service.isTv(), "isTv");
        QTEST(service.supportsUiScale(), "supportsUiScale");
    }

    void generatedUuidIsVersion4AndPersists()
    {
        QVERIFY(uuidV4.match(makeUuidV4()).hasMatch());
        // An empty machine id makes the identity fall back to a generated UUID, which it saves in
        // the store.
        DeviceIdentity first(m_store, [] { return QByteArray(); });
        const QString id = QCoro::waitFor(first.deviceId());
        QVERIFY2(uuidV4.match(id).hasMatch(), qPrintable(id));
        QCOMPARE(QCoro::waitFor(m_store.read(SecureKeys::appGeneratedDeviceUuid)).value, id);

        // A second object on the same store acts as the next start of the app: it remembers
        // nothing itself, so the equal id must come from the store.
        DeviceIdentity nextStart(m_store, [] { return QByteArray(); });
        QCOMPARE(QCoro::waitFor(nextStart.deviceId()), id);
    }

    void concurrentFirstCallsShareOneLookup()
    {
        DeviceIdentity identity(m_store, [] { return QByteArray(); });
        // With separate lookups, both calls could find the store empty and generate different ids.
        const QStringList ids = QCoro::waitFor(twoConcurrentCalls(identity));
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids.at(0), ids.at(1));
        QCOMPARE(QCoro::waitFor(m_store.read(SecureKeys::appGeneratedDeviceUuid)).value, ids.at(0));
    }

    void machineIdIsNeverSentRaw()
    {
        const QByteArray machineId = QByteArrayLiteral("0123456789abcdef0123456789abcdef");
        DeviceIdentity identity(m_store, [&] { return machineId; });
        const QString id = QCoro::waitFor(identity.deviceId());
        QCOMPARE(id, deriveAppSpecificId(machineId));
        QVERIFY(uuidV4.match(id).hasMatch());
        // The hyphens are removed because they could split a raw match. The first 12 digits come
        // before the version digit, so they would show even in a raw id reshaped into a version 4
        // UUID.
        QVERIFY(!QString(id).remove(QLatin1Char('-')).contains(QString::fromLatin1(machineId.left(12))));
        // An id derived from the machine id can be worked out again at any time, so nothing may be
        // saved for it.
        QCOMPARE(QCoro::waitFor(m_store.read(SecureKeys::appGeneratedDeviceUuid)).status,
                 SecureStore::Status::NotFound);
    }
};

QTEST_GUILESS_MAIN(TestDevice)
#include "test_device.moc"
