#include "sync/sync_envelope.h"

#include "core/crypto/crypto.h"

#include <QJsonDocument>

#include <openssl/crypto.h>

namespace {
// Every installation that is to sync with another derives its key with the same salt.
constexpr char salt[] = "ZeltoConnect-Sync-Salt-2024";
static_assert(sizeof(salt) - 1 == 27);

constexpr int ivLength = 16;

Result<QJsonObject> refused()
{
    return Result<QJsonObject>::failure(QString::fromLatin1(SyncEnvelope::integrityError));
}

bool sameText(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}
} // namespace

QByteArray deriveSyncKey(const QString &pin)
{
    return Crypto::sha256(pin.toUtf8() + QByteArray(salt));
}

QJsonObject encryptSyncPayload(const QJsonObject &data, const QString &pin)
{
    const QByteArray plain = QJsonDocument(data).toJson(QJsonDocument::Compact);
    const QByteArray iv = Crypto::secureRandomBytes(ivLength);
    const QByteArray cipher = Crypto::sealAesCbc(deriveSyncKey(pin), iv, plain);
    return QJsonObject{{QStringLiteral("encrypted"), true},
                       {QStringLiteral("iv"), QString::fromLatin1(iv.toBase64())},
                       {QStringLiteral("ciphertext"), QString::fromLatin1(cipher.toBase64())},
                       {QStringLiteral("checksum"), QString::fromLatin1(Crypto::sha256(plain).toHex())}};
}

Result<QJsonObject> decryptSyncPayload(const QJsonObject &envelope, const QString &pin)
{
    const QJsonValue encrypted = envelope.value(QLatin1String("encrypted"));
    const QJsonValue iv = envelope.value(QLatin1String("iv"));
    const QJsonValue cipher = envelope.value(QLatin1String("ciphertext"));
    const QJsonValue checksum = envelope.value(QLatin1String("checksum"));
    if (!encrypted.isBool() || !encrypted.toBool() || !iv.isString() || !cipher.isString()
        || !(checksum.isUndefined() || checksum.isString()))
        return refused();
    const auto ivBytes = QByteArray::fromBase64Encoding(iv.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto cipherBytes = QByteArray::fromBase64Encoding(cipher.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ivBytes || !cipherBytes || ivBytes.decoded.size() != ivLength)
        return refused();
    std::optional<QByteArray> plain = Crypto::openAesCbc(deriveSyncKey(pin), *ivBytes + *cipherBytes);
    if (!plain || !plain->isValidUtf8())
        return refused();
    // The text is read as a UTF-8 decoder reads it, without a leading byte order mark; the bytes
    // are checked and parsed as they are, since a payload can be megabytes.
    if (plain->startsWith(QByteArrayView("\xEF\xBB\xBF")))
        plain->remove(0, 3);
    const QByteArray expected = checksum.toString().toLatin1();
    if (!expected.isEmpty() && !sameText(Crypto::sha256(*plain).toHex(), expected))
        return refused();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*plain, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refused();
    return Result<QJsonObject>::success(document.object());
}
