#include "sync/sync_http.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

SyncHttpConnection::SyncHttpConnection(QTcpSocket *socket, qint64 maxBodyBytes, Handler handler)
    : QObject(socket), m_socket(socket), m_maxBodyBytes(maxBodyBytes), m_handler(std::move(handler))
{
    m_request.clientIp = socket->peerAddress().isNull() ? QStringLiteral("unknown") : socket->peerAddress().toString();
    connect(socket, &QTcpSocket::readyRead, this, &SyncHttpConnection::readInput);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A client that never finishes its request does not keep the connection.
    QTimer::singleShot(idleLimitMs, this, [this] {
        if (!m_answered)
            m_socket->abort();
    });
    readInput();
}

void SyncHttpConnection::readInput()
{
    if (m_answered)
        return;
    m_input.append(m_socket->readAll());
    if (m_bodyLength < 0) {
        const qsizetype end = m_input.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_input.size() > maxHeadBytes)
                respond(SyncHttpResponse{431, "Request Header Fields Too Large", "text/plain; charset=utf-8"});
            return;
        }
        if (end > maxHeadBytes) {
            respond(SyncHttpResponse{431, "Request Header Fields Too Large", "text/plain; charset=utf-8"});
            return;
        }
        if (!parseHead(m_input.left(end)))
            return;
        m_input.remove(0, end + 4);
    }
    if (m_input.size() < m_bodyLength)
        return;
    m_request.body = m_input.left(m_bodyLength);
    m_answered = true;
    const QPointer<SyncHttpConnection> self(this);
    m_handler(std::move(m_request), [self](SyncHttpResponse response) {
        if (self)
            self->respond(response);
    });
}

bool SyncHttpConnection::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        respond(SyncHttpResponse{400, "Bad Request", "text/plain; charset=utf-8"});
        return false;
    }
    m_request.method = requestLine.at(0);
    QByteArray target = requestLine.at(1);
    if (const qsizetype query = target.indexOf('?'); query >= 0)
        target.truncate(query);
    m_request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(target)).mid(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            m_request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    if (m_request.hasHeader("transfer-encoding")) {
        respond(SyncHttpResponse{411, "Length Required", "text/plain; charset=utf-8"});
        return false;
    }
    bool valid = true;
    m_bodyLength = m_request.hasHeader("content-length") ? m_request.header("content-length").toLongLong(&valid) : 0;
    if (!valid || m_bodyLength < 0) {
        respond(SyncHttpResponse{400, "Bad Request", "text/plain; charset=utf-8"});
        return false;
    }
    if (m_bodyLength > m_maxBodyBytes) {
        respond(SyncHttpResponse{413, "Payload Too Large", "text/plain; charset=utf-8"});
        return false;
    }
    return true;
}

void SyncHttpConnection::respond(const SyncHttpResponse &response)
{
    m_answered = true;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket->write(head + response.body);
    m_socket->disconnectFromHost();
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    default: return "Internal Server Error";
    }
}
