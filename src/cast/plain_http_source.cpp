/*
 * Sends one GET over a socket of its own and gathers the answer until the head and the first body
 * bytes are in. start() connects, the connected signal sends the request, and each readyRead feeds
 * readAnswer(), which parses the head and at last emits headReady(). An error before the head is
 * complete emits failed(); a later one only marks the body as ended. After headReady() the caller
 * reads status, headers and body start, and may take the descriptor.
 */
#include "cast/plain_http_source.h"

#include <unistd.h>

namespace {
constexpr qsizetype maxAnswerHeadBytes = 64 * 1024;
// Qt reads no more than this before the socket is handed over.
constexpr qint64 socketReadBufferBytes = 64 * 1024;
} // namespace

PlainHttpSource::PlainHttpSource(const QUrl &url, const Headers &requestHeaders, QObject *parent)
    : QObject(parent), m_url(url), m_requestHeaders(requestHeaders)
{
    m_socket.setReadBufferSize(socketReadBufferBytes);
    connect(&m_socket, &QTcpSocket::connected, this, &PlainHttpSource::sendRequest);
    connect(&m_socket, &QTcpSocket::readyRead, this, &PlainHttpSource::readAnswer);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        // Once the head is in, an end or a failure only ends the body: the caller tells a short one.
        if (!m_headDone)
            return Q_EMIT failed(m_socket.errorString());
        m_ended = true;
        readAnswer();
    });
}

void PlainHttpSource::start()
{
    m_socket.connectToHost(m_url.host(), quint16(m_url.port(80)));
}

void PlainHttpSource::sendRequest()
{
    QByteArray target = m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (m_url.port() >= 0)
        host += ':' + QByteArray::number(m_url.port());
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &[name, value] : std::as_const(m_requestHeaders))
        request += name + ": " + value + "\r\n";
    // With no reuse of the connection, its close marks the end of a body that has no length.
    request += "Connection: close\r\n\r\n";
    m_socket.write(request);
}

void PlainHttpSource::readAnswer()
{
    m_input += m_socket.readAll();
    if (!m_headDone) {
        const qsizetype end = m_input.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_input.size() > maxAnswerHeadBytes)
                Q_EMIT failed(QStringLiteral("the source's answer head is too large"));
            return;
        }
        if (!parseHead(end))
            return void(Q_EMIT failed(QStringLiteral("the source's answer is not HTTP")));
        m_headDone = true;
        m_input.remove(0, end + 4);
    }
    // A body of 5 bytes would wait here for more; the source's close then sets m_ended and calls
    // in again, which lets it through.
    if (m_input.size() < sniffedBytes && !m_ended && m_socket.state() == QAbstractSocket::ConnectedState)
        return;
    m_bodyStart = std::exchange(m_input, {});
    m_ended = m_ended || m_socket.state() != QAbstractSocket::ConnectedState;
    // Keeps later socket signals from emitting headReady() a second time.
    disconnect(&m_socket, nullptr, this, nullptr);
    Q_EMIT headReady();
}

// Splitting at the line feed leaves a carriage return that trimmed() removes. Names are stored in
// lower case because header() compares them exactly.
bool PlainHttpSource::parseHead(qsizetype end)
{
    const QList<QByteArray> lines = m_input.left(end).split('\n');
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    bool isNumber = false;
    m_status = statusLine.value(1).toInt(&isNumber);
    if (!statusLine.first().startsWith("HTTP/1.") || !isNumber)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            m_headers.emplaceBack(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return true;
}

QByteArray PlainHttpSource::header(QByteArrayView name) const
{
    for (const auto &[key, value] : m_headers) {
        if (key == name)
            return value;
    }
    return {};
}

int PlainHttpSource::takeDescriptor()
{
    if (m_ended)
        return -1;
    // Closing Qt's descriptor leaves the connection open through the copy.
    const int descriptor = ::dup(int(m_socket.socketDescriptor()));
    m_socket.abort();
    return descriptor;
}
