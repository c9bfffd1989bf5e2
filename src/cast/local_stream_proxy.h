#pragma once

#include "cast/stream_url_signer.h"
#include "core/result.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTcpServer>

#include <chrono>
#include <memory>
#include <vector>

/**
 * @brief The HTTP server from which renderers fetch cast streams: it serves only the URLs it signed
 * for this run (GET and HEAD, http and https sources), passes media through with Range and DLNA
 * headers at the pace of the renderer, and points HLS playlist entries back at itself. It listens
 * on loopback and on the LAN addresses it hands out. UI thread only.
 */
class LocalStreamProxy : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maxPlaylistBytes = 8 * 1024 * 1024;
    /** @brief Open renderer connections at most; a renderer holds a few (playlist, segments, ranges). */
    static constexpr int maxConnections = 64;

    /** @brief Ports tried in order; 0 is any free port. */
    explicit LocalStreamProxy(QList<quint16> ports = {8099, 8100, 8101, 0}, QObject *parent = nullptr);
    ~LocalStreamProxy() override;

    /** @brief Listens on loopback and @p address (when it is another one); the port. */
    Result<quint16> ensureStarted(const QHostAddress &address = QHostAddress::LocalHost);
    /** @brief The signed URL by which a renderer at @p deviceAddress fetches @p streamUrl through the proxy. */
    Result<QString> proxiedUrl(const QString &streamUrl, const QString &deviceAddress);
    /** @brief Drops every open connection. */
    void stop();

    bool isRunning() const { return !m_servers.empty(); }
    quint16 boundPort() const { return m_port; }
    const StreamUrlSigner &signer() const { return m_signer; }
    /** @brief How long a connection may take to send its whole request head. */
    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    QNetworkAccessManager *network() { return &m_network; }

    static QString mimeTypeForProxyUrl(const QString &url);

private:
    bool listenOn(const QHostAddress &address, quint16 port);
    void accept(QTcpServer *server);
    /** @brief Room for one more connection, dropping the oldest that has not sent its request; false when all are serving. */
    bool makeRoom();

    QList<quint16> m_ports;
    quint16 m_port{8099};
    std::vector<std::unique_ptr<QTcpServer>> m_servers;
    StreamUrlSigner m_signer;
    std::chrono::milliseconds m_requestTimeout{std::chrono::seconds(10)};
    QNetworkAccessManager m_network;
};
