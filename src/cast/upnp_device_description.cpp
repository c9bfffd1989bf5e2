/*
 * Reads a UPnP device description in one forward pass over the XML and checks which host its URLs
 * name. parse walks the elements and hands each service of the first serviceList to readService,
 * which moves the same reader on to that service's end. Fields are optionals, so a missing element
 * differs from an empty one and the first occurrence wins.
 */
#include "cast/upnp_device_description.h"

#include <QXmlStreamReader>

#include <optional>

namespace {
QString originOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::StripTrailingSlash);
}

// Expects the reader on the service's start tag. A document that breaks off early ends the loop
// too, and whatever was not read by then makes the result empty.
std::optional<UpnpService> readService(QXmlStreamReader &reader)
{
    std::optional<QString> type, id, control;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"service")
            break;
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        std::optional<QString> *slot = name == u"serviceType" ? &type
                                     : name == u"serviceId"   ? &id
                                     : name == u"controlURL"  ? &control
                                                              : nullptr;
        if (!slot)
            continue;
        // Read even when the slot is taken, which moves the reader past the whole element.
        const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!slot->has_value())
            *slot = text;
    }
    if (!type || !id || !control)
        return std::nullopt;
    return UpnpService{*type, *id, *control};
}
} // namespace

Result<UpnpDeviceDescription> UpnpDeviceDescription::parse(const QString &xml, const QUrl &location)
{
    using Failure = Result<UpnpDeviceDescription>;
    std::optional<QString> urlBase, deviceType, friendlyName;
    std::optional<QList<UpnpService>> services;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == u"serviceList" && !services) {
            services.emplace();
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isEndElement() && reader.name() == u"serviceList")
                    break;
                if (reader.isStartElement() && reader.name() == u"service") {
                    const auto service = readService(reader);
                    if (!service)
                        return Failure::failure(QStringLiteral("a service lacks its serviceType, serviceId or controlURL"));
                    services->append(*service);
                }
            }
            // The inner loop has moved the reader on, so name no longer fits the current element.
            continue;
        }
        std::optional<QString> *slot = name == u"URLBase"      ? &urlBase
                                     : name == u"deviceType"   ? &deviceType
                                     : name == u"friendlyName" ? &friendlyName
                                                               : nullptr;
        if (slot && !slot->has_value())
            *slot = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // An XML error ends the loops quietly through atEnd(), so it has to be looked for here before
    // the fields are judged.
    if (reader.hasError())
        return Failure::failure(reader.errorString());
    if (!deviceType || !friendlyName || !services)
        return Failure::failure(QStringLiteral("the description lacks deviceType, friendlyName or serviceList"));
    // The fallback covers an absent URLBase; an empty one stays empty and then fails staysOn.
    return Failure::success({urlBase.value_or(originOf(location)), *deviceType, *friendlyName, *services});
}

bool UpnpDeviceDescription::staysOn(const QString &host) const
{
    // The port is not compared, so another port of the same device passes. Hosts are compared as
    // text, so the caller passes one in the form QUrl::host() gives.
    const auto sameHost = [&host](const QString &text) {
        const QUrl url(text.trimmed());
        return url.scheme() == QLatin1String("http") && url.host() == host;
    };
    if (!sameHost(urlBase))
        return false;
    for (const UpnpService &service : services) {
        const QString control = service.controlUrl.trimmed();
        // https counts as absolute so that it reaches sameHost, which refuses it for its scheme.
        const bool absolute = control.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                              control.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        if (absolute && !sameHost(control))
            return false;
    }
    return true;
}
