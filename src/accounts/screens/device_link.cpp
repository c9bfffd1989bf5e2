/*
 * Exposes the device id and the web login address built from it to QML as awaitable tasks, and
 * registers the QR image provider that draws such texts.
 */
#include "accounts/screens/device_link.h"

#include "accounts/screens/qr_image_provider.h"
#include "core/device/device_identity.h"

#include <QCoroTask>
#include <QQmlEngine>

DeviceLink::DeviceLink(DeviceIdentity &identity, QUrl webBaseUrl, QObject *parent)
    : QObject(parent), m_identity(identity), m_webBaseUrl(std::move(webBaseUrl))
{
}

QCoro::QmlTask DeviceLink::deviceId()
{
    return m_identity.deviceId();
}

QCoro::QmlTask DeviceLink::deviceLoginUrl()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while captures would vanish with the temporary lambda.
    return [](DeviceLink *link) -> QCoro::Task<QString> {
        co_return link->deviceLoginUrlFor(co_await link->m_identity.deviceId());
    }(this);
}

QString DeviceLink::deviceLoginUrlFor(const QString &deviceId) const
{
    QString base = m_webBaseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/device/login?device_serial=") + deviceId;
}

void DeviceLink::addEngine(QQmlEngine *engine)
{
    if (!engine->imageProvider(QStringLiteral("qr")))
        engine->addImageProvider(QStringLiteral("qr"), new QrImageProvider);
}
