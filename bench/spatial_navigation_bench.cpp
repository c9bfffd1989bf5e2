// Holding Down through a list of 5,000 focusable rows: the time per key of the application's key
// handler (spatial search, the move and the scroll that shows the next row) against Qt's own
// ListView key navigation (current index and its delegate's focus), in this same executable, on
// the same list of TVFocusable rows. Each key is one auto-repeated key press sent to the window;
// the time runs from the send until it returns (both sides do their whole move inside it). Both
// sides must reach the last row, and the live delegate count is read every 500 keys: after the first
// 500 it must not grow while the list scrolls.
//
//   spatial_navigation_bench [--rows N] [--rounds N]   (default 5000 rows, 3 rounds of both sides)

#include "bench_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
constexpr double goalMsPerKey = 2.0;

// ours: the global key handler moves the focus; theirs: the list's own key navigation does.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Window
import Zelto.App
import Zelto.Core

Window {
    id: root
    width: 800; height: 600
    visible: true
    property bool ownNavigation: false
    property int rows: 5000
    property alias list: list

    GlobalKeyHandler { window: root.ownNavigation ? null : root; currentPage: page }

    FocusScope {
        id: page
        anchors.fill: parent
        focus: true
        ListView {
            id: list
            anchors.fill: parent
            focus: true
            model: root.rows
            keyNavigationEnabled: root.ownNavigation
            highlightMoveDuration: 0
            delegate: TVFocusable {
                required property int index
                width: ListView.view.width
                height: 48
                focus: root.ownNavigation && ListView.isCurrentItem
                Rectangle { anchors.fill: parent; color: parent.hasFocus ? Theme.focusFill : Theme.raisedSurface }
            }
        }
    }
}
)";

struct Side
{
    double msPerKey{0};
    double worstKeyMs{0};
    int firstDelegates{0};
    int mostDelegates{0};
    bool reachedEnd{false};
};

int liveDelegates(QQuickItem *list)
{
    auto *content = list->property("contentItem").value<QQuickItem *>();
    int count = 0;
    for (QQuickItem *child : content->childItems())
        count += child->property("index").isValid() ? 1 : 0;
    return count;
}

int focusedRow(QQuickWindow &window)
{
    for (QQuickItem *at = window.activeFocusItem(); at; at = at->parentItem()) {
        if (at->property("index").isValid())
            return at->property("index").toInt();
    }
    return -1;
}

std::optional<Side> run(QQmlEngine &engine, bool ownNavigation, int rows)
{
    QQmlComponent component(&engine);
    component.setData(scene, QUrl(QStringLiteral("qrc:/bench/spatial.qml")));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("ownNavigation"), ownNavigation}, {QStringLiteral("rows"), rows}}));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window) {
        std::fprintf(stderr, "scene failed: %s\n", qPrintable(component.errorString()));
        return std::nullopt;
    }
    window->requestActivate();
    auto *list = object->property("list").value<QQuickItem *>();
    QCoreApplication::processEvents();
    // Both start with the focus on the first row.
    if (ownNavigation) {
        list->setProperty("currentIndex", 0);
        list->forceActiveFocus();
    } else {
        QQuickItem *first = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
        if (first)
            first->forceActiveFocus();
    }
    QCoreApplication::processEvents();
    if (focusedRow(*window) != 0) {
        std::fprintf(stderr, "%s: the first row did not take the focus\n", ownNavigation ? "ListView" : "handler");
        return std::nullopt;
    }

    Side side;
    side.firstDelegates = liveDelegates(list);
    double total = 0;
    for (int key = 1; key < rows; ++key) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QElapsedTimer timer;
        timer.start();
        QGuiApplication::sendEvent(window, &down);
        const double ms = timer.nsecsElapsed() / 1e6;
        total += ms;
        side.worstKeyMs = std::max(side.worstKeyMs, ms);
        // The frames a held key leaves room for between its repeats.
        QCoreApplication::processEvents();
        // Once scrolled off the top the list holds rows above and below; from then on the count stays.
        if (key == 500)
            side.firstDelegates = liveDelegates(list);
        if (key % 500 == 0)
            side.mostDelegates = std::max(side.mostDelegates, liveDelegates(list));
    }
    side.msPerKey = total / (rows - 1);
    side.reachedEnd = focusedRow(*window) == rows - 1;
    return side;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int roundCount = Bench::roundsOption(arguments, 3);
    const qsizetype rowsAt = arguments.indexOf(QStringLiteral("--rows"));
    const int rows = rowsAt >= 0 && rowsAt + 1 < arguments.size() ? std::max(2, arguments.at(rowsAt + 1).toInt()) : 5000;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    Bench::Rounds rounds;
    bool failed = false;
    double worstOurs = 0;
    for (int round = 0; round < roundCount; ++round) {
        const std::optional<Side> ours = run(engine, false, rows);
        const std::optional<Side> theirs = run(engine, true, rows);
        if (!ours || !theirs || !ours->reachedEnd || !theirs->reachedEnd) {
            std::fprintf(stderr, "round %d: a side did not reach the last row\n", round + 1);
            failed = true;
            break;
        }
        std::printf("round %d: handler %.3f ms/key (worst %.3f), delegates %d -> at most %d; ListView %.3f ms/key "
                    "(worst %.3f), delegates %d -> at most %d\n",
                    round + 1, ours->msPerKey, ours->worstKeyMs, ours->firstDelegates, ours->mostDelegates,
                    theirs->msPerKey, theirs->worstKeyMs, theirs->firstDelegates, theirs->mostDelegates);
        if (ours->mostDelegates > ours->firstDelegates + 2) {
            std::fprintf(stderr, "round %d: the handler's list grew from %d to %d delegates\n", round + 1,
                         ours->firstDelegates, ours->mostDelegates);
            failed = true;
        }
        worstOurs = std::max(worstOurs, ours->msPerKey);
        rounds.ours.append(ours->msPerKey);
        rounds.theirs.append(theirs->msPerKey);
    }
    const QString goal = QStringLiteral("spatial navigation, held Down over %1 rows: under 2 ms per key in every round, "
                                        "delegates bounded").arg(rows);
    if (failed)
        return Bench::notMeasured(goal, QStringLiteral("a side did not reach the last row, or the delegates grew"));
    Bench::reportRounds(rounds, "handler ms/key", "ListView ms/key", false, "under 2 ms per key");
    Bench::Goals goals;
    goals.check(goal, QStringLiteral("worst round %1 ms per key").arg(worstOurs, 0, 'f', 3), worstOurs < goalMsPerKey);
    return goals.finish();
}
