#pragma once

#include "core/qml/qml_singleton.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QUrl>

class DeviceIdentity;
class QQmlEngine;

/** @brief This device's id and the backend's page where playlists are added for it. UI thread only. */
class DeviceLink : public QObject
{
    Q_OBJECT

public:
    DeviceLink(DeviceIdentity &identity, QUrl webBaseUrl, QObject *parent = nullptr);

    /** @brief Resolves to the device id. */
    Q_INVOKABLE QCoro::QmlTask deviceId();
    /** @brief Resolves to the device-login address for the device id. */
    Q_INVOKABLE QCoro::QmlTask deviceLoginUrl();

    /** @brief Gives every engine that reaches this the "qr" image provider the panel draws with. */
    void addEngine(QQmlEngine *engine);

    /** @brief The web base followed by "/device/login?device_serial=" and @p deviceId as it is. */
    QString deviceLoginUrlFor(const QString &deviceId) const;

private:
    DeviceIdentity &m_identity;
    QUrl m_webBaseUrl;
};

ZELTO_QML_SINGLETON(DeviceLink)
