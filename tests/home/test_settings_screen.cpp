/*
 * Drives the settings page by key presses in a real QML scene and compares what it shows with what
 * ends up in the stores. A test first puts values into a fresh SettingsWorld, then startModel()
 * builds the model on it, showPage() loads the page, and enterSection() moves the focus into one
 * section. From there the helpers press keys, and the checks read the model, the focused item, the
 * secure store and the preferences. Language, navigator and snackbar outlive the single tests,
 * while world, model, engine and scene are rebuilt, and cleanup() takes them down from the page
 * inwards.
 */
#include "accounts/xtream/xtream_api_service.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "fixtures/xtream_fixture.h"
#include "accounts/watch/watchlist_controller.h"
#include "home/app_controller.h"
#include "core/storage/content_caches.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "core/device/device_id_source.h"
#include "home/settings/preference_keys.h"
#include "home/settings/running_categories.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_model.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The scene imports Zelto.Home and Zelto.Core by name only, so no C++ symbol here refers to them.
// These macros pull the static plugins into the test binary; without them the imports would fail
// at run time.
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

using namespace std::chrono_literals;

namespace {
// The page in a mirrored root as the application has it; "shown" false closes the page.
const QByteArray scene = R"(
import QtQuick
import Zelto.Core
import Zelto.Home
Item {
    width: 1100; height: 760
    property bool shown: true
    LayoutMirroring.enabled: AppLanguage.rightToLeft
    LayoutMirroring.childrenInherit: true
    Loader {
        anchors.fill: parent
        active: parent.shown
        focus: true
        sourceComponent: Component { SettingsScreen { objectName: "settingsPage" } }
    }
})";

// Suspends on a timer, so the event loop keeps running and the page can be used while the id is
// still awaited. The timer lives in the coroutine's frame and therefore lasts until the wait is
// over.
QCoro::Task<QString> slowDeviceId()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1500ms);
    co_await timer;
    co_return QStringLiteral("late-device");
}

QCoro::Task<QString> knownDeviceId()
{
    co_return QStringLiteral("device-1234");
}

/** @brief The device id at once, or after 1.5 s. */
struct TestDeviceIds : DeviceIdSource
{
    // Looked up on each call of deviceId(), so a test sets it before the model asks for the id;
    // init() puts it back to false.
    bool slow{false};
    QCoro::Task<QString> deviceId() override { return slow ? slowDeviceId() : knownDeviceId(); }
};

/** @brief No controller lists a category; the reload after a filter change is the test's. */
struct TestRunningCategories : RunningCategories
{
    // Left empty by init(), in which case a reload finishes at once and does nothing. A test that
    // wants to count or perform reloads assigns its own coroutine.
    std::function<QCoro::Task<>()> reload;
    QList<Category> liveCategories() const override { return {}; }
    QList<Category> movieCategories() const override { return {}; }
    QList<Category> seriesCategories() const override { return {}; }
    QCoro::Task<> reloadWithContentFilter() override
    {
        if (!reload)
            co_return;
        // A named task: GCC 12 mishandles temporaries inside an awaited expression.
        QCoro::Task<> reloading = reload();
        co_await std::move(reloading);
    }
};

/** @brief Every cache empties, but the movies' when the test says it fails. */
struct TestContentCaches : ContentCaches
{
    // False makes the movies' clearing report failure, which lets a test see the page's error
    // message while the other two caches still succeed.
    bool moviesClear{true};
    bool clearLiveCache() override { return true; }
    bool clearMoviesCache() override { return moviesClear; }
    bool clearSeriesCache() override { return true; }
    QCoro::Task<> clearRecentlyWatched() override { co_return; }
};
} // namespace

/** @brief Everything one test's settings page stands on: a keychain entry, preferences and boxes of its own. */
struct SettingsWorld
{
    // Declaration order matters: the later members take paths inside this directory or references
    // to the store and preferences above them. Destruction runs the other way round, so the
    // directory is deleted only after the objects that use its files are gone.
    QTemporaryDir dir;
    SecureStore store{freshTestSecureStore()};
    Preferences preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    SecureStorageService storage{store, preferences};
    BoxStore boxes{dir.filePath(QStringLiteral("boxes"))};
    SettingsController settings{store, preferences};
    AppController categories;
};

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a _data table. The helpers above the slots are plain methods and are not run by
// themselves.
class TestSettingsScreen : public QObject
{
    Q_OBJECT

private:
    AppTranslations m_translations;
    AppLanguage m_language{m_translations};
    DeviceInfoService m_device;
    AppNavigator m_navigator;
    SnackbarService m_snackbar;
    std::unique_ptr<SettingsWorld> m_world;
    std::unique_ptr<SettingsModel> m_model;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;
    TestDeviceIds m_deviceIds;
    TestRunningCategories m_running;
    std::chrono::milliseconds m_deviceIdLimit{2s};
    // Not owned. It is handed over in startModel(), so a test with a watch list of its own sets
    // this first.
    WatchlistController *m_watchlist{nullptr};
    TestContentCaches m_caches;
    int m_reloads{0};

    // A dialog that does not exist yet counts as closed, so callers can poll for one that is
    // created only when it is first needed.
    bool dialogOpened(const QString &name) const
    {
        QObject *dialog = m_scene->rootObject()->findChild<QObject *>(name);
        return dialog && dialog->property("opened").toBool();
    }

    /** @brief Selects the focused item until @p done: a tap soon after the last one is dropped. */
    void selectUntil(const std::function<bool()> &done)
    {
        for (int tries = 0; tries < 40 && !done(); ++tries) {
            press(Qt::Key_Return);
            if (QTest::qWaitFor(done, 100))
                break;
        }
        // A failing QVERIFY returns from this helper only. The test is marked as failed, but the
        // calling slot carries on with its next statement, which holds for the other helpers here
        // too.
        QVERIFY(done());
    }

    /** @brief Opens the PIN pad from the focused item, types @p pin and submits it. */
    void enterPin(const QString &dialog, const QString &pin)
    {
        // A tap soon after the last one is dropped: select again until the pad opens.
        for (int tries = 0; tries < 40 && !dialogOpened(dialog); ++tries) {
            press(Qt::Key_Return);
            if (QTest::qWaitFor([&] { return dialogOpened(dialog); }, 100))
                break;
        }
        QVERIFY(dialogOpened(dialog));
        typeText(pin);
        press(Qt::Key_Return);
        // The pad closes after a wrong PIN as well as after the right one, so a return from here
        // says nothing about acceptance. Callers check the model or the next dialog for that.
        QTRY_VERIFY(!dialogOpened(dialog));
    }

    // Writes to the store directly, past SecureStorageService. Before startModel() this prepares
    // what the model will load; afterwards it changes a value without the model noticing, which
    // loadShowsEveryStoredValueAndKeepsItInMemory() relies on.
    void writeSecure(const QString &key, const QString &value)
    {
        QVERIFY(QCoro::waitFor(m_world->store.write(key, value)));
    }

    // Returns the value alone and drops the status. Tests that must tell a removed entry from an
    // empty one read the store themselves and compare with NotFound.
    QString readSecure(const QString &key)
    {
        return QCoro::waitFor(m_world->store.read(key)).value;
    }

    /** @brief A model as the composition root builds one: one per run of the player. */
    void startModel()
    {
        // The watch list and the device id limit are passed on here, so they have to be set
        // beforehand. The device ids, running categories and caches go in as pointers to members
        // of this class, so their switches still take effect later.
        m_model = std::make_unique<SettingsModel>(SettingsServices{
            .secure = m_world->storage,
            .preferences = m_world->preferences,
            .boxes = m_world->boxes,
            .settings = m_world->settings,
            .categories = &m_world->categories,
            .language = m_language,
            .deviceIds = &m_deviceIds,
            .runningCategories = &m_running,
            .caches = &m_caches,
            .watchlist = m_watchlist,
            .deviceIdLimit = m_deviceIdLimit,
        });
        // Joins the model to the navigator as the application does, so that a logout can be
        // observed on the navigator's own signals.
        QObject::connect(m_model.get(), &SettingsModel::routeReplaceRequested, &m_navigator, &AppNavigator::replaceNamed);
        // Model and categories belong to the current test, so they are provided anew each time,
        // before showPage() creates the QML that uses them.
        QmlSingleton<SettingsModel>::provide(m_model.get());
        QmlSingleton<AppController>::provide(&m_world->categories);
    }

    /** @brief Opens the page and waits for its values; the first menu entry has the focus. */
    void showPage()
    {
        // An open scene has to be closed with closeScene() first, because it was built on the
        // engine that this assignment destroys.
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(scene), qPrintable(m_scene->errors()));
        QTRY_VERIFY(m_model->loaded());
        // Waits for focus, not for existence: item() ends the program when the tile is missing.
        // The tile therefore has to be there as soon as the model reports that it has loaded.
        QTRY_VERIFY(item(QStringLiteral("menuTile_general"))->hasActiveFocus());
    }

    // Closing deactivates the Loader, which destroys the page, and opening creates a new one. The
    // model stays alive in between, so a close and a reopen is a second visit within the same run
    // of the player.
    void setPageShown(bool shown)
    {
        m_scene->rootObject()->setProperty("shown", shown);
        if (shown) {
            QTRY_VERIFY(m_model->loaded());
            QTRY_VERIFY(item(QStringLiteral("menuTile_general"))->hasActiveFocus());
        }
    }

    void closeScene()
    {
        // The scene was created from the engine, so it has to go first.
        m_scene.reset();
        m_engine.reset();
    }

    QQuickItem *item(const QString &name) const
    {
        QQuickItem *found = m_scene->findItem(name);
        // A missing item aborts the whole test program with its name, so callers can use the
        // result without a null check. Where absence is a valid outcome, call findItem() on the
        // scene instead.
        if (!found)
            qFatal("no item %s", qPrintable(name));
        return found;
    }

    void press(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // Renewed ahead of each key, not once per call, so that a series such as five Downs
            // arrives in full. A repeated Return on the same tile may still be dropped, which is
            // why selectUntil() and enterPin() try again.
            allowKeysInQuickSuccession(m_scene->window()->contentItem());
            m_scene->sendKey(key);
        }
    }

    void typeText(const QString &text)
    {
        // Keys go to the window and reach whichever item has the focus. Characters outside Latin-1
        // cannot be sent this way, as toLatin1() turns them into 0.
        for (const QChar c : text)
            QTest::keyClick(m_scene->window(), c.toLatin1());
    }

    /** @brief The name of the focused item, or of its nearest named ancestor. */
    QString focusedName() const
    {
        // Focus often sits on an unnamed inner part of a tile, so the search climbs the parents to
        // the first name. With no focused item the result is an empty string.
        for (QQuickItem *at = m_scene->window()->activeFocusItem(); at; at = at->parentItem()) {
            if (!at->objectName().isEmpty())
                return at->objectName();
        }
        return {};
    }

    /** @brief From the first menu entry, moves down to @p section and into its content. */
    void enterSection(int section)
    {
        // Counts from the first entry, so the focus must be on menuTile_general: enterSection(5)
        // presses Down five times. The selected section is awaited before the sideways key, so the
        // focus enters the right content. That key is Left in a mirrored page.
        press(Qt::Key_Down, section);
        QTRY_COMPARE(m_scene->rootObject()->findChild<QObject *>(QStringLiteral("settingsPage"))->property("selectedSection").toInt(),
                     section);
        press(m_language.rightToLeft() ? Qt::Key_Left : Qt::Key_Right);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Sends Qt's standard locations to test directories, so a run leaves the user's own
        // settings and data alone. It comes before anything asks for such a path.
        QStandardPaths::setTestModeEnabled(true);
        QmlSingleton<AppLanguage>::provide(&m_language);
        QmlSingleton<DeviceInfoService>::provide(&m_device);
        QmlSingleton<AppNavigator>::provide(&m_navigator);
        QmlSingleton<SnackbarService>::provide(&m_snackbar);
    }

    void init()
    {
        // A new world per test and per data row means no stored value is carried over. The
        // switches below are members of the test object, so they have to be reset by hand, also
        // after a test that stopped halfway.
        m_world = std::make_unique<SettingsWorld>();
        QVERIFY(m_world->boxes.init());
        m_deviceIds.slow = false;
        m_running.reload = {};
        m_watchlist = nullptr;
        m_caches.moviesClear = true;
        m_reloads = 0;
        m_deviceIdLimit = 2s;
        m_language.setLanguage(QStringLiteral("en"));
    }

    void cleanup()
    {
        // The order follows the dependencies: the page reads the model, and the model holds on to
        // the stores of the world. Destroying the world earlier would leave the model with
        // references to dead objects.
        closeScene();
        m_model.reset();
        m_world.reset();
        m_language.setLanguage(QStringLiteral("en"));
    }

    // Every value comes from its store; a second visit reads no keychain value again until
    // someone else writes one (here: an account switch).
    void loadShowsEveryStoredValueAndKeepsItInMemory()
    {
        // 36 hours are one and a half days and show as 1 remaining day. The spare 12 hours keep
        // the result the same however slowly the test runs.
        const qint64 expiry = QDateTime::currentSecsSinceEpoch() + 36 * 3600;
        // Continue watching and hardware decoding are stored as the opposite of what an unset
        // store gives, so a value that was not read would show up. The two category keys begin
        // with the stored user name, "user42", which ties them to that account.
        const QList<std::pair<QString, QString>> secure{
            {SecureKeys::streamFormat, QStringLiteral("HLS")},
            {SecureKeys::tmdbEnabled, QStringLiteral("0")},
            {SecureKeys::showContinueWatching, QStringLiteral("0")},
            {SecureKeys::showRecommendations, QStringLiteral("0")},
            {SecureKeys::hardwareDecoding, QStringLiteral("1")},
            {SecureKeys::autoPlayNext, QStringLiteral("0")},
            {SecureKeys::smartPreviewResume, QStringLiteral("0")},
            {SecureKeys::epgTimeShift, QStringLiteral("-3")},
            {SecureKeys::contentFilter, QStringLiteral("news, sport")},
            {SecureKeys::playlistName, QStringLiteral("Fixture panel")},
            {SecureKeys::username, QStringLiteral("user42")},
            {SecureKeys::pinCode, QStringLiteral("1234")},
            {SecureKeys::expiresAt, QString::number(expiry)},
            {QStringLiteral("user42_hide_categories"), QStringLiteral("5,7")},
            {QStringLiteral("user42_locked_category_ids"), QStringLiteral("12")},
        };
        for (const auto &[key, value] : secure)
            writeSecure(key, value);
        m_world->preferences.setDouble(PreferenceKeys::subtitleFontSize, 30);
        m_world->preferences.setString(PreferenceKeys::subtitleColor, QStringLiteral("Yellow"));
        m_world->preferences.setString(PreferenceKeys::recordingPath, QStringLiteral("/srv/recordings"));
        startModel();
        showPage();

        // Some names differ between store and model: userName comes from the playlist name, not
        // from the user name, and subtitleBackground from the subtitle colour key. The stored text
        // "5,7" has to arrive as two separate ids.
        const QList<std::pair<const char *, QVariant>> expected{
            {"streamFormat", QStringLiteral("HLS")},
            {"tmdbEnabled", false},
            {"showContinueWatching", false},
            {"showRecommendations", false},
            {"hardwareDecoding", true},
            {"autoPlayNext", false},
            {"smartPreviewResume", false},
            {"epgTimeShift", -3},
            {"contentFilter", QStringLiteral("news, sport")},
            {"userName", QStringLiteral("Fixture panel")},
            {"hasAppPin", true},
            {"hiddenCategoryIds", QStringList{QStringLiteral("5"), QStringLiteral("7")}},
            {"lockedCategoryIds", QStringList{QStringLiteral("12")}},
            {"subtitleSize", 30.0},
            {"subtitleBackground", QStringLiteral("Yellow")},
            {"recordingPath", QStringLiteral("/srv/recordings")},
            {"deviceId", QStringLiteral("device-1234")},
            {"remainingDays", 1},
            {"language", QStringLiteral("en")},
        };
        // Read through the meta-object by name, as QML does. A renamed property yields an invalid
        // QVariant and fails with its name as the message.
        for (const auto &[name, value] : expected)
            QVERIFY2(m_model->property(name) == value, name);

        // Behind the page's back: the memory copy stays as it was.
        writeSecure(SecureKeys::streamFormat, QStringLiteral("MPEG-TS"));
        setPageShown(false);
        setPageShown(true);
        QCOMPARE(m_model->streamFormat(), QStringLiteral("HLS"));
        // What the player's subtitle sheet writes shows on the next visit all the same.
        m_world->preferences.setDouble(PreferenceKeys::subtitleFontSize, 50);
        setPageShown(false);
        setPageShown(true);
        QCOMPARE(m_model->subtitleSize(), 50.0);

        // Another account becomes active: everything is read anew.
        QVERIFY(QCoro::waitFor(m_world->storage.write(SecureKeys::playlistName, QStringLiteral("Other account"))));
        setPageShown(false);
        setPageShown(true);
        QCOMPARE(m_model->userName(), QStringLiteral("Other account"));
        // The format written behind the page's back appears only now, which shows that the account
        // switch refreshed the other values too and not just the name that was written.
        QCOMPARE(m_model->streamFormat(), QStringLiteral("MPEG-TS"));
    }

    // Changed by keys, stored at once, and the same after the player starts again.
    void changesAreStoredAndSurviveARestart()
    {
        // Nothing is stored yet, so the test starts from the unset values: continue watching on,
        // hardware decoding off and a time shift of 0.
        startModel();
        showPage();
        enterSection(0);
        QCOMPARE(focusedName(), QStringLiteral("uiScaleTile"));
        press(Qt::Key_Down, 2);
        QCOMPARE(focusedName(), QStringLiteral("continueWatchingToggleFocus"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!m_model->showContinueWatching());
        press(Qt::Key_Down, 2);
        QCOMPARE(focusedName(), QStringLiteral("hardwareDecodingToggleFocus"));
        press(Qt::Key_Return);
        press(Qt::Key_Down, 3);
        QCOMPARE(focusedName(), QStringLiteral("epgShiftTile"));
        // Left lowers the shift and stays on the tile; Back returns to the menu.
        press(Qt::Key_Right, 3);
        press(Qt::Key_Left);
        // Three Rights raise the shift from 0 to 3, and the Left brings it back to 2.
        QCOMPARE(m_model->epgTimeShift(), 2);
        QCOMPARE(focusedName(), QStringLiteral("epgShiftTile"));
        press(Qt::Key_Escape);
        QCOMPARE(focusedName(), QStringLiteral("menuTile_general"));
        enterSection(2);
        QCOMPARE(focusedName(), QStringLiteral("subtitleSizeTile"));
        press(Qt::Key_Right);

        // Secure writes finish some time after the key, so these checks poll. The preference is
        // there at once, and one step up from an unset size gives 40.
        QTRY_COMPARE(readSecure(SecureKeys::showContinueWatching), QStringLiteral("0"));
        QTRY_COMPARE(readSecure(SecureKeys::hardwareDecoding), QStringLiteral("1"));
        QTRY_COMPARE(readSecure(SecureKeys::epgTimeShift), QStringLiteral("2"));
        QCOMPARE(m_world->preferences.getDouble(PreferenceKeys::subtitleFontSize).value_or(0), 40.0);

        // The page and model are dropped while the world stays, so the second model can know only
        // what reached the stores.
        closeScene();
        m_model.reset();
        startModel();
        showPage();
        QCOMPARE(m_model->showContinueWatching(), false);
        QCOMPARE(m_model->hardwareDecoding(), true);
        QCOMPARE(m_model->epgTimeShift(), 2);
        QCOMPARE(m_model->subtitleSize(), 40.0);
    }

    // A control changed while the load still runs keeps its new value; a device id that comes too late shows "N/A".
    void aChangeDuringTheLoadIsNotOverwritten()
    {
        writeSecure(SecureKeys::hardwareDecoding, QStringLiteral("0"));
        m_deviceIds.slow = true;
        // Shorter than the 1.5 s the slow id takes, so the load gives up on the id first and
        // finishes without it.
        m_deviceIdLimit = 300ms;
        startModel();
        // The scene is built by hand because showPage() waits until the load is over, and this
        // test has to act before that.
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(scene), qPrintable(m_scene->errors()));
        // No event loop runs on purpose between loading the scene and the change, so the setter is
        // called while the load is still waiting. The stored "0" must not replace the new value
        // when the load ends.
        QVERIFY(!m_model->loaded());
        QVERIFY(!m_model->hardwareDecoding());
        m_model->setHardwareDecoding(true);
        QTRY_VERIFY(m_model->loaded());
        QVERIFY(m_model->hardwareDecoding());
        QCOMPARE(m_model->deviceId(), QStringLiteral("N/A"));
        QVERIFY(!m_model->deviceIdKnown());
    }

    // The choice is stored by its value, whatever language shows its label.
    void uiScaleChoiceIsStoredByItsValue_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("factor");
        // Steps count from the choice an unset scale starts on, with Up towards smaller factors.
        // The list thus runs 60%, 80%, the starting choice, 120%, 150%, so two steps up give 0.6
        // and two down give 1.5.
        QTest::newRow("French 60%") << "fr" << -2 << 0.6;
        QTest::newRow("French 150%") << "fr" << 2 << 1.5;
        QTest::newRow("Arabic 80%") << "ar" << -1 << 0.8;
        QTest::newRow("Arabic 120%") << "ar" << 1 << 1.2;
    }

    void uiScaleChoiceIsStoredByItsValue()
    {
        QFETCH(QString, language);
        QFETCH(int, steps);
        QFETCH(double, factor);
        m_language.setLanguage(language);
        startModel();
        showPage();
        enterSection(0);
        QCOMPARE(focusedName(), QStringLiteral("uiScaleTile"));
        QQuickItem *list = item(QStringLiteral("uiScaleTileList"));
        const QString shown = list->property("displayText").toString();
        // The label has to be translated already. That makes the later check meaningful: the
        // factor that is stored cannot come from the shown text.
        QVERIFY2(!shown.contains(QLatin1String("Default")), qPrintable(shown));
        press(Qt::Key_Return);
        QTRY_VERIFY(list->property("popup").value<QObject *>()->property("opened").toBool());
        press(steps > 0 ? Qt::Key_Down : Qt::Key_Up, std::abs(steps));
        press(Qt::Key_Return);
        QTRY_COMPARE(m_world->settings.uiScale(), factor);
        QCOMPARE(m_world->preferences.getDouble(PreferenceKeys::uiScale).value_or(0), factor);
        QCOMPARE(m_model->uiScaleChoice(), SettingsModel::uiScaleChoiceFor(factor));
        // The popup hands the focus back when it closes, which may take a moment, so this is
        // polled.
        QTRY_COMPARE(focusedName(), QStringLiteral("uiScaleTile"));
    }

    // Choosing Arabic stores it, switches the language and mirrors the page at once.
    void arabicMirrorsThePageAtOnce()
    {
        startModel();
        showPage();
        // Both pointers are used again after the language change. That works because the page is
        // mirrored in place and not created again.
        QQuickItem *rail = item(QStringLiteral("settingsRail"));
        QQuickItem *content = item(QStringLiteral("settingsContent"));
        // Scene coordinates are compared, since mirroring changes positions within the parents.
        // The rail starts left of the content and has to end up right of it.
        QVERIFY(rail->mapToScene({}).x() < content->mapToScene({}).x());
        enterSection(1);
        QCOMPARE(focusedName(), QStringLiteral("languageChip_en"));
        // German has a table and is offered; Dutch has none.
        QVERIFY(m_scene->findItem(QStringLiteral("languageChip_de")));
        QVERIFY(!m_scene->findItem(QStringLiteral("languageChip_nl")));
        press(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("languageChip_ar"));
        press(Qt::Key_Return);
        QTRY_VERIFY(m_language.rightToLeft());
        QCOMPARE(m_model->language(), QStringLiteral("ar"));
        QCOMPARE(readSecure(SecureKeys::appLanguage), QStringLiteral("ar"));
        QTRY_VERIFY(rail->mapToScene({}).x() > content->mapToScene({}).x());

        // Right to left, Back returns to the rail and Left enters the content.
        press(Qt::Key_Escape);
        QCOMPARE(focusedName(), QStringLiteral("menuTile_language"));
        press(Qt::Key_Left);
        // Entering the section again lands on its first chip, English, and not on the chip of the
        // language in use.
        QCOMPARE(focusedName(), QStringLiteral("languageChip_en"));
    }

    void subtitleSizeStepsAndClamps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<double>("expected");
        // One step is 2 and the range is 16 to 72. From 70, three presses give 72 and then stay
        // there; from 38, two presses down give 34.
        QTest::newRow("up one step") << 38.0 << int(Qt::Key_Right) << 1 << 40.0;
        QTest::newRow("down two steps") << 38.0 << int(Qt::Key_Left) << 2 << 34.0;
        QTest::newRow("stays at the top") << 72.0 << int(Qt::Key_Right) << 1 << 72.0;
        QTest::newRow("stops at the top") << 70.0 << int(Qt::Key_Right) << 3 << 72.0;
        QTest::newRow("stays at the bottom") << 16.0 << int(Qt::Key_Left) << 1 << 16.0;
    }

    void subtitleSizeStepsAndClamps()
    {
        QFETCH(double, start);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(double, expected);
        // The start size is written under subtitleFontSize, and the result is read further down
        // under subtitleSize. Since changesAreStoredAndSurviveARestart() reads the changed size
        // under subtitleFontSize, a step has to show under both names.
        m_world->preferences.setDouble(PreferenceKeys::subtitleFontSize, start);
        startModel();
        showPage();
        enterSection(2);
        QCOMPARE(focusedName(), QStringLiteral("subtitleSizeTile"));
        press(Qt::Key(key), presses);
        QCOMPARE(m_model->subtitleSize(), expected);
        QCOMPARE(item(QStringLiteral("subtitlePreview"))->property("font").value<QFont>().pixelSize(), int(expected));
        QCOMPARE(m_world->preferences.getDouble(PreferenceKeys::subtitleSize).value_or(0), expected);
        // Up and Down still move between the tiles.
        press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("subtitleBackgroundTile"));
    }

    // Typed keywords are stored as typed and hide what they match from the next category fetch once the page closes.
    void filterKeywordsApplyToTheNextCategoryFetch()
    {
        XtreamFixture fixture;
        QVERIFY(fixture.start());
        // The keyword "news" has to match "News HD" regardless of case and leave "Sport" alone, so
        // that exactly one of the two names remains.
        const QJsonArray categories{QJsonObject{{"category_id", "1"}, {"category_name", "News HD"}},
                                    QJsonObject{{"category_id", "2"}, {"category_name", "Sport"}}};
        fixture.setBody(QStringLiteral("get_live_categories"), QJsonDocument(categories).toJson());
        // The credentials must be stored before loadApiConfiguration() below, which reads them to
        // find the test server.
        writeSecure(SecureKeys::serverUrl, fixture.serverUrl());
        writeSecure(SecureKeys::username, fixture.username());
        writeSecure(SecureKeys::password, fixture.password());
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}));
        XtreamApiService xtream(client, m_world->storage);
        QCoro::waitFor(xtream.loadApiConfiguration());

        int reloads = 0;
        QStringList fetched;
        // The captures live in the closure, not in the coroutine's frame. The function stored in
        // m_running must therefore not be replaced while a reload is suspended, and the captured
        // locals have to outlive it.
        m_running.reload = [&xtream, &reloads, &fetched]() -> QCoro::Task<> {
            ++reloads;
            // Keywords first: the fetch after it filters by the keywords the service has loaded,
            // so the other order would still return both categories.
            co_await xtream.loadContentFilterKeywords();
            const Result<QList<Category>> answer = co_await xtream.getLiveCategories();
            fetched.clear();
            for (const Category &category : answer.value())
                fetched << category.name;
        };
        startModel();
        showPage();
        enterSection(3);
        QCOMPARE(focusedName(), QStringLiteral("contentFilterField"));
        typeText(QStringLiteral("news"));
        // Arrows stay in the field.
        press(Qt::Key_Left);
        QCOMPARE(focusedName(), QStringLiteral("contentFilterField"));
        // An edit is only marked while the page is open. The keyword is stored meanwhile, but the
        // count of 0 shows that no reload starts for each typed letter.
        QVERIFY(m_model->contentFilterChanged());
        QTRY_COMPARE(readSecure(SecureKeys::contentFilter), QStringLiteral("news"));
        QCOMPARE(reloads, 0);

        setPageShown(false);
        QTRY_COMPARE(fetched, QStringList{QStringLiteral("Sport")});
        // A visit without an edit reloads nothing.
        setPageShown(true);
        setPageShown(false);
        // Still 1: the reload on closing depends on an edit during that visit, not on a filter
        // being set.
        QCOMPARE(reloads, 1);
    }

    // Changing the PIN asks for the current one first; the parental section itself opens only after the PIN.
    void pinChangeNeedsTheCurrentPin()
    {
        // No PIN has been stored, so the default PIN is the current one throughout, until "4321"
        // replaces it.
        startModel();
        showPage();
        enterSection(5);
        QCOMPARE(focusedName(), QStringLiteral("parentalUnlock"));
        QVERIFY(!item(QStringLiteral("changePinButton"))->isVisible());
        enterPin(QStringLiteral("parentalPinDialog"), QStringLiteral("0000"));
        QTRY_COMPARE(focusedName(), QStringLiteral("parentalUnlock"));
        QVERIFY(!m_model->parentalUnlocked());
        enterPin(QStringLiteral("parentalPinDialog"), AppPinStore::defaultAppPin());
        QTRY_VERIFY(m_model->parentalUnlocked());
        QTRY_COMPARE(focusedName(), QStringLiteral("zeltoConnectCard"));
        QCOMPARE(item(QStringLiteral("currentPinLine"))->property("text").toString(), QStringLiteral("Current PIN: ****"));

        press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("changePinButton"));
        enterPin(QStringLiteral("currentPinDialog"), QStringLiteral("1111"));
        QTRY_COMPARE(focusedName(), QStringLiteral("changePinButton"));
        QVERIFY(!dialogOpened(QStringLiteral("newPinDialog")));
        // Without the current PIN nothing is stored.
        m_model->changeAppPin(QStringLiteral("9999"));
        enterPin(QStringLiteral("currentPinDialog"), AppPinStore::defaultAppPin());
        QTRY_VERIFY(dialogOpened(QStringLiteral("newPinDialog")));
        // The second pad opens by itself once the current PIN is accepted, so the new PIN is typed
        // straight away. enterPin() would wait for a pad opened by a Return.
        typeText(QStringLiteral("4321"));
        press(Qt::Key_Return);
        QTRY_COMPARE(readSecure(SecureKeys::pinCode), QStringLiteral("4321"));
        QCOMPARE(*QCoro::waitFor(AppPinStore(m_world->storage).readAppPin()), QStringLiteral("4321"));
    }

    // Locking by keys reaches the list the live screen asks the PIN by; the bulk button and a toggle off
    // drop every occurrence of an id, and other types' ids stay.
    void lockListsFollowTheToggles()
    {
        writeSecure(SecureKeys::username, QStringLiteral("user42"));
        // Id 3 is stored twice on purpose, and 99 belongs to none of the live categories set
        // below, so it stands for a lock of another type that must survive.
        writeSecure(QStringLiteral("user42_locked_category_ids"), QStringLiteral("3,99,3"));
        m_running.reload = [this]() -> QCoro::Task<> { ++m_reloads; co_return; };
        startModel();
        showPage();
        m_model->unlockParental(AppPinStore::defaultAppPin());
        QTRY_VERIFY(m_model->parentalUnlocked());
        enterSection(5);
        QCOMPARE(focusedName(), QStringLiteral("zeltoConnectCard"));
        press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("changePinButton"));
        // The categories arrive while the section is open; the key comes before the next frame has
        // placed the list's new rows.
        m_world->categories.setLiveCategories({{1, QStringLiteral("News")}, {2, QStringLiteral("Sport")}, {3, QStringLiteral("Kids")}});
        // Down goes row by row: the nearest of the type chips on the next row, though the far end is nearer the button.
        const QStringList rows{QStringLiteral("lockType_series"), QStringLiteral("lockBulk"), QStringLiteral("lock_list_live")};
        for (const QString &row : rows) {
            press(Qt::Key_Down);
            QCOMPARE(focusedName(), row);
        }
        press(Qt::Key_Return);
        QTRY_VERIFY(m_model->isCategoryLocked(QStringLiteral("1")));
        // A new CategoryListStore for each call makes sure the ids come from the storage and not
        // from the model's memory.
        const auto storedLocks = [this] { return QCoro::waitFor(CategoryListStore(m_world->storage).readLockedCategoryIds()).ids(); };
        // A new lock is added at the end, and the double 3 is left as it is until that id itself
        // is changed.
        QTRY_COMPARE(storedLocks(), (QStringList{"3", "99", "3", "1"}));
        // Two rows down is id 3, which is locked. Turning it off removes both of its entries, so
        // 3, 99, 3, 1 becomes 99, 1.
        press(Qt::Key_Down, 2);
        press(Qt::Key_Return);
        QTRY_COMPARE(storedLocks(), (QStringList{"99", "1"}));
        press(Qt::Key_Up, 3);
        QCOMPARE(focusedName(), QStringLiteral("lockBulk"));
        selectUntil([this] { return m_model->allLocked(QStringLiteral("live")); });
        // Locking in bulk adds just the missing ids: 1 is already there, so only 2 and 3 are
        // appended. The next press unlocks the three live ids and leaves 99.
        QTRY_COMPARE(storedLocks(), (QStringList{"99", "1", "2", "3"}));
        selectUntil([this] { return !m_model->isCategoryLocked(QStringLiteral("1")); });
        QTRY_COMPARE(storedLocks(), QStringList{"99"});
        // The live and catalogue lists are fetched again once the page closes.
        setPageShown(false);
        // Several changes during one visit lead to a single reload, and only when the page closes.
        QTRY_COMPARE(m_reloads, 1);
    }

    void bulkLockOfManyCategoriesStaysWithinAFrame()
    {
        QList<Category> many;
        for (int id = 1; id <= 5000; ++id)
            many.append({id, QStringLiteral("Category %1").arg(id)});
        startModel();
        m_world->categories.setLiveCategories(many);
        showPage();
        m_model->unlockParental(AppPinStore::defaultAppPin());
        QTRY_VERIFY(m_model->parentalUnlocked());
        enterSection(5);
        QTRY_VERIFY(item(QStringLiteral("lock_list_live"))->isVisible());
        qint64 best = std::numeric_limits<qint64>::max();
        // Even runs lock and odd runs unlock, so each call has 5000 ids to change and none finds
        // its work already done. The fastest run counts, which keeps other load on the machine out
        // of the result.
        for (int run = 0; run < 6; ++run) {
            QElapsedTimer timer;
            timer.start();
            m_model->setAllLocked(QStringLiteral("live"), run % 2 == 0);
            best = std::min(best, timer.nsecsElapsed());
        }
        // The sanitizers of the test build slow every allocation down about fourfold.
#if defined(__SANITIZE_ADDRESS__)
        constexpr qint64 limit = 4 * 16'000'000;
#else
        // In nanoseconds: 16 ms, a little less than the 16.7 ms of one frame at 60 Hz.
        constexpr qint64 limit = 16'000'000;
#endif
        qInfo("bulk lock of 5000 categories: best of 6 runs %.2f ms (limit %.0f ms)", best / 1e6, limit / 1e6);
        QVERIFY2(best < limit, qPrintable(QString::number(best / 1e6)));
    }

    // Each storage action reports success only when it succeeded; the watch lists really empty.
    void storageActionsReportWhatHappened()
    {
        writeSecure(SecureKeys::currentUserId, QStringLiteral("7"));
        WatchlistController watchlist(m_world->preferences, m_world->storage);
        QCoro::waitFor(watchlist.upsertEntry(true, QStringLiteral("501"), QStringLiteral("Fixture Film")));
        QCOMPARE(watchlist.entries().size(), 1);
        // The list of older versions, which other accounts without a list of their own still load.
        const QString shared = QStringLiteral("[{\"mediaId\":\"7\",\"mediaName\":\"Shared\"}]");
        m_world->preferences.setString(QStringLiteral("vod_watchlist"), shared);
        writeSecure(SecureKeys::watchHistory, QStringLiteral("old"));
        m_watchlist = &watchlist;
        m_caches.moviesClear = false;
        startModel();
        // Needs the model, so it comes after startModel(), but it must be connected before the
        // first action. takeFirst() empties it below, so each later count starts from 0.
        QSignalSpy messages(m_model.get(), &SettingsModel::showMessage);
        showPage();
        enterSection(6);
        QCOMPARE(focusedName(), QStringLiteral("clearLiveCache"));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.takeFirst().at(0).value<UiMessage>().title, QStringLiteral("Error"));
        press(Qt::Key_Down, 2);
        QCOMPARE(focusedName(), QStringLiteral("clearWatchLists"));
        // Asked first, with Cancel in focus: cancelled, nothing goes.
        const auto askToClear = [this] {
            // A key right after the last one on the same tile counts as a bounce.
            for (int attempt = 0; attempt < 5 && focusedName() != QLatin1String("clearWatchListsCancel"); ++attempt) {
                press(Qt::Key_Return);
                if (QTest::qWaitFor([this] { return focusedName() == QLatin1String("clearWatchListsCancel"); }, 1000))
                    break;
            }
            QCOMPARE(focusedName(), QStringLiteral("clearWatchListsCancel"));
        };
        askToClear();
        press(Qt::Key_Return);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(watchlist.entries().size(), 1);
        QTRY_COMPARE(focusedName(), QStringLiteral("clearWatchLists"));
        askToClear();
        press(Qt::Key_Right);
        QTRY_COMPARE(focusedName(), QStringLiteral("clearWatchListsConfirm"));
        press(Qt::Key_Return);
        QTRY_COMPARE(messages.count(), 1);
        const UiMessage done = messages.takeFirst().at(0).value<UiMessage>();
        QCOMPARE(done.message, QStringLiteral("Watch lists cleared successfully"));
        QVERIFY(watchlist.entries().isEmpty());
        // Loads the list again from the preferences, so an emptying in memory alone would be
        // noticed here. The shared list must still be unchanged, because other accounts fall back
        // to it.
        QCoro::waitFor(watchlist.load());
        QVERIFY(watchlist.entries().isEmpty());
        QCOMPARE(m_world->preferences.getString(QStringLiteral("vod_watchlist")), std::optional<QString>(shared));
        // The watch history entry has to be removed, not overwritten with an empty value.
        QCOMPARE(QCoro::waitFor(m_world->store.read(SecureKeys::watchHistory)).status, SecureStore::Status::NotFound);
    }

    // Logout puts the login page in the settings page's place at once, the dashboard staying
    // below, and signs out.
    void logoutReplacesTheSettingsPageByTheLogin()
    {
        writeSecure(SecureKeys::username, QStringLiteral("viewer"));
        writeSecure(SecureKeys::password, QStringLiteral("secret"));
        startModel();
        QSignalSpy replaced(&m_navigator, &AppNavigator::routeReplaceRequested);
        QSignalSpy pages(&m_navigator, &AppNavigator::pageRequested);
        showPage();
        enterSection(7);
        QCOMPARE(focusedName(), QStringLiteral("accountCard"));
        press(Qt::Key_Down, 2);
        QCOMPARE(focusedName(), QStringLiteral("logoutTile"));
        press(Qt::Key_Return);
        // Checked without waiting: the page changes with the key press itself, while the
        // credentials disappear later and are polled for below.
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.first().at(0).toString(), QStringLiteral("/LoginScreen"));
        // A requested page would be put on top and leave the settings page reachable underneath;
        // only a replacement is allowed.
        QCOMPARE(pages.count(), 0);
        QTRY_COMPARE(QCoro::waitFor(m_world->store.read(SecureKeys::username)).status, SecureStore::Status::NotFound);
        QTRY_COMPARE(QCoro::waitFor(m_world->store.read(SecureKeys::password)).status, SecureStore::Status::NotFound);
    }

    // The window's width decides the compact card, whose QR code is hidden, not the section's.
    void accountQrFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("qrShown");
        // Both rows end with an account card narrower than 600 pixels. At 700 the code must be
        // shown all the same, so a rule based on the card's width instead of the window's would
        // fail that row.
        QTest::newRow("599 pixels: compact") << 599 << false;
        QTest::newRow("700 pixels, the section narrower than 600") << 700 << true;
    }

    void accountQrFollowsTheWindowWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, qrShown);
        startModel();
        showPage();
        // The root item has a fixed width of 1100 in the scene, so it is set along with the
        // window.
        m_scene->rootObject()->setProperty("width", windowWidth);
        m_scene->window()->resize(windowWidth, 760);
        QTRY_COMPARE(m_scene->window()->width(), windowWidth);
        enterSection(7);
        QQuickItem *qr = item(QStringLiteral("accountQr"));
        QTRY_COMPARE(qr->isVisible(), qrShown);
        QVERIFY(item(QStringLiteral("accountCard"))->width() < 600);
    }

    // The account card's QR code reads back as the device id it shows.
    void accountQrDecodesToTheDeviceId()
    {
        startModel();
        showPage();
        enterSection(7);
        QQuickItem *qr = item(QStringLiteral("accountQr"));
        // In QML's Image a status of 1 means Ready. Grabbing the window before that would give a
        // picture without the code.
        QTRY_COMPARE(qr->property("status").toInt(), 1);
        QTRY_VERIFY(qr->isVisible());
        // Adds 8 pixels on each side, because QR readers need a light margin around the code. The
        // result is used as pixels of the grabbed image, which matches at a device pixel ratio of
        // 1.
        const QRectF box = qr->mapRectToScene(QRectF(0, 0, qr->width(), qr->height())).adjusted(-8, -8, 8, 8);
        const QImage picture = m_scene->window()->grabWindow().copy(box.toAlignedRect());
        const QString file = m_world->dir.filePath(QStringLiteral("qr.png"));
        QVERIFY(picture.save(file));
        QProcess zbar;
        // Needs the zbarimg tool on the path; if it is missing, waitForFinished() returns false
        // and the test fails. The options reduce the output to the decoded text, and trimmed()
        // removes the newline after it.
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        QVERIFY(zbar.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("device-1234"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code moc generates for it has to be
// included below, after the definition.
QTEST_MAIN(TestSettingsScreen)
#include "test_settings_screen.moc"
