#include "cast/stream_url_signer.h"

#include "core/crypto/crypto.h"

#include <QMessageAuthenticationCode>

#include <openssl/crypto.h>

StreamUrlSigner::StreamUrlSigner() : m_key(Crypto::secureRandomBytes(32)) {}

QString StreamUrlSigner::sign(const QString &url) const
{
    // Qt's HMAC: a playlist signs thousands of entries, and it needs no provider look-up per call.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(url.toUtf8(), m_key, QCryptographicHash::Sha256).toHex());
}

bool StreamUrlSigner::verify(const QString &url, const QString &signature) const
{
    const QByteArray expected = sign(url).toLatin1();
    const QByteArray given = signature.toLatin1();
    return given.size() == expected.size() && CRYPTO_memcmp(given.constData(), expected.constData(), size_t(expected.size())) == 0;
}
