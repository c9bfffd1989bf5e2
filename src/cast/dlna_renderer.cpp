/*
 * Turns an action name and a ready SOAP body into a POST to the control URL that the renderer's
 * own description gives. getPositionInfo and setVolume take their body from DlnaSoap and go
 * through sendSoapAction, which picks the service, has controlUrlFor build the address and awaits
 * the reply. The UpnpHttp pointer is borrowed, so its owner must keep it alive while a request
 * runs.
 */
#include "cast/dlna_renderer.h"

#include "cast/dlna_soap.h"
#include "cast/upnp_http.h"

DlnaRenderer::DlnaRenderer(UpnpDeviceDescription description, UpnpHttp *http, QDateTime seen,
                           std::chrono::milliseconds pollInterval, QObject *parent)
    : QObject(parent), m_description(std::move(description)), m_http(http), m_lastSeen(std::move(seen)),
      m_poller(this, pollInterval)
{
}

Result<QString> DlnaRenderer::controlUrlFor(const QString &service) const
{
    for (const UpnpService &entry : m_description.services) {
        if (!entry.serviceId.contains(service))
            continue;
        QString base = m_description.urlBase;
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        // An empty base ends the search with the failure below, whatever services follow.
        if (base.isEmpty())
            break;
        QString path = entry.controlUrl;
        while (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        return Result<QString>::success(base + QLatin1Char('/') + path);
    }
    return Result<QString>::failure(QStringLiteral("not found controlURL"));
}

QCoro::Task<Result<QString>> DlnaRenderer::sendSoapAction(QString action, QByteArray body)
{
    static const QStringList renderingControlActions{QStringLiteral("SetMute"), QStringLiteral("GetMute"),
                                                     QStringLiteral("SetVolume"), QStringLiteral("GetVolume")};
    // An action missing from the list goes to AVTransport, as GetPositionInfo does, so a further
    // RenderingControl action needs an entry above.
    const QString service = renderingControlActions.contains(action) ? QStringLiteral("RenderingControl") : QStringLiteral("AVTransport");
    const Result<QString> url = controlUrlFor(service);
    if (!url)
        co_return url;
    // The quotes belong to the header value, as SOAP 1.1 asks:
    // "urn:schemas-upnp-org:service:AVTransport:1#GetPositionInfo".
    const QByteArray soapAction = "\"urn:schemas-upnp-org:service:" + service.toUtf8() + ":1#" + action.toUtf8() + '"';
    const UpnpHttp::Headers headers{{QByteArrayLiteral("SOAPAction"), soapAction},
                                    {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml")}};
    co_return co_await m_http->postText(QUrl(url.value()), headers, std::move(body));
}

QCoro::Task<Result<QString>> DlnaRenderer::getPositionInfo()
{
    return sendSoapAction(QStringLiteral("GetPositionInfo"), DlnaSoap::positionInfoEnvelope());
}

QCoro::Task<Result<QString>> DlnaRenderer::setVolume(int level)
{
    return sendSoapAction(QStringLiteral("SetVolume"), DlnaSoap::setVolumeFallbackEnvelope(level));
}
