/*
 * Resolves the installation id through a chain of sources: the cached value, an id derived from
 * the machine id, a UUID kept in the secure store, and last a timestamp. deviceId guards the chain
 * so that one lookup runs at a time and later callers wait for its signal.
 */
#include "core/device/device_identity.h"

#include "core/core_log.h"
#include "core/crypto/crypto.h"
#include "core/storage/secure_storage_keys.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QPointer>
#include <QSysInfo>
#include <QUuid>

namespace {
// Keys the derivation, so other programs reading the same machine id get unrelated ids.
const QByteArray applicationIdKey = QByteArrayLiteral("5f1c2a7e-zelto-player-device-id");

// Needs at least 16 bytes; of a 32-byte HMAC only the first half is used. The two masks set the
// version and variant bits, so 0xff becomes 0x4f in byte 6 and 0xbf in byte 8.
QString uuidText(QByteArray bytes)
{
    bytes.truncate(16);
    bytes[6] = char((bytes[6] & 0x0f) | 0x40);
    bytes[8] = char((bytes[8] & 0x3f) | 0x80);
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}
} // namespace

QString makeUuidV4()
{
    return uuidText(Crypto::secureRandomBytes(16));
}

QString deriveAppSpecificId(const QByteArray &machineId)
{
    return uuidText(Crypto::hmacSha256(machineId, applicationIdKey));
}

DeviceIdentity::DeviceIdentity(SecureStore store, MachineIdSource machineId, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_machineId(std::move(machineId))
{
}

QByteArray DeviceIdentity::systemMachineId()
{
    return QSysInfo::machineUniqueId();
}

QCoro::Task<QString> DeviceIdentity::deviceId()
{
    // A copy: QCoro moves from whatever co_return names.
    if (!m_cached.isEmpty())
        co_return QString(m_cached);
    if (m_lookingUp)
        co_return co_await qCoro(this, &DeviceIdentity::deviceIdReady);
    m_lookingUp = true;
    // The object may be destroyed while the lookup is suspended; its members must not be touched
    // until this is checked.
    const QPointer self(this);
    const QString id = co_await lookUp();
    if (!self)
        co_return id;
    // Set before the signal, so a slot that calls deviceId again gets the cached value. A
    // timestamp fallback is cached too and lasts as long as this object.
    m_cached = id;
    m_lookingUp = false;
    Q_EMIT deviceIdReady(id);
    co_return id;
}

QCoro::Task<QString> DeviceIdentity::lookUp()
{
    // Trimmed so that surrounding whitespace cannot change the derived id.
    const QByteArray machineId = m_machineId ? m_machineId().trimmed() : QByteArray();
    if (!machineId.isEmpty())
        co_return deriveAppSpecificId(machineId);
    co_return co_await getOrCreateAppDeviceUuid();
}

QCoro::Task<QString> DeviceIdentity::getOrCreateAppDeviceUuid()
{
    const QString fallback = QString::number(QDateTime::currentMSecsSinceEpoch());
    // A copy: the identity may be gone once the read has suspended.
    const SecureStore store = m_store;
    const SecureStore::ReadResult stored = co_await store.read(SecureKeys::appGeneratedDeviceUuid);
    // A failed read is not a missing entry: writing a new UUID here could replace one that is
    // already stored.
    if (stored.status == SecureStore::Status::Failed) {
        Log::warning(lcCore(), QStringLiteral("Error getting device ID: ") + stored.error);
        co_return fallback;
    }
    // An entry that is found but empty counts as missing and is replaced below.
    if (stored.status == SecureStore::Status::Found && !stored.value.isEmpty())
        co_return stored.value;
    const QString uuid = makeUuidV4();
    const Result<void> written = co_await store.write(SecureKeys::appGeneratedDeviceUuid, uuid);
    if (!written) {
        Log::warning(lcCore(), QStringLiteral("Error getting device ID: ") + written.error());
        co_return fallback;
    }
    co_return uuid;
}
