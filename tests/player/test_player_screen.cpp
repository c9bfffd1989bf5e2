/*
 * Drives the player page and the external player page in a real window, with keys, clicks and
 * direct calls, and checks what the controllers, the playback engine, the watch list and the route
 * stack do in answer. A small QML application root holds the route stack; its functions push the
 * pages, and the tests read its state back through QML expressions. Services shared by the tests
 * are set up once, while the two controllers, the QML engine and the scene are built anew for each
 * test function or data row. Media, error answers and subtitle pages come from a local HTTP server
 * whose routes are registered before it starts. State in the shared watch list and preferences
 * outlives a test, so tests that write there put it back.
 */
#include "fixtures/engine_test_support.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/qml_imports_without.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/quick_dialogs.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"
#include "scripted_playback_engine.h"

#include "accounts/watch/watchlist_controller.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/net/api_client.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "player/controller/player_controller.h"
#include "player/external/external_player_controller.h"
#include "player/pip/pip_service.h"
#include "player/screen/playback_steps.h"
#include "player/screen/player_screen_session.h"
#include "player/subtitles/subtitle_service.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>

// The QML modules are linked in as static plugins. Without these macros nothing refers to them by
// name, and the "import Zelto.Player" lines in the test scenes would find no module.
Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)

namespace {
// A route stack as the application root keeps it, with the player screen pushed on it and an
// episode list of two whose second episode replaces the first screen.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Zelto.Player

ApplicationWindow {
    width: 800; height: 600
    property alias stack: stack
    property string clip
    readonly property Component playerPage: Qt.createComponent("qrc:/Zelto/Player/screen/PlayerScreen.qml")
    readonly property Component externalPage: Qt.createComponent("qrc:/Zelto/Player/external/ExternalPlayerScreen.qml")

    function openExternal() {
        stack.push(externalPage, { routeName: "/external_player" })
    }

    function openPlayer(args, withEpisodes) {
        stack.push(playerPage, { routeName: "/player", routeArguments: args, episodeNavigator: withEpisodes ? episodes : null })
    }

    property QtObject episodes: QtObject {
        property int plays: 0
        property string picked
        readonly property var seasons: [{ seasonNumber: 1, episodes: [
            { id: 101, episodeNum: 1, title: "One", image: "" }, { id: 102, episodeNum: 2, title: "", image: "" }] }]
        function posterUrl(reference) { return "" }
        function playEpisodeWithId(id, series, replace) { picked = id + " " + series + " " + replace }
        function hasNextEpisode(id, series) { return id === "101" }
        function nextEpisodeLabel(id, series) { return "Episode 2" }
        function playNextEpisode(id, series) {
            plays++
            stack.replace(playerPage, { routeName: "/player", routeArguments: {
                fullUrl: clip, vodName: "Show - Two", episodeId: "102", durationSecs: 40, isEpisode: true, seriesId: "7" } })
        }
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { property string routeName: "/home" }
    }
}
)";
} // namespace

// The members fall into two groups. Services held by value live as long as the test object and
// keep their state from test to test; the controllers, the QML engine and the scene are owned
// through pointers because init and cleanup replace them around every run. The order of
// declaration matters: members are constructed from top to bottom and destroyed in reverse, and
// several initialisers below use the members above them.
class TestPlayerScreen : public QObject
{
    Q_OBJECT

private:
    // Stays first: the initialisers below build their file paths from it, and as the last member
    // destroyed it removes the folder only after the preferences stored in it are gone.
    QTemporaryDir m_dir;
    Preferences m_securePreferences{m_dir.filePath(QStringLiteral("secure-fallback.ini"))};
    // Receives m_securePreferences, so that member has to be declared above this one.
    SecureStorageService m_secure{freshTestSecureStore(), m_securePreferences};
    Preferences m_preferences{m_dir.filePath(QStringLiteral("preferences.ini"))};
    // One watch list serves all tests. An entry a test leaves behind would be there when a later
    // test opens the same title, which is why the tests that save a position remove their entries.
    WatchlistController m_watchlist{m_preferences, m_secure};
    AppNavigator m_navigator;
    SnackbarService m_snackbar;
    PipService m_pip;
    std::unique_ptr<PlayerController> m_player;
    HttpFixtureServer m_server;
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    // Built in initTestCase rather than here, because its hosts are addresses of the local server
    // and these are taken after the server has started.
    std::unique_ptr<SubtitleService> m_subtitleService;
    std::unique_ptr<ExternalPlayerController> m_external;
    // Declared before the scene that refers to it, so that the scene would go first even without
    // cleanup.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;
    // Paths of the test media, filled in by initTestCase. The long film is the one that tests seek
    // in; the short clip stands for a live channel.
    QString m_long;
    QString m_short;

    // Runs a QML expression with the given object as its scope, the application root when none is
    // given, so that names such as "stack" and "episodes" resolve as properties of the root. A
    // script that fails prints a warning and gives no usable value: depth() would then read 0 and
    // a bool would read false, so an odd result is worth checking against the test's output.
    QVariant evaluate(const QString &expression, QObject *scope = nullptr)
    {
        QObject *target = scope ? scope : m_scene->rootObject();
        QQmlExpression script(qmlContext(target), target, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    // The page on top at the moment of the call. Tests that go on to leave the page fetch it first
    // and keep the pointer, since a later call would give the page beneath.
    QQuickItem *screen() { return evaluate(QStringLiteral("stack.currentItem")).value<QQuickItem *>(); }
    // 1 means the home item alone and 2 one page above it. Replacing a page leaves the depth as it
    // is.
    int depth() { return evaluate(QStringLiteral("stack.depth")).toInt(); }
    QString focusedName() const
    {
        // Gives an empty name both when nothing has the focus and when the focused item has no
        // objectName.
        QQuickItem *focused = m_scene->window()->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }

    /** Pushes the player with @p arguments and waits until its page has settled. */
    void openPlayer(const QVariantMap &arguments, bool withEpisodes = false)
    {
        // QML functions with untyped parameters take QVariant, hence the wrapping of both
        // arguments. A failing check in a helper like this one returns from the helper only; the
        // calling test runs on although it is already marked as failed.
        QVERIFY(QMetaObject::invokeMethod(m_scene->rootObject(), "openPlayer", Q_ARG(QVariant, arguments),
                                          Q_ARG(QVariant, withEpisodes)));
        // The stack is busy while a transition runs, and keys sent during it might meet a page
        // that is not settled. The depth of 2 means that this helper expects to start from the
        // home item; called with a page already open it would time out.
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool() && depth() == 2);
    }

    // Opening and decoding a file can take longer than the five seconds the QTRY macros allow by
    // default, so this wait has 15 seconds.
    void waitPlaying() { QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), 15000); }

    // Carries an id of its own, so a position saved for this film is kept apart from the entries
    // that other tests check by id.
    QVariantMap movie() const { return {{"fullUrl", m_long}, {"vodName", "A Film"}, {"mediaId", "movie_1"}}; }

    // The stream id is the same for every channel; the tests tell channels apart by name and by
    // index.
    static QVariantMap channel(const QString &name, const QString &url)
    {
        return {{"stream_id", 1}, {"name", name}, {"stream_url", url}};
    }

    // The index must be 0, 1 or 2, because it also picks the "channel" entry from the list. A test
    // that wants an index outside the list replaces "currentIndex" in the finished map.
    QVariantMap liveChannels(int currentIndex) const
    {
        const QVariantList list{channel("A", m_short), channel("B", m_short), channel("C", m_short)};
        return {{"channel", list.at(currentIndex)}, {"channelsList", list}, {"currentIndex", currentIndex}};
    }

    // Puts the focus straight on an item, whatever had it before, and waits until the window
    // reports it. The tests call this before most keys, so a key's effect does not depend on where
    // the focus was left.
    void focusItem(const QString &objectName)
    {
        QQuickItem *item = m_scene->findItem(objectName);
        QVERIFY2(item, qPrintable(objectName));
        item->forceActiveFocus();
        QTRY_COMPARE(focusedName(), objectName);
    }

    /** The player's controls in their TV form; the overlay once it is built. */
    QQuickItem *tvOverlay()
    {
        // Gives null when the page has no controls, so callers check the result before they use
        // it.
        QQuickItem *controls = m_scene->findItem(QStringLiteral("playerControls"));
        if (!controls)
            return nullptr;
        // The loader builds it at once.
        controls->setProperty("tvForm", true);
        // Looked up only after tvForm is set, because the overlay does not exist in the normal
        // form of the controls.
        return m_scene->findItem(QStringLiteral("tvPlayerOverlay"));
    }

    /** The overlay's key listener itself, no button of the overlay, holds the focus. */
    void focusKeyListener()
    {
        QQuickItem *listener = m_scene->findItem(QStringLiteral("tvKeyListener"));
        QVERIFY(listener);
        // When the listener is a focus scope, forcing the focus onto it hands the active focus to
        // the child that last held it. Clearing the focus of that child brings it back to the
        // listener, which is where the tests need the key to arrive first.
        listener->forceActiveFocus();
        if (QQuickItem *inner = m_scene->window()->activeFocusItem(); inner && inner != listener)
            inner->setFocus(false);
        QTRY_COMPARE(focusedName(), QStringLiteral("tvKeyListener"));
    }

    // Opens the external page from the home item. Its controller gets an engine of its own for the
    // page, so besides the transition this waits for that engine, and the tests can start playing
    // right away.
    void openExternal()
    {
        QVERIFY(QMetaObject::invokeMethod(m_scene->rootObject(), "openExternal"));
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool() && depth() == 2);
        QTRY_VERIFY(m_external->isEngineReady());
    }

    /** The overlay's Subtitles button, then "Search Online": the search dialog with its query field focused. */
    void openSubtitleSearch()
    {
        focusItem(QStringLiteral("subtitlesButton"));
        m_scene->sendKey(Qt::Key_Return);
        // The sheet is built when it opens, so the row is looked up again on every try instead of
        // being fetched once. Waiting for its focus matters because the next Return goes to
        // whichever row has it.
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("searchOnlineRow")) &&
                    m_scene->findItem(QStringLiteral("searchOnlineRow"))->hasActiveFocus());
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("subtitleQueryField")) &&
                    m_scene->findItem(QStringLiteral("subtitleQueryField"))->hasActiveFocus());
    }

    /** A folder of the test's own with links to the test media @p names, listed in that order. */
    QString folderOf(const QStringList &names)
    {
        // The names become part of the folder's name, so different lists get different folders:
        // clip.mp4 and red.mp4 give "picked/clip.mp4+red.mp4". A picker opened there shows only
        // those files, and an index into the list is then predictable.
        const QString folder = m_dir.filePath(QStringLiteral("picked/") + names.join(u'+'));
        // The QVERIFY macros return without a value, which a function returning QString does not
        // allow, so the checks sit in a lambda. After a failed check the path is still returned,
        // with the test marked as failed.
        [&] {
            QVERIFY(QDir().mkpath(folder));
            for (const QString &name : names) {
                const QString link = QDir(folder).filePath(name);
                // An existing link is kept, as creating it a second time would fail when the same
                // list is asked for again.
                QVERIFY(QFile::exists(link) || QFile::link(TestMedia::path(name), link));
            }
        }();
        return folder;
    }

    /** The row @p row of the sheet that @p button opens, pressed by keys. */
    void pressSheetRow(const QString &button, const QString &row)
    {
        focusItem(button);
        m_scene->sendKey(Qt::Key_Return);
        // The row may exist before the sheet shows it, and an item that is not visible cannot take
        // the active focus, so both are awaited.
        QTRY_VERIFY(m_scene->findItem(row) && m_scene->findItem(row)->isVisible());
        focusItem(row);
        m_scene->sendKey(Qt::Key_Return);
    }

    // Leaves the focus on the Playback Speed row. The speed test relies on this and presses Return
    // without moving the focus first.
    void openSettingsSheet()
    {
        focusItem(QStringLiteral("settingsButton"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("playbackSpeedRow"))
                    && m_scene->findItem(QStringLiteral("playbackSpeedRow"))->hasActiveFocus());
    }

    /** A player with @p timings, the test's singletons and the route stack; @p importFolder, when
     *  given, holds the QML modules in place of the installed ones. */
    void setUpScene(PlayerTimings timings = {}, const QString &importFolder = {})
    {
        // The player is handed a finished engine here, while the external controller below is
        // handed the function that makes one, so it can create its engine when its page opens and
        // drop it when the page closes.
        m_player = std::make_unique<PlayerController>(makeQuietEngine(), m_preferences, m_secure, m_watchlist,
                                                      PlayerControllerOptions{.timings = timings});
        m_player->onInit();
        // The engine has to be told which local files it may open. A test that plays another local
        // film through this player makes the same call for it.
        m_player->engine().allowLocalFile(m_long);
        m_player->engine().allowLocalFile(m_short);
        // The controllers are provided before the QML engine loads the scene, so that the pages
        // find the new objects. This also replaces the pointers of the previous run, whose objects
        // cleanup has destroyed.
        QmlSingleton<PlayerController>::provide(m_player.get());
        m_player->subtitles().setOnlineSubtitleSource(m_subtitleService.get());
        m_external = std::make_unique<ExternalPlayerController>(makeQuietEngine, m_preferences, nullptr);
        QmlSingleton<ExternalPlayerController>::provide(m_external.get());
        m_engine = std::make_unique<QQmlEngine>();
        // Adding a path keeps the default ones, so the installed Qt modules are found as usual.
        // Setting the list drops the defaults, so a module left out of the import folder really is
        // missing. The resource path stays in both cases because the application's own pages are
        // loaded from it.
        if (importFolder.isEmpty())
            m_engine->addImportPath(QStringLiteral("qrc:/"));
        else
            m_engine->setImportPathList({importFolder, QStringLiteral("qrc:/")});
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(scene), qPrintable(m_scene->errors()));
        // The scene's playNextEpisode reads this path when it replaces the page, so it has to be
        // set before a test reaches the next-episode prompt.
        m_scene->rootObject()->setProperty("clip", m_long);
    }

private Q_SLOTS:
    // Runs once, before the first init. What is created here is shared, and the routes stay the
    // same for every test.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SecretGuard::install();
        m_long = TestMedia::path(QStringLiteral("long.mp4"));
        m_short = TestMedia::path(QStringLiteral("clip.ts"));
        // Missing media stops the whole run here, instead of showing up as time-outs in the tests
        // that play it.
        QVERIFY(!m_long.isEmpty() && !m_short.isEmpty());
        // These four objects live as long as the test object, so providing them once is enough.
        // The controllers are provided again in setUpScene because they are new each time.
        QmlSingleton<WatchlistController>::provide(&m_watchlist);
        QmlSingleton<AppNavigator>::provide(&m_navigator);
        QmlSingleton<SnackbarService>::provide(&m_snackbar);
        QmlSingleton<PipService>::provide(&m_pip);
        m_server.routeFile(QStringLiteral("/clip.ts"), m_short);
        m_server.routeFile(QStringLiteral("/radio.mp3"), TestMedia::path(QStringLiteral("radio.mp3")));
        // Two kinds of failure for theViewTellsTheStreamsState: a 404 is given up after one
        // request, a 503 is tried again until the attempts run out.
        m_server.route("GET", QStringLiteral("/dead.mp4"), FixtureResponse{.status = 404, .body = "missing"});
        m_server.route("GET", QStringLiteral("/busy.mp4"), FixtureResponse{.status = 503, .body = "busy"});
        m_server.route("GET", QStringLiteral("/stall.mp4"), FixtureResponse{.stall = true});
        // First step of the subtitle chain: the search page links to the title page, the title
        // page names one release, and the release leads to the download. The link here has to
        // match the next route.
        m_server.route("GET", QStringLiteral("/search/A Film"),
                       FixtureResponse{.body = "<a href=\"/movie-imdb/tt9\"><img src=\"p.jpg\" alt=\"A Film\"></a>"});
        // The values come back in searchDownloadAndApplyAnOnlineSubtitle: the label 6.5 as the
        // rating, English as "en", and A.Film.Release as the name of the saved file. Changing them
        // here means changing the checks there.
        m_server.route("GET", QStringLiteral("/movie-imdb/tt9"),
                       FixtureResponse{.body = "<tr data-id=\"5\"><span class=\"label\">6.5</span><span class=\"sub-lang\">English</span>"
                                               "<a href=\"/subtitles/a-film-5\"><span class=\"text-muted\">subtitle</span> A.Film.Release<"});
        // A moment long, so the results sheet can be seen downloading.
        FixtureResponse subtitleFile = FixtureResponse::file(TestMedia::path(QStringLiteral("subs_en.srt")));
        subtitleFile.delayMs = 1000;
        // The address ends in .zip while the body is the plain subtitle file, and the test expects
        // it to be saved with the ending .srt.
        m_server.route("GET", QStringLiteral("/subtitles/a-film-5.zip"), subtitleFile);
        // Long enough for a second try while it runs, short of the search time-out; it finds nothing.
        m_server.route("GET", QStringLiteral("/search/Slow Film"), FixtureResponse{.body = "<html></html>", .delayMs = 6000});
        // The server's address is taken only after this, and the subtitle service is built from
        // it.
        QVERIFY(m_server.start());
        const QUrl base = m_server.url(QStringLiteral("/"));
        // All four hosts are the local server, so the searches meet the routes above. The
        // downloaded files go into the temporary folder and vanish with it.
        m_subtitleService = std::make_unique<SubtitleService>(m_client, SubtitleServiceOptions{
            .hosts = SubtitleHosts{base, base, base, base},
            .credentials = OpenSubtitlesCredentialStore(freshTestSecureStore()),
            .files = SubtitleFileStore(m_dir.filePath(QStringLiteral("subtitles"))),
        });
        QmlSingleton<SubtitleService>::provide(m_subtitleService.get());
    }

    // Runs before every test function and before every row of a data-driven one. Tests that need
    // other timings or imports undo this scene with cleanup and call setUpScene again.
    void init() { setUpScene(); }

    // Takes things down from the top: the scene with its pages, then the QML engine, then the
    // controllers the pages refer to. In another order, pages still alive could reach a destroyed
    // controller. A test may call this itself, but has to call setUpScene afterwards, because
    // m_player is used here without a check and Qt Test runs cleanup again when the test ends.
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
        m_external.reset();
        m_player->onClose();
        m_player.reset();
    }


    // The smallest size that shows the controls is 340 x 240. Each hidden row misses it by one
    // pixel in one direction, so a limit moved by a single pixel or a check of only one side would
    // fail.
    void controlsNeedRoom_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("shown");
        QTest::newRow("339 x 600") << QSize(339, 600) << false;
        QTest::newRow("800 x 239") << QSize(800, 239) << false;
        QTest::newRow("340 x 240") << QSize(340, 240) << true;
    }

    void controlsNeedRoom()
    {
        QFETCH(QSize, size);
        // No title is needed, as only the size of the window decides here.
        openPlayer({});
        m_scene->window()->resize(size);
        // A resize is a request to the window system and may take effect later, so the new size is
        // awaited before the controls are judged.
        QTRY_COMPARE(m_scene->window()->size(), size);
        QQuickItem *area = m_scene->findItem(QStringLiteral("controlsArea"));
        QVERIFY(area);
        QFETCH(bool, shown);
        QTRY_COMPARE(area->isVisible(), shown);
    }

    // Down from the last button comes back to the first; Up on the first goes to the last.
    void focusRingWrapsAtBothEnds()
    {
        openPlayer(movie());
        waitPlaying();
        QTRY_COMPARE(focusedName(), QStringLiteral("centralPlayPause"));
        QStringList ring{focusedName()};
        // Records the focus after each Down until the first name turns up again. The size check
        // lets the first step happen, since a list of one name has equal first and last entries.
        // Twelve steps are the limit, so a focus that never comes back ends the loop and fails the
        // comparison below.
        for (int step = 0; step < 12 && (ring.size() == 1 || ring.last() != ring.first()); ++step) {
            m_scene->sendKey(Qt::Key_Down);
            ring << focusedName();
        }
        QCOMPARE(ring.last(), ring.first());
        // Requires the back button to come right after the fullscreen button. A missing name
        // cannot slip through: without the back button the right side is -1, which the left side
        // cannot be, and without the fullscreen button the left side is 0, the place of
        // centralPlayPause.
        QVERIFY2(ring.indexOf(QStringLiteral("fullscreenButton")) + 1 == ring.indexOf(QStringLiteral("playerBackButton")),
                 qPrintable(ring.join(QLatin1Char(' '))));
        QVERIFY(ring.contains(QStringLiteral("backButton10")) && ring.contains(QStringLiteral("forwardButton10")));
        focusItem(QStringLiteral("playerBackButton"));
        m_scene->sendKey(Qt::Key_Up);
        QCOMPARE(focusedName(), QStringLiteral("fullscreenButton"));
    }

    // The same keys do two things. With the controls in the window, Up and Down move the focus;
    // once the video view is in its own fullscreen, they change the channel even while a button is
    // focused.
    void liveArrowsZapOnlyInTheViewsOwnFullscreen()
    {
        openPlayer(liveChannels(0));
        waitPlaying();
        QTRY_COMPARE(m_player->playerChannelIndex(), 0);
        QCOMPARE(m_player->channelNames(), (QStringList{"A", "B", "C"}));
        focusItem(QStringLiteral("centralPlayPause"));
        m_scene->sendKey(Qt::Key_Up);
        // Checked together with the focus below: the key has to move the focus and must not change
        // the channel as well.
        QCOMPARE(m_player->playerChannelIndex(), 0);
        QVERIFY(focusedName() != QStringLiteral("centralPlayPause"));

        QQuickItem *view = m_scene->findItem(QStringLiteral("playerVideoView"));
        // This is the fullscreen of the video view. The page has another one, switched by
        // toggleFullscreen, which this test does not touch.
        QVERIFY(QMetaObject::invokeMethod(view, "enterFullscreen"));
        QVERIFY(view->property("ownFullscreen").toBool());
        focusItem(QStringLiteral("centralPlayPause"));
        m_scene->sendKey(Qt::Key_Down);
        QTRY_COMPARE(m_player->playerChannelIndex(), 1);
        QTRY_COMPARE(m_player->currentTitle(), QStringLiteral("B"));
        // Two presses from index 1: the first gives 0, the second wraps to 2.
        m_scene->sendKey(Qt::Key_Up);
        m_scene->sendKey(Qt::Key_Up);
        // From the first channel back to the last.
        QTRY_COMPARE(m_player->playerChannelIndex(), 2);
    }

    // A "currentIndex" outside the list it came with is taken as the nearest channel of the list.
    void theRouteIndexStaysWithinTheList_data()
    {
        // The list holds three channels, so valid indices run from 0 to 2. An index of 7 becomes
        // 2, and -3 becomes 0.
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<int>("kept");
        QTest::newRow("past the end") << 7 << 2;
        QTest::newRow("negative") << -3 << 0;
    }

    void theRouteIndexStaysWithinTheList()
    {
        QFETCH(int, currentIndex);
        QFETCH(int, kept);
        // Built with a valid index and changed afterwards, because liveChannels would read outside
        // its list. The "channel" entry thus still names channel A; in the first row the index
        // decides against it.
        QVariantMap arguments = liveChannels(0);
        arguments.insert(QStringLiteral("currentIndex"), currentIndex);
        openPlayer(arguments);
        // The list is awaited first, so the index is compared when the route's arguments have
        // arrived in the player.
        QTRY_COMPARE(m_player->channelUrls().size(), 3);
        QTRY_COMPARE(m_player->playerChannelIndex(), kept);
        waitPlaying();
    }

    // The view and the page each have a fullscreen with a flag of its own. Escape has to behave
    // alike in both: the first press leaves the fullscreen, the next one leaves the page.
    void escapeInFullscreenOnlyLeavesFullscreen_data()
    {
        QTest::addColumn<bool>("viewsOwn");
        QTest::newRow("the view's own fullscreen") << true;
        QTest::newRow("the screen's fullscreen") << false;
    }

    void escapeInFullscreenOnlyLeavesFullscreen()
    {
        QFETCH(bool, viewsOwn);
        openPlayer(movie());
        waitPlaying();
        QQuickItem *view = m_scene->findItem(QStringLiteral("playerVideoView"));
        QQuickItem *page = screen();
        // Picks the flag, the object holding it and the method to call, so that one test body
        // covers both rows: ownFullscreen on the view, or fullscreen on the page.
        const char *flag = viewsOwn ? "ownFullscreen" : "fullscreen";
        QObject *holder = viewsOwn ? static_cast<QObject *>(view) : page;
        QVERIFY(QMetaObject::invokeMethod(holder, viewsOwn ? "enterFullscreen" : "toggleFullscreen"));
        QVERIFY(holder->property(flag).toBool());
        // The screen's fullscreen takes the whole desktop; the view's own fills the window.
        QTRY_COMPARE(m_scene->window()->visibility() == QWindow::FullScreen, !viewsOwn);
        focusItem(QStringLiteral("centralPlayPause"));
        m_scene->sendKey(Qt::Key_Escape);
        QVERIFY(!holder->property(flag).toBool());
        QTRY_COMPARE(m_scene->window()->visibility(), QWindow::Windowed);
        // The first Escape must not have popped the page along with leaving the fullscreen.
        QCOMPARE(depth(), 2);
        // Focused again so that the second Escape does not depend on where the focus went when the
        // fullscreen ended.
        focusItem(QStringLiteral("centralPlayPause"));
        m_scene->sendKey(Qt::Key_Escape);
        QTRY_COMPARE(depth(), 1);
    }

    // The ways a page can end. The first two go through the page's own keys and buttons, the pop
    // comes from outside the page, and the prompt replaces the page with the next episode.
    void finalSaveRunsOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Escape on a button") << "escape";
        QTest::newRow("the back button") << "back-button";
        QTest::newRow("a route pop") << "pop";
        QTest::newRow("the next-episode prompt") << "next-episode";
    }

    // However the page ends, the session has to stop exactly once and save the position under the
    // title's own id. A second stop could save again after the player has already moved on, for
    // instance to the next episode.
    void finalSaveRunsOnce()
    {
        QFETCH(QString, way);
        const bool episode = way == QLatin1String("next-episode");
        const QString entry = episode ? QStringLiteral("101") : QStringLiteral("movie_left");
        const QVariantMap arguments = episode ? QVariantMap{{"fullUrl", m_long}, {"vodName", "Show - One"}, {"episodeId", entry},
                                                            {"durationSecs", 40}, {"isEpisode", true}, {"seriesId", "7"}}
                                              : QVariantMap{{"fullUrl", m_long}, {"vodName", "A Film"}, {"mediaId", entry}};
        // The id a film at this address gets when the route names none. The title here has an id,
        // so no entry may appear under this one.
        const QString hashEntry = PlayerScreenSession::movieIdFor(m_long);
        const WatchKind kind = episode ? WatchKind::episode : WatchKind::movie;
        // Earlier tests and rows share the watch list. A leftover position would make the title
        // resume there and could satisfy the check at the end without a new save.
        QCoro::waitFor(m_watchlist.removeEntry(kind, entry));
        QCoro::waitFor(m_watchlist.removeEntry(WatchKind::movie, hashEntry));
        openPlayer(arguments, episode);
        waitPlaying();
        QQuickItem *page = screen();
        auto *session = page->property("session").value<PlayerScreenSession *>();
        QVERIFY(session);
        // Attached before the page is left. The spy keeps its own record of the signals, so it can
        // still be read after the session has gone with its page.
        QSignalSpy stops(session, &PlayerScreenSession::stoppedChanged);
        // Turns null when the page is destroyed, which is what the wait further down looks for. A
        // plain pointer would keep its old value.
        QPointer<QQuickItem> first(page);
        if (!episode) {
            // Waits on the controller's own last good position, not only on the engine's, so that
            // the page is left after the controller has noticed the jump. Episodes skip this, as
            // their seek comes later and brings up the prompt.
            QVERIFY(m_player->engine().seek(20));
            QTRY_VERIFY_WITH_TIMEOUT(m_player->lastGoodPositionSeconds() >= 20, 15000);
        }

        if (way == QLatin1String("escape")) {
            focusItem(QStringLiteral("centralPlayPause"));
            m_scene->sendKey(Qt::Key_Escape);
        } else if (way == QLatin1String("back-button")) {
            focusItem(QStringLiteral("playerBackButton"));
            m_scene->sendKey(Qt::Key_Return);
        } else if (way == QLatin1String("pop")) {
            // Runs outside the page, so none of the page's key or button handlers take part and
            // the save has to come from the page being removed.
            evaluate(QStringLiteral("stack.pop()"));
        } else {
            // Close enough to the end of an episode of 40 seconds for the prompt to appear. The
            // prompt takes the focus itself, so Return presses its Next button.
            QVERIFY(m_player->engine().seek(31));
            QTRY_VERIFY_WITH_TIMEOUT(m_scene->findItem(QStringLiteral("nextEpisodeNext")), 15000);
            QTRY_COMPARE(focusedName(), QStringLiteral("nextEpisodeNext"));
            m_scene->sendKey(Qt::Key_Return);
        }
        // The count is read only when the page is gone, so a second stop during its removal would
        // be counted too.
        QTRY_VERIFY(!first);
        QCOMPARE(stops.count(), 1);
        // What reached the watch entry: the position left at, under the title's own id.
        const qint64 lowest = episode ? 30 : 20;
        // Polled, since the save may finish after the page has gone. The lower limit lies at or
        // just below the seek: 20 for a film sought to 20, 30 for an episode sought to 31.
        QTRY_VERIFY2(m_watchlist.savedPositionSeconds(kind, entry) >= lowest,
                     qPrintable(QString::number(m_watchlist.savedPositionSeconds(kind, entry))));
        // Five seconds leave room for playing on until the page closed, so a film has to end
        // between 20 and 25 and an episode between 30 and 35. A position from some other place in
        // the film falls outside.
        QVERIFY(m_watchlist.savedPositionSeconds(kind, entry) <= lowest + 5);
        const QList<ResumeEntry> entries = m_watchlist.entries();
        QVERIFY(std::none_of(entries.cbegin(), entries.cend(), [&](const ResumeEntry &e) { return e.mediaId == hashEntry; }));
        // Later tests start these titles from the beginning.
        QCoro::waitFor(m_watchlist.removeEntry(kind, entry));
        if (episode) {
            // The prompt asked for the next episode once. A count of 2 would mean that the page
            // was replaced twice.
            QCOMPARE(evaluate(QStringLiteral("episodes.plays")).toInt(), 1);
            // The next episode plays on: the screen it replaced did not stop it.
            QVERIFY(m_player->isPlayerScreenActive());
            QTRY_COMPARE(m_player->currentTitle(), QStringLiteral("Show - Two"));
            waitPlaying();
        } else {
            QCOMPARE(depth(), 1);
            QVERIFY(!m_player->isPlayerScreenActive());
        }
    }

    // Where there is no picture the view tells the stream's state: loading while it opens, nothing
    // over a sound-only title that plays, and the reason once the address is known to be dead
    // (at once for a missing one, after the attempts for one that keeps failing).
    void theViewTellsTheStreamsState_data()
    {
        // The requests column is the exact number of requests expected for the path, and -1 means
        // that they are not counted. For the address that keeps failing it is the first try plus
        // one for each recovery attempt.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("requests");
        QTest::newRow("a title that loads") << "/stall.mp4" << true << QString() << 1;
        QTest::newRow("sound only, playing") << "/radio.mp3" << false << QString() << -1;
        QTest::newRow("a missing address") << "/dead.mp4" << false << "Failed to open media: HTTP error 404" << 1;
        QTest::newRow("an address that keeps failing")
            << "/busy.mp4" << false << "Failed to open media: HTTP error 503" << 1 + PlayerController::maxRecoveryAttempts;
    }

    void theViewTellsTheStreamsState()
    {
        QFETCH(QString, path);
        QFETCH(bool, loading);
        QFETCH(QString, says);
        QFETCH(int, requests);
        // init has already built a scene with the normal timings. It is rebuilt with waits of a
        // few milliseconds, so that the attempts for the failing address run out quickly.
        cleanup();
        setUpScene(PlayerTimings{.recoveryBackoffBaseMs = 2, .settleDelayMs = 1});
        // The server keeps its requests across tests, so earlier ones are dropped before the count
        // begins.
        m_server.clearRequests();
        openPlayer({{"fullUrl", m_server.url(path).toString()}, {"vodName", "A Film"}, {"mediaId", "movie_state"}});
        // Only the radio title ever plays. The stalled and the failing addresses never reach that
        // state, so waiting for it would time out.
        if (path.endsWith(QLatin1String(".mp3")))
            waitPlaying();
        QQuickItem *spinner = m_scene->findItem(QStringLiteral("videoLoading"));
        QQuickItem *failure = m_scene->findItem(QStringLiteral("videoFailure"));
        QVERIFY(spinner && failure);
        // For a failing address the message marks the end of all attempts. Waiting for it first
        // means that the spinner, the recovery state and the request count below are read when
        // nothing more is to come.
        if (!says.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 30000);
        QTRY_COMPARE(spinner->isVisible(), loading);
        QCOMPARE(failure->isVisible(), !says.isEmpty());
        const QString shown = failure->property("text").toString();
        QVERIFY2(shown.contains(says), qPrintable(shown));
        QVERIFY(!m_player->isRecovering());
        if (requests < 0)
            return;
        int made = 0;
        for (const RecordedRequest &request : m_server.requests())
            made += request.path == path ? 1 : 0;
        QCOMPARE(made, requests);
    }

    // Cancelling counts for the whole episode: as the position moves further towards the end, the
    // prompt must not come back.
    void cancelHidesThePromptForThisEpisode()
    {
        openPlayer({{"fullUrl", m_long}, {"vodName", "Show - One"}, {"episodeId", "101"}, {"durationSecs", 40}}, true);
        waitPlaying();
        QVERIFY(m_player->engine().seek(29));
        QTRY_VERIFY_WITH_TIMEOUT(m_scene->findItem(QStringLiteral("nextEpisodeNext")), 15000);
        QTRY_COMPARE(focusedName(), QStringLiteral("nextEpisodeNext"));
        m_scene->sendKey(Qt::Key_Left);
        QCOMPARE(focusedName(), QStringLiteral("nextEpisodeCancel"));
        // Held through a guarded pointer, because the overlay is destroyed while the loop below
        // may still be looking at it.
        const QPointer<QQuickItem> overlay = m_scene->findItem(QStringLiteral("nextEpisodeOverlay"));
        m_scene->sendKey(Qt::Key_Return);
        // It slides down out of the window before it goes.
        QTRY_VERIFY(overlay && overlay->y() > 0);
        QTRY_VERIFY(!m_scene->findItem(QStringLiteral("nextEpisodeOverlay")));
        // Playing on towards the end offers nothing more.
        const double cancelledAt = m_player->engine().position();
        // More than a second of playback passes here before the second look, so a prompt that
        // returned with the next change of position would be there to see.
        QTRY_VERIFY_WITH_TIMEOUT(m_player->engine().position() > cancelledAt + 1, 10000);
        QVERIFY(!m_scene->findItem(QStringLiteral("nextEpisodeOverlay")));
        QCOMPARE(evaluate(QStringLiteral("episodes.plays")).toInt(), 0);
        QCOMPARE(depth(), 2);
    }

    // The playing season's episodes under the controls: the fullscreen button's Right reaches the
    // first card, and a card of another episode plays it in place of this one.
    void episodeStripPicksAnotherEpisode()
    {
        openPlayer({{"fullUrl", m_long}, {"vodName", "Show - One"}, {"episodeId", "101"}, {"durationSecs", 40}}, true);
        waitPlaying();
        // The strip is filled from the scene's episode list, and each card carries the id of its
        // episode in its name.
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("episodeStripCard_102")));
        focusItem(QStringLiteral("fullscreenButton"));
        m_scene->sendKey(Qt::Key_Right);
        QTRY_COMPARE(focusedName(), QStringLiteral("episodeStripCard_101"));
        // The playing episode's card does nothing.
        m_scene->sendKey(Qt::Key_Return);
        QCOMPARE(evaluate(QStringLiteral("episodes.picked")).toString(), QString());
        focusItem(QStringLiteral("episodeStripCard_102"));
        m_scene->sendKey(Qt::Key_Return);
        // The scene joins the three arguments it was given: the id, the series and whether to
        // replace the page. No series id was passed, so "Show" has to come from the title "Show -
        // One".
        QTRY_COMPARE(evaluate(QStringLiteral("episodes.picked")).toString(), QStringLiteral("102 Show true"));
    }

    void spaceInATextFieldDoesNotPause()
    {
        openPlayer(movie());
        waitPlaying();
        QQuickItem *area = m_scene->findItem(QStringLiteral("controlsArea"));
        QVERIFY(area);
        // A text field among the controls, as a search box of a sheet over them would be.
        QQmlComponent field(m_engine.get());
        field.setData("import QtQuick.Controls\nTextField { objectName: \"query\"; width: 120 }", QUrl());
        auto *query = qobject_cast<QQuickItem *>(field.create(qmlContext(area)));
        QVERIFY2(query, qPrintable(field.errorString()));
        // An object made from a component belongs to no window until it gets a parent item.
        // Without this line it could be neither found nor focused.
        query->setParentItem(area);
        focusItem(QStringLiteral("query"));
        m_scene->sendKey(Qt::Key_Space);
        // The space has to end up in the text, and the film has to play on. Checking both shows
        // that the field really received the key.
        QCOMPARE(m_scene->findItem(QStringLiteral("query"))->property("text").toString(), QStringLiteral(" "));
        QVERIFY(!m_player->userPaused());
        QVERIFY(m_player->isPlaying());

        // On a button, Space reaches the page's pause key. It does not press the button, which
        // would have jumped forward instead of pausing.
        focusItem(QStringLiteral("forwardButton10"));
        m_scene->sendKey(Qt::Key_Space);
        QTRY_VERIFY(!m_player->isPlaying());
        QVERIFY(m_player->userPaused());
    }

    // A hidden window pauses; shown again, only what the view paused resumes.
    void hidingTheWindowPausesAndShowingResumesOnlyItsOwnPause_data()
    {
        QTest::addColumn<bool>("userPaused");
        QTest::newRow("playing") << false;
        QTest::newRow("paused by the user") << true;
    }

    void hidingTheWindowPausesAndShowingResumesOnlyItsOwnPause()
    {
        QFETCH(bool, userPaused);
        openPlayer(movie());
        waitPlaying();
        if (userPaused) {
            // This pause counts as the user's own and is remembered in userPaused; the pause made
            // for a hidden window must leave that flag alone.
            m_player->pausePlayback();
            QTRY_VERIFY(!m_player->isPlaying());
        }
        m_scene->window()->hide();
        QTRY_VERIFY(!m_player->isPlaying());
        m_scene->window()->show();
        // A window that was just shown may not be on the screen yet, so its exposure is awaited
        // before the state is read.
        QVERIFY(QTest::qWaitForWindowExposed(m_scene->window()));
        // Holds in both rows: hiding and showing neither sets the flag for a film that was playing
        // nor clears it for one the user had paused.
        QCOMPARE(m_player->userPaused(), userPaused);
        if (!userPaused)
            QTRY_VERIFY(m_player->isPlaying());
    }

    void aMovieWithoutIdResumesUnderTheHashOfItsUrl()
    {
        const QString id = PlayerScreenSession::movieIdFor(m_long);
        QVERIFY(id.startsWith(QStringLiteral("movie_")));
        // Stores a position under the hashed id before the page opens. The page gets no "mediaId",
        // so it can find the 22 seconds only by working out the same id from the address.
        QCoro::waitFor(m_watchlist.upsertEntry(true, id, QStringLiteral("A Film"), WatchEntryUpdate{.positionSeconds = 22, .durationSeconds = 40}));
        openPlayer({{"fullUrl", m_long}, {"vodName", "A Film"}});
        waitPlaying();
        // One second below the stored 22 is accepted, so a seek that lands slightly early still
        // passes.
        QTRY_VERIFY_WITH_TIMEOUT(m_player->engine().position() >= 21, 15000);
        QCOMPARE(m_player->currentMediaId(), std::optional<QString>(id));
        QCoro::waitFor(m_watchlist.removeEntry(WatchKind::movie, id));
    }

    // The zapping lists of a large list are in place as soon as the start returns; the channel
    // after the last one is the first.
    void aLargeChannelListIsReadyAtOnceAndZappingWraps()
    {
        constexpr int count = 50000;
        QVariantList channels;
        channels.reserve(count);
        // Only channel 0 has a playable address and a User-Agent. The others point at a port where
        // nothing is expected to listen, so playback after the wrap proves that channel 0 was
        // really opened.
        for (int i = 0; i < count; ++i)
            channels << QVariantMap{{"stream_id", i}, {"name", QStringLiteral("Channel %1").arg(i)},
                                    {"stream_url", i == 0 ? m_short : QStringLiteral("http://127.0.0.1:9/%1.ts").arg(i)},
                                    {"userAgent", i == 0 ? QStringLiteral("FixtureAgent/1") : QString()}};
        // The session is used without a page. It only needs the player and the watch list set
        // before the arguments are read and playback starts.
        PlayerScreenSession session;
        session.setPlayer(m_player.get());
        session.setWatchlist(&m_watchlist);
        session.readArguments({{"channelsList", channels}, {"currentIndex", count - 1}});
        QVERIFY(session.live());
        session.startPlayback();
        // Compared directly and without waiting, which is the point of the test: lists filled in
        // later would fail here.
        QCOMPARE(m_player->channelUrls().size(), count);
        QCOMPARE(m_player->channelNames().at(count - 1), QStringLiteral("Channel 49999"));
        QCOMPARE(m_player->playerChannelIndex(), count - 1);
        // One step after index 49999 is index 0, the only channel that can play.
        QVERIFY(QCoro::waitFor(m_player->nextChannel()));
        QCOMPARE(m_player->playerChannelIndex(), 0);
        QCOMPARE(m_player->currentTitle(), QStringLiteral("Channel 0"));
        QCOMPARE(m_player->_httpHeaders().value(QStringLiteral("User-Agent")), QStringLiteral("FixtureAgent/1"));
        waitPlaying();
    }

    // Back 10 s from 4 s in stops at the start; the volume button mutes and unmutes to full.
    void seekKeysAndTheVolumeButton()
    {
        openPlayer(movie());
        waitPlaying();
        // Seeking waits until the film is open, which a known duration shows.
        QTRY_VERIFY(m_player->engine().duration() > 0);
        QVERIFY(m_player->engine().seek(4));
        QTRY_VERIFY(m_player->engine().position() >= 4);
        focusItem(QStringLiteral("centralPlayPause"));
        // Four seconds minus ten would be negative, so the target is the start. The limit of 2
        // instead of 0 leaves room for the film playing on after the jump.
        m_scene->sendKey(Qt::Key_Left);
        QTRY_VERIFY(m_player->engine().position() < 2);

        QVERIFY(m_player->engine().setVolume(35));
        QTRY_COMPARE(m_player->engine().volume(), 35.0);
        // Calls the step itself and presses no button. The volume goes from 35 to 0 and then to
        // 100: the earlier 35 is not brought back.
        PlaybackSteps::toggleMute(&m_player->engine());
        QTRY_COMPARE(m_player->engine().volume(), 0.0);
        PlaybackSteps::toggleMute(&m_player->engine());
        QTRY_COMPARE(m_player->engine().volume(), 100.0);
    }

    // The pause flag lives in the controller, which outlasts the page. Left set, it would still
    // stand when the next title opens.
    void leavingThePlayerForgetsTheUsersPause()
    {
        openPlayer(movie());
        waitPlaying();
        m_player->pausePlayback();
        QVERIFY(m_player->userPaused());
        QPointer<QQuickItem> page(screen());
        evaluate(QStringLiteral("stack.pop()"));
        // The flag is read when the page is destroyed and not merely off the stack, because its
        // clean-up may run at that point.
        QTRY_VERIFY(!page);
        QVERIFY(!m_player->userPaused());
    }
    // The controls stay while a button of theirs has the focus and while the stream is paused.
    void tvOverlayHidesOnlyWhenPlayingAndUnfocused()
    {
        openPlayer(movie());
        waitPlaying();
        QQuickItem *overlay = tvOverlay();
        QVERIFY(overlay);
        QObject *hideTimer = overlay->findChild<QObject *>(QStringLiteral("tvHideTimer"));
        QVERIFY(hideTimer);
        // Emits the timer's signal by hand, so the handler runs at once and the test does not
        // depend on the real delay.
        const auto expire = [hideTimer] { QMetaObject::invokeMethod(hideTimer, "triggered"); };

        focusItem(QStringLiteral("tvForward10"));
        expire();
        QVERIFY(overlay->property("controlsVisible").toBool());
        // Same film and same timer; only the focus has changed from a button to the key listener,
        // and now the controls go.
        focusKeyListener();
        expire();
        QVERIFY(!overlay->property("controlsVisible").toBool());

        // A key that moves no focus and seeks nowhere is enough to bring the controls back, which
        // leaves the pause as the only thing that can keep them up below.
        m_scene->sendKey(Qt::Key_Shift);
        QVERIFY(overlay->property("controlsVisible").toBool());
        m_player->pausePlayback();
        QTRY_VERIFY(!m_player->engine().isPlaying());
        expire();
        QVERIFY(overlay->property("controlsVisible").toBool());
    }

    // Back: in the fullscreen it only leaves the fullscreen; outside it the page goes, and no
    // fullscreen is entered on the way.
    void tvOverlayBack_data()
    {
        QTest::addColumn<bool>("fullscreen");
        QTest::newRow("in fullscreen") << true;
        QTest::newRow("outside fullscreen") << false;
    }

    void tvOverlayBack()
    {
        QFETCH(bool, fullscreen);
        openPlayer(movie());
        QVERIFY(tvOverlay());
        QQuickItem *page = screen();
        // Enters the page's fullscreen by a direct call. In the other row the flag stays false all
        // along, and the check after Escape shows that the key did not switch it on.
        if (fullscreen)
            QVERIFY(QMetaObject::invokeMethod(page, "enterFullscreen"));
        focusKeyListener();
        m_scene->sendKey(Qt::Key_Escape);
        QVERIFY(!page->property("fullscreen").toBool());
        if (fullscreen)
            QCOMPARE(depth(), 2);
        else
            QTRY_COMPARE(depth(), 1);
    }

    // Left at 4 s on the key listener seeks to 0; with a button focused, Left moves the focus.
    void tvOverlayLeftSeeksOrMovesTheFocus()
    {
        openPlayer(movie());
        waitPlaying();
        QVERIFY(tvOverlay());
        QTRY_VERIFY(m_player->engine().duration() > 0);
        QVERIFY(m_player->engine().seek(4));
        QTRY_VERIFY(m_player->engine().position() >= 4);
        focusKeyListener();
        // With no button focused, Left goes back ten seconds from 4 and stops at the start.
        m_scene->sendKey(Qt::Key_Left);
        QTRY_VERIFY(m_player->engine().position() < 2);
        // The focus alone decides: on a button the same key goes to the neighbouring button on the
        // left.
        focusItem(QStringLiteral("tvForward10"));
        m_scene->sendKey(Qt::Key_Left);
        QTRY_COMPARE(focusedName(), QStringLiteral("tvCentralPlayPause"));
    }

    // The hint buttons explain what the TV handles itself.
    void tvOverlayHints()
    {
        openPlayer(movie());
        QVERIFY(tvOverlay());
        QSignalSpy shown(&m_snackbar, &SnackbarService::shown);
        // Pairs each button with the text it has to send, written here as the text's key. A new
        // hint button needs one more pair.
        for (const auto &[button, message] : {std::pair{"tvSubtitlesHint", "lg_subtitles_hint"},
                                              std::pair{"tvAudioHint", "lg_audio_hint"},
                                              std::pair{"tvDownloadHint", "download_not_supported_tv"}}) {
            focusItem(QLatin1String(button));
            m_scene->sendKey(Qt::Key_Return);
            QTRY_VERIFY(!shown.isEmpty());
            // The second argument of the signal is the message, the first its title. Taking the
            // entry out empties the spy again, so the next turn waits for a message of its own.
            QCOMPARE(shown.takeLast().at(1).toString(), QLatin1String(message));
        }
    }

    // 3723 is 3600 + 2 x 60 + 3, shown with an hour that has no leading zero and two digits for
    // the rest. Below an hour that part is left out, as for 3599 = 59 x 60 + 59, and the minutes
    // keep two digits, so 0 gives "00:00".
    void tvOverlayTime_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 h 2 min 3 s") << 3723.0 << "1:02:03";
        QTest::newRow("59 min 59 s") << 3599.0 << "59:59";
        QTest::newRow("0") << 0.0 << "00:00";
    }

    void tvOverlayTime()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        openPlayer(movie());
        QQuickItem *overlay = tvOverlay();
        QVERIFY(overlay);
        QVariant formatted;
        // Calls the overlay's own function, so no film of such a length is needed. The result of
        // an untyped QML function comes back as a QVariant.
        QVERIFY(QMetaObject::invokeMethod(overlay, "formatOverlayTime", Q_RETURN_ARG(QVariant, formatted), Q_ARG(QVariant, seconds)));
        QCOMPARE(formatted.toString(), text);
    }

    // On an engine the test drives: a seek step with an unknown duration, held keys, and the drag.
    void tvOverlaySeeksOnAScriptedEngine()
    {
        m_scene.reset();
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(R"(
import QtQuick
import Zelto.Player
Item {
    width: 800; height: 600
    property QtObject player: QtObject {
        property var engine: null
        function pausePlayback() {}
        function resumePlayback() {}
    }
    TvPlayerOverlay { objectName: "tv"; anchors.fill: parent; focus: true; player: parent.player; seekAnswerTimeoutMs: 600000 }
}
)"),
                 qPrintable(m_scene->errors()));
        ScriptedPlaybackEngine engine;
        m_scene->rootObject()->property("player").value<QObject *>()->setProperty("engine", QVariant::fromValue<QObject *>(&engine));
        engine.setPositionNow(30);
        focusKeyListener();

        // The duration is not known yet: forward 10 s goes forward, not to the start.
        m_scene->sendKey(Qt::Key_Right);
        // 30 + 10 = 40. A target limited by a duration of 0 would have been 0.
        QCOMPARE(engine.seeks, QList<double>{40});
        // A held key seeks once.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QGuiApplication::sendEvent(m_scene->window(), &repeat);
        QCOMPARE(engine.seeks.size(), 1);

        // Dragging: one fast seek at a time, the latest next, exact where the drag ends.
        engine.setDurationNow(100);
        QQuickItem *bar = m_scene->findItem(QStringLiteral("tvSeekBar"));
        QVERIFY(bar);
        // Turns a fraction of the bar's width into window coordinates, which the simulated mouse
        // events expect.
        const auto at = [bar](double fraction) { return bar->mapToScene(QPointF(bar->width() * fraction, bar->height() / 2)).toPoint(); };
        QTest::mousePress(m_scene->window(), Qt::LeftButton, {}, at(0.2));
        QTest::mouseMove(m_scene->window(), at(0.4));
        QTest::mouseMove(m_scene->window(), at(0.6));
        QTRY_COMPARE(engine.keyframeSeeks.size(), 1);
        // Reports the position the first fast seek asked for, which counts as its answer and frees
        // the overlay to send the next one.
        engine.setPositionNow(engine.keyframeSeeks.first());
        QTRY_COMPARE(engine.keyframeSeeks.size(), 2);
        // Above 50 means that the second seek went to the last place, near 60; the one passed on
        // the way, near 40, was skipped.
        QVERIFY(engine.keyframeSeeks.last() > 50);
        QTest::mouseRelease(m_scene->window(), Qt::LeftButton, {}, at(0.6));
        // The list of exact seeks already holds the 40 from the key press, so the end of the drag
        // makes it two.
        QTRY_COMPARE(engine.seeks.size(), 2);
        QCOMPARE(engine.seeks.last(), engine.keyframeSeeks.last());
    }

    // Playback Speed moves to the next speed of the list; a rate off the list starts it again.
    void playbackSpeedRowMovesToTheNextSpeed_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("next");
        QTest::newRow("2.0 wraps to 0.5") << 2.0 << 0.5;
        QTest::newRow("1.1, set elsewhere, gives 0.5") << 1.1 << 0.5;
        QTest::newRow("1.0 gives 1.25") << 1.0 << 1.25;
    }

    void playbackSpeedRowMovesToTheNextSpeed()
    {
        QFETCH(double, rate);
        QFETCH(double, next);
        openPlayer(movie());
        waitPlaying();
        // The speed is set on the engine and not through the sheet, so the row has to start from
        // the engine's real rate, including one that its list does not contain.
        QVERIFY(m_player->engine().setSpeed(rate));
        QTRY_COMPARE(m_player->engine().speed(), rate);
        openSettingsSheet();
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(m_player->engine().speed(), next);
    }

    // Both audio tracks of the film are listed after "auto" and "no"; choosing one switches the engine.
    void twoAudioTracksAreListedAndSwitch()
    {
        const QString film = TestMedia::path(QStringLiteral("two_audio.mkv"));
        QVERIFY(!film.isEmpty());
        // setUpScene allows only the two common films, so this one is allowed here before the page
        // opens it.
        m_player->engine().allowLocalFile(film);
        openPlayer({{"fullUrl", film}, {"vodName", "Two tongues"}, {"mediaId", "movie_2"}});
        waitPlaying();
        openSettingsSheet();
        focusItem(QStringLiteral("audioTracksRow"));
        m_scene->sendKey(Qt::Key_Return);
        QStringList texts;
        for (const QString id : {"auto", "no", "1", "2"}) {
            QQuickItem *row = nullptr;
            // The row is assigned inside the condition, so every try looks it up afresh and the
            // pointer is ready for use when the wait ends.
            QTRY_VERIFY2((row = m_scene->findItem(QStringLiteral("audioTrack_") + id)), qPrintable(id));
            texts.append(row->property("text").toString());
        }
        // The letter ç is written as its two UTF-8 bytes. The string is split after them because
        // the "a" that follows is a hexadecimal digit and would be read as part of the escape.
        QCOMPARE(texts, (QStringList{"auto", "no", "English", QString::fromUtf8("Fran\xc3\xa7" "ais")}));
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("audioTrack_1"))->property("selected").toBool());

        focusItem(QStringLiteral("audioTrack_2"));
        m_scene->sendKey(Qt::Key_Return);
        // Asks the engine for its active audio track, so a row that merely looked selected would
        // not pass.
        QTRY_COMPARE(m_player->engine().getProperty(QStringLiteral("aid")).value().toLongLong(), 2);
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("audioTrack_2"))->property("selected").toBool());
        QVERIFY(!m_scene->findItem(QStringLiteral("audioTrack_1"))->property("selected").toBool());
    }

    // The subtitle sheet starts on "Search Online"; the look rows appear once a file is loaded, and
    // Left, Right and select change the look as the rows say.
    void subtitleSheetShowsTheLookOnceAFileIsLoaded()
    {
        openPlayer(movie());
        waitPlaying();
        focusItem(QStringLiteral("subtitlesButton"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("searchOnlineRow")) &&
                    m_scene->findItem(QStringLiteral("searchOnlineRow"))->hasActiveFocus());
        // The row exists already and is only hidden, so the test can look at its visibility
        // without waiting for it to be built.
        QVERIFY(!m_scene->findItem(QStringLiteral("fontSizeRow"))->isVisible());

        SubtitleController &subtitles = m_player->subtitles();
        // Loaded directly on the controller, which leaves the sheet open and shows that it follows
        // the controller's state.
        subtitles.loadSubtitleFile(TestMedia::path(QStringLiteral("subs_en.srt")));
        QVERIFY(subtitles.isSubtitleLoaded());
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("fontSizeRow"))->isVisible());
        QCOMPARE(m_scene->findItem(QStringLiteral("subtitlesSwitchRow"))->property("text").toString(),
                 QStringLiteral("Disable Subtitles"));

        const double size = subtitles.subtitleFontSize();
        focusItem(QStringLiteral("fontSizeRow"));
        m_scene->sendKey(Qt::Key_Right);
        // One step is 2, up to a limit of 72: a size of 40 becomes 42, while 72 stays. The
        // starting size is read first, as it may come from stored preferences.
        QTRY_COMPARE(subtitles.subtitleFontSize(), std::min(size + 2, 72.0));
        focusItem(QStringLiteral("syncDelayRow"));
        m_scene->sendKey(Qt::Key_Left);
        QTRY_COMPARE(subtitles.subtitleDelay(), -0.5);
        QCOMPARE(m_scene->findItem(QStringLiteral("syncDelayRow"))->property("text").toString(), QStringLiteral("Sync Delay: -0.5s"));
        // Sets a known colour first, so the one that a single press leads to does not depend on
        // what was stored.
        subtitles.updateSubtitleStyle(SubtitleStyleChange{.color = 0xFF69F0AE});
        focusItem(QStringLiteral("textColorRow"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(subtitles.subtitleColor(), 0xFFFFFFFFu);
        focusItem(QStringLiteral("backgroundRow"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(subtitles.subtitleBackgroundColor(), 1929379840u);
        // The background and the delay are put back, since the preferences are shared with the
        // players of later tests.
        subtitles.updateSubtitleStyle(SubtitleStyleChange{.backgroundColor = 0, .delay = 0.0});
    }

    // Search Online, a query and Enter: the results sheet lists the free source's row, and choosing it
    // downloads, applies the file and closes the sheet.
    void searchDownloadAndApplyAnOnlineSubtitle()
    {
        openPlayer(movie());
        waitPlaying();
        focusItem(QStringLiteral("subtitlesButton"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("searchOnlineRow")));
        m_scene->sendKey(Qt::Key_Return);
        QQuickItem *query = nullptr;
        QTRY_VERIFY((query = m_scene->findItem(QStringLiteral("subtitleQueryField"))) && query->hasActiveFocus());
        // Starting from a known language makes the result of one press predictable: "de" is
        // followed by "ar".
        m_player->subtitles().setSubtitleSearchLanguage(QStringLiteral("de"));
        focusItem(QStringLiteral("subtitleLanguageRow"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(m_player->subtitles().subtitleSearchLanguage(), QStringLiteral("ar"));
        // Back to English, the language that the title page of the local server offers.
        m_player->subtitles().setSubtitleSearchLanguage(QStringLiteral("en"));
        query->setProperty("text", QStringLiteral("A Film"));
        focusItem(QStringLiteral("subtitleQueryField"));
        m_scene->sendKey(Qt::Key_Return);
        QQuickItem *first = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((first = m_scene->findItem(QStringLiteral("subtitleResult_0"))) && first->hasActiveFocus(), 10000);
        // The language and the rating come from the title page. That page states no number of
        // downloads, so 0 is shown.
        QCOMPARE(m_scene->findItem(QStringLiteral("resultDetails"))->property("text").toString(),
                 QStringLiteral("en - ⭐ 6.5 - 0 downloads"));
        QSignalSpy shown(&m_player->subtitles(), &SubtitleController::showMessage);
        m_scene->sendKey(Qt::Key_Return);
        // Visible only while the download runs; the delayed answer of the server gives the test
        // time to see it.
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("subtitleDownloadBusy")) &&
                    m_scene->findItem(QStringLiteral("subtitleDownloadBusy"))->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(m_player->subtitles().isSubtitleLoaded(), 10000);
        QTRY_VERIFY(!m_scene->findItem(QStringLiteral("subtitleResultsSheet")));
        // The file is named after the release in the link's text, without the word "subtitle" that
        // stands in a separate element before it.
        QCOMPARE(QFileInfo(m_player->subtitles().currentSubtitlePath()).fileName(), QStringLiteral("A.Film.Release.srt"));
        QCOMPARE(shown.last().at(0).value<UiMessage>().message, QStringLiteral("Subtitle downloaded and applied"));
        QVERIFY(!m_player->subtitles().isDownloadingSubtitle());
    }

    // While a search runs the screen shows it, and Search pressed again meanwhile starts no second one.
    void aSecondSearchWaitsForTheFirst()
    {
        openPlayer(movie());
        waitPlaying();
        // The Subtitles button is pressed twice in a few hundred milliseconds.
        allowKeysInQuickSuccession(m_scene->window()->contentItem());
        QQuickItem *busy = m_scene->findItem(QStringLiteral("subtitleBusyIndicator"));
        QVERIFY(busy);
        QVERIFY(!busy->isVisible());
        openSubtitleSearch();
        // A failed check inside the helper ends the helper and not this test. Without this return,
        // the letters below would be typed into whatever has the focus.
        if (QTest::currentTestFailed())
            return;
        // Typed letter by letter, so the query passes through the field's key handling just as a
        // user's input does.
        for (const char letter : QByteArray("Slow Film"))
            QTest::keyClick(m_scene->window(), letter);
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(!m_scene->findItem(QStringLiteral("subtitleQueryField")));
        QTRY_VERIFY(busy->isVisible());
        // The request has reached the server, whose answer takes six seconds; the rest of the test
        // up to the second press has to fit into that time.
        QTRY_COMPARE(m_server.requestCount(QStringLiteral("/search/Slow Film")), 1);

        openSubtitleSearch();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_scene->findItem(QStringLiteral("subtitleQueryField"))->property("text").toString(), QStringLiteral("Slow Film"));
        m_scene->sendKey(Qt::Key_Down);
        m_scene->sendKey(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("subtitleSearchButton"));
        // Makes sure that the first search is still running. If it had ended, the press below
        // would rightly start a new one and the count at the end would say nothing.
        QVERIFY(m_player->subtitles().isSubtitleBusy());
        m_scene->sendKey(Qt::Key_Return);
        // Waits for the first search to end before counting again, so a second request sent in the
        // meantime would be included.
        QTRY_VERIFY_WITH_TIMEOUT(!m_player->subtitles().isSubtitleBusy(), 20000);
        QCOMPARE(m_server.requestCount(QStringLiteral("/search/Slow Film")), 1);
        QVERIFY(!busy->isVisible());
        // The dialog waited with its query for the user to search again.
        QVERIFY(m_scene->findItem(QStringLiteral("subtitleQueryField")));
    }

    // A network URL plays with the page's User-Agent; a local file then replaces it.
    void externalPlayerPlaysAUrlAndThenAFile()
    {
        openExternal();
        QVERIFY(m_scene->findItem(QStringLiteral("externalVideoView"))->isVisible());
        QVERIFY(!m_external->isPlaying());
        // The call finishing does not mean that the picture is running yet, so playing is awaited
        // separately.
        QCoro::waitFor(m_external->playNetworkVideo(m_server.url(QStringLiteral("/clip.ts")).toString()));
        QTRY_VERIFY_WITH_TIMEOUT(m_external->isPlaying(), 15000);
        QCOMPARE(m_server.requests().last().header("User-Agent"), QByteArray("IPTVSmartersPro"));
        QVERIFY(!m_external->subtitles()->isSubtitleBusy());

        QCoro::waitFor(m_external->playLocalVideo(m_long));
        QCOMPARE(m_external->localFilePath(), m_long);
        // Only one source is kept at a time: starting a file clears the network address.
        QVERIFY(m_external->networkUrl().isEmpty());
        // The clip from before may still count as playing for a moment. The duration above 30
        // seconds shows that the long film has taken over.
        QTRY_VERIFY_WITH_TIMEOUT(m_external->isPlaying() && m_external->duration() > 30, 15000);
        QVERIFY(m_external->hasDuration());
    }

    void externalBadUrlsShowTheirMessage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // A refused connection is reported with a title and text of its own. Other failures share
        // a general message that ends in a detail, so the test compares only how the text begins.
        QTest::newRow("nothing listens") << "http://127.0.0.1:9/film.mp4" << "Network Error"
                                         << "No internet connection. Please check your network settings.";
        QTest::newRow("not a video address") << "ftp://127.0.0.1/film.mp4" << "Error" << "Failed to play network video: ";
    }

    void externalBadUrlsShowTheirMessage()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, message);
        openExternal();
        QSignalSpy shown(m_external.get(), &ExternalPlayerController::showMessage);
        QCoro::waitFor(m_external->playNetworkVideo(url));
        // Counted as soon as the call has finished: a failure gives one message, neither none nor
        // one from each layer.
        QCOMPARE(shown.count(), 1);
        const UiMessage shownMessage = shown.first().at(0).value<UiMessage>();
        QCOMPARE(shownMessage.title, title);
        QVERIFY2(shownMessage.message.startsWith(message), qPrintable(shownMessage.message));
        // After a failure the page names no source, and it is not left busy either.
        QVERIFY(m_external->networkUrl().isEmpty() && m_external->localFilePath().isEmpty());
        QVERIFY(!m_external->subtitles()->isSubtitleBusy());
    }

    // Escape in the page's full screen only leaves it; a second Escape closes the page and its engine.
    void externalBackLeavesFullscreenFirst()
    {
        openExternal();
        // Triggers the button's tap directly, so the position of the pointer plays no part.
        QVERIFY(QMetaObject::invokeMethod(m_scene->findItem(QStringLiteral("fullscreenButton")), "triggerTap"));
        QVERIFY(m_external->isFullscreen());
        focusItem(QStringLiteral("centralPlayPause"));
        m_scene->sendKey(Qt::Key_Escape);
        QVERIFY(!m_external->isFullscreen());
        QCOMPARE(depth(), 2);
        focusItem(QStringLiteral("centralPlayPause"));
        m_scene->sendKey(Qt::Key_Escape);
        QTRY_COMPARE(depth(), 1);
        // The controller outlives the page but gives up its engine with it. Awaited, since the
        // page is removed some time after the stack has changed.
        QTRY_VERIFY(!m_external->engine());
        QVERIFY(!m_external->playerFocusNode());
    }

    // Qt Test runs the functions in the order of their declaration, so this pair has to stay above
    // the two tests that open a working picker.
    void aFilePickerThatCannotOpenSaysSo_data()
    {
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("video") << true << "externalSettingsButton" << "openLocalFileRow" << "Failed to pick video file";
        QTest::newRow("subtitle") << false << "subtitlesButton" << "openLocalSubtitleRow" << "Failed to pick subtitle file";
    }

    // Where Qt's own file picker cannot be drawn (here its folder list module is missing, as on a
    // machine set up without it), the row says so and the page is not left busy. Before any test
    // that draws a picker: a module once loaded stays for the whole program.
    void aFilePickerThatCannotOpenSaysSo()
    {
        QFETCH(bool, external);
        QFETCH(QString, button);
        QFETCH(QString, row);
        QFETCH(QString, message);
        // Lives until the end of the test, because the scene loads its modules from this folder
        // for as long as it runs.
        const QmlImportsWithout withoutFolderList(QStringLiteral("Qt/labs/folderlistmodel"));
        QVERIFY(withoutFolderList.isValid());
        // The scene from init knows the installed modules, so it is replaced by one that searches
        // the reduced folder.
        cleanup();
        setUpScene({}, withoutFolderList.path());
        if (external) {
            openExternal();
        } else {
            openPlayer(movie());
            waitPlaying();
        }
        QSignalSpy shown(&m_snackbar, &SnackbarService::shown);
        pressSheetRow(button, row);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(0).toString(), QStringLiteral("Error"));
        QCOMPARE(shown.first().at(1).toString(), message);
        QVERIFY(!QuickDialogs(m_scene->window()).pickerShown());
        // Picking a video uses the same busy flag as the subtitle actions, so one check serves
        // both rows.
        const SubtitleController *subtitles = external ? m_external->subtitles() : &m_player->subtitles();
        QVERIFY(!subtitles->isSubtitleBusy());
    }

    // "Open Local File" of the page's Video Settings opens Qt's own file picker; the video chosen
    // there by keys plays.
    void externalOpenLocalFilePlaysTheFileChosen()
    {
        const QuickDialogs dialogs(m_scene->window());
        openExternal();
        pressSheetRow(QStringLiteral("externalSettingsButton"), QStringLiteral("openLocalFileRow"));
        QTRY_VERIFY(dialogs.pickerShown());
        QVERIFY(m_external->subtitles()->isSubtitleBusy());
        // The folder holds two files, so index 1 below means the second one, red.mp4.
        const QString videos = folderOf({QStringLiteral("clip.mp4"), QStringLiteral("red.mp4")});
        dialogs.typePath(videos);
        dialogs.chooseByKeys(1);
        dialogs.pressByKeys(QStringLiteral("Open"));
        // The path is that of the link in the picked folder and not of the media file behind it.
        QTRY_COMPARE(m_external->localFilePath(), QDir(videos).filePath(QStringLiteral("red.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(m_external->isPlaying(), 15000);
        QTRY_VERIFY(!m_external->subtitles()->isSubtitleBusy());
    }

    // "Open Local Subtitle" of the subtitle sheet opens Qt's own file picker; the file chosen there
    // by keys is loaded.
    void openLocalSubtitleLoadsTheFileChosen()
    {
        const QuickDialogs dialogs(m_scene->window());
        openPlayer(movie());
        waitPlaying();
        pressSheetRow(QStringLiteral("subtitlesButton"), QStringLiteral("openLocalSubtitleRow"));
        QTRY_VERIFY(dialogs.pickerShown());
        const QString subtitles = folderOf({QStringLiteral("subs_en.srt"), QStringLiteral("subs_fr.vtt")});
        dialogs.typePath(subtitles);
        dialogs.chooseByKeys(1);
        dialogs.pressByKeys(QStringLiteral("Open"));
        // Loading starts when the picker closes, so it is awaited; the path compared next is again
        // that of the link, for the second file of the list.
        QTRY_VERIFY(m_player->subtitles().isSubtitleLoaded());
        QCOMPARE(m_player->subtitles().currentSubtitlePath(), QDir(subtitles).filePath(QStringLiteral("subs_fr.vtt")));
        QVERIFY(!m_player->subtitles().isSubtitleBusy());
    }

    // The page's Video Settings start on "Open Local File"; "Open Network Stream" plays the trimmed URL.
    void externalSettingsOpenANetworkStream()
    {
        openExternal();
        focusItem(QStringLiteral("externalSettingsButton"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(m_scene->findItem(QStringLiteral("openLocalFileRow")) &&
                    m_scene->findItem(QStringLiteral("openLocalFileRow"))->hasActiveFocus());
        focusItem(QStringLiteral("openNetworkStreamRow"));
        m_scene->sendKey(Qt::Key_Return);
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = m_scene->findItem(QStringLiteral("videoUrlField"))) && field->hasActiveFocus());
        // Two spaces before the address and one after it, as a careless paste might leave. The
        // comparison below expects the address without them.
        field->setProperty("text", QStringLiteral("  ") + m_server.url(QStringLiteral("/clip.ts")).toString() + QStringLiteral(" "));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(m_external->networkUrl(), m_server.url(QStringLiteral("/clip.ts")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(m_external->isPlaying(), 15000);
    }
};

int main(int argc, char *argv[])
{
    // Has to come before the first window is created, as the choice of graphics interface applies
    // to every Qt Quick window of the program.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // Creating the application may take over the locale of the system, so the number format is set
    // back afterwards. With a decimal comma in force, C library functions would read and write
    // fractions such as 1.25 differently.
    std::setlocale(LC_NUMERIC, "C");
    // Created after the application and destroyed before it, since its members are Qt objects that
    // should not outlive it.
    TestPlayerScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_player_screen.moc"
