#pragma once

#include "core/device/device_id_source.h"
#include "core/storage/secure_store.h"

#include <QCoroTask>
#include <QObject>

#include <functional>

/**
 * @brief The stable id of this installation, cached for the process.
 *
 * With a machine id, the id is derived from it for this application only, so the raw machine id
 * never leaves the device. Without one, a random version 4 UUID is made once and kept in the
 * secure storage. Concurrent first callers share one lookup. UI thread only.
 */
class DeviceIdentity : public QObject, public DeviceIdSource
{
    Q_OBJECT

public:
    using MachineIdSource = std::function<QByteArray()>;

    explicit DeviceIdentity(SecureStore store = SecureStore(), MachineIdSource machineId = systemMachineId,
                            QObject *parent = nullptr);

    static QByteArray systemMachineId();

    /** @brief Never empty. */
    QCoro::Task<QString> deviceId() override;
    /** @brief The stored UUID, made on first use; a time-based id when the store fails (nothing stored). */
    QCoro::Task<QString> getOrCreateAppDeviceUuid();

Q_SIGNALS:
    void deviceIdReady(const QString &id);

private:
    QCoro::Task<QString> lookUp();

    SecureStore m_store;
    MachineIdSource m_machineId;
    QString m_cached;
    bool m_lookingUp{false};
};

/** @brief A random version 4 UUID in its 36-character lower-case form. */
QString makeUuidV4();
/** @brief The application-specific id derived from a machine id, in UUID form. */
QString deriveAppSpecificId(const QByteArray &machineId);
