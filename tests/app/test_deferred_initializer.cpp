/*
 * Checks that a startup run carries out its early, radio and late registrations once, survives one
 * that throws, leaves the radio part out on a TV and moves on from a box that is slow to open.
 * Each test starts an initializer over sampleRegistrations(), waits for its finished signal, then
 * reads the outcome from the global registry, the BoxStore in it and the captured log. init() and
 * cleanup() keep the tests apart, since the registry and the log are shared.
 */
#include "app/startup/deferred_initializer.h"
#include "core/device/device_info_service.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "fixtures/secret_guard.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {
struct Alpha
{
};
struct Late
{
};
struct Failing
{
};

// The radio step holds a reference to the counter, so radioRuns must outlive the registrations;
// the tests declare it before the initializer that takes them.
DeferredInitializer::Registrations sampleRegistrations(int &radioRuns)
{
    DeferredInitializer::Registrations registrations;
    registrations.early.push_back(DeferredInitializer::putIfAbsent<Alpha>(QStringLiteral("Alpha"), [] { return new Alpha; }));
    // The return type is spelled out because a body that only throws would be deduced as void. Its
    // place before Radio and Late lets those two show whether the run goes on after the exception.
    registrations.early.push_back(DeferredInitializer::putIfAbsent<Failing>(QStringLiteral("Failing"), []() -> Failing * {
        throw std::runtime_error("boom");
    }));
    registrations.radio.push_back({QStringLiteral("Radio"), [&radioRuns]() -> QCoro::Task<> {
                                       ++radioRuns;
                                       co_return;
                                   }});
    registrations.late.push_back(DeferredInitializer::putIfAbsent<Late>(QStringLiteral("Late"), [] { return new Late; }));
    return registrations;
}
} // namespace

class TestDeferredInitializer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        // The tests expect exact line counts, which lines left from an earlier test would raise.
        SecretGuard::clearCaptured();
        // A path named after the test function keeps boxes written by one test out of the next.
        ServiceRegistry::global().put(new BoxStore(m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()))));
        QVERIFY(ServiceRegistry::global().find<BoxStore>()->init());
    }

    // Without this, an Alpha or Late left behind would turn the next putIfAbsent into a no-op, and
    // the TV device of one test would decide the next one's run.
    void cleanup() { ServiceRegistry::global().clear(); }

    void runsOnceGuardingEachRegistration()
    {
        // Registered before the run, so the Alpha factory must give way; the pointer comparison
        // below tells this object from a new one.
        auto *kept = ServiceRegistry::global().put(new Alpha);
        int radioRuns = 0;
        DeferredInitializer initializer(sampleRegistrations(radioRuns));
        QSignalSpy finished(&initializer, &DeferredInitializer::finished);
        initializer.start();
        initializer.start();
        QVERIFY(finished.wait());
        // A second run would have been queued by the second start, before this marker.
        bool drained = false;
        QMetaObject::invokeMethod(&initializer, [&drained] { drained = true; }, Qt::QueuedConnection);
        // The marker is queued and runs only when the event loop turns, which this retrying check
        // makes it do.
        QTRY_VERIFY(drained);
        QCOMPARE(finished.count(), 1);

        QCOMPARE(ServiceRegistry::global().find<Alpha>(), kept);
        QVERIFY(!ServiceRegistry::global().contains<Failing>());
        QVERIFY(ServiceRegistry::global().contains<Late>());
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[DeferredInitializer] Failing: boom")), 1);
        // No DeviceInfoService is registered in this test, and the run then counts as not weak.
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[DeferredInitializer] done (weak=false)")), 1);
        QCOMPARE(radioRuns, 1);
        const BoxStore *boxes = ServiceRegistry::global().find<BoxStore>();
        QVERIFY(boxes->isOpen(QStringLiteral("radio_favorites")));
        QVERIFY(boxes->isOpen(QStringLiteral("radio_user_stations")));
    }

    void tvSkipsTheRadioStep()
    {
        auto *device = ServiceRegistry::global().put(new DeviceInfoService);
        // The leanback feature marks the device as a TV; it has to be detected before start() for
        // the run to be weak.
        device->detect({.productType = "android", .model = "TV Box", .systemFeatures = {"android.software.leanback"}});
        int radioRuns = 0;
        DeferredInitializer initializer(sampleRegistrations(radioRuns), {2000ms, 10ms});
        QSignalSpy finished(&initializer, &DeferredInitializer::finished);
        initializer.start();
        QVERIFY(finished.wait());
        QCOMPARE(radioRuns, 0);
        QVERIFY(!ServiceRegistry::global().find<BoxStore>()->isOpen(QStringLiteral("radio_favorites")));
        QVERIFY(ServiceRegistry::global().contains<Late>());
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[DeferredInitializer] done (weak=true)")), 1);
    }

    void slowBoxIsSkippedAfterItsLimit()
    {
        BoxStore *boxes = ServiceRegistry::global().find<BoxStore>();
        // Another connection holding the file exclusively keeps the opening waiting.
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open(boxes->filePath(QStringLiteral("radio_favorites")).toUtf8().constData(), &holder), SQLITE_OK);
        // The table is created and committed first, then the exclusive transaction locks the file
        // until the COMMIT below. This has to be in place before start(), or the box could open at
        // once.
        QCOMPARE(sqlite3_exec(holder, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr),
                 SQLITE_OK);

        int radioRuns = 0;
        // The limit leaves the healthy box room to open on a loaded machine.
        DeferredInitializer initializer(sampleRegistrations(radioRuns), {1000ms, 10ms});
        QSignalSpy finished(&initializer, &DeferredInitializer::finished);
        initializer.start();
        QVERIFY(finished.wait(15000));
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[DeferredInitializer] box radio_favorites timeout (skipped)")), 1);
        QVERIFY(boxes->isOpen(QStringLiteral("radio_user_stations")));

        // The late opening still settles once the holder lets go.
        QSignalSpy settled(boxes, &BoxStore::boxOpeningSettled);
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        QVERIFY(settled.wait(5000));
        // The spy only tells that some opening settled, so the box itself is asked whether it is
        // open.
        QTRY_VERIFY(boxes->isOpen(QStringLiteral("radio_favorites")));
    }
};

QTEST_GUILESS_MAIN(TestDeferredInitializer)
#include "test_deferred_initializer.moc"
