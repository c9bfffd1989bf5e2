/*
 * Drives TVFocusable through window events and checks which signals, focus changes and passed-on
 * keys follow. The timing tests share the twoItems scene: they send a key or click, move the
 * scene's fake clock with advance(), send the next one and compare the log, whose order shows who
 * saw what. load() has to come first in every test, as root(), window() and the item finders read
 * m_scene. Later tests load scenes of their own for autofocus, focus nodes and long lists. Waiting
 * checks are used where Qt answers in a later frame or a real timer is involved.
 */
#include "fixtures/qml_test_scene.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// Two wrappers in a row under a parent that records the keys nobody took. The clock is the
// scene's `now`, moved by the tests; the long-press timer runs for real but short.
const QByteArray twoItems = R"(
    import QtQuick
    import Zelto.Core
    FocusScope {
        id: scene
        width: 300; height: 100
        focus: true
        property real now: 100000
        property var log: []
        property bool hookTakesRight: false
        property bool hookTakesReturn: false
        property bool hookTakesRelease: false
        function record(entry) { log = log.concat([entry]) }
        QtObject { id: fakeClock; function now() { return scene.now } }
        Keys.onPressed: (event) => scene.record("parent:" + event.key)
        Keys.onReleased: (event) => scene.record("parentUp:" + event.key)
        Row {
            TVFocusable {
                id: first
                objectName: "first"
                width: 100; height: 100
                focus: true
                clock: fakeClock
                longPressMs: 150
                onTapped: scene.record("tap")
                onDoubleTapped: scene.record("doubleTap")
                onLongPressed: scene.record("longPress")
                onKeyPressed: (event) => {
                    scene.record("hook:" + event.key)
                    event.accepted = (scene.hookTakesRight && event.key === Qt.Key_Right)
                                     || (scene.hookTakesReturn && event.key === Qt.Key_Return)
                }
                onKeyReleased: (event) => { event.accepted = scene.hookTakesRelease }
            }
            TVFocusable { objectName: "second"; width: 100; height: 100; clock: fakeClock }
        }
    })";

// The event is handled before the call returns, so a test can read the log on the next line.
// QTest's own key functions have no auto-repeat flag, which is why the event is built by hand.
void sendKey(QWindow *window, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(window, &event);
}

void press(QWindow *window, int key, bool autoRepeat = false)
{
    sendKey(window, QEvent::KeyPress, key, autoRepeat);
}

void release(QWindow *window, int key, bool autoRepeat = false)
{
    sendKey(window, QEvent::KeyRelease, key, autoRepeat);
}

int count(const QStringList &log, const QString &entry)
{
    return int(log.count(entry));
}

// Finds an inner object by class name, because QQmlTimer and QQuickMouseArea are declared in
// private Qt headers. The search covers all descendants and gives the first match or null. The
// cast is unchecked: Found must be the named class or a base of it.
template <class Found = QObject>
Found *childOfClass(QObject *parent, const char *className)
{
    for (QObject *child : parent->findChildren<QObject *>()) {
        if (child->inherits(className))
            return static_cast<Found *>(child);
    }
    return nullptr;
}
} // namespace

class TestTvFocusable : public QObject
{
    Q_OBJECT

private:
    // The scene's objects depend on the engine, so the engine must go last. The order of these two
    // members ensures that as well, since members are destroyed in reverse.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;

    QObject *root() const { return m_scene->rootObject(); }
    QWindow *window() const { return m_scene->window(); }
    QQuickItem *first() const { return m_scene->findItem("first"); }
    QQuickItem *second() const { return m_scene->findItem("second"); }
    QStringList log() const { return root()->property("log").toStringList(); }
    // Moves the clock that the items ask, not real time: a running Timer is unaffected.
    void advance(int ms) { root()->setProperty("now", root()->property("now").toReal() + ms); }
    void clearLog() { root()->setProperty("log", QVariantList()); }
    QPoint centreOf(QQuickItem *item) const { return item->mapToScene({50, 50}).toPoint(); }

    // Expects both members to be empty, as cleanup() leaves them, and is called once per test: a
    // second call would replace the engine under a live scene. On failure the QML errors go to the
    // test output.
    bool load(const QByteArray &qml)
    {
        m_engine = std::make_unique<QQmlEngine>();
        // The static module keeps its QML files in resources, under :/Zelto/Core.
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        if (m_scene->loadData(qml))
            return true;
        qWarning().noquote() << m_scene->errors();
        return false;
    }

private Q_SLOTS:
    // Runs after each test and each data row, also when a check failed, so no clock, log or focus
    // carries over.
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
    }

    void tapsCloserThanTheDropTimeCount_data()
    {
        QTest::addColumn<QString>("firstBy");
        QTest::addColumn<QString>("secondBy");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("taps");
        // The rows stand on both sides of the limit: 349 ms after a tap the next one is dropped,
        // at exactly 350 it counts. Keys and clicks share this limit.
        QTest::newRow("two select keys 349 ms apart") << "key" << "key" << 349 << 1;
        QTest::newRow("two select keys 350 ms apart") << "key" << "key" << 350 << 2;
        QTest::newRow("key then click 349 ms apart") << "key" << "click" << 349 << 1;
        QTest::newRow("click then key 350 ms apart") << "click" << "key" << 350 << 2;
        QTest::newRow("space then enter 100 ms apart") << "space" << "enter" << 100 << 1;
        // The clock goes from 100000 to -3500000. A negative gap is below 350 too, yet the second
        // tap must count, or taps would stay blocked until the clock had caught up.
        QTest::newRow("clock stepped back an hour") << "key" << "click" << -3600000 << 2;
    }

    void tapsCloserThanTheDropTimeCount()
    {
        QFETCH(QString, firstBy);
        QFETCH(QString, secondBy);
        QFETCH(int, gapMs);
        QFETCH(int, taps);
        QVERIFY(load(twoItems));

        const auto tap = [this](const QString &by) {
            if (by == "click")
                QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(first()));
            else
                QTest::keyClick(window(), by == "space" ? Qt::Key_Space : by == "enter" ? Qt::Key_Enter : Qt::Key_Return);
        };
        tap(firstBy);
        advance(gapMs);
        tap(secondBy);
        QCOMPARE(count(log(), "tap"), taps);
        QVERIFY(first()->hasActiveFocus());
    }

    void screenHooksSeeKeysFirst()
    {
        QVERIFY(load(twoItems));
        const QString right = QString::number(Qt::Key_Right);
        const QString left = QString::number(Qt::Key_Left);
        const QString ret = QString::number(Qt::Key_Return);

        // Taken by the hook: the parent never sees it.
        root()->setProperty("hookTakesRight", true);
        press(window(), Qt::Key_Right);
        QCOMPARE(log(), QStringList({"hook:" + right}));

        // Left alone by the hook and the item: it travels on to the parent.
        clearLog();
        // Puts the clock well past the 350 ms for taps and the 35 ms after a handled key, so
        // neither limit can swallow the next press.
        advance(1000);
        press(window(), Qt::Key_Left);
        QCOMPARE(log(), QStringList({"hook:" + left, "parent:" + left}));

        // A select key the hook takes is no tap.
        clearLog();
        advance(1000);
        root()->setProperty("hookTakesReturn", true);
        press(window(), Qt::Key_Return);
        QCOMPARE(log(), QStringList({"hook:" + ret}));

        // Without the hook the item taps and keeps the key to itself.
        clearLog();
        advance(1000);
        root()->setProperty("hookTakesReturn", false);
        press(window(), Qt::Key_Return);
        QCOMPARE(log(), QStringList({"hook:" + ret, "tap"}));

        // A release without long press goes on to the parent unless the hook takes it.
        clearLog();
        // The clock has not moved since the tap, yet the release passes: the short gap after a
        // handled key holds for presses.
        release(window(), Qt::Key_Return);
        QCOMPARE(log(), QStringList({"parentUp:" + ret}));
        clearLog();
        root()->setProperty("hookTakesRelease", true);
        release(window(), Qt::Key_Return);
        QCOMPARE(log(), QStringList());
    }

    void freshPressesRightAfterAHandledKeyAreDropped_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<bool>("reachesParent");
        // The tap is at 100000. A new press at 100034 is dropped before even the hook sees it, one
        // at 100035 passes. Auto-repeats are exempt, so one at 100001 passes too.
        QTest::newRow("fresh press after 34 ms") << 34 << false << false;
        QTest::newRow("fresh press after 35 ms") << 35 << false << true;
        QTest::newRow("auto-repeat after 1 ms") << 1 << true << true;
    }

    void freshPressesRightAfterAHandledKeyAreDropped()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, autoRepeat);
        QFETCH(bool, reachesParent);
        QVERIFY(load(twoItems));

        press(window(), Qt::Key_Return);
        QCOMPARE(log(), QStringList({"hook:" + QString::number(Qt::Key_Return), "tap"}));
        clearLog();
        advance(gapMs);
        press(window(), Qt::Key_Down, autoRepeat);
        const QString down = QString::number(Qt::Key_Down);
        QCOMPARE(log(), reachesParent ? QStringList({"hook:" + down, "parent:" + down}) : QStringList());
    }

    void heldSelectTapsOnRepeatsAtMostOncePerDropTime()
    {
        QVERIFY(load(twoItems));
        press(window(), Qt::Key_Return);
        for (int i = 0; i < 12; ++i) {
            advance(40);
            press(window(), Qt::Key_Return, true);
        }
        // Repeats at 40 ms steps for 480 ms: the press at 0 and the repeat at 360 tap.
        QCOMPARE(count(log(), "tap"), 2);
        // The hook sees the first press and the 12 repeats, 13 in all: a repeat too early for a
        // tap is still offered to it. After the tap at 360 the next could come at 710, past the
        // end at 480.
        QCOMPARE(count(log(), "hook:" + QString::number(Qt::Key_Return)), 13);
    }

    void selectHeldIsALongPress_data()
    {
        QTest::addColumn<bool>("holdLong");
        QTest::addColumn<bool>("leaveFocus");
        QTest::addColumn<int>("longPresses");
        QTest::addColumn<int>("taps");
        QTest::newRow("held past the long-press time") << true << false << 1 << 0;
        QTest::newRow("released before it") << false << false << 0 << 1;
        QTest::newRow("focus moved away while held") << true << true << 0 << 0;
    }

    void selectHeldIsALongPress()
    {
        QFETCH(bool, holdLong);
        QFETCH(bool, leaveFocus);
        QFETCH(int, longPresses);
        QFETCH(int, taps);
        QVERIFY(load(twoItems));
        // With long press on, a press may still become a hold, so the tap has to wait for the
        // release; otherwise the first row would count a tap as well.
        first()->setProperty("longPressEnabled", true);

        QObject *longPressTimer = childOfClass(first(), "QQmlTimer");
        QVERIFY(longPressTimer);

        press(window(), Qt::Key_Return);
        // The focus leaves right after the press, well within the 150 ms, so the pending long
        // press has to be cancelled. The repeats sent below then go to the second item.
        if (leaveFocus)
            second()->forceActiveFocus();
        if (holdLong) {
            // X11 style repeats: a release and a press, both marked as auto-repeat.
            for (int i = 0; i < 6; ++i) {
                advance(50);
                release(window(), Qt::Key_Return, true);
                press(window(), Qt::Key_Return, true);
            }
        }
        // The loop moves the fake clock by 300 ms but takes almost no real time, while the timer
        // needs 150 ms of real time. The wait lets it fire before the release.
        if (longPresses > 0)
            QTRY_COMPARE(count(log(), "longPress"), longPresses);
        advance(50);
        if (leaveFocus)
            first()->forceActiveFocus();
        // In the row with moved focus, the first item has the focus back and gets a release whose
        // hold was broken off; that must not become a tap.
        release(window(), Qt::Key_Return);
        // Nothing left that could still fire a long press.
        QVERIFY(!longPressTimer->property("running").toBool());
        QCOMPARE(count(log(), "longPress"), longPresses);
        QCOMPARE(count(log(), "tap"), taps);
    }

    void pointerGestures()
    {
        QVERIFY(load(twoItems));
        QTest::mouseDClick(window(), Qt::LeftButton, {}, centreOf(first()));
        QVERIFY(log().contains("doubleTap"));

        // A held button is still a tap without long press, and a long press with it.
        clearLog();
        advance(1000);
        auto *mouseArea = childOfClass<QQuickItem>(first(), "QQuickMouseArea");
        QVERIFY(mouseArea);
        // The signal is named as text because its class has no public header. A wrong name would
        // show only at run time, hence the check of isValid().
        QSignalSpy held(mouseArea, SIGNAL(pressAndHold(QQuickMouseEvent *)));
        QVERIFY(held.isValid());
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(first()));
        QTRY_COMPARE(held.count(), 1);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(first()));
        QCOMPARE(log(), QStringList({"tap"}));

        clearLog();
        advance(1000);
        first()->setProperty("longPressEnabled", true);
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(first()));
        // The long press has to come while the button is still down; the same log after the
        // release shows that no tap follows it.
        QTRY_COMPARE(log(), QStringList({"longPress"}));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(first()));
        QCOMPARE(log(), QStringList({"longPress"}));
    }

    void autofocusAndCanRequestFocus()
    {
        QVERIFY(load(R"(
            import QtQuick
            import Zelto.Core
            Item {
                id: scene
                width: 300; height: 100
                property int lockedTaps: 0
                Row {
                    TVFocusable { objectName: "plain"; width: 100; height: 100; focus: true }
                    TVFocusable { objectName: "auto"; width: 100; height: 100; autofocus: true }
                    TVFocusable {
                        objectName: "locked"; width: 100; height: 100
                        autofocus: true; canRequestFocus: false
                        onTapped: scene.lockedTaps++
                    }
                }
            })"));
        QQuickItem *autoItem = m_scene->findItem("auto");
        QQuickItem *locked = m_scene->findItem("locked");
        // Autofocus may arrive some time after loading, so the test waits for it. It wins over the
        // plain item's focus: true, and the locked item, though it asks for autofocus too, is
        // passed over.
        QTRY_VERIFY(autoItem->hasActiveFocus());
        QCOMPARE(autoItem->property("hasFocus").toBool(), true);

        // The locked item taps but never keeps the focus, whoever asks.
        QTest::mouseClick(window(), Qt::LeftButton, {}, locked->mapToScene({50, 50}).toPoint());
        QCOMPARE(root()->property("lockedTaps").toInt(), 1);
        QVERIFY(!locked->hasActiveFocus());
        auto *node = locked->property("node").value<QObject *>();
        bool granted = true;
        QVERIFY(QMetaObject::invokeMethod(node, "requestFocus", Q_RETURN_ARG(bool, granted)));
        QVERIFY(!granted);
        // This goes past the node and asks Qt Quick directly, so refusing in requestFocus() alone
        // would not be enough.
        locked->forceActiveFocus();
        QVERIFY(!locked->hasActiveFocus());

        // Allowed again, it takes the focus when asked.
        locked->setProperty("canRequestFocus", true);
        QVERIFY(QMetaObject::invokeMethod(node, "requestFocus", Q_RETURN_ARG(bool, granted)));
        QVERIFY(granted);
        QVERIFY(locked->hasActiveFocus());

        // Autofocus turned on later focuses as well.
        QQuickItem *plain = m_scene->findItem("plain");
        plain->setProperty("autofocus", true);
        QTRY_VERIFY(plain->hasActiveFocus());
    }

    // A hidden item with autofocus leaves the focus where it is, however often the window draws,
    // and takes it once it is shown.
    void aHiddenAutofocusWaitsUntilShown()
    {
        QVERIFY(load(R"(
            import QtQuick
            import Zelto.Core
            Item {
                width: 300; height: 100
                property alias shown: hidden.visible
                property alias tick: ticker.width
                Rectangle { id: ticker; width: 1; height: 1 }
                Row {
                    TVFocusable { objectName: "plain"; width: 100; height: 100; focus: true }
                    TVFocusable { id: hidden; objectName: "hidden"; width: 100; height: 100; autofocus: true; visible: false }
                }
            })"));
        QQuickItem *plain = m_scene->findItem("plain");
        QQuickItem *hidden = m_scene->findItem("hidden");
        QTRY_VERIFY(plain->hasActiveFocus());
        // The width starts at 1, so counting from 2 changes it on each pass and makes the window
        // draw; an unchanged value would cause no frame. Each pass has a new spy that counts from
        // zero, so four frames are awaited one by one.
        for (int frame = 2; frame < 6; ++frame) {
            QSignalSpy drawn(m_scene->window(), &QQuickWindow::afterAnimating);
            root()->setProperty("tick", frame);
            QTRY_VERIFY(drawn.count() > 0);
        }
        QVERIFY(!hidden->hasActiveFocus());
        QVERIFY(plain->hasActiveFocus());
        root()->setProperty("shown", true);
        QTRY_VERIFY(hidden->hasActiveFocus());
    }

    void borrowedFocusNodeOutlivesTheItem()
    {
        QVERIFY(load(R"(
            import QtQuick
            import Zelto.Core
            Item {
                id: scene
                width: 300; height: 100
                property alias node: screenNode
                property alias shown: loader.active
                property bool borrow: false
                FocusNode { id: screenNode }
                Loader {
                    id: loader
                    sourceComponent: TVFocusable {
                        objectName: "item"; width: 100; height: 100
                        focusNode: scene.borrow ? screenNode : null
                    }
                }
            })"));
        QObject *node = root()->property("node").value<QObject *>();
        QQuickItem *item = m_scene->findItem("item");
        QVERIFY(node && item);
        QVERIFY(item->property("node").value<QObject *>() != node);
        QCOMPARE(node->property("item").value<QObject *>(), nullptr);

        // Handed the screen's node, the item shows through it.
        root()->setProperty("borrow", true);
        QCOMPARE(item->property("node").value<QObject *>(), node);
        QCOMPARE(node->property("item").value<QObject *>(), item);
        bool granted = false;
        QVERIFY(QMetaObject::invokeMethod(node, "requestFocus", Q_RETURN_ARG(bool, granted)));
        QVERIFY(granted);
        QVERIFY(item->hasActiveFocus());
        QCOMPARE(node->property("hasFocus").toBool(), true);

        // The item goes; the node stays with the screen, without focus.
        QPointer<QObject> guard(node);
        // Turning the Loader off destroys its item, so the item pointer must not be used from here
        // on. The guard would turn null if the node were destroyed along with it.
        root()->setProperty("shown", false);
        QTRY_VERIFY(!m_scene->findItem("item"));
        QVERIFY(guard);
        QCOMPARE(node->property("item").value<QObject *>(), nullptr);
        QCOMPARE(node->property("hasFocus").toBool(), false);
        // granted is still true from the call above, so a false can come only from this one: a
        // node without an item has nothing to focus.
        QVERIFY(QMetaObject::invokeMethod(node, "requestFocus", Q_RETURN_ARG(bool, granted)));
        QVERIFY(!granted);
    }

    void longListsKeepOnlyVisibleRows()
    {
        QVERIFY(load(R"(
            import QtQuick
            import Zelto.Core
            Item {
                id: scene
                width: 300; height: 400
                property int live: 0
                property int made: 0
                property alias list: list
                ListView {
                    id: list
                    anchors.fill: parent
                    focus: true
                    model: 1000
                    highlightMoveDuration: 0
                    delegate: TVFocusable {
                        required property int index
                        width: ListView.view.width; height: 40
                        debugLabel: "Row_" + index
                        Component.onCompleted: { scene.live++; scene.made++ }
                        Component.onDestruction: scene.live--
                        Rectangle {
                            anchors.fill: parent
                            color: FocusStyle.focusFillColor(parent.hasFocus)
                            border.width: FocusStyle.focusBorder(parent.hasFocus).width
                            border.color: FocusStyle.focusBorder(parent.hasFocus).color
                        }
                    }
                }
            })"));
        auto *list = root()->property("list").value<QQuickItem *>();
        QVERIFY(list);
        // live counts the rows that exist now, made those ever created. A height of 400 shows ten
        // rows of 40; the view may keep some beyond its edges, so the limit is 40, far below the
        // model's 1000.
        const int initiallyLive = root()->property("live").toInt();
        QVERIFY2(initiallyLive > 0 && initiallyLive < 40, qPrintable(QString::number(initiallyLive)));

        // The rows leave Down alone, so it travels on to the ListView, which moves the current
        // index. The presses follow without a pause and all 150 have to count, from index 0 to
        // 150, so a key that is passed on must not start the 35 ms gap.
        for (int i = 0; i < 150; ++i)
            QTest::keyClick(window(), Qt::Key_Down);
        QCOMPARE(list->property("currentIndex").toInt(), 150);
        auto *current = list->property("currentItem").value<QQuickItem *>();
        QVERIFY(current && current->property("hasFocus").toBool());

        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        QTRY_VERIFY(root()->property("live").toInt() <= initiallyLive + 2);
        // Stepping to index 150 needs rows 0 to 150, which are 151. So few rows are alive because
        // old ones were destroyed, not because few were made.
        QVERIFY(root()->property("made").toInt() > 150);
    }
};

QTEST_MAIN(TestTvFocusable)
#include "test_tv_focusable.moc"
