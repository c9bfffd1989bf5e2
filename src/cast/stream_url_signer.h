#pragma once

#include <QByteArray>
#include <QString>

/**
 * @brief Signs the stream URLs the player hands out for this run, so that the proxy fetches only
 * those: an HMAC-SHA256 over the URL under a key made fresh for each signer. Thread-safe.
 */
class StreamUrlSigner
{
public:
    StreamUrlSigner();

    QString sign(const QString &url) const;
    bool verify(const QString &url, const QString &signature) const;

private:
    QByteArray m_key;
};
