#pragma once

#include "core/navigation/ui_message.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <chrono>

class CredentialsStore;
class DeviceIdSource;

/**
 * @brief The account section's device id, read once within a time limit and copied on request,
 * and the sign-out. UI thread only; the references must outlive the object.
 */
class AccountSettings : public QObject
{
    Q_OBJECT

public:
    /** @p deviceIds null: the id is never known. */
    AccountSettings(const CredentialsStore &credentials, DeviceIdSource *deviceIds,
                    std::chrono::milliseconds deviceIdLimit, QObject *parent = nullptr);

    /** @brief "N/A" while the id is not known. */
    QString deviceId() const { return m_deviceId.isEmpty() ? QStringLiteral("N/A") : m_deviceId; }
    bool deviceIdKnown() const { return !m_deviceId.isEmpty() && m_deviceId != QLatin1String("N/A"); }

    /** @brief Asks for the id unless it is known; an answer later than the limit is dropped. */
    QCoro::Task<> readDeviceId();
    void copyDeviceId();
    /** @brief Starts the sign-out and puts the login page in the settings page's place at once. */
    void logout();

Q_SIGNALS:
    void showMessage(const UiMessage &message);
    void routeReplaceRequested(const QString &route, const QVariantMap &arguments);

private:
    const CredentialsStore &m_credentials;
    DeviceIdSource *m_deviceIds;
    std::chrono::milliseconds m_deviceIdLimit;
    QString m_deviceId;
};
