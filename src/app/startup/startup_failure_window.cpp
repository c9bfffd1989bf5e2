#include "startup_failure_window.h"

#include "app/app_logging.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {
int terminationPipe[2]{-1, -1};

void onTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

// A session that ends, or a supervisor that stops the process, closes the window like its button.
void closeOnTermination(QQuickWindow &window)
{
    if (::pipe(terminationPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, &QWindow::close);
    std::signal(SIGTERM, onTermination);
}
} // namespace
#endif

void exitSoon(int code)
{
    // Queued: QCoreApplication::exit does nothing before the event loop runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

void showStartupFailure(QQmlApplicationEngine &engine, const QString &message)
{
    // The code of the Close button, not the 0 of the last window closing.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // It takes the place of the window that start-up showed.
    qDeleteAll(engine.rootObjects());
    engine.setInitialProperties({{QStringLiteral("message"), message}});
    engine.load(QUrl(QStringLiteral("qrc:/Zelto/App/StartupFailure.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        exitSoon(1);
        return;
    }
    QObject::connect(window, &QWindow::visibleChanged, window, [](bool visible) {
        if (!visible)
            exitSoon(1);
    });
#ifdef Q_OS_UNIX
    closeOnTermination(*window);
#endif
    Log::info(lcApp(), QStringLiteral("[Startup] the failure window is shown"));
}
