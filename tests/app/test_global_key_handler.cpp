/*
 * Sends key events to a small QML window and checks how the focus, the route stack, the dialogs
 * and the players answer. Before each case a fresh registry, account store, QML engine and scene
 * are built, in that order, because the key handler in the scene works on controllers that are
 * registered by then. A case opens pages through the functions of the scene's root, presses keys,
 * and reads the result back by evaluating QML expressions or asking the controllers. Cases with a
 * player register it after the scene has loaded, so they must hand the controllers to the handler
 * again before pressing a key. Cleanup takes everything down from the scene to the store.
 */
#include "fixtures/engine_test_support.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"

#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "app/keys/global_key_handler.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "player/controller/player_controller.h"
#include "player/external/external_player_controller.h"
#include "player/subtitles/subtitle_controller.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML plugins need this explicit reference; without it the linker may drop them
// and the scene's imports of Zelto.App and Zelto.Core would fail to resolve.
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// A route stack as the root keeps it, with the handler over the window: a page of a 3 x 3 grid
// under a text field, a player page with a bare focus holder and a play/pause button, and two
// dialogs, one that Back closes and one that refuses.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Zelto.App
import Zelto.Core

ApplicationWindow {
    id: root
    width: 800; height: 600
    property alias stack: stack
    property alias keys: keys
    property alias dialog: dialog
    property alias disclaimer: disclaimer
    property bool rtl: false
    property bool ready: true
    property int dashboards: 0
    property int taps: 0

    function openPage(route, replaceAll) {
        const properties = { routeName: route }
        if (replaceAll)
            stack.replace(null, gridPage, properties)
        else
            stack.push(gridPage, properties)
    }
    function openPlayer(routeName) { stack.push(playerPage, { routeName: routeName || "/player" }) }

    GlobalKeyHandler {
        id: keys
        window: root
        currentPage: stack.currentItem
        canGoBack: stack.depth > 1
        rightToLeft: root.rtl
        servicesReady: root.ready
        onCloseTopRouteRequested: if (stack.depth > 1) stack.pop(null, StackView.Immediate)
        onDashboardRequested: root.dashboards++
    }

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
        LayoutMirroring.enabled: root.rtl
        LayoutMirroring.childrenInherit: true
        initialItem: Item { property string routeName: "/" }
    }

    Component {
        id: gridPage
        FocusScope {
            property string routeName
            TextField { objectName: "field"; x: 10; y: 10; width: 300 }
            Grid {
                x: 10; y: 80
                columns: 3
                spacing: 20
                Repeater {
                    model: 9
                    TVFocusable {
                        objectName: "cell" + index
                        width: 100; height: 60
                        onTapped: root.taps++
                    }
                }
            }
        }
    }

    Component {
        id: playerPage
        FocusScope {
            property string routeName
            property int wakes: 0
            property alias node: node
            function wakeControls() { wakes++ }
            FocusNode { id: node }
            FocusScope { objectName: "playerRegion"; anchors.fill: parent; focus: true }
            TVFocusable { objectName: "playerButton"; focusNode: node; x: 300; y: 250; width: 80; height: 80 }
        }
    }

    Popup {
        id: dialog
        modal: true
        focus: true
        x: 200; y: 200; width: 200; height: 100
        TVFocusable { objectName: "dialogButton"; width: 80; height: 40 }
    }
    Popup { id: disclaimer; modal: true; closePolicy: Popup.NoAutoClose; width: 100; height: 100 }
}
)";
} // namespace

// The helpers use QVERIFY and QTRY macros, which on failure return from the helper alone: the
// calling case runs on, already marked as failed. The helpers that read QML state need the scene
// that init() loads.
class TestGlobalKeyHandler : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is destroyed last: the watchlist is built on its preferences and
    // storage, and the box folders lie in its directory.
    TestStores m_stores;
    // Raised before each use, so the first case gets the folder boxes-1, the second boxes-2, and
    // no account saved by one case is found by the next.
    int m_boxFolder{0};
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<WatchlistController> m_watchlist;
    // Declared before the scene, so that even without cleanup() the scene is destroyed before the
    // engine it was built on.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;

    // Runs the expression in the root's QML context, so ids such as stack, keys and dialog resolve
    // as they do inside the scene. A script that throws gives a warning and an invalid QVariant,
    // which converts to 0, false or an empty string: after a typo a check for zero or false can
    // still hold, so look for the warning in the log.
    QVariant evaluate(const QString &expression)
    {
        QObject *root = m_scene->rootObject();
        QQmlExpression script(qmlContext(root), root, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    // Gives an empty string both when nothing has the focus and when the focused item has no
    // objectName, such as a page or popup that holds the focus itself.
    QString focusedName() const
    {
        QQuickItem *item = m_scene->window()->activeFocusItem();
        return item ? item->objectName() : QString();
    }

    // Reads the page on top of the stack at the moment of the call, so a QTRY macro around it
    // follows a running push or pop.
    QString route() { return evaluate(QStringLiteral("stack.currentItem.routeName")).toString(); }
    int depth() { return evaluate(QStringLiteral("stack.depth")).toInt(); }

    // Sends press and release straight to the window. sendEvent returns after delivery, so
    // whatever the handler does synchronously can be checked on the next line with a plain
    // QCOMPARE. The events carry no text, so they act as bare keys and type no characters.
    void press(int key, bool autoRepeat = false)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QGuiApplication::sendEvent(m_scene->window(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QGuiApplication::sendEvent(m_scene->window(), &up);
    }

    // Waits until the window reports the item as its active focus item, so the key that follows
    // starts from a known place.
    void focus(const QString &objectName)
    {
        QQuickItem *item = m_scene->findItem(objectName);
        QVERIFY2(item, qPrintable(objectName));
        item->forceActiveFocus();
        QTRY_COMPARE(focusedName(), objectName);
    }

    // Replaces the whole stack, leaving a depth of 1 where canGoBack is false; cases that need a
    // page below push a second one with openPage(route, false). The wait for busy to end keeps
    // keys from arriving in the middle of a transition.
    void openGridPage(const QString &routeName = QStringLiteral("/live"))
    {
        evaluate(QStringLiteral("openPage(\"%1\", true)").arg(routeName));
        QTRY_COMPARE(route(), routeName);
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool());
    }

    // The users list is loaded before it is counted, because a count taken while loading could
    // miss a stored account. Calling it again adds nothing: a list that already has one row is
    // left as it is.
    void addAccount()
    {
        auto *users = ServiceRegistry::global().find<UsersController>();
        QTRY_VERIFY(!users->isLoading());
        if (users->users()->rowCount() == 0)
            QCoro::waitFor(users->addUser(User{501, QStringLiteral("Home"), QStringLiteral("u"), QStringLiteral("p"),
                                               QStringLiteral("http://127.0.0.1:9")}));
        QCOMPARE(users->users()->rowCount(), 1);
    }

    PlayerController &player() { return *ServiceRegistry::global().find<PlayerController>(); }

    // A player registered after the scene loaded: handed to the keys as the root hands its controllers.
    void handControllersToTheKeys()
    {
        // The alias on the root exposes the handler created inside the scene. The cast gives null
        // if the expression failed or the object has another type, which the check below catches
        // before setTargets is called.
        auto *handler = qobject_cast<GlobalKeyHandler *>(evaluate(QStringLiteral("keys")).value<QObject *>());
        QVERIFY(handler);
        handler->setTargets(GlobalKeyTargets::from(ServiceRegistry::global()));
    }

private Q_SLOTS:
    // Built once and shared by all cases, since each PlayerController made below takes it by
    // reference; as a member it outlives them.
    void initTestCase()
    {
        m_watchlist = std::make_unique<WatchlistController>(m_stores.preferences, m_stores.storage);
    }

    // The order matters: the box is open before the UsersController is built on it, and both
    // controllers are registered before the scene loads, because the scene's ready property starts
    // as true and the handler may look for them at once.
    void init()
    {
        ServiceRegistry &registry = ServiceRegistry::global();
        registry.clear();
        // Each case starts without a saved account.
        m_boxes = std::make_unique<BoxStore>(m_stores.dir.filePath(QStringLiteral("boxes-%1").arg(++m_boxFolder)));
        QVERIFY(m_boxes->init());
        QVERIFY(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'k')));
        registry.put(new TopNavigationBarController(std::chrono::hours(1)));
        registry.put(new UsersController(*m_boxes));
        // A new engine for each case, so no QML state such as the dashboards and taps counters
        // carries over. The import path lets it find modules embedded as resources.
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(scene), qPrintable(m_scene->errors()));
    }

    // Goes from user to used: the scene before its engine, both before the controllers they may
    // refer to, and the store last, because UsersController holds on to it. A registered player is
    // closed before the registry lets go of it.
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
        if (auto *player = ServiceRegistry::global().find<PlayerController>())
            player->onClose();
        ServiceRegistry::global().clear();
        m_boxes.reset();
    }

    // (focus before, key, reading direction) -> the focus after, on a page with a 3 x 3 grid.
    void arrowsMoveTheFocus_data()
    {
        // Cells are numbered row by row, so cell n stands in row n / 3 and column n % 3: cell4 is
        // the middle one, at row 1, column 1. An empty "from" means that the case focuses nothing
        // before the key.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("to");
        QTest::newRow("nothing focused, Down: first item") << QString() << int(Qt::Key_Down) << false << "cell0";
        QTest::newRow("nothing focused, Left: first item") << QString() << int(Qt::Key_Left) << false << "cell0";
        QTest::newRow("Down") << "cell1" << int(Qt::Key_Down) << false << "cell4";
        QTest::newRow("Up") << "cell4" << int(Qt::Key_Up) << false << "cell1";
        QTest::newRow("Right") << "cell3" << int(Qt::Key_Right) << false << "cell4";
        QTest::newRow("Left") << "cell4" << int(Qt::Key_Left) << false << "cell3";
        // Column 2 has no neighbour to the right, so the move falls back to the order of the
        // items: cell2 is followed by cell3, the first of the next row.
        QTest::newRow("Right at the row's end: next item") << "cell2" << int(Qt::Key_Right) << false << "cell3";
        QTest::newRow("Left at the row's start: previous item") << "cell3" << int(Qt::Key_Left) << false << "cell2";
        // The last row is cell6 to cell8. Nothing lies below cell7, so Down falls back to the next
        // item, cell8, rather than doing nothing.
        QTest::newRow("Down in the last row: next item") << "cell7" << int(Qt::Key_Down) << false << "cell8";
        // With rightToLeft set, Left steps forward through the numbers: from cell1 to cell2 within
        // the row, and in the next entry from cell2 on to cell3.
        QTest::newRow("right to left, Left goes right on screen") << "cell1" << int(Qt::Key_Left) << true << "cell2";
        QTest::newRow("right to left, Left at the edge: next item") << "cell2" << int(Qt::Key_Left) << true << "cell3";
        QTest::newRow("right to left, Right at the edge: previous item") << "cell3" << int(Qt::Key_Right) << true << "cell2";
        // The cells lie below the field, so a handler that took this key would move the focus to
        // one of them; the expected result is that it stays.
        QTest::newRow("Down from the text field is the field's") << "field" << int(Qt::Key_Down) << false << "field";
    }

    void arrowsMoveTheFocus()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, to);
        // Set before the page opens, so the grid is laid out in its final direction before an item
        // is focused and the key is sent.
        m_scene->rootObject()->setProperty("rtl", rightToLeft);
        openGridPage();
        if (!from.isEmpty())
            focus(from);
        press(key);
        QTRY_COMPARE(focusedName(), to);
    }

    // Held keys move once per auto-repeat.
    void heldDownMovesOnEveryRepeat()
    {
        // Two rows in two events: cell0 to cell3 on the first press, cell3 to cell6 on the repeat.
        // The plain QCOMPARE also demands that both moves are done when press() returns.
        openGridPage();
        focus(QStringLiteral("cell0"));
        press(Qt::Key_Down);
        press(Qt::Key_Down, true);
        QCOMPARE(focusedName(), QStringLiteral("cell6"));
    }

    // Select with nothing focused focuses the first item; on an item it is the item's own.
    void selectFocusesOrLeavesToTheItem()
    {
        openGridPage();
        // The first Return is used up by moving the focus, so taps must still be 0. The second one
        // reaches cell0 itself and raises taps to 1 without moving the focus.
        press(Qt::Key_Return);
        QTRY_COMPARE(focusedName(), QStringLiteral("cell0"));
        QCOMPARE(evaluate(QStringLiteral("taps")).toInt(), 0);
        press(Qt::Key_Return);
        QTRY_COMPARE(evaluate(QStringLiteral("taps")).toInt(), 1);
        QCOMPARE(focusedName(), QStringLiteral("cell0"));
    }

    // The top row's Up reveals the top bar; Back hides it; on the dashboard a second Back is ignored.
    void upRevealsTheTopBarAndBackHidesIt()
    {
        auto *bar = ServiceRegistry::global().find<TopNavigationBarController>();
        // The scene has no bar of its own, so this listener answers the reveal request by showing
        // the home tab. It captures the raw pointer and is removed at the end of the case.
        const int listener = bar->addRevealListener([bar] { bar->show(TopNavigationBarController::TopBarTab::home); });
        openGridPage(QStringLiteral("/DashboardScreen"));
        // Nothing above the top row.
        m_scene->findItem(QStringLiteral("field"))->setVisible(false);
        focus(QStringLiteral("cell1"));
        press(Qt::Key_Up);
        // The bar is visible while cell1 keeps the focus: revealing it does not take the focus out
        // of the page.
        QVERIFY(bar->visible());
        QCOMPARE(focusedName(), QStringLiteral("cell1"));
        press(Qt::Key_Escape);
        QVERIFY(!bar->visible());
        // The second Back is given to the handler directly, because its return value is what
        // matters: false says that it did not take the key. Sent through the window, that answer
        // would be lost.
        auto *handler = qobject_cast<GlobalKeyHandler *>(evaluate(QStringLiteral("keys")).value<QObject *>());
        QVERIFY(handler);
        QVERIFY(!handler->handleGlobalKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)));
        QCOMPARE(route(), QStringLiteral("/DashboardScreen"));
        bar->removeRevealListener(listener);
    }

    // As the player starts, the root's keys come before the controllers: they take them once the
    // services are ready.
    void theKeysTakeTheControllersOnceTheServicesAreReady()
    {
        // The handler has already seen the bar registered by init(). The listener and the final
        // check both use the new bar put here, so the case passes when the handler has switched to
        // it after ready turned true again.
        evaluate(QStringLiteral("ready = false"));
        auto *bar = ServiceRegistry::global().put(new TopNavigationBarController(std::chrono::hours(1)));
        const int listener = bar->addRevealListener([bar] { bar->show(TopNavigationBarController::TopBarTab::home); });
        evaluate(QStringLiteral("ready = true"));
        openGridPage(QStringLiteral("/DashboardScreen"));
        m_scene->findItem(QStringLiteral("field"))->setVisible(false);
        focus(QStringLiteral("cell1"));
        press(Qt::Key_Up);
        QVERIFY(bar->visible());
        bar->removeRevealListener(listener);
    }

    // Back: the dialog first, then the route below, then the dashboard for a single page with an account.
    void backChain()
    {
        // The last step needs the account: with a single page and no account, Back does not ask
        // for the dashboard, as the register screen entry of backLeavesSomePagesAlone shows.
        addAccount();
        openGridPage(QStringLiteral("/live"));
        // Pushed, not replaced, so /live stays below and the stack is 2 deep.
        evaluate(QStringLiteral("openPage(\"/vod_movies\", false)"));
        QTRY_COMPARE(depth(), 2);
        evaluate(QStringLiteral("dialog.open()"));
        QTRY_VERIFY(evaluate(QStringLiteral("dialog.opened")).toBool());
        focus(QStringLiteral("dialogButton"));

        // One layer for each press: the first closes the dialog and leaves the depth at 2, the
        // second pops /vod_movies and leaves /live at depth 1.
        press(Qt::Key_Back);
        QTRY_VERIFY(!evaluate(QStringLiteral("dialog.visible")).toBool());
        QCOMPARE(depth(), 2);
        press(Qt::Key_Back);
        QTRY_COMPARE(route(), QStringLiteral("/live"));
        QCOMPARE(depth(), 1);
        // Nothing is left to pop, so the handler emits dashboardRequested. The scene just counts
        // that signal and opens no page, hence the check on dashboards and not on the route.
        press(Qt::Key_Escape);
        QCOMPARE(evaluate(QStringLiteral("dashboards")).toInt(), 1);
    }

    // A text field keeps Backspace; Back and Escape, which it does not use, leave the page as anywhere.
    void backLeavesATextField()
    {
        addAccount();
        openGridPage(QStringLiteral("/live"));
        evaluate(QStringLiteral("openPage(\"/vod_movies\", false)"));
        QTRY_COMPARE(depth(), 2);
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool());
        // Both pages in the stack have an item named "field", so the top page's one is reached
        // through its place as first child. Moving the TextField within gridPage would break these
        // lines.
        evaluate(QStringLiteral("stack.currentItem.children[0].text = \"ab\""));
        evaluate(QStringLiteral("stack.currentItem.children[0].forceActiveFocus()"));
        QTRY_COMPARE(focusedName(), QStringLiteral("field"));
        // The cursor goes behind the "b", so Backspace deletes it and leaves "a"; at position 0
        // there would be nothing to delete. The depth of 2 below shows that the same key did not
        // also act as Back.
        evaluate(QStringLiteral("stack.currentItem.children[0].cursorPosition = 2"));
        press(Qt::Key_Backspace);
        QCOMPARE(evaluate(QStringLiteral("stack.currentItem.children[0].text")).toString(), QStringLiteral("a"));
        QCOMPARE(depth(), 2);
        press(Qt::Key_Escape);
        QTRY_COMPARE(route(), QStringLiteral("/live"));
        QCOMPARE(depth(), 1);
    }

    // Pages where Back replaces nothing: the splash, a first page without an account, the users list.
    void backLeavesSomePagesAlone_data()
    {
        // Each page here is the single one in the stack, so Back has nothing to pop. What is
        // tested is that it does not ask for the dashboard either, even where an account exists.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("withAccount");
        QTest::newRow("splash") << QStringLiteral("/") << true;
        QTest::newRow("register screen, no account") << QStringLiteral("/RegisterUserScreen") << false;
        QTest::newRow("users list") << QStringLiteral("/UsersListScreen") << true;
        QTest::newRow("dashboard") << QStringLiteral("/DashboardScreen") << true;
    }

    void backLeavesSomePagesAlone()
    {
        QFETCH(QString, page);
        QFETCH(bool, withAccount);
        if (withAccount)
            addAccount();
        // The splash is the stack's initial item and already has the route "/"; opening it as a
        // grid page would test a different page.
        if (page != QLatin1String("/"))
            openGridPage(page);
        press(Qt::Key_Escape);
        QCOMPARE(evaluate(QStringLiteral("dashboards")).toInt(), 0);
        QCOMPARE(route(), page);
    }

    // A dialog built without a way to dismiss it stays open, and the page stays too.
    void backLeavesARefusingDialogOpen()
    {
        // Two pages are stacked so that a Back wrongly passed on to the page would show as a depth
        // of 1.
        openGridPage(QStringLiteral("/live"));
        evaluate(QStringLiteral("openPage(\"/vod_movies\", false)"));
        QTRY_COMPARE(depth(), 2);
        evaluate(QStringLiteral("disclaimer.open()"));
        QTRY_VERIFY(evaluate(QStringLiteral("disclaimer.opened")).toBool());
        // The popup has the policy NoAutoClose, so Back must be swallowed: neither the dialog nor
        // the stack below it may change.
        press(Qt::Key_Back);
        QVERIFY(evaluate(QStringLiteral("disclaimer.opened")).toBool());
        QCOMPARE(depth(), 2);
    }

    // Arrows inside an open dialog move among the dialog's own items.
    void arrowsStayInsideTheDialog()
    {
        openGridPage();
        focus(QStringLiteral("cell4"));
        evaluate(QStringLiteral("dialog.open()"));
        QTRY_VERIFY(evaluate(QStringLiteral("dialog.opened")).toBool());
        // The popup takes the focus when it opens. Its own focus holder has no objectName, so
        // waiting for the name to stop being cell4 is enough.
        QTRY_VERIFY(focusedName() != QLatin1String("cell4"));
        press(Qt::Key_Down);
        QTRY_COMPARE(focusedName(), QStringLiteral("dialogButton"));
        // dialogButton is the one item in the dialog, so a second Down has nowhere to go and must
        // not reach the grid behind it.
        press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("dialogButton"));
    }

    // The player in front: (content, focus, key) -> what the player did.
    void playerKeys_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        // The test case parses this text: "focus X" names the item expected to have the focus,
        // "channel N" the expected channel index, and "seek to" and "paused" choose their own
        // checks. A new kind of outcome needs its own branch there, or nothing but the route is
        // checked.
        QTest::addColumn<QString>("outcome");
        QTest::newRow("on demand, Left at 5 s seeks to 0") << false << "playerRegion" << int(Qt::Key_Left) << "seek to 0";
        QTest::newRow("on demand, Right near the end seeks to the end") << false << "playerRegion" << int(Qt::Key_Right) << "seek to end";
        QTest::newRow("on demand, Up focuses the player page") << false << "playerRegion" << int(Qt::Key_Up) << "focus playerButton";
        QTest::newRow("on demand, Up on a button is the button's") << false << "playerButton" << int(Qt::Key_Up) << "focus playerButton";
        QTest::newRow("on demand, Space pauses") << false << "playerRegion" << int(Qt::Key_Space) << "paused";
        QTest::newRow("on demand, Select on the bare holder pauses") << false << "playerRegion" << int(Qt::Key_Return) << "paused";
        // Zapping starts from index 1 of three channels, so Down gives 2 and Up gives 0.
        QTest::newRow("live, Down zaps to the next channel") << true << "playerRegion" << int(Qt::Key_Down) << "channel 2";
        QTest::newRow("live, Up zaps to the previous channel") << true << "playerRegion" << int(Qt::Key_Up) << "channel 0";
        QTest::newRow("live, Right focuses the player page") << true << "playerRegion" << int(Qt::Key_Right) << "focus playerButton";
    }

    // Brings a player into a known state, sends one key and then looks at what the outcome column
    // asks for. The setup has a fixed order: the controller is initialised, given to the handler
    // and allowed to open the clip before the page opens and playback starts.
    void playerKeys()
    {
        QFETCH(bool, live);
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(QString, outcome);
        const QString clip = TestMedia::path(live ? QStringLiteral("clip.ts") : QStringLiteral("long.mp4"));
        QVERIFY(!clip.isEmpty());
        auto *controller = ServiceRegistry::global().put(
            new PlayerController(makeQuietEngine(), m_stores.preferences, m_stores.storage, *m_watchlist));
        controller->onInit();
        handControllersToTheKeys();
        controller->engine().allowLocalFile(clip);
        evaluate(QStringLiteral("openPlayer()"));
        QTRY_COMPARE(route(), QStringLiteral("/player"));
        // This node belongs to playerButton, which is why the "focus" outcomes expect that item:
        // it is where the controller's focus node leads.
        controller->setPlayerFocusNode(evaluate(QStringLiteral("stack.currentItem.node")).value<QObject *>());
        if (live) {
            // All three channels play the same clip, so the channel index, not the picture or the
            // address, tells them apart.
            controller->setLiveChannelList({clip, clip, clip}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            controller->setPlayerChannelIndex(1);
            QVERIFY(QCoro::waitFor(controller->playStream(clip, QStringLiteral("B"), QStringLiteral("live"))));
        } else {
            QVERIFY(QCoro::waitFor(controller->playStream(clip, QStringLiteral("Film"), QStringLiteral("movie"))));
        }
        PlaybackEngine &engine = controller->engine();
        // On demand the clip must be longer than 20 s, so that 5 s from the start and 5 s from the
        // end are clearly different places. A live stream is not asked for a duration.
        QTRY_VERIFY_WITH_TIMEOUT(controller->isPlaying() && (live || engine.duration() > 20), 15000);
        if (outcome == QLatin1String("seek to 0"))
            engine.seek(5);
        if (outcome == QLatin1String("seek to end"))
            engine.seek(engine.duration() - 5);
        // Waits for the seek to land, within 2 s of the target, because the key steps from the
        // current position. "seek to 0" ends in "0" and picks 5 s; "seek to end" picks the
        // duration minus 5, for example 55 s in a clip of 60 s.
        if (outcome.startsWith(QLatin1String("seek")))
            QTRY_VERIFY_WITH_TIMEOUT(std::abs(engine.position() - (outcome.endsWith(QLatin1String("0")) ? 5 : engine.duration() - 5)) < 2, 10000);
        focus(focused);

        press(key);
        // Read right after the key, before any waiting, so the count belongs to this press.
        // Seeking back must call the page's wakeControls() exactly once.
        const int wakes = evaluate(QStringLiteral("stack.currentItem.wakes")).toInt();
        if (outcome == QLatin1String("seek to 0")) {
            QTRY_VERIFY_WITH_TIMEOUT(engine.position() < 1, 10000);
            QCOMPARE(wakes, 1);
        } else if (outcome == QLatin1String("seek to end")) {
            // A seek to the end can also finish the film before the position is read, so an
            // emptied address or a stopped engine counts as well as a position within the last
            // second.
            QTRY_VERIFY_WITH_TIMEOUT(engine.position() > engine.duration() - 1 || controller->currentUrl().isEmpty()
                                         || !engine.isPlaying(), 10000);
        } else if (outcome.startsWith(QLatin1String("focus "))) {
            // mid(6) cuts off "focus " and leaves the item's name; in the channel branch mid(8)
            // does the same with "channel ", so "channel 2" becomes 2.
            QTRY_COMPARE(focusedName(), outcome.mid(6));
        } else if (outcome == QLatin1String("paused")) {
            QTRY_VERIFY(!controller->isPlaying());
            // isPlaying() alone would also be false for a stream that stalled or ended;
            // userPaused() ties the stop to the key.
            QVERIFY(controller->userPaused());
        } else if (outcome.startsWith(QLatin1String("channel "))) {
            QTRY_COMPARE(controller->playerChannelIndex(), outcome.mid(8).toInt());
        }
        // Whatever the key did, it must not have left the player page.
        QCOMPARE(route(), QStringLiteral("/player"));
    }

    // The external video page is a player in front for its own engine: Right seeks it, Space pauses it.
    void externalPlayerKeys()
    {
        const QString clip = TestMedia::path(QStringLiteral("long.mp4"));
        QVERIFY(!clip.isEmpty());
        // Takes the function makeQuietEngine itself, where PlayerController takes the engine it
        // returns. The engine is then reached through a pointer from engine().
        auto *external = ServiceRegistry::global().put(new ExternalPlayerController(
            makeQuietEngine, m_stores.preferences, nullptr));
        external->onInit();
        handControllersToTheKeys();
        evaluate(QStringLiteral("openPlayer(\"/external_player\")"));
        QTRY_COMPARE(route(), QStringLiteral("/external_player"));
        QCoro::waitFor(external->playLocalVideo(clip));
        QTRY_VERIFY_WITH_TIMEOUT(external->isPlaying() && external->engine()->duration() > 20, 15000);
        focus(QStringLiteral("playerRegion"));
        // The position is taken just before the key, as playback runs on: from 2 s, for example,
        // the check waits until at least 11 s is reached.
        const double before = external->engine()->position();
        press(Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(external->engine()->position() >= before + 9, 10000);
        press(Qt::Key_Space);
        QTRY_VERIFY(!external->isPlaying());
        // Closed here because cleanup() closes just a PlayerController.
        external->onClose();
    }

    // A live channel in the full-screen panel: Back leaves full screen first, then the page.
    void backLeavesLiveFullscreenFirst()
    {
        const QString clip = TestMedia::path(QStringLiteral("clip.ts"));
        auto *controller = ServiceRegistry::global().put(
            new PlayerController(makeQuietEngine(), m_stores.preferences, m_stores.storage, *m_watchlist));
        controller->onInit();
        handControllersToTheKeys();
        controller->engine().allowLocalFile(clip);
        // The dashboard page lies below /live, so the second Back has a page to return to and the
        // case needs no account.
        openGridPage(QStringLiteral("/DashboardScreen"));
        evaluate(QStringLiteral("openPage(\"/live\", false)"));
        QTRY_COMPARE(depth(), 2);
        QVERIFY(QCoro::waitFor(controller->playStream(clip, QStringLiteral("B"), QStringLiteral("live"))));
        // Full screen is set on the controller alone; the page is a plain grid that knows nothing
        // of it, so the first Escape has to be answered through the controller.
        controller->setLiveFullscreen(true);
        press(Qt::Key_Escape);
        QVERIFY(!controller->isLiveFullscreen());
        QCOMPARE(route(), QStringLiteral("/live"));
        // Outside the full screen, the live page is no player in front: Back goes back.
        press(Qt::Key_Escape);
        QTRY_COMPARE(route(), QStringLiteral("/DashboardScreen"));
    }
};

// Supplies main() with an application object and runs the private slots as cases. The .moc file is
// included after the class because Q_OBJECT is used in a source file, not a header.
QTEST_MAIN(TestGlobalKeyHandler)
#include "test_global_key_handler.moc"
