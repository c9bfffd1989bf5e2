#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/users/users_controller.h"
#include "app/accounts/demo_mode.h"
#include "core/navigation/app_navigator.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/translations/app_translations.h"
#include "fixtures/secret_guard.h"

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
    std::unique_ptr<Preferences> m_preferences;
    BoxStore *m_boxes{nullptr};

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        ServiceRegistry::global().put(new SecureStorageService(
            SecureStore(QStringLiteral("Zelto Player Test ") + QUuid::createUuid().toString()), *m_preferences));
        m_boxes = ServiceRegistry::global().put(new BoxStore(m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()))));
        QVERIFY(m_boxes->init());
    }

    void cleanup()
    {
        AppTranslations::instance().setLanguage(QStringLiteral("en"));
        ServiceRegistry::global().clear();
    }

    void startingTwiceKeepsOneDemoUserNamedInTheCurrentLanguage()
    {
        QVERIFY(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')));
        UsersController users(*m_boxes);
        QSignalSpy routes(&AppNavigator::instance(), &AppNavigator::routeRequested);

        AppTranslations::instance().setLanguage(QStringLiteral("ar"));
        QCoro::waitFor(launchDemoMode(&users));
        const RecordBox<UserAdapter> box(m_boxes->box(QStringLiteral("users_box")));
        QCOMPARE(box.get(demoUserId)->name, AppTranslations::instance().translate(QStringLiteral("demo_mode")));
        QVERIFY(box.get(demoUserId)->name != QLatin1String("Demo Mode"));

        AppTranslations::instance().setLanguage(QStringLiteral("en"));
        QCoro::waitFor(launchDemoMode(&users));
        QCOMPARE(box.values().size(), 1);
        QCOMPARE(box.get(demoUserId)->name, QStringLiteral("Demo Mode"));
        QCOMPARE(box.get(demoUserId)->sourceType, SourceType::freeContent);
        QCOMPARE(users.users()->rowCount(), 1);
        QCOMPARE(QCoro::waitFor(SecureStorageService::instance().read(SecureKeys::currentUserId)), QStringLiteral("999999"));
        QCOMPARE(routes.size(), 2);
        QCOMPARE(routes.last().at(0).toString(), QStringLiteral("/DashboardScreen"));
    }

    void withoutTheAuthControllerTheCredentialsBecomeReady()
    {
        QVERIFY(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')));
        CredentialsReadySignal::instance().resetCredentialsReady();
        QSignalSpy ready(&CredentialsReadySignal::instance(), &CredentialsReadySignal::ready);
        QCoro::waitFor(launchDemoMode(nullptr));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(QCoro::waitFor(SecureStorageService::instance().read(SecureKeys::username)), QStringLiteral("demo"));
        QCOMPARE(QCoro::waitFor(SecureStorageService::instance().read(SecureKeys::currentUserId)), QStringLiteral("999999"));
    }

    void aFailedStartStillOpensTheDashboard()
    {
        QSignalSpy routes(&AppNavigator::instance(), &AppNavigator::routeRequested);
        QCoro::waitFor(launchDemoMode(nullptr));
        QCOMPARE(routes.size(), 1);
        QCOMPARE(routes.first().at(0).toString(), QStringLiteral("/DashboardScreen"));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Error launching demo mode: ")));
    }
};

QTEST_GUILESS_MAIN(TestDemoMode)
#include "test_demo_mode.moc"
