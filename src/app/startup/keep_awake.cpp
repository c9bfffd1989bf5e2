#include "keep_awake.h"

#include "core/log/log.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusInterface>

void enableKeepAwake()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Log::info(QStringLiteral("Wakelock enable failed: no session bus"));
        return;
    }
    QDBusInterface screenSaver(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                               QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    // The inhibition lasts as long as this process holds its bus connection.
    const QDBusPendingCall call =
        screenSaver.asyncCall(QStringLiteral("Inhibit"), QStringLiteral("Zelto Player"), QStringLiteral("Playing media"));
    auto *watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError())
            Log::info(QStringLiteral("Wakelock enable failed: ") + reply.error().message());
        finished->deleteLater();
    });
}
