#include "app/app_logging.h"
#include "core/async/fire_and_forget.h"
#include "core/registry/service_registry.h"
#include "core/storage/preferences.h"
#include "splash/splash_state.h"
#include "startup/deferred_registrations.h"
#include "startup/error_hooks.h"
#include "startup/first_frame_log.h"
#include "startup/graphics_warm_up.h"
#include "startup/interface_controllers.h"
#include "startup/main_window.h"
#include "startup/startup.h"
#include "startup/startup_failure_window.h"
#include "vod/browser/poster_cache.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

#include <clocale>
#include <cstdio>

namespace {
QCoro::Task<> start(QQmlApplicationEngine &engine, GraphicsWarmUp &graphics)
{
    try {
        // The shared components of the QML modules are found through the resource root.
        engine.addImportPath(QStringLiteral("qrc:/"));
        ErrorHooks::installFinal(engine);
        // Start-up's keychain reads go out first: the keychain answers them while the loader thread
        // compiles the root and the worker loads the graphics driver.
        const StartupEnvironment environment = StartupEnvironment::standard();
        Startup startup(environment);
        QCoro::Task<Result<QString>> started = startup.run();
        // The window comes first and draws its colour alone until start-up is done; its pages come
        // once the controllers exist.
        const QUrl root(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml"));
        // Compiled on the loader thread, so the load only makes the objects.
        QQmlComponent compiled(&engine);
        compiled.loadUrl(root, QQmlComponent::Asynchronous);
        // The first page too, so the root finds it compiled when the services are ready.
        QQmlComponent splash(&engine);
        splash.loadUrl(QUrl(QStringLiteral("qrc:/Zelto/App/Splash.qml")), QQmlComponent::Asynchronous);
        if (compiled.isLoading())
            co_await qCoro(&compiled, &QQmlComponent::statusChanged);
        engine.setInitialProperties({{QStringLiteral("servicesReady"), false}});
        graphics.wait();
        engine.load(root);
        const QPointer window =
            engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window) {
            std::fprintf(stderr, "Zelto Player cannot start: the interface failed to load\n");
            exitSoon(1);
            // Start-up uses this frame's state until it is done.
            co_await std::move(started);
            co_return;
        }
        prepareMainWindow(*window, QCursor::pos());

        const Result<QString> language = co_await std::move(started);
        if (!window)
            co_return;
        if (!language) {
            std::fprintf(stderr, "Zelto Player cannot start: %s\n", qPrintable(language.error()));
            if (startup.keychainFailed())
                showStartupFailure(engine, language.error());
            else
                exitSoon(1);
            co_return;
        }
        ServiceRegistry &registry = ServiceRegistry::global();
        InterfaceControllers::build(registry, *environment.preferences);
        InterfaceControllers::exposeToQml(registry);
        Log::debug(lcApp(), QStringLiteral("[Startup] interface controllers built"));
        auto *deferred = registry.put(new DeferredInitializer(deferredRegistrations(registry)));
        // The splash flow and the deferred start hooks wait for the first frame of the pages: none of it is on it.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [deferred, splash = registry.find<SplashState>()] {
                splash->initialize();
                deferred->start();
            },
            Qt::SingleShotConnection);
        window->setProperty("language", language.value());
        window->setProperty("servicesReady", true);
        // The start-up benchmark waits for these lines.
        new FirstFrameLog(*window, QStringLiteral("[Startup] first frame of the splash page"), FirstFrameLog::Awaited::anyPage);
        new FirstFrameLog(*window, QStringLiteral("[Startup] first frame of the dashboard with its rows"),
                          FirstFrameLog::Awaited::dashboardRows);
        Log::debug(lcApp(), QStringLiteral("[Startup] root interface created"));
    } catch (...) {
        Async::reportUncaught(std::current_exception());
        exitSoon(1);
    }
}
} // namespace

int main(int argc, char *argv[])
{
    Log::debug(lcApp(), QStringLiteral("[Startup] main entered"));
    // libmpv renders through OpenGL, so the scene graph must use it too.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    ErrorHooks::installEarly();
    Log::debug(lcApp(), QStringLiteral("[Startup] application created"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zelto"));
    QGuiApplication::setApplicationName(QStringLiteral("Zelto Player"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZELTO_VERSION));
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    int status = 0;
    {
        // Outlives the engine, whose loader threads ask it for their network access.
        PosterCache posters;
        QQmlApplicationEngine engine;
        engine.setNetworkAccessManagerFactory(&posters);
        GraphicsWarmUp graphics;
        Async::fireAndForget(start(engine, graphics));
        status = app.exec();
    }
    ServiceRegistry::global().clear();
    return status;
}
