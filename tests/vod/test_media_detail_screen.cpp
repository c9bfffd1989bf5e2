/*
 * Drives the real media detail page with key presses inside a small QML route stack, while a local
 * fixture plays the panel that answers its requests. The stores, the fixture, the watchlist and
 * the navigator live for the whole run; the controller, the preview manager, the QML engine and
 * the scene are rebuilt for every test. Tests open a page by its route arguments, wait for the
 * panel's answer to show, then check focus, texts, emitted player routes and the number of live
 * preview players. Fixture answers set inside a test are not put back by init() or cleanup(), so
 * the order of the tests matters.
 */
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/navigation/app_navigator.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/counted_playback_stops.h"
#include "fixtures/engine_test_support.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "fixtures/xtream_fixture.h"
#include "vod/detail/episode_preview_manager.h"
#include "vod/vod_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <utility>

// Statically linked QML modules are only registered when something refers to their plugin; without
// these lines the imports in the scene and in the page would not resolve.
Q_IMPORT_QML_PLUGIN(Zelto_VodPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)

namespace {
// The application root's route stack, reduced to the detail route.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Zelto.Core

Item {
    width: 1280; height: 720
    property alias stack: stack
    property var familyChecks: []
    property var downloads: []
    function offerDownloads() {
        DownloadsHost.saveVideoDownload = function(url, name) { downloads.push([url, name]) }
    }
    function offerFamilySafety() {
        FamilySafetyHost.openFamilySafety = function(id, title, description, isMovie) {
            familyChecks.push([id, title, description, isMovie])
        }
    }
    readonly property Component page: Qt.createComponent("qrc:/Zelto/Vod/detail/MediaDetailScreen.qml")
    function open(args) {
        stack.push(page, { routeName: "/media_detail", routeArguments: args, focusDelayMs: 10, previewDelayMs: 300 })
    }
    Connections {
        target: AppNavigator
        function onRouteRequested(route, args) { if (route === "/media_detail") open(args) }
    }
    StackView {
        id: stack
        anchors.fill: parent
        focus: true
        initialItem: Item { property string routeName: "/home" }
    }
}
)";

// Both values go into the JSON as they are, so they must not contain quotes or backslashes. The
// year 2021 and the rating 7 are fixed, which lets a test tell the panel's values from the route
// arguments.
QByteArray movieInfo(const QString &name, const QString &plot)
{
    return QStringLiteral(R"({"info":{"name":"%1","description":"%2","genre":"Action","rating":"7","releasedate":"2021"},)"
                          R"("movie_data":{"category_id":"10","container_extension":"mp4"}})")
        .arg(name, plot)
        .toUtf8();
}

// Season 1 has two episodes and season 2 has one. Episode 3001 has no description or picture, so
// its card must look them up, and the plot of 3002 is long enough to overflow the four lines a
// card shows at rest.
const QByteArray seriesInfo = R"({"info":{"name":"Two Seasons","plot":"A drama.","category_id":"0"},"episodes":{
    "1":[{"id":"3001","episode_num":1,"title":"First","container_extension":"mp4","info":{"duration_secs":4}},
         {"id":"3002","episode_num":2,"title":"Second","container_extension":"mp4","info":{"duration_secs":4},
          "plot":"The second episode follows the crew through a long night at sea, a storm that tears the sails, a quarrel about the course, the lighthouse that is not where the chart puts it, and a morning that finds them further from home than they have ever been."}],
    "2":[{"id":"3003","episode_num":1,"title":"Third","container_extension":"mp4"}]}})";
} // namespace

// Runs the page tests over shared long-lived services, with the per-test objects held in
// unique_ptrs so that cleanup() can take them down in a fixed order. The helpers look things up by
// objectName in the page on top of the stack, and return null or an empty text while an item does
// not exist yet, which lets the QTRY macros poll through page creation.
class TestMediaDetailScreen : public QObject
{
    Q_OBJECT

private:
    // Declared first because m_watchlist is constructed from its preferences and storage; members
    // are built in this order and destroyed in reverse.
    TestStores m_stores;
    std::unique_ptr<BoxStore> m_boxes;
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    XtreamFixture m_fixture;
    std::unique_ptr<XtreamApiService> m_xtream;
    CredentialsReadySignal m_ready;
    WatchlistController m_watchlist{m_stores.preferences, m_stores.storage};
    AppNavigator m_navigator;
    std::unique_ptr<EpisodePreviewManager> m_previews;
    std::unique_ptr<VodController> m_vod;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;
    // m_player counts into this variable, and init() sets it back to zero so that a test sees only
    // its own stops.
    int m_stops{0};
    CountedPlaybackStops m_player{m_stops};

    // The expression runs in the scope of the scene's root object, so it can name stack, downloads
    // or familyChecks directly. A script error only logs a warning and gives an invalid value,
    // which callers then read as 0, false or an empty list.
    QVariant evaluate(const QString &expression)
    {
        QQmlExpression script(qmlContext(m_scene->rootObject()), m_scene->rootObject(), expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    // The home item counts as 1, so one open detail page gives 2 and a page opened from its
    // similar row gives 3.
    int depth() { return evaluate(QStringLiteral("stack.depth")).toInt(); }
    QString focusedName() const
    {
        QQuickItem *focused = m_scene->window()->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }
    // Searches depth first through the visual children and returns the first match. This also
    // reaches items made by views and repeaters, whose QObject parent may be something else. The
    // item stays owned by its page.
    static QQuickItem *findIn(QQuickItem *item, const QString &objectName)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == objectName)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findIn(child, objectName))
                return found;
        }
        return nullptr;
    }
    // In the page on top: pages below keep theirs.
    QQuickItem *topItem(const QString &objectName)
    {
        return findIn(evaluate(QStringLiteral("stack.currentItem")).value<QQuickItem *>(), objectName);
    }
    // A missing item and an item with an empty text look the same here, so a mistyped name shows
    // up as a comparison with an empty string.
    QString text(const QString &objectName)
    {
        QQuickItem *item = topItem(objectName);
        return item ? item->property("text").toString() : QString();
    }

    // Returns once the push transition is over and the stack has grown by exactly one page. The
    // panel's answer may still be on its way, so tests wait for a text of their own afterwards. A
    // failed check leaves only this helper; the calling test runs on.
    void open(const QVariantMap &arguments)
    {
        const int before = depth();
        // Untyped parameters of a QML function are QVariants to the meta-object system, so the map
        // has to be passed as one.
        QVERIFY(QMetaObject::invokeMethod(m_scene->rootObject(), "open", Q_ARG(QVariant, arguments)));
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool() && depth() == before + 1);
    }

    // Only starts the pop; callers wait for the depth they expect.
    void back()
    {
        evaluate(QStringLiteral("stack.pop()"));
    }

    // Looks the item up again on each try, since it may be created or shown late. If it never
    // becomes visible the macro returns before the pointer is used.
    void focus(const QString &objectName)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = topItem(objectName)) && item->isVisible());
        item->forceActiveFocus();
        QTRY_COMPARE(focusedName(), objectName);
    }

private Q_SLOTS:
    // The order is fixed: the users box has to be open before the record is put into it, and the
    // server, name and password have to be stored before loadCredentials() reads them. Only then
    // are the credentials marked ready.
    void initTestCase()
    {
        m_boxes = std::make_unique<BoxStore>(m_stores.dir.filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        QVERIFY(m_boxes->open(QString::fromLatin1(usersBoxName)));
        QVERIFY(m_fixture.start());
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::serverUrl, m_fixture.serverUrl())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::username, m_fixture.username())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::password, m_fixture.password())));
        User xtream;
        xtream.id = 1;
        xtream.name = QStringLiteral("Panel");
        xtream.url = m_fixture.serverUrl();
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(xtream.id, xtream));
        // Refers to the user record stored above with id 1.
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::currentUserId, QStringLiteral("1"))));
        m_xtream = std::make_unique<XtreamApiService>(m_client, m_stores.storage, XtreamContext{m_boxes.get()});
        QCoro::waitFor(m_xtream->loadCredentials());
        m_ready.markCredentialsReady();
        // Only 2001 gets a name that matches the stream list. For 2002 the panel answers \"Title
        // 2002\" while the list says Beta, so a test can tell which source a page's title came
        // from.
        m_fixture.setHandler(QStringLiteral("get_vod_info"), [](const QUrlQuery &query) {
            const QString id = query.queryItemValue(QStringLiteral("vod_id"));
            return XtreamFixture::jsonAnswer(id == QLatin1String("2001") ? movieInfo("Alpha", "First plot.")
                                                                          : movieInfo("Title " + id, "Plot of " + id + "."));
        });
        // All three share category 10, which gives the page for 2001 something to put in its row
        // of similar titles.
        m_fixture.setBody(QStringLiteral("get_vod_streams"),
                          R"([{"stream_id":2001,"name":"Alpha","category_id":"10","genre":"Action"},)"
                          R"({"stream_id":2002,"name":"Beta","category_id":"10","genre":"Action"},)"
                          R"({"stream_id":2003,"name":"Gamma","category_id":"10","genre":"Drama"}])");
        // The body is the same whatever series id is asked for; the tests use 4001.
        m_fixture.setBody(QStringLiteral("get_series_info"), seriesInfo);
        // These two objects outlive every engine, so providing them once is enough. The controller
        // and the preview manager are replaced for each test and provided again in init().
        QmlSingleton<WatchlistController>::provide(&m_watchlist);
        QmlSingleton<AppNavigator>::provide(&m_navigator);
    }

    // Qt Test calls this before each test function and again for every data row, so each row
    // starts with a fresh page stack and a fresh controller.
    void init()
    {
        QCoro::waitFor(m_watchlist.load());
        // The manager gets the function rather than a player, and calls it whenever it needs a new
        // one.
        m_previews = std::make_unique<EpisodePreviewManager>(makeQuietEngine);
        m_stops = 0;
        m_vod = std::make_unique<VodController>(VodServices{
            .xtream = *m_xtream,
            .client = m_client,
            .boxes = *m_boxes,
            .secure = m_stores.storage,
            .preferences = m_stores.preferences,
            .credentialsReady = m_ready,
            .player = &m_player,
            .navigator = &m_navigator,
            .watchlist = &m_watchlist,
        });
        QCoro::waitFor(m_vod->initData());
        // Both singletons have to be in place before the engine loads the scene, since the QML
        // side picks them up from there.
        QmlSingleton<VodController>::provide(m_vod.get());
        QmlSingleton<EpisodePreviewManager>::provide(m_previews.get());
        m_engine = std::make_unique<QQmlEngine>();
        // The modules are compiled into the resources, so the engine has to search there for their
        // qmldir files.
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(scene), qPrintable(m_scene->errors()));
    }

    // The scene goes before its engine, and both go before the objects that QML uses. The preview
    // player may end a little after its page, so the manager is kept until it counts no live
    // player.
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
        QTRY_COMPARE(m_previews->livePlayers(), 0);
        m_vod.reset();
        m_previews.reset();
        // Watch positions and watchlist marks would otherwise carry over and bring up a Resume
        // button in a later test.
        m_watchlist.clearEntries();
    }

    void movieDetailPlaysFromTheKeys()
    {
        QSignalSpy routes(m_vod.get(), &VodController::playerRouteRequested);
        // The flag arrives as the text \"TRUE\" and the rating as \"7\", so the page has to accept
        // strings as well as typed values. The year differs from the panel's on purpose.
        open({{"movieId", "2001"}, {"isMovie", "TRUE"}, {"rating", "7"}, {"year", "2019"}});
        // The plot comes only from the panel's answer, so once it shows, the other fields can be
        // compared without waiting. The panel's 2021 replaces the 2019 from the route, and the
        // rating 7 is shown as 7.0.
        QTRY_COMPARE(text("detailPlot"), QStringLiteral("First plot."));
        QCOMPARE(text("detailTitle"), QStringLiteral("Alpha"));
        QCOMPARE(text("detailRating"), QStringLiteral("7.0"));
        QCOMPARE(text("detailYear"), QStringLiteral("2021"));
        QTRY_COMPARE(focusedName(), QStringLiteral("media_play_btn_full"));
        // Up reaches the back button, Down returns to Play, Right the watchlist button.
        m_scene->sendKey(Qt::Key_Up);
        QTRY_COMPARE(focusedName(), QStringLiteral("detailBackButton"));
        m_scene->sendKey(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("media_play_btn_full"));
        m_scene->sendKey(Qt::Key_Right);
        QTRY_COMPARE(focusedName(), QStringLiteral("media_watchlist_btn_full"));
        // The watchlist button follows the entries, of this kind only.
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(m_vod->isInWatchlist(true, QStringLiteral("2001")));
        // Movies and series can share an id, so the mark must count for the movie 2001 alone.
        QVERIFY(!m_vod->isInWatchlist(false, QStringLiteral("2001")));
        QTRY_COMPARE(topItem("media_watchlist_btn_full")->property("label").toString(), QStringLiteral("remove_watchlist"));
        focus(QStringLiteral("media_play_btn_full"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(routes.size(), 1);
        // The signal carries one map. Its address ends in the stream id and the
        // container_extension of the panel's answer, hence /2001.mp4.
        const QVariantMap arguments = routes.first().first().toMap();
        QCOMPARE(arguments.value("mediaId").toString(), QStringLiteral("2001"));
        QVERIFY(arguments.value("fullUrl").toString().endsWith(QLatin1String("/2001.mp4")));
        // Starting the movie stops whatever is playing exactly once.
        QCOMPARE(m_stops, 1);
    }

    void stackedDetailPagesShowTheirOwnTitle()
    {
        open({{"movieId", "2001"}, {"isMovie", true}});
        QTRY_COMPARE(text("detailPlot"), QStringLiteral("First plot."));
        // The similar row: the same category, never the title itself.
        QTRY_VERIFY(topItem("similarCard_2002"));
        QVERIFY(!topItem("similarCard_2001"));
        focus(QStringLiteral("similarCard_2002"));
        // The second Return lands while the first push may still be running and must not open
        // another page.
        m_scene->sendKey(Qt::Key_Return);
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(depth(), 3);
        QTRY_COMPARE(text("detailPlot"), QStringLiteral("Plot of 2002."));
        // The title is the list's Beta, not the name \"Title 2002\" from the panel's detail
        // answer.
        QCOMPARE(text("detailTitle"), QStringLiteral("Beta"));
        // The depth is checked again after the transition, because a second push would only be
        // visible by then.
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool());
        QCOMPARE(depth(), 3);
        back();
        QTRY_COMPARE(depth(), 2);
        QTRY_COMPARE(text("detailPlot"), QStringLiteral("First plot."));
        // The pages share one controller, so after the pop it has to hold the detail of 2001
        // again; a correct text alone would not prove that.
        QVERIFY(m_vod->holdsDetailOf(true, QStringLiteral("2001")));
        // The same card opens its title again.
        focus(QStringLiteral("similarCard_2002"));
        // Whatever swallowed the double press above must not keep the card from opening its page a
        // second time.
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(depth(), 3);
        QTRY_COMPARE(text("detailTitle"), QStringLiteral("Beta"));
    }

    // The entry shows only while the assistant offers the check, and hands it the page's own title.
    void familySafetyEntryHandsTheTitleToTheCheck_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QVariantList>("expected");
        // The values follow the order in which the scene records them: id, title, description,
        // isMovie. No name is passed for the movie, so Alpha has to come from the panel.
        QTest::newRow("movie") << QVariantMap{{"movieId", "2001"}, {"isMovie", true}}
                               << QVariantList{"2001", "Alpha", "First plot.", true};
        QTest::newRow("series") << QVariantMap{{"movieId", "4001"}, {"isMovie", false}, {"name", "Two Seasons"}}
                                << QVariantList{"4001", "Two Seasons", "A drama.", false};
    }

    void familySafetyEntryHandsTheTitleToTheCheck()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QVariantList, expected);
        open(arguments);
        // Waits for the description to arrive, as the check is handed that text too.
        QTRY_COMPARE(text("detailPlot"), expected.at(2).toString());
        QQuickItem *entry = topItem(QStringLiteral("familySafetyEntry"));
        QVERIFY(entry);
        QVERIFY(!entry->isVisible());
        // The offer is made while the page is already open, so the entry has to react to the
        // change and not just read it once at creation.
        evaluate(QStringLiteral("offerFamilySafety()"));
        focus(QStringLiteral("familySafetyEntry"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(evaluate(QStringLiteral("familyChecks.length")).toInt(), 1);
        QCOMPARE(evaluate(QStringLiteral("familyChecks[0]")).toList(), expected);
    }

    // Picture references from the panel are resolved against its address: whatever they hold, the
    // page loads them from the panel, never from a local file or resource.
    void picturesLoadOnlyFromThePanel_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::newRow("relative to the panel") << "/images/p.jpg";
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("resource") << "qrc:/Zelto/Core/Theme.qml";
    }

    void picturesLoadOnlyFromThePanel()
    {
        QFETCH(QString, reference);
        // The reference is captured by value because the handler stays in the fixture after this
        // function returns. It also stays in force for the tests below, which open series and do
        // not ask for movie details.
        m_fixture.setHandler(QStringLiteral("get_vod_info"), [reference](const QUrlQuery &) {
            return XtreamFixture::jsonAnswer(QStringLiteral(R"({"info":{"name":"Pictured","description":"With pictures.","cover_big":"%1",)"
                                                            R"("backdrop_path":["%1"]},"movie_data":{"category_id":"10"}})")
                                                 .arg(reference)
                                                 .toUtf8());
        });
        open({{"movieId", "2003"}, {"isMovie", true}});
        QTRY_COMPARE(text("detailPlot"), QStringLiteral("With pictures."));
        for (const QString &name : {QStringLiteral("detailPoster"), QStringLiteral("detailBackdrop")}) {
            const QUrl source = topItem(name)->property("source").toUrl();
            QCOMPARE(source.scheme(), QStringLiteral("http"));
            QCOMPARE(source.host(), QUrl(m_fixture.serverUrl()).host());
            QVERIFY(source.path().endsWith(QUrl(reference).path()));
        }
    }

    // With downloads offered, an episode's button saves it under the series, season and episode;
    // the description below it opens by keys.
    void episodeCardDownloadsAndShowsItsDescriptionByKeys()
    {
        evaluate(QStringLiteral("offerDownloads()"));
        // The name holds a colon and a slash, neither of which may end up in the file name.
        open({{"movieId", "4001"}, {"isMovie", false}, {"name", "Two Seasons: Part/1"}});
        QTRY_VERIFY(topItem("episodeDownload_3002"));
        focus(QStringLiteral("episodeDownload_3002"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(evaluate(QStringLiteral("downloads.length")).toInt(), 1);
        allowKeysInQuickSuccession(qobject_cast<QQuickItem *>(m_scene->rootObject()));
        const QVariantList saved = evaluate(QStringLiteral("downloads[0]")).toList();
        QVERIFY2(saved.at(0).toString().endsWith(QLatin1String("/3002.mp4")), qPrintable(saved.at(0).toString()));
        // Both characters become underscores, so \"Two Seasons: Part/1\" turns into \"Two Seasons_
        // Part_1\"; season, episode and the container's extension follow.
        QCOMPARE(saved.at(1).toString(), QStringLiteral("Two Seasons_ Part_1_S1_E2.mp4"));
        m_scene->sendKey(Qt::Key_Up);
        QTRY_COMPARE(focusedName(), QStringLiteral("ep_3002"));

        // Below the button the description: focused it shows every line, select keeps it open.
        QQuickItem *plot = topItem(QStringLiteral("episodeDescription_3002"))->findChild<QQuickItem *>(QStringLiteral("episodePlot"));
        QVERIFY(plot);
        // Without focus the long plot is cut to four lines. Focus lifts the limit, so the later
        // checks ask for more than 4 and not for a number that depends on the font.
        QCOMPARE(plot->property("lineCount").toInt(), 4);
        m_scene->sendKey(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("episodeDownload_3002"));
        m_scene->sendKey(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("episodeDescription_3002"));
        QTRY_VERIFY(plot->property("lineCount").toInt() > 4);
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(topItem(QStringLiteral("ep_3002"))->property("plotExpanded").toBool());
        m_scene->sendKey(Qt::Key_Up);
        QTRY_COMPARE(focusedName(), QStringLiteral("episodeDownload_3002"));
        // The focus has left the description, so the extra lines can only come from the expanded
        // state set by Return.
        QVERIFY(plot->property("lineCount").toInt() > 4);
    }

    // Episode 3001's list entry has neither picture nor description: its card shows what the
    // panel's episode info gives.
    void episodeCardShowsWhatItLookedUp()
    {
        const QJsonObject info{{"movie_cover", "http://127.0.0.1:1/looked.jpg"}, {"info", QJsonObject{{"plot", "Looked up."}}}};
        m_fixture.setBody(QStringLiteral("get_episode/3001"), QJsonDocument(info).toJson(QJsonDocument::Compact));
        // Earlier tests open the same series and look up the same episode, so the count has to
        // start from zero here.
        m_fixture.clearRequests();
        open({{"movieId", "4001"}, {"isMovie", false}, {"name", "Two Seasons"}});
        QTRY_VERIFY(topItem(QStringLiteral("ep_3001")));
        // The card's property is compared, not a loaded image, so the picture itself does not have
        // to be reachable.
        QTRY_COMPARE(topItem(QStringLiteral("ep_3001"))->property("picture").toString(), QStringLiteral("http://127.0.0.1:1/looked.jpg"));
        QTRY_COMPARE(topItem(QStringLiteral("episodeDescription_3001"))->property("text").toString(), QStringLiteral("Looked up."));
        // One lookup per card, not one for its creation and another for its episode.
        QCOMPARE(m_fixture.requestCount(QStringLiteral("get_episode/3001")), 1);
    }

    // The series answer comes after the first focus: Resume takes the focus when it appears,
    // unless the user moved meanwhile.
    void lateResumeTakesTheFocusTheUserLeftInPlace_data()
    {
        QTest::addColumn<bool>("userMoves");
        QTest::addColumn<QString>("focusedAtTheEnd");
        QTest::newRow("left in place") << false << QStringLiteral("media_resume_btn_full");
        QTest::newRow("moved up") << true << QStringLiteral("detailBackButton");
    }

    void lateResumeTakesTheFocusTheUserLeftInPlace()
    {
        QFETCH(bool, userMoves);
        QFETCH(QString, focusedAtTheEnd);
        // A saved position of 2 seconds in an episode of series 4001 is what makes the page offer
        // Resume, here for episode 3002.
        QCoro::waitFor(m_watchlist.upsertEntry(false, QStringLiteral("3002"), QStringLiteral("Second"),
                                               WatchEntryUpdate{.positionSeconds = 2, .isEpisode = true, .seriesId = "4001"}));
        // The page asks when it is built and when it becomes the current page.
        for (int request = 0; request < 2; ++request)
            m_fixture.enqueue(QStringLiteral("get_series_info"), FixtureResponse{.body = seriesInfo, .delayMs = 2000});
        open({{"movieId", "4001"}, {"isMovie", false}, {"name", "Two Seasons"}});
        // Both answers are held back for 2000 ms, so there is no Resume button yet and the first
        // focus goes to the watchlist button. The missing card of 3001 confirms that the series
        // has not arrived.
        QTRY_COMPARE(focusedName(), QStringLiteral("media_watchlist_btn_full"));
        QVERIFY(!topItem(QStringLiteral("ep_3001")));
        if (userMoves) {
            m_scene->sendKey(Qt::Key_Up);
            QTRY_COMPARE(focusedName(), QStringLiteral("detailBackButton"));
        }
        // Two answers delayed one after the other could take four seconds, too close to the five
        // that QTRY_COMPARE waits by default.
        QTRY_COMPARE_WITH_TIMEOUT(text("resumeLabel"), QStringLiteral("S1 E2"), 10000);
        // The page moves the focus on its next turn of the event loop.
        QCoreApplication::processEvents();
        // In the \"moved up\" row this already holds before the page reacts, so without the turn
        // of the event loop above it would pass before a wrong move could happen.
        QTRY_COMPARE(focusedName(), focusedAtTheEnd);
    }

    // The card was left while the preview player was being made: the new player goes at once.
    void previewLeftWhileItsPlayerIsMadeEndsThere()
    {
        // The factory needs the manager that it is itself passed to, so it reaches it through this
        // pointer, which is set before the first request.
        EpisodePreviewManager *manager = nullptr;
        bool leave = true;
        EpisodePreviewManager previews([&] {
            // Only the first call stops the manager, which puts the stop between the request and
            // the moment the player is handed over.
            if (std::exchange(leave, false))
                manager->stop();
            return makeQuietEngine();
        });
        manager = &previews;
        QSignalSpy started(&previews, &EpisodePreviewManager::previewStarted);
        QCoro::waitFor(previews.requestPreview(QStringLiteral("3001"), 0, QStringLiteral("http://127.0.0.1:1/3001.mp4")));
        // Compared without waiting: the player has to be gone by the time the request finishes,
        // with no episode left as current and no start announced.
        QCOMPARE(previews.livePlayers(), 0);
        QCOMPARE(previews.currentEpisodeId(), QString());
        QCOMPARE(started.size(), 0);
    }

    // From the full-width entry above them, Down goes to the chosen season, then into its episodes
    // with the page scrolled to show them.
    void downFromTheFamilyCheckReachesTheChosenSeasonAndItsEpisodes()
    {
        evaluate(QStringLiteral("offerFamilySafety()"));
        open({{"movieId", "4001"}, {"isMovie", false}, {"name", "Two Seasons"}});
        QTRY_VERIFY(topItem("ep_3001"));
        // Indexes count from zero, so this picks season 2 with its single episode 3003. Down must
        // then land on chip 1 and not on the first chip.
        m_vod->setSelectedSeasonIndex(1);
        QTRY_VERIFY(topItem("ep_3003"));
        allowKeysInQuickSuccession(qobject_cast<QQuickItem *>(m_scene->rootObject()));
        focus(QStringLiteral("familySafetyEntry"));
        m_scene->sendKey(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("seasonChip_1"));
        m_scene->sendKey(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("ep_3003"));
        const QQuickItem *card = topItem(QStringLiteral("ep_3003"));
        const QRectF shown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        QTRY_VERIFY2(QRectF(0, 0, 1280, 720).contains(shown), qPrintable(QString::number(shown.top())));
    }

    void seriesSeasonsResumeAndPreviews()
    {
        m_fixture.clearRequests();
        QCoro::waitFor(m_watchlist.upsertEntry(false, QStringLiteral("3002"), QStringLiteral("Second"),
                                               WatchEntryUpdate{.positionSeconds = 2, .isEpisode = true, .seriesId = "4001"}));
        QSignalSpy routes(m_vod.get(), &VodController::playerRouteRequested);
        open({{"movieId", "4001"}, {"isMovie", false}, {"name", "Two Seasons"}});
        QTRY_VERIFY(topItem("ep_3001"));
        // No translations are loaded here: the key stands for "Season".
        QCOMPARE(text("seasonShowing"), QStringLiteral("Showing: season 1"));
        // Episode 3002 is the second of season 1, and the label is built from the season and
        // episode numbers, not from the title.
        QTRY_COMPARE(text("resumeLabel"), QStringLiteral("S1 E2"));
        QTRY_COMPARE(focusedName(), QStringLiteral("media_resume_btn_full"));
        m_scene->sendKey(Qt::Key_Return);
        QTRY_COMPARE(routes.size(), 1);
        QCOMPARE(routes.first().first().toMap().value("episodeId").toString(), QStringLiteral("3002"));
        // Opening the player through Resume must leave the saved position alone, or playback would
        // begin from the start.
        QCOMPARE(m_watchlist.savedPositionSeconds(WatchKind::episode, QStringLiteral("3002")), 2);

        // A rest on a card starts one preview; the next card replaces it.
        focus(QStringLiteral("ep_3001"));
        // The scene sets a preview delay of 300 ms, and the player is only made after that, hence
        // the long timeout.
        QTRY_COMPARE_WITH_TIMEOUT(m_previews->currentEpisodeId(), QStringLiteral("3001"), 15000);
        QCOMPARE(m_previews->livePlayers(), 1);
        // Down reaches the preview's seek bar, where Right moves the preview on; Up returns to the cover.
        // The keys come faster than a hand presses them.
        allowKeysInQuickSuccession(qobject_cast<QQuickItem *>(m_scene->rootObject()));
        m_scene->sendKey(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("EpisodeSeek_3001"));
        // The length is known only once the media has been opened, and the seek should not be sent
        // before that.
        QTRY_VERIFY(m_previews->duration() > 0);
        const double before = m_previews->position();
        // Four seconds of plain playback would add about 4 to the position, so a gain of 8 within
        // that time shows that the key did seek.
        m_scene->sendKey(Qt::Key_Right);
        // Sooner than playing could take it there.
        QTRY_VERIFY_WITH_TIMEOUT(m_previews->position() >= before + 8, 4000);
        m_scene->sendKey(Qt::Key_Up);
        QTRY_COMPARE(focusedName(), QStringLiteral("ep_3001"));
        m_scene->sendKey(Qt::Key_Right);
        QTRY_COMPARE(focusedName(), QStringLiteral("ep_3002"));
        QTRY_COMPARE_WITH_TIMEOUT(m_previews->currentEpisodeId(), QStringLiteral("3002"), 15000);
        // Still one: the player of 3001 must be gone and not merely silent.
        QCOMPARE(m_previews->livePlayers(), 1);

        // Pictures arriving for the season update its cards in place: the focus and the preview stay.
        const QPointer<QQuickItem> card(topItem(QStringLiteral("ep_3002")));
        QByteArray pictured = seriesInfo;
        // Depends on the exact text in seriesInfo. If the spacing there changes, nothing is
        // replaced and the wait for the picture below runs out.
        pictured.replace("\"title\":\"Second\"", "\"title\":\"Second\",\"cover\":\"http://127.0.0.1:1/second.jpg\"");
        m_vod->buildSeasons(QJsonDocument::fromJson(pictured).object());
        QTRY_COMPARE(card->property("picture").toString(), QStringLiteral("http://127.0.0.1:1/second.jpg"));
        QCOMPARE(topItem(QStringLiteral("ep_3002")), card.data());
        QCOMPARE(focusedName(), QStringLiteral("ep_3002"));
        QCOMPARE(m_previews->currentEpisodeId(), QStringLiteral("3002"));
        QCOMPARE(m_previews->livePlayers(), 1);

        // The other season shows its own episodes, and the old cards' preview ends with them.
        focus(QStringLiteral("seasonChip_1"));
        // Moving the focus from the card to the chip already ends the preview, before Return
        // switches the season.
        QTRY_COMPARE(m_previews->livePlayers(), 0);
        m_scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(topItem("ep_3003"));
        QVERIFY(!topItem("ep_3001"));
        QCOMPARE(text("seasonShowing"), QStringLiteral("Showing: season 2"));

        // Leaving the page ends the preview.
        focus(QStringLiteral("seasonChip_0"));
        m_scene->sendKey(Qt::Key_Return);
        focus(QStringLiteral("ep_3001"));
        // The preview has to be running before the page is left, or the count of zero afterwards
        // would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(m_previews->currentEpisodeId(), QStringLiteral("3001"), 15000);
        back();
        QTRY_COMPARE(depth(), 1);
        QTRY_COMPARE(m_previews->livePlayers(), 0);
        QCOMPARE(m_previews->currentEpisodeId(), QString());
    }
};

// Supplies main(), which creates the application object that the scene's window needs and then
// runs the slots in the order they are declared.
QTEST_MAIN(TestMediaDetailScreen)
#include "test_media_detail_screen.moc"
