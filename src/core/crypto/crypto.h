#pragma once

#include <QByteArray>

#include <optional>

namespace Crypto {
/** @brief Bytes from the operating system's secure random source (OpenSSL RAND_bytes). */
QByteArray secureRandomBytes(int count);

/**
 * @brief AES-256-GCM under a 32-byte key: a fresh 12-byte nonce, then the ciphertext, then the
 * 16-byte tag. @p associated is authenticated but not stored.
 */
QByteArray sealAesGcm(const QByteArray &key, const QByteArray &plain, const QByteArray &associated = {});

/** @brief The plain text of sealAesGcm, or nothing when the key, the data or the tag do not match. */
std::optional<QByteArray> openAesGcm(const QByteArray &key, const QByteArray &sealed,
                                     const QByteArray &associated = {});

/**
 * @brief AES-256-CBC with PKCS7 padding under a 32-byte key and a 16-byte IV: the ciphertext alone.
 * Encrypted in @p plain's own buffer, so a text handed over with std::move is not copied.
 */
QByteArray sealAesCbc(const QByteArray &key, const QByteArray &iv, QByteArray plain);

/** @brief AES-256-CBC with PKCS7 padding: @p ivAndCipher is the 16-byte IV then the ciphertext. */
std::optional<QByteArray> openAesCbc(const QByteArray &key, const QByteArray &ivAndCipher);
/** @brief The same with the IV apart; decrypted in @p cipher's own buffer, like sealAesCbc. */
std::optional<QByteArray> openAesCbc(const QByteArray &key, QByteArrayView iv, QByteArray cipher);

QByteArray sha256(const QByteArray &data);
QByteArray hmacSha256(const QByteArray &key, const QByteArray &data);

constexpr int aesKeyLength = 32;
} // namespace Crypto
