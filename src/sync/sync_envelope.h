#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

/** @brief The AES-256 key of the envelope: SHA-256 of the PIN followed by the build's salt. */
QByteArray deriveSyncKey(const QString &pin);

/** @brief @p data as compact JSON, AES-256-CBC under a fresh IV, with the SHA-256 checksum of the JSON text. */
QJsonObject encryptSyncPayload(const QJsonObject &data, const QString &pin);

/**
 * @brief The data map of an envelope. Every refusal (no envelope, a wrong PIN, bad padding, a checksum
 * that differs, text that is not a JSON object) gives the same error, so a peer learns nothing of why.
 */
Result<QJsonObject> decryptSyncPayload(const QJsonObject &envelope, const QString &pin);

namespace SyncEnvelope {
inline constexpr auto integrityError = "Payload integrity check failed (Tampered or corrupt data)";
} // namespace SyncEnvelope
