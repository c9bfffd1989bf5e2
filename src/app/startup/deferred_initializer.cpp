/*
 * Runs the early, radio and late registrations one after another on the event loop. start() queues
 * runAndReport(), which awaits initialize() and then emits finished(), also after a standard
 * exception. Each registration goes through runGuarded(), so a throwing one does not stop those
 * behind it.
 */
#include "deferred_initializer.h"

#include "app/app_logging.h"
#include "core/device/device_info_service.h"
#include "core/storage/box_store.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

DeferredInitializer::DeferredInitializer(Registrations registrations, Timing timing)
    : m_registrations(std::move(registrations)), m_timing(timing)
{
}

void DeferredInitializer::start()
{
    if (m_started)
        return;
    m_started = true;
    // Queued: runs after the current event, before the splash's timers fire.
    QMetaObject::invokeMethod(this, [this] { runAndReport(); }, Qt::QueuedConnection);
}

QCoro::Task<> DeferredInitializer::runAndReport()
{
    // The object can be deleted during the wait, so the signal is sent only if it still exists.
    const QPointer self(this);
    try {
        co_await initialize();
    } catch (const std::exception &error) {
        Log::debug(lcApp(),
                   QStringLiteral("[DeferredInitializer] failed: ") + QString::fromUtf8(error.what()));
    }
    if (self)
        Q_EMIT finished();
}

QCoro::Task<> DeferredInitializer::initialize()
{
    // Copies: nothing below reads the initializer after a wait.
    const Registrations registrations = m_registrations;
    const Timing timing = m_timing;
    // Read before the early group, so a device service registered there does not change the branch
    // taken below.
    const bool tv = isTvDevice();
    for (const Registration &registration : registrations.early)
        co_await runGuarded(registration);

    if (tv) {
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(timing.tvPause);
        co_await pause;
    } else {
        // The boxes open in turn, each with its own limit: at the default 2 s, two slow ones delay
        // the radio group by about 4 s. A failed open is logged and the registrations still run.
        co_await openBoxWithTimeout(QStringLiteral("radio_favorites"), timing.boxLimit);
        co_await openBoxWithTimeout(QStringLiteral("radio_user_stations"), timing.boxLimit);
        for (const Registration &registration : registrations.radio)
            co_await runGuarded(registration);
    }

    for (const Registration &registration : registrations.late)
        co_await runGuarded(registration);
    Log::debug(lcApp(), QStringLiteral("[DeferredInitializer] done (weak=%1)")
                            .arg(tv ? QStringLiteral("true") : QStringLiteral("false")));
}

// Taken by value so that the function object, with whatever its coroutine captured, stays alive in
// this frame until run() has finished.
QCoro::Task<> DeferredInitializer::runGuarded(Registration registration)
{
    try {
        co_await registration.run();
    } catch (const std::exception &error) {
        Log::debug(lcApp(), QStringLiteral("[DeferredInitializer] %1: %2")
                                .arg(registration.name, QString::fromUtf8(error.what())));
    } catch (...) {
        Log::debug(lcApp(), QStringLiteral("[DeferredInitializer] %1: unknown error").arg(registration.name));
    }
}

QCoro::Task<> DeferredInitializer::openBoxWithTimeout(QString name, std::chrono::milliseconds limit)
{
    BoxStore *boxes = ServiceRegistry::global().find<BoxStore>();
    if (!boxes) {
        Log::debug(lcApp(),
                   QStringLiteral("[DeferredInitializer] box %1: the box store is not ready").arg(name));
        co_return;
    }
    const Result<Box *> opened = co_await boxes->openWithTimeout(name, limit);
    if (opened)
        co_return;
    if (opened.error() == BoxStore::timedOutError(name))
        Log::debug(lcApp(), QStringLiteral("[DeferredInitializer] box %1 timeout (skipped)").arg(name));
    Log::debug(lcApp(), QStringLiteral("[DeferredInitializer] box %1: %2").arg(name, opened.error()));
}

// Without a registered device service the answer is false, so the radio boxes and registrations
// are handled as on a desktop.
bool DeferredInitializer::isTvDevice()
{
    const DeviceInfoService *device = ServiceRegistry::global().find<DeviceInfoService>();
    return device && device->isTv();
}
