// Opens the settings page over the real keychain and times it to the first frame drawn with every
// value shown: cold (a fresh run of the player, every value read from the stores) and warm (the
// page opened again in the same run, the values kept in memory). Both are measured the same way in
// each round. The target is 50 ms warm. Needs a keychain: run it under scripts/with-test-keyring.
//
//   settings_open_bench [--rounds N]

#include "bench_support.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "home/app_controller.h"
#include "core/device/device_id_source.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_model.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

// Every round builds a new model, QML engine and window, times them to the first frame with
// values, then unloads the page and times loading it again over the same model. The stores and
// services are made and filled once before the rounds and outlive them. Singletons are provided
// before the page that uses them is created. Both timings end in waitShownAndDrawn(), so they stop
// at the same event. Cold times go to theirs and warm ones to ours, and only the warm median
// decides the goal.
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
const QString settingsGoal = QStringLiteral("settings page opened again: median under 50 ms to its drawn values");
// The Loader follows shown, so setting it to false destroys the settings screen and setting it to
// true builds a new one, while the root item, the engine and the window stay.
const QByteArray page = R"(
import QtQuick
import Zelto.Home
Item {
    width: 1280; height: 720
    property bool shown: true
    Loader { anchors.fill: parent; active: parent.shown; sourceComponent: Component { SettingsScreen {} } }
})";

// Answers with a fixed id and without suspending, so looking up a device id adds no wait to the
// times.
struct BenchDeviceIds : DeviceIdSource
{
    QCoro::Task<QString> deviceId() override { co_return QStringLiteral("bench-device"); }
};

/** @brief Waits until the model shows its values and the window has drawn a frame after that; false after 20 s. */
bool waitShownAndDrawn(SettingsModel &model, QQuickWindow &window)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    // Read up front because a model that already holds its values, as on the second opening, need
    // not emit loadedChanged again.
    bool loaded = model.loaded();
    QObject::connect(&model, &SettingsModel::loadedChanged, &loop, [&] {
        loaded = model.loaded();
        // Frames drawn before the values arrived do not end the wait, so another one is requested
        // now.
        window.update();
    });
    // A threaded render loop emits this from the render thread. Having the loop as context brings
    // the lambda to this thread, so loaded is never touched by two threads.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (loaded)
            loop.exit(0);
    });
    // A window with nothing to redraw swaps no frame, and the wait would then run into its limit.
    window.update();
    limit.start(20000);
    return loop.exec() == 0;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    // Sends the standard writable locations to test folders before anything asks for one, which
    // keeps the benchmark out of the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    const int rounds = Bench::roundsOption(app.arguments(), 10);

    QTemporaryDir dir;
    // The random part gives each run a name of its own, apart from an installed player's and from
    // earlier runs.
    const SecureStore store(QStringLiteral("Zelto Player Bench ") + QUuid::createUuid().toString());
    Preferences preferences(dir.filePath(QStringLiteral("preferences.ini")));
    SecureStorageService storage(store, preferences);
    BoxStore boxes(dir.filePath(QStringLiteral("boxes")));
    if (!boxes.init()) {
        std::fprintf(stderr, "the boxes did not open\n");
        return Bench::notMeasured(settingsGoal, QStringLiteral("the boxes did not open"));
    }
    // A stored value in every key the page reads, as on a player in use.
    for (const auto &[key, value] : QList<std::pair<QString, QString>>{
             {SecureKeys::streamFormat, QStringLiteral("HLS")}, {SecureKeys::showContinueWatching, QStringLiteral("1")},
             {SecureKeys::showRecommendations, QStringLiteral("1")}, {SecureKeys::hardwareDecoding, QStringLiteral("1")},
             {SecureKeys::autoPlayNext, QStringLiteral("1")}, {SecureKeys::smartPreviewResume, QStringLiteral("1")},
             {SecureKeys::epgTimeShift, QStringLiteral("2")}, {SecureKeys::tmdbEnabled, QStringLiteral("1")},
             {SecureKeys::contentFilter, QStringLiteral("news")}, {SecureKeys::playlistName, QStringLiteral("Bench")},
             {SecureKeys::username, QStringLiteral("bench")}, {SecureKeys::pinCode, QStringLiteral("1234")},
             {SecureKeys::appLanguage, QStringLiteral("en")}}) {
        // waitFor() keeps events running until the write is done. These writes also serve as the
        // test for a keychain: the first one that fails ends the benchmark before any timing.
        if (!QCoro::waitFor(store.write(key, value))) {
            return Bench::notMeasured(settingsGoal, QStringLiteral("no keychain: run under scripts/with-test-keyring"));
        }
    }

    // Made once and outside the clock. The models and engines of all rounds refer to these
    // objects, so they have to live until the last round is over.
    AppTranslations translations;
    AppLanguage language(translations);
    DeviceInfoService device;
    AppNavigator navigator;
    SnackbarService snackbar;
    SettingsController settings(store, preferences);
    AppController categories;
    BenchDeviceIds deviceIds;
    QmlSingleton<AppLanguage>::provide(&language);
    QmlSingleton<DeviceInfoService>::provide(&device);
    QmlSingleton<AppNavigator>::provide(&navigator);
    QmlSingleton<SnackbarService>::provide(&snackbar);

    Bench::Rounds times;
    for (int round = 0; round < rounds; ++round) {
        // Started before the model exists, so the cold time includes building the model, the
        // engine, the page and the window as well as reading the values.
        QElapsedTimer timer;
        timer.start();
        // A fresh run of the player: nothing is kept yet.
        SettingsModel model(SettingsServices{
            .secure = storage,
            .preferences = preferences,
            .boxes = boxes,
            .settings = settings,
            .categories = &categories,
            .language = language,
            .deviceIds = &deviceIds,
        });
        // The model is new in each round, so it has to be provided again before the page is
        // created, or the page would reach the previous round's destroyed one.
        QmlSingleton<SettingsModel>::provide(&model);
        QmlSingleton<AppController>::provide(&categories);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(page, QUrl());
        std::unique_ptr<QObject> root(component.create());
        // create() returns null when the QML does not compile or load, and errorString() then
        // holds the reason.
        if (!root) {
            return Bench::notMeasured(settingsGoal, component.errorString());
        }
        QQuickWindow window;
        window.resize(1280, 720);
        // The root is a plain Item and is drawn only inside a window. This sets its visual parent;
        // root still owns it.
        qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
        window.show();
        if (!waitShownAndDrawn(model, window))
            return Bench::notMeasured(settingsGoal, QStringLiteral("the page did not show its values"));
        times.theirs << elapsedMs(timer);

        root->setProperty("shown", false);
        // Events left over from closing the page are handled before the clock restarts, so they do
        // not count as warm time.
        QCoreApplication::processEvents();
        timer.restart();
        root->setProperty("shown", true);
        if (!waitShownAndDrawn(model, window))
            return Bench::notMeasured(settingsGoal, QStringLiteral("the page did not show its values"));
        times.ours << elapsedMs(timer);
        // Locals are destroyed in reverse order, which would take the window before the page
        // placed in it; the page goes first here.
        root.reset();
    }
    const double worst = Bench::reportRounds(times, "warm (values in memory)", "cold (read from the stores)", true, "");
    const double warm = Bench::median(times.ours);
    std::printf("warm_median_ms=%.2f\ncold_median_ms=%.2f\nworst_cold_over_warm=%.1f\n", warm, Bench::median(times.theirs),
                worst);
    Bench::Goals goals;
    // The limit is strict: a median of 49.9 ms passes and 50 ms does not. The cold figures are
    // printed for comparison only.
    goals.check(settingsGoal, Bench::ms(warm), warm < 50);
    return goals.finish();
}
