/*
 * Runs the demo start against real boxes, preferences and storage and checks what it leaves
 * behind: one demo user in users_box, the stored credentials and a request to go to the dashboard.
 * init() builds the stores anew for each test, and demoMode() wires them into a DemoMode whose
 * unused services are null. The tests differ in which services they supply and in whether
 * users_box is open before start() is awaited.
 */
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/users/users_controller.h"
#include "app/accounts/demo_mode.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/translations/app_translations.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

class TestDemoMode : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Declared before the storage that is built on it, so that it is destroyed after it.
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStorageService> m_storage;
    std::unique_ptr<BoxStore> m_boxes;
    AppTranslations m_translations;

    // DemoMode gets plain pointers to the boxes and translations, so the result must be gone
    // before cleanup() resets the stores; the tests keep it as a local. A null users is allowed.
    std::unique_ptr<DemoMode> demoMode(UsersController *users)
    {
        return std::make_unique<DemoMode>(
            DemoModeServices{m_boxes.get(), CredentialsStore(*m_storage, *m_preferences), nullptr, users, nullptr,
                             nullptr, &m_translations});
    }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        m_storage = std::make_unique<SecureStorageService>(
            freshTestSecureStore(), *m_preferences);
        m_boxes = std::make_unique<BoxStore>(m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction())));
        QVERIFY(m_boxes->init());
    }

    void cleanup()
    {
        // The translations live as long as the test class, so a test that fails while in Arabic
        // would otherwise hand that language to the next one.
        m_translations.setLanguage(QStringLiteral("en"));
        m_boxes.reset();
        // The storage was built on the preferences, so it goes before init() replaces them.
        m_storage.reset();
    }

    void startingTwiceKeepsOneDemoUserNamedInTheCurrentLanguage()
    {
        QVERIFY(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')));
        UsersController users(*m_boxes);
        const auto demo = demoMode(&users);
        QSignalSpy routes(demo.get(), &DemoMode::navigateRequested);

        m_translations.setLanguage(QStringLiteral("ar"));
        QCoro::waitFor(demo->start());
        const RecordBox<UserAdapter> box(m_boxes->box(QStringLiteral("users_box")));
        QCOMPARE(box.get(demoUserId)->name, m_translations.translate(QStringLiteral("demo_mode")));
        // Guards the comparison above: if Arabic fell back to the English text, both sides would
        // still agree.
        QVERIFY(box.get(demoUserId)->name != QLatin1String("Demo Mode"));

        m_translations.setLanguage(QStringLiteral("en"));
        QCoro::waitFor(demo->start());
        // The second start writes under the same demoUserId, so the record is replaced: still one
        // value, now with the English name.
        QCOMPARE(box.values().size(), 1);
        QCOMPARE(box.get(demoUserId)->name, QStringLiteral("Demo Mode"));
        QCOMPARE(box.get(demoUserId)->sourceType, SourceType::freeContent);
        QCOMPARE(users.users()->rowCount(), 1);
        QCOMPARE(QCoro::waitFor(m_storage->read(SecureKeys::currentUserId)), QStringLiteral("999999"));
        // Each start asks for navigation, even when the user already exists: two starts, two
        // requests.
        QCOMPARE(routes.size(), 2);
        QCOMPARE(routes.last().at(0).toString(), QStringLiteral("/DashboardScreen"));
    }

    void withoutTheAuthControllerTheCredentialsBecomeReady()
    {
        QVERIFY(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')));
        CredentialsReadySignal credentialsReady;
        QSignalSpy ready(&credentialsReady, &CredentialsReadySignal::ready);
        // The signal object takes the sixth place, which demoMode() leaves null; the translations
        // are left out.
        DemoMode demo(DemoModeServices{m_boxes.get(), CredentialsStore(*m_storage, *m_preferences), nullptr, nullptr,
                                       nullptr, &credentialsReady});
        QCoro::waitFor(demo.start());
        QCOMPARE(ready.size(), 1);
        QCOMPARE(QCoro::waitFor(m_storage->read(SecureKeys::username)), QStringLiteral("demo"));
        QCOMPARE(QCoro::waitFor(m_storage->read(SecureKeys::currentUserId)), QStringLiteral("999999"));
    }

    void aFailedStartStillOpensTheDashboard()
    {
        // users_box is not opened here, unlike in the other tests, so the demo user cannot be
        // saved. The error must end in the log and not keep the navigation from being requested.
        const auto demo = demoMode(nullptr);
        QSignalSpy routes(demo.get(), &DemoMode::navigateRequested);
        QCoro::waitFor(demo->start());
        QCOMPARE(routes.size(), 1);
        QCOMPARE(routes.first().at(0).toString(), QStringLiteral("/DashboardScreen"));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Error launching demo mode: ")));
    }
};

QTEST_GUILESS_MAIN(TestDemoMode)
#include "test_demo_mode.moc"
