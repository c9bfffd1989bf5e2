/*
 * Checks what the settings code does when secure storage cannot be read or written. Readers fall
 * back to defaults, the PIN check denies, category locks count as locked, and changes are refused.
 * The storage failure is confirmed once up front, then each test run gets its own Preferences and
 * SecureStorageService on top of the one shared store. Tests build a controller, store or model
 * from these, and several also look for the expected log line through SecretGuard. Plain
 * preferences keep working throughout, so stored values and fallbacks can be told apart.
 */
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/secret_guard.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/app_controller.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_model.h"
#include "home/settings/settings_store.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs with no reachable D-Bus session, so every secure storage call fails.
class TestSettingsWithoutKeychain : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the directory holding the ini files outlives the
    // Preferences object that uses one.
    QTemporaryDir m_dir;
    SecureStore m_store{QStringLiteral("Zelto Player Test")};
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStorageService> m_secure;

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        // Proves the premise of the whole class. With a working keychain this fails, and Qt Test
        // then runs none of the test functions.
        QCOMPARE(QCoro::waitFor(m_store.read(QStringLiteral("anything"))).status, SecureStore::Status::Failed);
    }

    void init()
    {
        // The file is named after the function without its data row, so both rows of a data-driven
        // test share one ini file. Rows must therefore not rely on a preference being unset.
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())));
        m_secure = std::make_unique<SecureStorageService>(m_store, *m_preferences);
        SecretGuard::clearCaptured();
    }

    void loadUsesTheDefaultsAndTheStoredPreferences_data()
    {
        QTest::addColumn<bool>("withProfile");
        QTest::addColumn<bool>("advancedGenres");
        QTest::newRow("device profile") << true << true;
        QTest::newRow("no device profile") << false << false;
    }

    void loadUsesTheDefaultsAndTheStoredPreferences()
    {
        QFETCH(bool, withProfile);
        QFETCH(bool, advancedGenres);
        // Both values live in Preferences, so they must survive the keychain failure. The scale is
        // stored as text, and "1.2" has to come back as the number 1.2.
        m_preferences->setString(QStringLiteral("uiScale"), QStringLiteral("1.2"));
        m_preferences->setBool(QStringLiteral("enableTopNavigationBar"), false);
        // The explicit std::optional gives both branches a common type, and a default-built
        // profile is enough to turn the expected genre flag on.
        const std::optional<DeviceProfile> profile = withProfile ? std::optional(DeviceProfile{}) : std::nullopt;

        SettingsController *controller = QCoro::waitFor(createSettingsController(m_store, *m_preferences, profile));
        QCOMPARE(controller->uiScale(), 1.2);
        QCOMPARE(controller->enableAdvancedTmdbGenres(), advancedGenres);
        QCOMPARE(controller->enableTopNavigationBar(), false);
        QVERIFY(SecretGuard::captured().join('\n').contains(QLatin1String("[SettingsController] Could not read")));
        delete controller;
    }

    void failedWriteLeavesTheFlag()
    {
        SettingsController controller(m_store, *m_preferences, std::nullopt);
        // The flag must follow what was stored, not what was asked for, so the failed write leaves
        // it false.
        QCoro::waitFor(controller.setAdvancedTmdbGenresEnabled(true));
        QCOMPARE(controller.enableAdvancedTmdbGenres(), false);
    }

    void pinCheckDeniesWhenThePinCannotBeRead()
    {
        SecretGuard::watch(AppPinStore::defaultAppPin());
        const AppPinStore pins(*m_secure);
        QCOMPARE(QCoro::waitFor(pins.readAppPin()), std::nullopt);
        // The default PIN is the strictest probe: it would be accepted if an unreadable PIN were
        // treated as the default one.
        QVERIFY(!QCoro::waitFor(pins.checkAppPin(AppPinStore::defaultAppPin())));
        QVERIFY(SecretGuard::captured().join('\n').contains(QLatin1String("access denied")));
    }

    void readersFallBackToTheirDefaults()
    {
        const SettingsStore settings(*m_secure, *m_preferences);
        // Only this value is stored; the other expected results are fallbacks. Hidden categories
        // fall back to an empty list, whereas unreadable locks lock everything.
        m_preferences->setBool(QStringLiteral("auto_play_next"), false);
        QCOMPARE(QCoro::waitFor(settings.readStreamFormat()), QStringLiteral("MPEG-TS"));
        QCOMPARE(QCoro::waitFor(settings.readTmdbEnabled()), true);
        QCOMPARE(QCoro::waitFor(settings.readAutoPlayNext()), false);
        QCOMPARE(QCoro::waitFor(settings.readSubtitleSize()), 38.0);
        QCOMPARE(QCoro::waitFor(CategoryListStore(*m_secure).readHiddenCategoryIds()), QStringList());
    }

    void unreadableLocksLockEveryCategory()
    {
        const CategoryListStore lists(*m_secure);
        QCOMPARE(QCoro::waitFor(lists.categoryListOwner()), std::nullopt);
        const CategoryLocks locks = QCoro::waitFor(lists.readLockedCategoryIds());
        QVERIFY(!locks.isReadable());
        // No list was read, so the answer cannot depend on the id: an ordinary, a negative and an
        // empty one must all be locked.
        for (const QString &id : {QStringLiteral("12"), QStringLiteral("-1"), QString()})
            QVERIFY2(locks.isLocked(id), qPrintable(id));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("every category stays locked")));
    }

    // A toggle after a failed read would store that one id over every id the list held.
    void listsThatCannotBeReadAreNotWrittenOver_data()
    {
        QTest::addColumn<bool>("locking");
        QTest::newRow("locked") << true;
        QTest::newRow("hidden") << false;
    }

    void listsThatCannotBeReadAreNotWrittenOver()
    {
        QFETCH(bool, locking);
        BoxStore boxes(m_dir.filePath(QStringLiteral("boxes")));
        SettingsController settings(m_store, *m_preferences, std::nullopt);
        AppController categories;
        categories.setLiveCategories({{5, QStringLiteral("News")}, {6, QStringLiteral("Sport")}});
        AppTranslations translations;
        AppLanguage language(translations);
        SettingsModel model(SettingsServices{.secure = *m_secure, .preferences = *m_preferences, .boxes = boxes,
                                             .settings = settings, .categories = &categories, .language = language});
        model.open();
        // Loading finishes through the event loop, and loaded() turns true even though the reads
        // failed. The setters below are meant to run after that outcome is known.
        QTRY_VERIFY(model.loaded());
        // Attached after loading, so only messages from the two setter calls count. The bulk call
        // covers two categories but must report once, giving 2 in total.
        QSignalSpy refused(&model, &SettingsModel::showMessage);
        const auto isOn = [&](const QString &id) { return locking ? model.isCategoryLocked(id) : model.isCategoryHidden(id); };
        if (locking) {
            model.setCategoryLocked(QStringLiteral("5"), true);
            model.setAllLocked(QStringLiteral("live"), true);
        } else {
            model.setCategoryHidden(QStringLiteral("5"), true);
            model.setAllHidden(QStringLiteral("live"), true);
        }
        QVERIFY(!isOn(QStringLiteral("5")));
        // Category 6 is touched only by the bulk call, so this checks that path separately from
        // the single toggle.
        QVERIFY(!isOn(QStringLiteral("6")));
        QCOMPARE(refused.size(), 2);
        QVERIFY(SecretGuard::anyLineContains(locking ? QStringLiteral("locked categories could not be read")
                                                     : QStringLiteral("hidden categories could not be read")));
    }
};

// The tests need an event loop for the coroutines but no display. The moc include follows because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSettingsWithoutKeychain)
#include "test_settings_without_keychain.moc"
