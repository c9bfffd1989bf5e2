/*
 * Drives the RadioScreen page with keys and mouse clicks in a loaded QML scene, while
 * RadioController asks a local HTTP server for its stations. initTestCase() builds the stores,
 * controllers and QML engine once; a test then loads a new scene through showPage(), and cleanup()
 * drops it and forgets the recorded requests. The controllers outlive the scene, so stations added
 * to My Stations stay there until the test that added them takes them out. Checks read the
 * controller's list or items found by object name, and those that depend on an answer, a focus
 * change or a dialog poll with the QTRY macros.
 */
#include "accounts/watch/watchlist_controller.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/storage/box_store.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/engine_test_support.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "player/controller/player_controller.h"
#include "radio/radio_controller.h"
#include "radio_directory_fixture.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked QML plugins so that the linker keeps them; without this the
// import of Zelto.Radio in pageScene could find no types. The macro has to stand outside a
// namespace.
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_RadioPlugin)

namespace {
// The alias lets page() reach the screen through the root item. The page fills the root, which
// starts at 1280 by 720, and a search goes out after typing has paused for 200 ms.
const QByteArray pageScene = "import QtQuick\n"
                              "import Zelto.Radio\n"
                              "Item {\n"
                              "    width: 1280; height: 720\n"
                              "    property alias page: page\n"
                              "    RadioScreen { id: page; anchors.fill: parent; searchDelayMs: 200 }\n"
                              "}\n";

// Answers with the fixture stations of these ids in the given order, which the tests then expect
// to see on the page.
FixtureResponse listOf(const QList<int> &ids)
{
    QList<QJsonObject> stations;
    for (int id : ids)
        stations << RadioDirectoryFixture::station(id);
    return FixtureResponse{.body = RadioDirectoryFixture::list(stations), .headers = {{"Content-Type", "application/json"}}};
}

// Reads the controller's list and not the tiles, so the result does not depend on which tiles the
// grid has created so far.
QStringList shownIds(RadioController &radio)
{
    QStringList ids;
    for (const RadioStation &station : radio.shownStations()->stations())
        ids << station.stationuuid;
    return ids;
}
} // namespace

class TestRadioScreen : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    HttpFixtureServer m_directory;
    TestStores m_stores;
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<WatchlistController> m_watchlist;
    std::unique_ptr<PlayerController> m_player;
    std::unique_ptr<RadioController> m_radio;
    AppTranslations m_translations;
    // Takes m_translations in its initialiser, so that member has to be declared before this one.
    AppLanguage m_language{m_translations};
    SnackbarService m_snackbar;
    AppNavigator m_navigator;
    DeviceInfoService m_device;
    // Engine and scene are declared last because members are destroyed in reverse order: the scene
    // goes first, then the engine, and after them the objects that QML reaches through the
    // singletons.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;

    // Needs a loaded scene, so it and the two helpers below work between showPage() and the moment
    // the scene is dropped.
    QObject *page() const { return m_scene->rootObject()->property("page").value<QObject *>(); }
    QQuickItem *item(const QString &name) const { return m_scene->findItem(name); }
    QWindow *window() const { return m_scene->window(); }

    // The keys go to the window and so to whichever item has focus; callers make sure of the focus
    // first. toLatin1() gives 0 for characters outside Latin-1, so the text must stay within it.
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY(target->isVisible());
        // Clicks the middle of the item in scene coordinates. An item of 100 by 40 placed at (20,
        // 300) is clicked at (70, 320).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // The page with the top stations in the grid and the first section row focused.
    void showPage()
    {
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(pageScene), qPrintable(m_scene->errors()));
        // The second tile exists once both top stations have arrived. The focus is awaited next,
        // because the key presses of the tests start from the first section row.
        QTRY_VERIFY(item(QStringLiteral("stationTile1")));
        QTRY_VERIFY(item(QStringLiteral("radioSection0"))->hasActiveFocus());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes first, so that code asking for a standard path gets the test location and not the
        // user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_directory.start());
        // Each path answers with ids of its own, so the ids on the page tell which list was
        // loaded.
        m_directory.route("GET", QStringLiteral("/json/stations/topclick/100"), listOf({1, 2}));
        m_directory.route("GET", QStringLiteral("/json/stations/bylanguage/arabic"), listOf({4}));
        m_directory.route("GET", QStringLiteral("/json/stations/byname/jazz"), listOf({0, 5}));
        // The tests compare English interface texts word for word.
        m_language.setLanguage(QStringLiteral("en"));
        m_boxes = std::make_unique<BoxStore>(m_dir.filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        // The player is given a reference to the watchlist, so the watchlist has to exist before
        // it.
        m_watchlist = std::make_unique<WatchlistController>(m_stores.preferences, m_stores.storage);
        m_player = std::make_unique<PlayerController>(makeQuietEngine(), m_stores.preferences, m_stores.storage,
                                                      *m_watchlist);
        m_player->onInit();
        m_radio = std::make_unique<RadioController>(*m_boxes, m_player.get(), m_directory.url(QString()));
        m_device.detect();
        // The singletons are provided before a scene is loaded, since the page looks for them when
        // it is created.
        QmlSingleton<RadioController>::provide(m_radio.get());
        QmlSingleton<SnackbarService>::provide(&m_snackbar);
        QmlSingleton<AppLanguage>::provide(&m_language);
        QmlSingleton<AppNavigator>::provide(&m_navigator);
        QmlSingleton<DeviceInfoService>::provide(&m_device);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }

    // Runs after each test, also after a failed one. The scene goes first, and then the requests
    // are cleared so that the next test counts from zero.
    void cleanup()
    {
        m_scene.reset();
        m_directory.clearRequests();
    }

    void cleanupTestCase()
    {
        // The scene goes before the engine that made it, and the player is closed once no QML can
        // call it.
        m_scene.reset();
        m_engine.reset();
        m_player->onClose();
    }

    // Outside the own stations, typing asks the directory once typing pauses; clearing the field
    // shows the section's stations again without a request.
    void typingSearchesTheDirectory()
    {
        showPage();
        QTest::keyClick(window(), Qt::Key_Right);
        QTRY_VERIFY(item(QStringLiteral("radioSearchField"))->hasActiveFocus());
        // Loading the page has already asked for the top list, and that request must not be
        // counted below.
        m_directory.clearRequests();
        typeText(QStringLiteral("jazz"));
        QTRY_COMPARE(shownIds(*m_radio), (QStringList{"station-0", "station-5"}));
        // The four letters arrive within the 200 ms pause, so one search for the whole word goes
        // out and not one per letter.
        QCOMPARE(m_directory.requests().size(), 1);
        QCOMPARE(m_directory.requests().first().path, QStringLiteral("/json/stations/byname/jazz"));

        // One Backspace for each letter of jazz, which leaves the field empty.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(window(), Qt::Key_Backspace);
        QTRY_COMPARE(shownIds(*m_radio), (QStringList{"station-1", "station-2"}));
        QCOMPARE(m_directory.requests().size(), 1);

        // Choosing a section clears the field and loads that section.
        typeText(QStringLiteral("ja"));
        // Clicked straight after two letters. The list of this section, station 4, has to win over
        // the search that typing had begun.
        click(QStringLiteral("radioSection1"));
        QTRY_COMPARE(shownIds(*m_radio), QStringList{"station-4"});
        QCOMPARE(item(QStringLiteral("radioSearchField"))->property("text").toString(), QString());
    }

    // With the directory out of reach the page says so in the interface language and offers Retry,
    // which the remote reaches from the search field.
    void unreachableDirectoryOffersRetry()
    {
        showPage();
        // Two answers are queued for one path: the search takes the 503 and Retry then takes the
        // list.
        m_directory.enqueue("GET", QStringLiteral("/json/stations/byname/blues"), FixtureResponse{.status = 503});
        m_directory.enqueue("GET", QStringLiteral("/json/stations/byname/blues"), listOf({6}));
        QTest::keyClick(window(), Qt::Key_Right);
        QTRY_VERIFY(item(QStringLiteral("radioSearchField"))->hasActiveFocus());
        typeText(QStringLiteral("blues"));
        QTRY_VERIFY(item(QStringLiteral("radioRetry"))->isVisible());
        QCOMPARE(item(QStringLiteral("radioErrorText"))->property("text").toString(),
                 QStringLiteral("The station search did not reach the radio directory. Check your internet "
                                "connection and choose Retry."));
        // Down from the search field has to land on Retry, so that the page can be used without a
        // pointer.
        QTest::keyClick(window(), Qt::Key_Down);
        QTRY_VERIFY(item(QStringLiteral("radioRetry"))->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(shownIds(*m_radio), QStringList{"station-6"});
        QVERIFY(!item(QStringLiteral("radioRetry"))->isVisible());
    }

    // Starting a station plays it, shows the bar and adds it to My Stations, whose search field
    // then filters without a request; leaving the page stops the radio.
    void playedStationsJoinMyStations()
    {
        showPage();
        // Right leads from the section row to the search field, and Down from there to the first
        // tile, which is station 1.
        QTest::keyClick(window(), Qt::Key_Right);
        QTest::keyClick(window(), Qt::Key_Down);
        QTRY_VERIFY(item(QStringLiteral("stationTile0"))->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(m_radio->hasCurrentStation());
        QCOMPARE(m_radio->currentStation()->stationuuid, QStringLiteral("station-1"));
        QTRY_VERIFY(item(QStringLiteral("radioNowPlaying"))->isVisible());
        QCOMPARE(item(QStringLiteral("nowPlayingName"))->property("text").toString(), QStringLiteral("Classic Rock 1"));
        QVERIFY(m_radio->isUserStation(QStringLiteral("station-1")));

        click(QStringLiteral("stationFavorite"));
        QTRY_COMPARE(m_radio->favoriteIds(), QStringList{"station-1"});

        click(QStringLiteral("radioSection4"));
        QTRY_COMPARE(shownIds(*m_radio), QStringList{"station-1"});
        QTRY_VERIFY(item(QStringLiteral("radioAddStation"))->isVisible());
        QTRY_VERIFY(item(QStringLiteral("stationRemove"))->isVisible());
        m_directory.clearRequests();
        click(QStringLiteral("radioSearchField"));
        // The capitals still match "Classic Rock 1". The list is compared without waiting, because
        // filtering the own stations does not go through the typing pause.
        typeText(QStringLiteral("ROCK"));
        QCOMPARE(shownIds(*m_radio), QStringList{"station-1"});
        // Added to what is there, this makes the filter ROCKx, which no name holds.
        typeText(QStringLiteral("x"));
        QCOMPARE(shownIds(*m_radio), QStringList{});
        QCOMPARE(m_directory.requests().size(), 0);

        // The spy has to be connected before the key is pressed, as the signal comes during the
        // key press.
        QSignalSpy popped(&m_navigator, &AppNavigator::popRequested);
        QTest::keyClick(window(), Qt::Key_Escape);
        QCOMPARE(popped.size(), 1);
        // Dropping the scene is what leaving the page amounts to here: the page goes away and the
        // radio must stop.
        m_scene.reset();
        QVERIFY(!m_radio->hasCurrentStation());
        // Puts back what this test changed in the lasting controller. The second toggle takes off
        // the favourite that the click above set.
        m_radio->removeUserStation(QStringLiteral("station-1"));
        m_radio->toggleFavorite(RadioStation::fromJson(RadioDirectoryFixture::station(1)).value());
    }

    // Add Station searches the directory in a dialog; tapping a result adds it to My Stations.
    void addStationFromTheSearchDialog()
    {
        showPage();
        click(QStringLiteral("radioSection4"));
        QTRY_VERIFY(item(QStringLiteral("radioAddStation"))->isVisible());
        click(QStringLiteral("radioAddStation"));
        // The field may not exist until the dialog opens, so the lookup is tested for null before
        // its focus is read.
        QTRY_VERIFY(item(QStringLiteral("radioSearchDialogField")) && item(QStringLiteral("radioSearchDialogField"))->hasActiveFocus());
        QSignalSpy snackbars(&m_snackbar, &SnackbarService::shown);
        typeText(QStringLiteral("jazz"));
        QTest::keyClick(window(), Qt::Key_Return);
        // Looked up as a plain QObject, because item() can return nothing but a QQuickItem.
        QObject *results = m_scene->rootObject()->findChild<QObject *>(QStringLiteral("radioResultsDialog"));
        QVERIFY(results);
        QTRY_VERIFY(results->property("opened").toBool());
        QCOMPARE(results->property("title").toString(), QStringLiteral("Search Results \"jazz\""));
        QTRY_VERIFY(item(QStringLiteral("radioResultsList"))->hasActiveFocus());
        // Return takes the focused first result, station 0; the other match, station 5, is not
        // added.
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(shownIds(*m_radio), QStringList{"station-0"});
        QTRY_COMPARE(snackbars.size(), 1);
        QCOMPARE(snackbars.first().at(1).toString(), QStringLiteral("Station added to My Stations"));
        QTRY_VERIFY(!results->property("visible").toBool());
        m_radio->removeUserStation(QStringLiteral("station-0"));
    }

    // Station names render as plain text; only web logos are fetched.
    void outsideTextsStayPlain()
    {
        RadioStation hostile = RadioStation::fromJson(RadioDirectoryFixture::hostile(6000).toObject()).value();
        // Replaces the logo with the address of a local file, which the tile below must not pass
        // on as its logo.
        hostile.favicon = QStringLiteral("file:///etc/passwd");
        m_radio->addUserStation(hostile);
        showPage();
        click(QStringLiteral("radioSection4"));
        QTRY_COMPARE(shownIds(*m_radio), QStringList{"station-6000"});
        QQuickItem *name = nullptr;
        // The lookup is repeated until the name item exists, and its last result stays in the
        // variable for the checks after it.
        QTRY_VERIFY((name = item(QStringLiteral("stationName"))));
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        // The markup is still in the text: it is shown as typed characters and not stripped.
        QVERIFY(name->property("text").toString().contains(QStringLiteral("<b>Bold</b><img")));
        QQuickItem *tile = item(QStringLiteral("stationTile0"));
        QCOMPARE(tile->property("logo").toString(), QString());
        m_radio->removeUserStation(QStringLiteral("station-6000"));
    }

    // Narrow windows move the sections into a drawer behind a menu button.
    void narrowWindowsUseTheDrawer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("columns");
        // The change to the compact form lies between 800 and 700. At 700 the grid still has three
        // columns, as at 800, because the sections no longer sit beside it.
        QTest::newRow("wide") << 1280 << false << 4;
        QTest::newRow("medium") << 800 << false << 3;
        QTest::newRow("narrow") << 700 << true << 3;
        QTest::newRow("phone") << 500 << true << 2;
    }

    void narrowWindowsUseTheDrawer()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        QFETCH(int, columns);
        showPage();
        // The root item has a width of its own and the page follows the root, so the width is set
        // there as well as on the window.
        m_scene->rootObject()->setProperty("width", width);
        window()->resize(width, 720);
        QTRY_COMPARE(page()->property("width").toInt(), width);
        QCOMPARE(page()->property("compact").toBool(), compact);
        QCOMPARE(page()->property("columns").toInt(), columns);
        QTRY_COMPARE(item(QStringLiteral("radioMenuButton"))->isVisible(), compact);
    }
};

// The page needs a window and key focus, so this test runs with a GUI application.
QTEST_MAIN(TestRadioScreen)
#include "test_radio_screen.moc"
