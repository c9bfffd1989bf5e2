/*
 * Carries one renderer request from its socket to the answer: readRequest() collects the head,
 * handle() checks method, path and signature, and fetch() picks the road to the source. On Linux,
 * plain http goes through PlainHttpSource and then a relay between descriptors; the rest goes
 * through a QNetworkReply, where decide() tells playlists from media and pump() moves the bytes.
 * Once the head is sent, an error can no longer become a 500 and the connection is cut instead.
 * finish() closes the socket, whose disconnected signal deletes the object.
 */
#include "cast/proxy_connection.h"

#include "cast/cast_log.h"
#include "cast/dlna_soap.h"
#include "cast/hls_playlist_rewriter.h"
#include "cast/local_stream_proxy.h"
#include "core/log/redaction.h"
#include "core/net/local_address.h"
#include "core/net/working_user_agent.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrlQuery>

#include <array>

#if defined(Q_OS_LINUX)
#include "cast/kernel_relay.h"
#include "cast/plain_http_source.h"

#include <unistd.h>
#endif

namespace {
constexpr qsizetype maxRequestHeadBytes = 16 * 1024;
// Upstream bytes held in memory at once: what Qt buffers plus what waits in the socket.
constexpr qint64 upstreamBufferBytes = 256 * 1024;
// pump() stops filling the renderer's socket at this level and goes on when bytesWritten reports
// room.
constexpr qint64 socketHighWaterBytes = 512 * 1024;
constexpr auto upstreamConnectTimeout = std::chrono::seconds(15);
// Copied from the renderer's request to the source's. Lower case, as header() compares names
// exactly.
constexpr std::array forwardedHeaders{"range", "referer"};

// Drops parameters and case: "Audio/MpegURL; charset=utf-8" becomes "audio/mpegurl".
QByteArray mimeOf(const QByteArray &contentType)
{
    return contentType.split(';').first().trimmed().toLower();
}

QByteArray dlnaFeatures()
{
    return QByteArray("DLNA.ORG_OP=11;DLNA.ORG_CI=0;DLNA.ORG_FLAGS=") + DlnaSoap::dlnaFlags;
}

// The source's own statuses pass through here too, so one that is not listed, such as 503, gets
// the neutral text.
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and count
// as control characters.
bool hasControlCharacter(QByteArrayView value)
{
    return std::any_of(value.begin(), value.end(), [](char c) { return (uchar(c) < 0x20 && c != '\t') || c == 0x7f; });
}

// Tells a broken transfer from an answer that merely carries an error status. Qt reports a 404 as
// an error, yet its body can be passed on, so that gives false; a connection lost under status 200
// gives true, as does a cancelled request.
bool isTransportError(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError || error == QNetworkReply::OperationCanceledError)
        return error != QNetworkReply::NoError;
    // Relies on the order of Qt's enum: content errors lie below ProtocolUnknownError, server
    // errors start at InternalServerError, and a 400 is reported as ProtocolInvalidOperationError.
    const bool statusKind = (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError) ||
                            error >= QNetworkReply::InternalServerError || error == QNetworkReply::ProtocolInvalidOperationError;
    return !(status >= 400 && statusKind);
}
} // namespace

ProxyConnection::ProxyConnection(QTcpSocket *socket, LocalStreamProxy *proxy) : QObject(proxy), m_socket(socket), m_proxy(proxy)
{
    // As a child the socket lives exactly as long as this object needs it and is deleted with it.
    m_socket->setParent(this);
    // Never more of the renderer's input in memory than one request head.
    m_socket->setReadBufferSize(maxRequestHeadBytes);
    m_requestTimer.setSingleShot(true);
    connect(&m_requestTimer, &QTimer::timeout, this, [this] { respond(408, "Request Timeout"); });
    // The running timer is also the state behind awaitsRequest(), so it must start before
    // readRequest() is called below.
    m_requestTimer.start(proxy->requestTimeout());
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { fail(QStringLiteral("the source did not answer in time")); });
    connect(m_socket, &QTcpSocket::readyRead, this, &ProxyConnection::readRequest);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ProxyConnection::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes may have arrived before readyRead was connected, and no signal would come for them.
    readRequest();
}

ProxyConnection::~ProxyConnection()
{
#if defined(Q_OS_LINUX)
    // Still set only when the connection ends between onPlainHead() and startRelay(), while the
    // descriptor waits for the socket's queue to empty.
    if (m_relaySource >= 0)
        ::close(m_relaySource);
#endif
    if (m_reply) {
        // Disconnected first, because abort() emits finished() at once and would call
        // onUpstreamFinished() on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void ProxyConnection::readRequest()
{
    if (!awaitsRequest()) {
        // One request per connection and the answer closes it: what follows the head is dropped.
        m_socket->skip(m_socket->bytesAvailable());
        return;
    }
    m_input += m_socket->readAll();
    // The head may come in pieces, so m_input grows until the blank line is found.
    const qsizetype end = m_input.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_input.size() > maxRequestHeadBytes)
            respond(400, "Bad Request");
        return;
    }
    // From here awaitsRequest() is false, and a further readyRead only discards its bytes.
    m_requestTimer.stop();
    const QList<QByteArray> lines = m_input.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // Method, target and version: a target with a raw space makes four parts and is refused.
    if (requestLine.size() != 3)
        return respond(400, "Bad Request");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            m_requestHeaders.emplaceBack(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // GET and HEAD take no body here: refuse one rather than read it.
    if (const QByteArray length = header("content-length"); (!length.isEmpty() && length != "0") || !header("transfer-encoding").isEmpty())
        return respond(413, "Content Too Large");
    handle(requestLine[0], requestLine[1]);
}

QByteArray ProxyConnection::header(QByteArrayView name) const
{
    for (const auto &[key, value] : m_requestHeaders) {
        if (key == name)
            return value;
    }
    return {};
}

void ProxyConnection::handle(const QByteArray &method, const QByteArray &target)
{
    if (method != "GET" && method != "HEAD")
        return respond(405, "Method Not Allowed", {{"Allow", "GET, HEAD"}});
    const QUrl request = QUrl::fromEncoded(target);
    // A prefix test, so /stream.mp3 passes as well as /stream.
    if (!request.path().startsWith(QLatin1String("/stream")))
        return respond(404, "Not Found");
    const QUrlQuery query(request);
    // The same decoded text is verified and then fetched, so the signature covers exactly the
    // address used.
    const QString value = query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    if (value.isEmpty())
        return respond(400, "Missing \"url\" query parameter");
    // Only URLs this run handed out: anything else would make the proxy fetch for whoever asks.
    if (!m_proxy->signer().verify(value, query.queryItemValue(QStringLiteral("sig"))))
        return respond(403, "Forbidden");
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return respond(400, "Invalid target URL: " + redactUrl(value).toUtf8());
    // Answered without asking the source: the type comes from the address, and no length is given
    // because none is known.
    if (method == "HEAD") {
        return respond(200, {},
                       {{"Content-Type", LocalStreamProxy::mimeTypeForProxyUrl(value).toUtf8()},
                        {"contentFeatures.dlna.org", dlnaFeatures()},
                        {"transferMode.dlna.org", "Streaming"},
                        {"Accept-Ranges", "bytes"}});
    }
    fetch(url);
}

void ProxyConnection::fetch(const QUrl &url)
{
    // A CR or other control character would reach the source inside its request head.
    for (const char *name : forwardedHeaders) {
        if (hasControlCharacter(header(name)))
            return respond(400, "Bad Request");
    }
    // Kept for onPlainHead(), which may start over through Qt, and for guessing a type when the
    // source names none.
    m_target = url;
#if defined(Q_OS_LINUX)
    // Credentials in the address take Qt's road, which answers the source's challenge with them.
    if (url.scheme().toLower() == QLatin1String("http") && url.userInfo().isEmpty())
        return fetchPlain(url);
#endif
    fetchThroughQt(url);
}

ProxyConnection::Headers ProxyConnection::upstreamHeaders() const
{
    // The body must arrive unencoded, since length and range headers are passed on as they are.
    // Setting Accept-Encoding by hand also turns off Qt's own decompression.
    Headers headers{{"User-Agent", WorkingUserAgent::get().toUtf8()}, {"Accept", "*/*"}, {"Accept-Encoding", "identity"}};
    for (const char *name : forwardedHeaders) {
        if (const QByteArray value = header(name); !value.isEmpty())
            headers.emplaceBack(name, value);
    }
    return headers;
}

void ProxyConnection::fetchThroughQt(const QUrl &url)
{
    QNetworkRequest request(url);
    // Follows http to https but not https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[name, value] : upstreamHeaders())
        request.setRawHeader(name, value);
    m_reply = m_proxy->network()->get(request);
    // Qt stops reading the source when this fills, so a slow renderer slows the source down.
    m_reply->setReadBufferSize(upstreamBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ProxyConnection::onUpstreamHead);
    // While the kind of body is open its bytes are only peeked at; after that each arrival moves
    // them on.
    connect(m_reply, &QNetworkReply::readyRead, this, [this] { m_body == Body::undecided ? decide(false) : pump(); });
    connect(m_reply, &QNetworkReply::finished, this, &ProxyConnection::onUpstreamFinished);
    // A request that falls back from the plain road gets a fresh 15 seconds here.
    m_connectTimer.start(upstreamConnectTimeout);
}

#if defined(Q_OS_LINUX)
void ProxyConnection::fetchPlain(const QUrl &url)
{
    // The head may still be queued when startRelay() is first called, so each write to the
    // renderer tries it again.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ProxyConnection::startRelay);
    m_plainSource = new PlainHttpSource(url, upstreamHeaders(), this);
    connect(m_plainSource, &PlainHttpSource::failed, this, &ProxyConnection::fail);
    connect(m_plainSource, &PlainHttpSource::headReady, this, &ProxyConnection::onPlainHead);
    m_plainSource->start();
    m_connectTimer.start(upstreamConnectTimeout);
}

void ProxyConnection::onPlainHead()
{
    m_connectTimer.stop();
    // Cleared so that fail() no longer touches this source. It is deleted later because this slot
    // runs inside its signal, and its getters are still used below.
    PlainHttpSource *source = std::exchange(m_plainSource, nullptr);
    source->deleteLater();
    const int status = source->status();
    const QByteArray type = source->header("content-type");
    const bool redirect = status >= 300 && status < 400 && !source->header("location").isEmpty();
    // Interim answers, redirects, playlists and framed bodies take Qt's road, which reads past,
    // follows, rewrites and unframes them.
    if (status < 200 || redirect || !source->header("transfer-encoding").isEmpty() || HlsPlaylist::isPlaylist(mimeOf(type), source->bodyStart()))
        return fetchThroughQt(m_target);
    m_status = status;
    m_contentType = type;
    m_body = Body::media;
    const QByteArray length = source->header("content-length");
    writeHead(m_status, mediaHeaders(length, source->header("content-range")));
    m_socket->write(source->bodyStart());
    bool known = false;
    const qint64 total = length.toLongLong(&known);
    // What is left after the bytes already read: a length of 1000 with 16 read leaves 984. The
    // floor of 0 keeps a source that sent more than it declared from giving a negative number, as
    // -1 means an unknown length.
    m_relayLength = known ? std::max<qint64>(0, total - source->bodyStart().size()) : -1;
    if (m_relayLength == 0)
        return finish();
    // Ours to close from now on, until startRelay() passes it to the relay.
    m_relaySource = source->takeDescriptor();
    if (m_relaySource < 0) {
        // The source had ended: the whole body is the start already sent, unless it came short.
        if (m_relayLength > 0)
            return m_socket->abort();
        return finish();
    }
    startRelay();
}

void ProxyConnection::startRelay()
{
    // The head and the body's start leave through Qt's socket first, the rest behind them.
    if (m_relaySource < 0 || m_socket->bytesToWrite() > 0)
        return;
    // The relay gets a copy, so m_socket keeps its own descriptor and can still be closed through
    // Qt. The exchange below resets m_relaySource, so later bytesWritten signals start no second
    // relay and the destructor does not close it.
    const int destination = ::dup(int(m_socket->socketDescriptor()));
    auto *relay = new KernelRelay(std::exchange(m_relaySource, -1), destination, m_relayLength, this);
    connect(relay, &KernelRelay::finished, this, [this](bool whole, const QString &error) {
        if (whole)
            return finish();
        // The renderer must see a cut body, not a complete one.
        Log::warning(lcCast(), QStringLiteral("[LocalStreamProxy] Stream proxy error: ") + redactText(error));
        m_socket->abort();
    });
    if (destination < 0 || !relay->start()) {
        Log::warning(lcCast(), QStringLiteral("[LocalStreamProxy] Stream proxy error: the body cannot be relayed"));
        m_socket->abort();
    }
}
#endif

void ProxyConnection::onUpstreamHead()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400 && m_reply->hasRawHeader("Location"))
        return; // followed by Qt; the final answer comes next
    // Reached only with the final answer, so a whole chain of redirects has to fit into the one
    // timeout.
    m_connectTimer.stop();
    m_status = status;
    m_contentType = m_reply->rawHeader("Content-Type");
    decide(false);
}

// Settles once whether the body is a playlist or media. Called on the head, on each arrival while
// undecided, and with final set when no more bytes will come, so that a body of 4 bytes is judged
// as it stands.
void ProxyConnection::decide(bool final)
{
    if (m_body != Body::undecided || m_status == 0)
        return;
    const QByteArray mime = mimeOf(m_contentType);
    // Peeking leaves the bytes in the reply for pump() to read.
    const QByteArray start = m_reply->peek(16);
    if (!final && start.size() < 10 && !HlsPlaylist::isPlaylist(mime, start))
        return; // too few bytes yet to tell a playlist from media
    if (HlsPlaylist::isPlaylist(mime, start)) {
        // No head is sent yet: rewriting changes the length, and a failure can still be answered
        // with a 500.
        m_body = Body::playlist;
        return pump();
    }
    m_body = Body::media;
    writeHead(m_status, mediaHeaders(m_reply->rawHeader("Content-Length"), m_reply->rawHeader("Content-Range")));
    pump();
}

ProxyConnection::Headers ProxyConnection::mediaHeaders(const QByteArray &length, const QByteArray &range) const
{
    Headers headers{{"Accept-Ranges", "bytes"},
                    {"contentFeatures.dlna.org", dlnaFeatures()},
                    {"transferMode.dlna.org", "Streaming"},
                    {"Content-Type", m_contentType.isEmpty() ? LocalStreamProxy::mimeTypeForProxyUrl(m_target.toString()).toUtf8() : m_contentType}};
    // Without a length from the source none is sent, and the close of the connection ends the
    // body.
    if (!length.isEmpty())
        headers.emplaceBack("Content-Length", length);
    if (!range.isEmpty())
        headers.emplaceBack("Content-Range", range);
    return headers;
}

// Driven from both ends: by the reply when bytes arrive and by the renderer's socket when bytes
// leave. On the relay road there is no reply, and it does nothing.
void ProxyConnection::pump()
{
    if (!m_reply)
        return;
    if (m_body == Body::playlist) {
        const QByteArray chunk = m_reply->readAll();
        // The decoder keeps its state between calls, so a character split across two chunks is
        // still decoded whole. The raw bytes are kept to measure the size.
        m_playlistText += m_decoder.decode(chunk);
        m_playlist.append(chunk);
        if (m_decoder.hasError())
            return fail(QStringLiteral("the playlist is not UTF-8 text"));
        if (m_playlist.size() > LocalStreamProxy::maxPlaylistBytes)
            return fail(QStringLiteral("the playlist is larger than %1 bytes").arg(LocalStreamProxy::maxPlaylistBytes));
        return;
    }
    if (m_body != Body::media)
        return;
    // Reads only what fits: with 500 KiB queued, at most 12 KiB more is taken. The rest stays in
    // the reply, whose full buffer holds back the source.
    while (m_socket->bytesToWrite() < socketHighWaterBytes && m_reply->bytesAvailable() > 0)
        m_socket->write(m_reply->read(socketHighWaterBytes - m_socket->bytesToWrite()));
    // Checked here because a slow renderer may take the last bytes long after the reply has
    // finished.
    if (m_reply->isFinished() && m_reply->bytesAvailable() == 0 && !isTransportError(m_reply->error(), m_status))
        finish();
}

void ProxyConnection::onUpstreamFinished()
{
    m_connectTimer.stop();
    const QNetworkReply::NetworkError error = m_reply->error();
    if (isTransportError(error, m_status)) {
        if (m_headSent) {
            // The renderer must see a cut body, not a complete one.
            Log::warning(lcCast(), QStringLiteral("[LocalStreamProxy] Stream proxy error: ") + redactText(m_reply->errorString()));
            m_socket->abort();
            return;
        }
        return fail(m_reply->errorString());
    }
    if (m_status == 0)
        onUpstreamHead();
    decide(true);
    if (m_body == Body::playlist) {
        pump();
        // If pump() has just failed, its 500 is already out and respond() ignores this second
        // answer.
        if (m_reply)
            sendPlaylist();
        return;
    }
    pump();
}

QString ProxyConnection::proxyHost() const
{
    static const QRegularExpression hostPattern(QStringLiteral("^[A-Za-z0-9.\\-]+(:\\d{1,5})?$"));
    const QString host = QString::fromLatin1(header("host"));
    if (hostPattern.match(host).hasMatch())
        return host;
    const QString address = resolveLocalIpv4();
    return (address.isEmpty() ? QStringLiteral("127.0.0.1") : address) + QLatin1Char(':') + QString::number(m_proxy->boundPort());
}

void ProxyConnection::sendPlaylist()
{
    // Rewritten against where the playlist really came from, after redirects.
    const QByteArray body = HlsPlaylist::rewrite(m_playlistText, m_reply->url(), proxyHost(), m_proxy->signer()).toUtf8();
    respond(m_status, body,
            {{"Content-Type", "application/vnd.apple.mpegurl"},
             {"contentFeatures.dlna.org", dlnaFeatures()},
             {"transferMode.dlna.org", "Streaming"},
             {"Cache-Control", "no-cache"}});
}

void ProxyConnection::writeHead(int status, const Headers &headers)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket->write(head);
    // Guards against a second head: respond() returns early once this is set.
    m_headSent = true;
}

void ProxyConnection::respond(int status, const QByteArray &body, Headers headers)
{
    m_requestTimer.stop();
    if (m_headSent)
        return;
    // Read from the raw input, because an answer may be due before the request line has been
    // parsed.
    const bool head = m_input.startsWith("HEAD ");
    // A HEAD answer without a body omits the length, as 0 would declare the media empty. A HEAD
    // error states the length of the text it leaves out.
    if (!head || body.size() > 0)
        headers.emplaceBack("Content-Length", QByteArray::number(body.size()));
    writeHead(status, headers);
    if (!head)
        m_socket->write(body);
    finish();
}

void ProxyConnection::fail(const QString &error)
{
    // Redacted before use, since the text goes both to the log and to the renderer.
    const QString text = redactText(error);
    Log::warning(lcCast(), QStringLiteral("[LocalStreamProxy] Stream proxy error: ") + text);
    if (m_reply) {
        // Disconnected first, or the finished() that abort() emits would lead back into this
        // method.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
#if defined(Q_OS_LINUX)
    if (m_plainSource) {
        m_plainSource->disconnect(this);
        m_plainSource->deleteLater();
    }
#endif
    respond(500, "Local stream proxy error: " + text.toUtf8());
}

void ProxyConnection::finish()
{
    // The socket still sends what it holds while it closes, and each of those writes calls pump()
    // again: deleting now would cut the tail of the body.
    if (std::exchange(m_finishing, true))
        return;
    // disconnectFromHost() sends the queued bytes first, and the disconnected signal then deletes
    // this object. In other states that signal may not come, so deletion is scheduled directly.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->disconnectFromHost();
    else
        deleteLater();
}
