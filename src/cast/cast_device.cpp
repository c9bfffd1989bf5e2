/*
 * Filters discovered renderers down to a list a user can pick from. Each one passes three gates in
 * turn: its device type and name must not mark it as network equipment, it must offer AVTransport,
 * and its display name must not be taken already. A blank name is filled in before that last
 * check.
 */
#include "cast/cast_device.h"

#include "cast/cast_log.h"

#include <QSet>

QString CastDevice::toString() const
{
    return QStringLiteral("CastDevice(name: %1, type: CastDeviceType.dlna, id: %2)").arg(name, id);
}

QList<CastDevice> CastDevice::fromRenderers(const QList<std::shared_ptr<DlnaRenderer>> &renderers)
{
    QList<CastDevice> devices;
    QSet<QString> names;
    for (const auto &renderer : renderers) {
        const UpnpDeviceDescription &description = renderer->description();
        const QString type = description.deviceType.toLower();
        QString display = description.friendlyName.trimmed();
        const QString lower = display.toLower();
        if (type.contains(QLatin1String("internetgatewaydevice")) || type.contains(QLatin1String("wfadevice")))
            continue;
        // Here "wfadevice" has to be the whole name, while the other words match anywhere in it:
        // "Living Room Router" is skipped.
        if (lower == QLatin1String("wfadevice") || lower.contains(QLatin1String("cisco")) || lower.contains(QLatin1String("huawei")) ||
            lower.contains(QLatin1String("5g cpe")) || lower.contains(QLatin1String("router")))
            continue;
        // Either the service's id or its type is enough, in any letter case, so
        // "urn:upnp-org:serviceId:AVTransport" counts.
        const bool transport = std::any_of(description.services.cbegin(), description.services.cend(), [](const UpnpService &service) {
            return service.serviceId.toLower().contains(QLatin1String("avtransport")) ||
                   service.serviceType.toLower().contains(QLatin1String("avtransport"));
        });
        if (!transport) {
            Log::info(lcCast(), QStringLiteral("[DlnaCastProvider] Skipping non-AVTransport UPnP endpoint: %1 (%2)")
                                    .arg(description.friendlyName, description.urlBase));
            continue;
        }
        // The base address keeps unnamed devices at different bases apart, so the duplicate check
        // below does not drop them.
        if (display.isEmpty())
            display = QStringLiteral("Smart TV (%1)").arg(description.urlBase);
        // The comparison is case-sensitive: "TV" and "tv" are both kept, but a second "TV" is
        // dropped even at another address.
        if (names.contains(display))
            continue;
        names.insert(display);
        devices.append(CastDevice{description.urlBase, display, description.urlBase, renderer});
    }
    return devices;
}
