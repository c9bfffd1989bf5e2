/*
 * Gives a renderer a local HTTP address for a stream and accepts the connections made to it.
 * proxiedUrl() picks the address to listen on, has ensureStarted() bind it and returns a signed
 * URL; accept() then hands each admitted socket to a ProxyConnection that is a child of the proxy.
 * These children serve as the list of open connections: makeRoom() counts them and stop() deletes
 * them. Loopback and further addresses share the one port in m_port.
 */
#include "cast/local_stream_proxy.h"

#include "cast/cast_log.h"
#include "cast/hls_playlist_rewriter.h"
#include "cast/proxy_connection.h"
#include "core/log/redaction.h"
#include "core/net/local_address.h"

#include <QTcpSocket>

LocalStreamProxy::LocalStreamProxy(QList<quint16> ports, QObject *parent) : QObject(parent), m_ports(std::move(ports)) {}

LocalStreamProxy::~LocalStreamProxy()
{
    // Removes the connections while the proxy's members still exist; ~QObject would delete them
    // after those are gone.
    stop();
}

bool LocalStreamProxy::listenOn(const QHostAddress &address, quint16 port)
{
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(address, port))
        return false;
    QTcpServer *raw = server.get();
    connect(raw, &QTcpServer::newConnection, this, [this, raw] { accept(raw); });
    m_servers.push_back(std::move(server));
    return true;
}

Result<quint16> LocalStreamProxy::ensureStarted(const QHostAddress &address)
{
    const auto listensOn = [this](const QHostAddress &wanted) {
        return std::any_of(m_servers.cbegin(), m_servers.cend(), [&wanted](const auto &server) { return server->serverAddress() == wanted; });
    };
    if (isRunning()) {
        // A further address joins on the port already in use, and a failure here leaves the
        // existing servers listening.
        if (!listensOn(address) && !listenOn(address, m_port))
            return Result<quint16>::failure(QStringLiteral("Failed to bind LocalStreamProxy on %1").arg(address.toString()));
        return Result<quint16>::success(m_port);
    }
    for (const quint16 port : std::as_const(m_ports)) {
        if (listenOn(QHostAddress::LocalHost, port)) {
            // Read back from the server because a listed port of 0 lets the system choose; the
            // second address must get the same number.
            const quint16 bound = m_servers.front()->serverPort();
            if (address == QHostAddress(QHostAddress::LocalHost) || listenOn(address, bound)) {
                m_port = bound;
                Log::info(lcCast(), QStringLiteral("[LocalStreamProxy] Started successfully on port %1").arg(m_port));
                return Result<quint16>::success(m_port);
            }
            // Loopback was bound but the wanted address was not. Dropping it keeps front() the
            // server of the port tried next.
            m_servers.clear();
        }
        Log::info(lcCast(), QStringLiteral("[LocalStreamProxy] Port %1 unavailable, trying next...").arg(port));
    }
    return Result<quint16>::failure(QStringLiteral("Failed to bind LocalStreamProxy to any port"));
}

Result<QString> LocalStreamProxy::proxiedUrl(const QString &streamUrl, const QString &deviceAddress)
{
    const QString scheme = QUrl(streamUrl).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return Result<QString>::failure(QStringLiteral("only http and https streams can be proxied"));
    QString address = resolveLocalIpv4(deviceAddress);
    // With loopback, only programs on this machine can reach the URL.
    if (address.isEmpty())
        address = QStringLiteral("127.0.0.1");
    const Result<quint16> port = ensureStarted(QHostAddress(address));
    if (!port)
        return Result<QString>::failure(port.error());
    // The path is added after the arg calls, which could take an escape such as "%3A" for a
    // placeholder.
    return Result<QString>::success(QStringLiteral("http://%1:%2").arg(address).arg(port.value()) +
                                    HlsPlaylist::streamPath(streamUrl, m_signer));
}

void LocalStreamProxy::accept(QTcpServer *server)
{
    // One signal may stand for several waiting sockets, so the queue is emptied.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        if (!makeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new ProxyConnection(socket, this);
    }
}

bool LocalStreamProxy::makeRoom()
{
    const QList<ProxyConnection *> open = findChildren<ProxyConnection *>(Qt::FindDirectChildrenOnly);
    if (open.size() < maxConnections)
        return true;
    // A renderer sends its request at once: a connection still silent is the one to give up, so
    // that held connections cannot lock the renderer out.
    const auto silent = std::find_if(open.cbegin(), open.cend(), [](const ProxyConnection *c) { return c->awaitsRequest(); });
    if (silent == open.cend())
        return false;
    // Deleted at once, not with deleteLater, so that the next count no longer includes it.
    delete *silent;
    return true;
}

void LocalStreamProxy::stop()
{
    if (!isRunning())
        return;
    // The servers close first so that no new connection arrives; findChildren returns a list of
    // its own, so deleting children in the loop does not disturb it.
    m_servers.clear();
    for (ProxyConnection *connection : findChildren<ProxyConnection *>(Qt::FindDirectChildrenOnly))
        delete connection;
    Log::info(lcCast(), QStringLiteral("[LocalStreamProxy] Server stopped"));
}

QString LocalStreamProxy::mimeTypeForProxyUrl(const QString &url)
{
    const QString lower = url.toLower();
    const auto has = [&lower](const char *part) { return lower.contains(QLatin1String(part)); };
    if (has(".m3u8") || has("/live/") || has("m3u"))
        return QStringLiteral("application/vnd.apple.mpegurl");
    // Unlike in DlnaSoap::mimeTypeForCastUrl, this test comes before "/movie/" and "/series/":
    // "/movie/7.ts" is video/mp2t here and video/mp4 there.
    if (has(".ts"))
        return QStringLiteral("video/mp2t");
    if (has(".mp4") || has("/movie/") || has("/series/"))
        return QStringLiteral("video/mp4");
    if (has(".mkv"))
        return QStringLiteral("video/x-matroska");
    if (has(".avi"))
        return QStringLiteral("video/x-msvideo");
    return QStringLiteral("video/mp4");
}
