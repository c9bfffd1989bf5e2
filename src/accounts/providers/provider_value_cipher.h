#pragma once

#include "core/result.h"

#include <QString>

/**
 * @brief Decrypts a value of the backend service: Base64 of a 16-byte IV and an AES-256-CBC
 * ciphertext, keyed by SHA-256 of the identifier (provider code or device id) followed by the
 * shared secret. Every failure has the one message the users see.
 */
Result<QString> decryptProviderValue(const QString &encrypted, const QString &identifier, const QString &secret);

/** @brief As above, asking the outside library for the secret. */
Result<QString> decryptProviderValue(const QString &encrypted, const QString &identifier);
