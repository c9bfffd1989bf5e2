// The movie browser's poster grid on "All" of a large Xtream account on loopback, in the real
// application root: the time from opening the page to the first drawn frame with cards, then
// holding Down through rows of cards, one auto-repeated key at a time. Each step is timed from the
// key to the frame it caused being swapped; between steps the posters in view finish loading, so
// every timed frame draws them. Every card has a poster of its own, served on loopback.
// Before the grid, the root is built again on the same folder, as a restart: "All" then comes from
// the catalogue cache and is refreshed from the panel in place.
// Reports the frames over 16 ms, the posters drawn per frame, the largest number of cards alive at once and the peak RSS, and
// the same steps through Qt's own GridView of the same cells and posters, as the floor of this
// machine's renderer.
//
//   vod_grid_bench [--movies N] [--rows N]   (default 50,000 movies, 2,000 rows)
//   Run it under scripts/with-test-keyring and xvfb-run from a Release tree.

#include "accounts/sessions/auth_controller.h"
#include "accounts/users/users_controller.h"
#include "app/full_root.h"
#include "bench_support.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "fixtures/xtream_fixture.h"
#include "vod/browser/poster_cache.h"
#include "vod/vod_catalogue_cache.h"
#include "vod/vod_controller.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_VodPlugin)

namespace {
int option(const QStringList &arguments, const QString &name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? std::max(1, arguments.at(at + 1).toInt()) : fallback;
}

QByteArray posterPng()
{
    QImage image(300, 450, QImage::Format_RGB32);
    image.fill(QColor(40, 80, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray movies(int count, const QString &posterBase)
{
    QJsonArray list;
    for (int index = 0; index < count; ++index)
        list.append(QJsonObject{{"stream_id", index + 1}, {"name", QStringLiteral("Bench Film %1").arg(index)},
                                {"category_id", QString::number(1 + index % 20)}, {"container_extension", "mp4"},
                                {"rating", "7.5"}, {"stream_icon", posterBase + QString::number(index) + QStringLiteral(".png")}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

QByteArray categories()
{
    QJsonArray list;
    for (int index = 0; index < 20; ++index)
        list.append(QJsonObject{{"category_id", QString::number(index + 1)}, {"category_name", QStringLiteral("Category %1").arg(index + 1)}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

void waitUntil(const std::function<bool()> &done, int timeoutMs = 600000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double percentile(QList<double> values, double share);

// The posters of the cards in view: how many there are and how many of them are still loading.
struct PostersInView
{
    int shown{0};
    int loading{0};
};

PostersInView postersInView(QQuickItem *grid)
{
    PostersInView posters;
    auto *cards = grid->property("contentItem").value<QQuickItem *>();
    const QRectF view(0, 0, grid->width(), grid->height());
    for (QQuickItem *card : cards->childItems()) {
        if (!card->isVisible() || !grid->mapRectFromItem(card, card->boundingRect()).intersects(view))
            continue;
        for (QQuickItem *item : card->findChildren<QQuickItem *>()) {
            if (!item->inherits("QQuickImage"))
                continue;
            // Image.Ready is 1, Image.Loading 2.
            const int status = item->property("status").toInt();
            posters.shown += status == 1 ? 1 : 0;
            posters.loading += status == 2 ? 1 : 0;
        }
    }
    return posters;
}

// Holds Down through the rows: one auto-repeated key per step, each timed to the frame it caused.
// Between steps, untimed, the posters in view finish loading and are drawn, so both sides draw the
// same posters in every timed frame: all of them but the row that the step brings in.
struct Steps
{
    QList<double> frames;
    int mostCards{0};
    qint64 postersShown{0};
};

Steps holdDown(QQuickWindow *window, QQuickItem *grid, int rows, const int &swapped)
{
    Steps steps;
    auto *cards = grid->property("contentItem").value<QQuickItem *>();
    for (int row = 0; row < rows; ++row) {
        const int waitingFor = swapped;
        QElapsedTimer step;
        step.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), row > 0);
        QCoreApplication::sendEvent(window, &press);
        waitUntil([&] { return swapped > waitingFor; }, 5000);
        steps.frames.append(double(step.nsecsElapsed()) / 1e6);
        steps.mostCards = std::max(steps.mostCards, int(cards->childItems().size()));
        steps.postersShown += postersInView(grid).shown;

        waitUntil([&] { return postersInView(grid).loading == 0; }, 5000);
        const int settled = swapped;
        window->update();
        waitUntil([&] { return swapped > settled; }, 5000);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    return steps;
}

// The baseline: Qt's own GridView in a window of the same size, the same cells and the same posters,
// each cell only a poster and a name, moved by the view's own key navigation.
const char *plainGrid = R"(
import QtQuick
Window {
    width: 1280; height: 720; visible: true; color: "#0d0f14"
    property alias grid: grid
    property string posterBase
    property int movieCount
    property real gridWidth
    property real gridHeight
    property int columnCount
    GridView {
        id: grid
        objectName: "plainGrid"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: gridWidth
        height: gridHeight
        clip: true
        focus: true
        readonly property int columns: columnCount
        cellWidth: width / columns
        cellHeight: (cellWidth - 12) / 0.65 + 12
        cacheBuffer: 350
        model: movieCount
        delegate: Item {
            required property int index
            width: grid.cellWidth; height: grid.cellHeight
            Image {
                anchors.fill: parent; anchors.margins: 6
                source: posterBase + index + ".png"
                sourceSize.width: Math.min(300, Math.ceil(width)); sourceSize.height: Math.min(450, Math.ceil(height))
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
            }
            Text { anchors.bottom: parent.bottom; anchors.margins: 12; x: 12; text: "Bench Film " + index; color: "white" }
        }
    }
}
)";

int framesOver16Ms(const Steps &steps)
{
    return int(std::count_if(steps.frames.begin(), steps.frames.end(), [](double ms) { return ms > 16.0; }));
}

void report(const char *side, const Steps &steps)
{
    const int over = framesOver16Ms(steps);
    std::printf("%s: step_median_ms=%.2f step_p99_ms=%.2f step_max_ms=%.2f frames_over_16ms=%d of %d most_cards_alive=%d "
                "posters_drawn_per_frame=%.1f\n",
                side, Bench::median(steps.frames), percentile(steps.frames, 0.99), percentile(steps.frames, 1.0), over,
                int(steps.frames.size()), steps.mostCards, double(steps.postersShown) / double(std::max<qsizetype>(1, steps.frames.size())));
}

double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(share * double(values.size()))));
}
} // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // Frames as fast as they are made: the swap must not wait for a display refresh.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = app.arguments();
    const int movieCount = option(arguments, QStringLiteral("--movies"), 50000);
    const int rows = option(arguments, QStringLiteral("--rows"), 2000);
    const QString goal = QStringLiteral("poster grid of %1 films, held Down over %2 rows: no frame over 16 ms").arg(movieCount).arg(rows);

    XtreamFixture panel;
    if (!panel.start())
        return Bench::notMeasured(goal, QStringLiteral("the panel did not start"));
    const QByteArray png = posterPng();
    panel.server().routePrefix("GET", QStringLiteral("/posters/"), [png](const RecordedRequest &) {
        return FixtureResponse{.body = png, .headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}}};
    });
    panel.setBody(QStringLiteral("get_vod_categories"), categories());
    panel.setBody(QStringLiteral("get_vod_streams"), movies(movieCount, panel.serverUrl() + QStringLiteral("/posters/")));
    panel.setBody(QStringLiteral("get_series_categories"), "[]");

    QTemporaryDir dir;
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    Preferences preferences(dir.filePath(QStringLiteral("preferences.ini")));
    preferences.setString(QStringLiteral("backend_url"), QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    buildFullRoot(dir.filePath(QStringLiteral("boxes")), preferences);
    User account{1, QStringLiteral("Bench"), panel.username(), panel.password(), panel.serverUrl()};
    QCoro::waitFor(ServiceRegistry::global().find<UsersController>()->addUser(account));
    if (!QCoro::waitFor(ServiceRegistry::global().find<AuthController>()->activateUser(account)))
        return Bench::notMeasured(goal, QStringLiteral("the account did not activate"));
    VodController *vod = ServiceRegistry::global().find<VodController>();
    // The catalogue's load, with the writing of its cache, as the dashboard's start-up load runs it.
    Bench::GapProbe loadProbe;
    loadProbe.start();
    QCoro::waitFor(vod->refreshAllData());
    waitUntil([vod] { return !vod->isLoading(); });
    vod->selectMovieCategory(QStringLiteral("-1"));
    waitUntil([vod, movieCount] { return vod->movies()->rowCount() == movieCount; });
    const auto cached = [] {
        Box *box = ServiceRegistry::global().find<BoxStore>()->box(QString::fromLatin1(VodController::cacheBoxName));
        return box && box->contains(VodCatalogueCache::key(1, true));
    };
    waitUntil(cached);
    const qint64 loadGapMs = loadProbe.stop();
    if (vod->movies()->rowCount() != movieCount || !cached())
        return Bench::notMeasured(goal, QStringLiteral("\"All\" holds %1 movies, not %2, or was not cached").arg(vod->movies()->rowCount()).arg(movieCount));

    // A restart on the same folder: "All" comes from the cache, then the panel's list replaces it in place.
    buildFullRoot(dir.filePath(QStringLiteral("boxes")), preferences);
    if (!QCoro::waitFor(ServiceRegistry::global().find<AuthController>()->activateUser(account)))
        return Bench::notMeasured(goal, QStringLiteral("the account did not activate after the restart"));
    vod = ServiceRegistry::global().find<VodController>();
    QCoro::waitFor(vod->detectSourceKind());
    int refreshes = 0;
    QObject::connect(vod->movies(), &QAbstractItemModel::dataChanged, vod, [&refreshes] { ++refreshes; });
    Bench::GapProbe restartProbe;
    restartProbe.start();
    QElapsedTimer restartClock;
    restartClock.start();
    vod->selectMovieCategory(QStringLiteral("-1"));
    waitUntil([vod] { return vod->movies()->rowCount() > 0; });
    const double firstRowsMs = double(restartClock.nsecsElapsed()) / 1e6;
    waitUntil([vod, movieCount, &refreshes] { return vod->movies()->rowCount() == movieCount && refreshes > 0; });
    const qint64 restartGapMs = restartProbe.stop();
    if (refreshes == 0)
        return Bench::notMeasured(goal, QStringLiteral("the cached list was not refreshed after the restart"));

    PosterCache posters(dir.filePath(QStringLiteral("posters")));
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&posters);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
    engine.load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return Bench::notMeasured(goal, QStringLiteral("the application did not load"));
    window->resize(1280, 720);
    window->show();
    const auto evaluate = [window](const QString &expression) {
        QQmlExpression script(qmlContext(window), window, expression);
        return script.evaluate();
    };
    int swapped = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&swapped] { ++swapped; }, Qt::DirectConnection);
    waitUntil([&swapped] { return swapped > 2; });

    // First frame of the grid: from the push to the first swapped frame that shows cards.
    QElapsedTimer clock;
    clock.start();
    evaluate(QStringLiteral("pushNamed(\"/vod_movies\", {}, true)"));
    QQuickItem *grid = nullptr;
    waitUntil([&] {
        grid = window->findChild<QQuickItem *>(QStringLiteral("vodGrid"));
        return grid && grid->property("count").toInt() > 0 && grid->isVisible();
    });
    const int before = swapped;
    waitUntil([&] { return swapped > before; });
    const double firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
    if (!grid)
        return Bench::notMeasured(goal, QStringLiteral("the grid did not show"));
    QMetaObject::invokeMethod(grid, "forceActiveFocus");
    grid->setProperty("currentIndex", 0);
    waitUntil([&] { return window->activeFocusItem() && window->activeFocusItem()->objectName() == QLatin1String("FirstGridItem"); }, 5000);

    const Steps ours = holdDown(window, grid, rows, swapped);
    const int reached = grid->property("currentIndex").toInt();
    const int columns = grid->property("columns").toInt();
    const double oursPeakMb = double(Bench::peakRssKb()) / 1024.0;

    // The same steps through the plain grid, in the same run.
    QQmlComponent plain(&engine);
    plain.setData(plainGrid, QUrl());
    std::unique_ptr<QObject> baseline(plain.createWithInitialProperties(
        {{QStringLiteral("posterBase"), panel.serverUrl() + QStringLiteral("/posters/plain-")}, {QStringLiteral("movieCount"), movieCount},
         {QStringLiteral("gridWidth"), grid->width()}, {QStringLiteral("gridHeight"), grid->height()}, {QStringLiteral("columnCount"), columns}}));
    auto *plainWindow = qobject_cast<QQuickWindow *>(baseline.get());
    if (!plainWindow)
        return Bench::notMeasured(goal, QStringLiteral("the plain grid did not load: %1").arg(plain.errorString()));
    int plainSwapped = 0;
    QObject::connect(plainWindow, &QQuickWindow::frameSwapped, plainWindow, [&plainSwapped] { ++plainSwapped; }, Qt::DirectConnection);
    window->hide();
    plainWindow->requestActivate();
    waitUntil([&plainSwapped] { return plainSwapped > 2; });
    auto *plainView = plainWindow->findChild<QQuickItem *>(QStringLiteral("plainGrid"));
    QMetaObject::invokeMethod(plainView, "forceActiveFocus");
    const Steps theirs = holdDown(plainWindow, plainView, rows, plainSwapped);

    std::printf("movies=%d rows=%d reached_index=%d built_cards=%d\n", movieCount, rows, reached, grid->property("count").toInt());
    std::printf("first_frame_ms=%.1f\n", firstFrameMs);
    report("browser grid", ours);
    report("plain GridView", theirs);
    std::printf("step median ours / plain: %.2f; frames over 16 ms: ours %d, plain %d (goal 0 for ours)\n",
                Bench::median(ours.frames) / Bench::median(theirs.frames), framesOver16Ms(ours), framesOver16Ms(theirs));
    std::printf("peak_rss_mb=%.1f (the browser grid, before the plain one ran)\n", oursPeakMb);
    baseline.reset();
    engine.clearComponentCache();
    ServiceRegistry::global().clear();
    if (reached < rows * columns - 1)
        return Bench::notMeasured(goal, QStringLiteral("the focus reached card %1 of %2").arg(reached).arg(rows * columns - 1));
    Bench::Goals goals;
    goals.check(goal, QStringLiteral("%1 of %2 frames over 16 ms").arg(framesOver16Ms(ours)).arg(ours.frames.size()),
                framesOver16Ms(ours) == 0);
    goals.check(QStringLiteral("%1 films: the longest UI-thread gap while the list loads and is cached under 50 ms").arg(movieCount),
                QStringLiteral("%1 ms").arg(loadGapMs), loadGapMs < 50);
    goals.check(QStringLiteral("%1 films after a restart: the cache read back and refreshed with no UI-thread gap over 50 ms").arg(movieCount),
                QStringLiteral("%1 ms").arg(restartGapMs), restartGapMs < 50);
    goals.check(QStringLiteral("%1 films after a restart: the first grid rows from the cache within 300 ms").arg(movieCount),
                QStringLiteral("%1 ms to the rows in the grid's model").arg(firstRowsMs, 0, 'f', 1), firstRowsMs < 300);
    return goals.finish();
}
