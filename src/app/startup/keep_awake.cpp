#include "keep_awake.h"

#include "app/app_logging.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusMessage>

void enableKeepAwake()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Log::info(lcApp(), QStringLiteral("Wakelock enable failed: no session bus"));
        return;
    }
    // A bare message: QDBusInterface would introspect the service first, a blocking round trip.
    QDBusMessage inhibit = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                                                          QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("Zelto Player") << QStringLiteral("Playing media");
    // The inhibition lasts as long as this process holds its bus connection.
    const QDBusPendingCall call = bus.asyncCall(inhibit);
    auto *watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError())
            Log::info(lcApp(), QStringLiteral("Wakelock enable failed: ") + reply.error().message());
        finished->deleteLater();
    });
}
