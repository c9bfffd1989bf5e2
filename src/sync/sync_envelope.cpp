#include "sync/sync_envelope.h"

#include "core/crypto/crypto.h"

#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QJsonDocument>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <limits>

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

bool isBase64Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// How many '=' end padded Base64 that has them only there, or nothing for any other text. OpenSSL
// takes white space around the text and a '=' inside it, where Qt's strict decoder refuses them;
// on this form both give the same bytes.
std::optional<qsizetype> canonicalBase64Padding(QByteArrayView text)
{
    const qsizetype size = text.size();
    if (size == 0 || size % 4 != 0 || size > std::numeric_limits<int>::max() || !isBase64Letter(text.front()))
        return std::nullopt;
    const qsizetype firstEquals = text.indexOf('=');
    if (firstEquals < 0)
        return isBase64Letter(text.back()) ? std::optional<qsizetype>(0) : std::nullopt;
    const qsizetype padding = size - firstEquals;
    if (padding == 1 || (padding == 2 && text.back() == '='))
        return padding;
    return std::nullopt;
}

// The bytes of standard Base64 exactly as QByteArray::fromBase64Encoding reads it, refusals included.
// OpenSSL's decoder is many times faster on a payload of megabytes than Qt's, which goes letter by
// letter; a text not in the canonical form is left to Qt's.
std::optional<QByteArray> fromBase64(QByteArrayView text)
{
    if (const std::optional<qsizetype> padding = canonicalBase64Padding(text)) {
        QByteArray decoded(text.size() / 4 * 3, Qt::Uninitialized);
        const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(decoded.data()),
                                           reinterpret_cast<const unsigned char *>(text.data()), int(text.size()));
        if (length >= 0) {
            // OpenSSL decodes each '=' as a zero byte.
            decoded.truncate(length - *padding);
            return decoded;
        }
    }
    auto decoded = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional(std::move(decoded.decoded)) : std::nullopt;
}

void appendBase64(QByteArray &out, QByteArrayView bytes)
{
    const qsizetype at = out.size();
    const qsizetype length = (bytes.size() + 2) / 3 * 4;
    // With room for the NUL that OpenSSL writes after the text.
    out.resize(at + length + 1);
    EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()) + at,
                    reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()));
    out.truncate(at + length);
}

// The UTF-8 bytes of a text member as the object holds them, inside @p cbor. toString() would make
// a UTF-16 copy of twice the size; the CBOR form of a text is a short header and then these bytes.
QByteArrayView textBytes(const QJsonObject &object, QLatin1String key, QByteArray &cbor)
{
    cbor = QCborMap::fromJsonObject(object).value(key).toCbor();
    QCborStreamReader reader(cbor);
    return reader.isString() ? QByteArrayView(cbor).last(reader.currentStringChunkSize()) : QByteArrayView();
}
} // namespace

QByteArray deriveSyncKey(const QString &pin)
{
    return Crypto::sha256(pin.toUtf8() + QByteArray(salt));
}

QJsonObject encryptSyncPayload(const QJsonObject &data, const QString &pin)
{
    QByteArray plain = QJsonDocument(data).toJson(QJsonDocument::Compact);
    const QByteArray checksum = Crypto::sha256(plain).toHex();
    const QByteArray iv = Crypto::secureRandomBytes(ivLength);
    const QByteArray cipher = Crypto::sealAesCbc(deriveSyncKey(pin), iv, std::move(plain));
    // The envelope is written as JSON text, its Base64 straight into it, and parsed: the object then
    // holds the ASCII as it is. Inserted as a QString, the ciphertext would be converted to UTF-16
    // and back, megabytes each way. None of the values needs escaping.
    QByteArray text;
    text.reserve((cipher.size() + 2) / 3 * 4 + 160);
    text += R"({"checksum":")" + checksum + R"(","ciphertext":")";
    appendBase64(text, cipher);
    text += R"(","encrypted":true,"iv":")";
    appendBase64(text, iv);
    text += R"("})";
    return QJsonDocument::fromJson(text).object();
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
    // Text that is not ASCII is refused by the Base64 decoder whichever way it is turned into bytes.
    QByteArray cbor;
    const std::optional<QByteArray> ivBytes = fromBase64(textBytes(envelope, QLatin1String("iv"), cbor));
    std::optional<QByteArray> cipherBytes = fromBase64(textBytes(envelope, QLatin1String("ciphertext"), cbor));
    cbor.clear();
    if (!ivBytes || !cipherBytes || ivBytes->size() != ivLength)
        return refused();
    std::optional<QByteArray> plain = Crypto::openAesCbc(deriveSyncKey(pin), *ivBytes, std::move(*cipherBytes));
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
