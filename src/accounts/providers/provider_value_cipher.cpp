/*
 * Derives the key from identifier and secret, decodes the value and decrypts it; the shorter
 * overload fetches the secret first and then runs the same steps.
 */
#include "accounts/providers/provider_value_cipher.h"

#include "accounts/providers/native_secret.h"
#include "core/crypto/crypto.h"

namespace {
Result<QString> failure()
{
    return Result<QString>::failure(QStringLiteral("playlist_decryption_failed"));
}
} // namespace

Result<QString> decryptProviderValue(const QString &encrypted, const QString &identifier, const QString &secret)
{
    // toLatin1() turns a character outside Latin-1 into '?', which is not in the Base64 alphabet,
    // so the strict decoding refuses it rather than skipping it.
    const auto decoded = QByteArray::fromBase64Encoding(encrypted.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return failure();
    const QByteArray key = Crypto::sha256(identifier.toUtf8() + secret.toUtf8());
    const std::optional<QByteArray> plain = Crypto::openAesCbc(key, decoded.decoded);
    if (!plain)
        return failure();
    return Result<QString>::success(QString::fromUtf8(*plain));
}

Result<QString> decryptProviderValue(const QString &encrypted, const QString &identifier)
{
    const Result<QString> secret = loadNativeSecretKey();
    if (!secret)
        return failure();
    return decryptProviderValue(encrypted, identifier, secret.value());
}
