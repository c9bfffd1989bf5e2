#pragma once

#include "core/result.h"

#include <QList>
#include <QString>
#include <QUrl>

struct UpnpService
{
    QString serviceType;
    QString serviceId;
    QString controlUrl;
};

/** @brief What a renderer's device description tells about it. */
struct UpnpDeviceDescription
{
    /** @brief The URLBase element, or the origin of the description's own URL. */
    QString urlBase;
    QString deviceType;
    QString friendlyName;
    QList<UpnpService> services;

    /**
     * @brief The first URLBase, deviceType, friendlyName and serviceList anywhere in the document.
     * Fails on bad XML, a missing element or a service without its type, id or control URL.
     */
    static Result<UpnpDeviceDescription> parse(const QString &xml, const QUrl &location);

    /** @brief Whether the base and every absolute control URL stay on @p host over http. */
    bool staysOn(const QString &host) const;
};
