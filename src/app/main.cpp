#include "core/log/log.h"
#include "core/registry/service_registry.h"
#include "core/translations/app_language.h"
#include "startup/deferred_registrations.h"
#include "startup/error_hooks.h"
#include "startup/main_window.h"
#include "startup/startup.h"

#include <QCoroTask>
#include <QCursor>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <clocale>
#include <cstdio>

namespace {
QCoro::Task<> start(QQmlApplicationEngine &engine)
{
    try {
        Startup startup(StartupEnvironment::standard());
        const Result<QString> language = co_await startup.run();
        if (!language) {
            std::fprintf(stderr, "Zelto Player cannot start: %s\n", qPrintable(language.error()));
            QCoreApplication::exit(1);
            co_return;
        }
        ErrorHooks::installFinal(engine);
        // Before the first qsTr is evaluated, so no key ever shows raw.
        AppLanguage::instance().setLanguage(language.value());
        // The shared components of the QML modules are found through the resource root.
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("language"), language.value()}});
        engine.load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window) {
            std::fprintf(stderr, "Zelto Player cannot start: the interface failed to load\n");
            QCoreApplication::exit(1);
            co_return;
        }
        // One line when the first frame is on screen: the start-up benchmark waits for it.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [] { Log::debug(QStringLiteral("[Startup] first frame")); },
            Qt::SingleShotConnection);
        prepareMainWindow(*window, QCursor::pos());
        ServiceRegistry::global().put(new DeferredInitializer(deferredRegistrations()))->start();
    } catch (...) {
        ErrorHooks::reportUncaught(std::current_exception());
        QCoreApplication::exit(1);
    }
}
} // namespace

int main(int argc, char *argv[])
{
    // libmpv renders through OpenGL, so the scene graph must use it too.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    ErrorHooks::installEarly();
    QGuiApplication::setOrganizationName(QStringLiteral("Zelto"));
    QGuiApplication::setApplicationName(QStringLiteral("Zelto Player"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZELTO_VERSION));
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    int status = 0;
    {
        QQmlApplicationEngine engine;
        start(engine);
        status = app.exec();
    }
    ServiceRegistry::global().clear();
    return status;
}
