/*
 * Checks that a startup log line is written once, at the first drawn frame in which the dashboard
 * shows its rows. A small QML root stands in for the app's route stack; the test switches its
 * pages, draws frames one at a time with drawFrame() and counts the captured lines after each
 * stage.
 */
#include "app/startup/first_frame_log.h"
#include "app/startup/shown_pages.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/secret_guard.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// The root's route stack as the dashboard fills it: a page named by its route, its two rows hidden
// until their titles arrive.
const QByteArray root = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 640; height: 360
    property alias stack: stack
    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
    }
    Component {
        id: dashboard
        Item {
            property string routeName: "/DashboardScreen"
            property alias rowsShown: recommendations.visible
            Column {
                Rectangle { objectName: "continueWatchingRow"; visible: false; width: 100; height: 40 }
                Rectangle { id: recommendations; objectName: "recommendationsRow"; visible: false; width: 100; height: 40 }
            }
        }
    }
    Component {
        id: other
        Item { property string routeName: "/UsersListScreen" }
    }
    function open(page) { stack.replace(null, page === "dashboard" ? dashboard : other, {}, StackView.Immediate) }
}
)";

// Serves both as the text given to FirstFrameLog and as the text searched for in the log.
const QString line = QStringLiteral("[Startup] first frame of the dashboard with its rows");
} // namespace

class TestFirstFrameLog : public QObject
{
    Q_OBJECT

private:
    // Draws a frame and waits for it to be swapped.
    static void drawFrame(QQuickWindow &window)
    {
        bool swapped = false;
        // frameSwapped can be emitted on the render thread; the queued connection with the window
        // as context sets the flag on the window's own thread.
        const QMetaObject::Connection connection =
            connect(&window, &QQuickWindow::frameSwapped, &window, [&swapped] { swapped = true; }, Qt::QueuedConnection);
        // An idle window draws nothing, so a frame has to be asked for.
        window.update();
        QTRY_VERIFY(swapped);
        // The connection would otherwise outlive the local flag it writes to.
        disconnect(connection);
    }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }
    void init() { SecretGuard::clearCaptured(); }

    void theLineComesOnceAtTheFirstFrameThatShowsTheRows()
    {
        QQmlEngine engine;
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData(root), qPrintable(scene.errors()));
        QQuickWindow &window = *scene.window();
        // Created before the first page opens, so that it is there for the frames that must not
        // log.
        new FirstFrameLog(window, line, FirstFrameLog::Awaited::dashboardRows);

        // Another page, then the dashboard before its rows: frames, no line.
        QMetaObject::invokeMethod(scene.rootObject(), "open", Q_ARG(QVariant, QStringLiteral("users")));
        drawFrame(window);
        QMetaObject::invokeMethod(scene.rootObject(), "open", Q_ARG(QVariant, QStringLiteral("dashboard")));
        drawFrame(window);
        QVERIFY(!dashboardShowsRows(window));
        QCOMPARE(SecretGuard::countLinesContaining(line), 0);

        // The rows arrive: the line comes with the frame that draws them, and once.
        auto *page = scene.rootObject()->property("stack").value<QObject *>()->property("currentItem").value<QObject *>();
        QVERIFY(page);
        // The alias reaches only recommendationsRow; continueWatchingRow stays hidden, so one
        // visible row is enough for the dashboard to count as showing its rows.
        page->setProperty("rowsShown", true);
        QVERIFY(dashboardShowsRows(window));
        // No event loop has run since the row became visible, so no frame has shown it: the count
        // is still 0.
        QCOMPARE(SecretGuard::countLinesContaining(line), 0);
        drawFrame(window);
        // Retried, as the line may be captured a little after the swap is noticed.
        QTRY_COMPARE(SecretGuard::countLinesContaining(line), 1);
        drawFrame(window);
        drawFrame(window);
        QCOMPARE(SecretGuard::countLinesContaining(line), 1);
    }
};

// The scene needs a real window, hence the GUI main and not the guiless one.
QTEST_MAIN(TestFirstFrameLog)
#include "test_first_frame_log.moc"
