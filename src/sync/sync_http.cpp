/*
 * Runs each socket as a small state machine: readInput() is called on readyRead and acts on
 * m_stage, so incoming bytes go to the head parser, then to a suspended readBody(), or are dropped
 * after an early answer. The handler gets the head through onRequest() and may call readBody()
 * once, before respond(). m_input is shared by these steps: it collects the head, then keeps the
 * start of the body that arrived with it.
 */
#include "sync/sync_http.h"

#include <QCoroSignal>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

QCoro::Task<std::optional<QByteArray>> SyncHttpRequest::readBody() const
{
    return SyncHttpConnection::readBody(connection);
}

SyncHttpConnection::SyncHttpConnection(QTcpSocket *socket, qint64 maxBodyBytes, SyncRequestHandler &handler)
    : QObject(socket), m_socket(socket), m_maxBodyBytes(maxBodyBytes), m_handler(handler)
{
    m_request.clientIp = socket->peerAddress().isNull() ? QStringLiteral("unknown") : socket->peerAddress().toString();
    // A body nobody asked for yet waits in the network, not in memory.
    socket->setReadBufferSize(readBufferBytes);
    connect(socket, &QTcpSocket::readyRead, this, &SyncHttpConnection::readInput);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A client that never finishes its request, or the body it announced, does not keep the connection.
    QTimer::singleShot(idleLimitMs, this, [this] {
        // Counted once from construction, so it caps the whole transfer, not a pause in it. The
        // waiting and handling stages are spared because the handler is then at work.
        if (m_stage == Stage::head || m_stage == Stage::body || m_stage == Stage::draining)
            m_socket->abort();
    });
    // Bytes that arrived before the connect above may bring no further readyRead. With a whole
    // head already there, onRequest() runs inside this constructor.
    readInput();
}

SyncHttpConnection::~SyncHttpConnection()
{
    // Wakes a readBody() that is still suspended; its body is unset, so the caller gets nothing.
    settleWaiter();
}

// Suspends on a waiter in this coroutine's own frame, which the connection reaches through
// m_waiter. After the wait only the waiter is touched, since the connection may be deleted by
// then. A second call, or one after respond(), finds another stage and returns nothing.
QCoro::Task<std::optional<QByteArray>> SyncHttpConnection::readBody(QPointer<SyncHttpConnection> connection)
{
    if (!connection || connection->m_stage != Stage::waiting)
        co_return std::nullopt;
    SyncBodyWaiter waiter;
    connection->m_waiter = &waiter;
    connection->m_stage = Stage::body;
    connection->m_input.reserve(connection->m_bodyLength);
    // The body may be complete already, as with length 0, which settles the waiter here; the
    // signal is queued, so the wait below still catches it.
    connection->readInput();
    co_await qCoro(static_cast<Async::Settled *>(&waiter), &Async::Settled::settled);
    co_return std::move(waiter.body);
}

void SyncHttpConnection::settleWaiter()
{
    if (!m_waiter)
        return;
    // Queued: the handler goes on once this connection is out of its call, or gone.
    SyncBodyWaiter *waiter = m_waiter;
    m_waiter.clear();
    QMetaObject::invokeMethod(waiter, [waiter] { Q_EMIT waiter->settled(); }, Qt::QueuedConnection);
}

void SyncHttpConnection::readInput()
{
    switch (m_stage) {
    case Stage::head:
        readHead();
        return;
    case Stage::body: {
        if (const qint64 missing = m_bodyLength - m_input.size(); missing > 0)
            m_input.append(m_socket->read(missing));
        if (m_input.size() < m_bodyLength)
            return;
        m_stage = Stage::handling;
        // The head was read with readAll(), so m_input can hold more than the announced body; the
        // surplus is dropped.
        m_input.truncate(m_bodyLength);
        if (m_waiter)
            m_waiter->body = std::exchange(m_input, QByteArray());
        settleWaiter();
        return;
    }
    case Stage::draining:
        // skip() gives -1 once the client is gone.
        m_unread -= std::max<qint64>(0, m_socket->skip(m_unread));
        if (m_unread <= 0) {
            m_stage = Stage::closing;
            m_socket->disconnectFromHost();
        }
        return;
    default:
        // The handler has the head; it decides whether the body is read.
        return;
    }
}

void SyncHttpConnection::readHead()
{
    m_input.append(m_socket->readAll());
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
    // Set before onRequest(), which may call readBody() or respond() at once; both depend on this
    // stage.
    m_stage = Stage::waiting;
    m_request.bodyLength = m_bodyLength;
    m_request.connection = this;
    m_handler.onRequest(std::move(m_request));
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
    // Decoded after the query is cut, so an encoded question mark stays in the path: "/a%3Fb?c=1"
    // gives "a?b".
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
    // No header means an empty body; a value that is empty or not a number clears valid and gets
    // 400.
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
    if (m_stage == Stage::draining || m_stage == Stage::closing)
        return;
    // A body the answer came before is read and dropped: closing over unread bytes resets the
    // connection, and the client would lose the answer.
    m_unread = m_stage == Stage::waiting || m_stage == Stage::body ? m_bodyLength - m_input.size() : 0;
    // With 1000 bytes announced and 300 in m_input, 700 are left to drain; that count must be
    // taken before this clear.
    m_input.clear();
    settleWaiter();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket->write(head + response.body);
    if (m_unread > 0) {
        m_stage = Stage::draining;
        // Bytes already buffered may bring no new readyRead, so draining starts here.
        readInput();
        return;
    }
    m_stage = Stage::closing;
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
    // Also the phrase for a status not listed above, so a new status needs its own case.
    default: return "Internal Server Error";
    }
}
