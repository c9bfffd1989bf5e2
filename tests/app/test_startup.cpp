/*
 * Checks how the application starts, at three depths. Some tests run Startup in this process and
 * inspect the global service registry, the boxes and the logged steps. Others go on to build the
 * controllers and load the root QML, or load the failure window by itself. The last two launch the
 * built player as a separate process with a prepared home folder and judge it by its error output
 * and exit code. The registry and the secure store outlive a single test, so init() and cleanup()
 * reset what the next one must not see.
 */
#include "app/accounts/demo_mode.h"
#include "app/startup/interface_controllers.h"
#include "app/startup/main_window.h"
#include "app/startup/startup.h"
#include "core/navigation/routes.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"
#include "home/update/update_checker.h"

#include <QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QUuid>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked in statically. These lines refer to their plugins so that the linker
// keeps them and the engine can find their types.
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

namespace {
// Returns the startup log in order, without its prefix, and skips lines from other sources. The
// prefix with its trailing space is 10 characters long, so "[Startup] language en" becomes
// "language en".
QStringList startupSteps()
{
    QStringList steps;
    for (const QString &line : SecretGuard::captured()) {
        if (line.startsWith(QLatin1String("[Startup] ")))
            steps.append(line.mid(10));
    }
    return steps;
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    // Shared by all tests in the class, so entries survive from one to the next unless they are
    // removed: init() clears the users box key, and the language test clears its own.
    SecureStore m_store{freshTestSecureStore()};

    // Call only after init(), which creates the folder and the preferences. The preferences are
    // passed as a raw pointer and stay owned by the test.
    StartupEnvironment environment() const
    {
        return StartupEnvironment{m_dir->filePath(QStringLiteral("boxes")), m_store, m_preferences.get()};
    }

    // Both halves of the composition root, as main runs them before the root QML loads.
    void buildRoot()
    {
        // The Startup object ends with this function, while the services it registered stay in the
        // global registry. The controllers are built from that registry, so run() has to finish
        // first, and QML can only be given them once they exist.
        Startup startup(environment());
        const Result<QString> language = QCoro::waitFor(startup.run());
        QVERIFY2(language, qPrintable(language.error()));
        InterfaceControllers::build(ServiceRegistry::global(), *m_preferences);
        InterfaceControllers::exposeToQml(ServiceRegistry::global());
    }

    // Redirects the home and data folders of the child process into a temporary folder, so it
    // neither reads nor changes the data of the user running the tests. The offscreen platform
    // lets it open windows without a display.
    static QProcessEnvironment playerEnvironment(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(QStringLiteral("preferences.ini")));
        // Each test gets a new box folder, so a key from an earlier start would belong to boxes
        // that no longer exist. Without it, run() goes through a first start.
        QVERIFY(QCoro::waitFor(m_store.remove(SecureKeys::usersBoxKey)));
        SecretGuard::clearCaptured();
    }

    // The registry is global. Clearing it keeps services of this test, which work on its folder
    // and preferences, from being found by the next one.
    void cleanup() { ServiceRegistry::global().clear(); }

    void firstStartRunsEveryStepInOrder()
    {
        Startup startup(environment());
        const Result<QString> language = QCoro::waitFor(startup.run());
        QVERIFY2(language, qPrintable(language.error()));
        QCOMPARE(language.value(), QStringLiteral("en"));

        // The whole list is compared, so a step that is missing, added or moved fails the test. A
        // new startup step has to be entered here at its place.
        const QStringList expected{
            "SecureStorageService registered", "DeviceIdentity registered", "box store ready",
            "users_box opened", "DeviceInfoService registered", "ApiCacheStore registered",
            "device id lookup started", "ApiClient registered", "XtreamApiService registered", "UsersController registered", "settings_box opened", "ai_cache_box opened",
            "vod_cache_box opened", "SettingsController registered", "TopNavigationBarController registered", "PipService registered", "CastService registered", "language en"};
        QCOMPARE(startupSteps(), expected);

        // init() removed this key, so the one found here was created and stored by this run.
        QCOMPARE(QCoro::waitFor(m_store.read(SecureKeys::usersBoxKey)).value.size(), 44);
        Box *users = ServiceRegistry::global().find<BoxStore>()->box(QStringLiteral("users_box"));
        QVERIFY(users && users->isEncrypted());
        QCOMPARE(users->count(), 0);
    }

    void failingPlainBoxLeavesTheOthersOpen()
    {
        // A directory where the file should be makes that one box unopenable.
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("boxes/settings_box.sqlite"))));
        Startup startup(environment());
        // The run as a whole still succeeds: a plain box that cannot be opened is logged and left
        // closed. As settings_box comes before the other two in the startup order, finding them
        // open shows that the run went on past the failure.
        QVERIFY(QCoro::waitFor(startup.run()));
        const BoxStore *boxes = ServiceRegistry::global().find<BoxStore>();
        QVERIFY(!boxes->isOpen(QStringLiteral("settings_box")));
        QVERIFY(boxes->isOpen(QStringLiteral("ai_cache_box")));
        QVERIFY(boxes->isOpen(QStringLiteral("vod_cache_box")));
        QVERIFY(SecretGuard::captured().join('\n').contains(QLatin1String("[Startup] settings_box failed to open: ")));
    }

    // The second row stores an empty text, which differs from storing nothing; the latter is
    // covered by the first-start test. Both end in English.
    void storedLanguageIsUsedAndAnEmptyOneIsEnglish_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("arabic") << "ar" << "ar";
        QTest::newRow("empty") << "" << "en";
    }

    void storedLanguageIsUsedAndAnEmptyOneIsEnglish()
    {
        QFETCH(QString, stored);
        QVERIFY(QCoro::waitFor(m_store.write(SecureKeys::appLanguage, stored)));
        Startup startup(environment());
        QTEST(QCoro::waitFor(startup.run()).value(), "expected");
        // init() does not remove this key, so a language left behind would change the result of
        // later starts.
        QVERIFY(QCoro::waitFor(m_store.remove(SecureKeys::appLanguage)));
    }

    // The window is 1280 by 720, centred in the available area. On the second screen, x is 1920 +
    // (2560 - 1280) / 2 = 2560 and y is 40 + (1400 - 720) / 2 = 380, so the screen's own offset
    // counts. An area of 1024 by 600 is smaller than the window, which then fills it.
    void windowGeometry_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1080) << QRect(320, 180, 1280, 720);
        QTest::newRow("second screen with a panel") << QRect(1920, 40, 2560, 1400) << QRect(2560, 380, 1280, 720);
        QTest::newRow("small screen") << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 600);
    }

    void windowGeometry()
    {
        QFETCH(QRect, available);
        QTEST(centredWindowGeometry(available), "expected");
    }

    void mainWindowIsPreparedOnTheScreen()
    {
        buildRoot();
        // Being local, the engine and its QML objects are destroyed before cleanup() clears the
        // controllers they use.
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        engine.load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        // Loading the QML leaves the window hidden; prepareMainWindow() shows it once its size and
        // place are set.
        QVERIFY(!window->isVisible());
        // This point lies far outside a usual screen layout, so no screen contains it and the
        // window is expected on the primary one, whose area is used below.
        prepareMainWindow(*window, QPoint(-10000, -10000));
        QVERIFY(window->isVisible());
        QCOMPARE(window->title(), QStringLiteral("Zelto Player"));
        QCOMPARE(window->minimumSize(), QSize(400, 300));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect expected = centredWindowGeometry(available);
        QCOMPARE(window->size(), expected.size());
        // The offscreen platform adds a small fake window frame.
        QVERIFY((window->geometry().center() - expected.center()).manhattanLength() <= 4);
        Preferences::shared().remove(QStringLiteral("backend_url"));
    }

    void theRootShowsWhatControllersAskFor()
    {
        buildRoot();
        ServiceRegistry &registry = ServiceRegistry::global();
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        engine.load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        AppNavigator *navigator = registry.find<AppNavigator>();

        // A refused download link: the prompt asks, the root's snackbar shows it.
        QSignalSpy shown(registry.find<SnackbarService>(), &SnackbarService::shown);
        QVERIFY(!registry.find<UpdatePrompt>()->openDownloadLink(QStringLiteral("http://dl.test/z.exe")));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(1).toString(), QStringLiteral("Could not open the link."));
        // The snackbar item reacts in its own time, so its state is polled, unlike the signal
        // above.
        QTRY_VERIFY(window->findChild<QObject *>(QStringLiteral("snackbar"))->property("showing").toBool());

        // Demo mode asks for the dashboard; the root's stack carries it out.
        QCoro::waitFor(registry.find<DemoMode>()->start());
        // The name changes only when the stack has carried out the request and reported back,
        // which may be after start() has finished.
        QTRY_COMPARE(navigator->currentRouteName(), QString::fromLatin1(Routes::dashboard));
    }

    // The failure window's Close button shows that it has the focus and takes Return, as from a remote.
    void failureWindowClosesOnReturn()
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // The window needs nothing but its message: neither Startup nor the registry is involved,
        // so it can appear when startup has failed.
        engine.setInitialProperties({{QStringLiteral("message"), QStringLiteral("The keychain is locked.")}});
        engine.load(QUrl(QStringLiteral("qrc:/Zelto/App/StartupFailure.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        // An item has active focus only inside an active window, so the window is activated before
        // the focus is checked.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *close = window->findChild<QQuickItem *>(QStringLiteral("closeButton"));
        QVERIFY(close);
        QTRY_VERIFY(close->hasActiveFocus());
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("closeFocusRing"))->isVisible());
        // The key goes to the window and not to the button, so it closes only if the focus really
        // leads it there.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!window->isVisible());
    }

    void unwritableDataFolderExitsAtOnce()
    {
        QTemporaryDir home;
        // A file where the data folder should be: the box folder cannot be made.
        QFile blocker(home.filePath(QStringLiteral("data")));
        // Opening for writing creates the empty file that stands in the folder's way.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcess player;
        QProcessEnvironment env = playerEnvironment(home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), blocker.fileName());
        player.setProcessEnvironment(env);
        player.start(QStringLiteral(ZELTO_PLAYER_BINARY));
        QVERIFY(player.waitForFinished(30000));
        // A crash would also end the process; checking the exit status first makes the exit code
        // below a deliberate one.
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 1);
        QVERIFY(player.readAllStandardError().contains("cannot start"));
    }

    void lockedKeychainStopsWithAMessageAndTouchesNothing()
    {
        QTemporaryDir home;
        // Has to match the place where the player looks: XDG_DATA_HOME from playerEnvironment(),
        // then the organisation and application names.
        const QString boxes = home.filePath(QStringLiteral(".local/share/Zelto/Zelto Player/boxes"));
        QVERIFY(QDir().mkpath(boxes));
        BoxStore store(boxes);
        // An existing encrypted box with one entry gives the player something it could damage. It
        // is closed before its bytes are read, so that they are complete on disk and nothing holds
        // the file when the player starts.
        QVERIFY(store.open(QStringLiteral("users_box"), QByteArray(32, 'k')).value()->put(QStringLiteral("1"), 1));
        store.close(QStringLiteral("users_box"));
        QFile file(store.filePath(QStringLiteral("users_box")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        QProcess player;
        QProcessEnvironment env = playerEnvironment(home);
        // On Linux the keychain service is reached over the D-Bus session bus. An address without
        // a socket makes it unreachable, whatever the desktop running the test offers.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/zelto-bus"));
        player.setProcessEnvironment(env);
        QByteArray errors;
        // Reading empties the process buffer, so the pieces are collected: the expected line may
        // arrive split over several reads.
        connect(&player, &QProcess::readyReadStandardError, this, [&] { errors += player.readAllStandardError(); });
        player.start(QStringLiteral(ZELTO_PLAYER_BINARY));
        // The message stays in its window until the user closes it; a termination request closes it too.
        QTRY_VERIFY_WITH_TIMEOUT(errors.contains("[Startup] the failure window is shown"), 30000);
        QCOMPARE(player.state(), QProcess::Running);
        player.terminate();
        QVERIFY(player.waitForFinished(30000));
        // Picks up what was written shortly before the exit and not yet delivered through the
        // signal.
        errors += player.readAllStandardError();
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 1);
        QVERIFY(errors.contains("keychain"));

        QVERIFY(file.open(QIODevice::ReadOnly));
        // The player could not get the key, so the box must be the same byte for byte, and the
        // absence of .bak files shows that it was not set aside for a new one either.
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(boxes).entryList({QStringLiteral("*.bak")}).size(), 0);
    }
};

// The window tests need a GUI application object and its screens, which this macro creates, unlike
// the guiless variant.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
