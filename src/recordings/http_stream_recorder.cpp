/*
 * Records an http(s) stream or the segments of an HLS playlist into one file, with one current
 * reply at a time. send() starts a request in a phase (body, playlist or segment), onHead() judges
 * the answer, onData() stores it, and onReplyFinished() picks the next step. A body turns into a
 * playlist when its address, type or first bytes say so; from then on playlist and segment
 * requests alternate until the list has ended. A run ends through finish(), which clears m_running
 * before it emits, so handlers check m_running and m_reply again after calls that may end or
 * restart the run.
 */
#include "recordings/http_stream_recorder.h"

#include "core/log/redaction.h"
#include "recordings/recordings_log.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

namespace {
// Playlist text is gathered in memory, so its size needs a bound.
constexpr qsizetype maxPlaylistBytes = 4 * 1024 * 1024;
// Bounds what Qt buffers ahead of the file while the disk is slower than the network; smaller
// buffers make Qt pause the socket so often that loopback throughput falls to half.
constexpr qint64 readBufferBytes = 8 * 1024 * 1024;
constexpr qsizetype chunkBytes = 256 * 1024;
const QString recorderLogTag = QStringLiteral("[HttpStreamRecorder] ");

// Gives -1 for a missing, unreadable or negative length; 0 is a real length, that of an empty
// body.
qint64 contentLength(const QNetworkReply &reply)
{
    if (!reply.hasRawHeader("Content-Length"))
        return -1;
    bool ok = false;
    const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

// Both ends are inclusive: 500-999 is 500 bytes.
struct ContentRange
{
    qint64 first{0};
    qint64 last{0};
    /** @brief -1 when "*". */
    qint64 whole{-1};
};

/** @brief "bytes first-last/whole". */
std::optional<ContentRange> contentRange(const QByteArray &value)
{
    // At most 18 digits are accepted, which fit a qint64, so the conversions below cannot
    // overflow.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*bytes\s+(\d{1,18})-(\d{1,18})/(\d{1,18}|\*)\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(value));
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(3);
    return ContentRange{match.captured(1).toLongLong(), match.captured(2).toLongLong(),
                        whole == QLatin1String("*") ? qint64(-1) : whole.toLongLong()};
}

/** @brief Why a 206 answer for bytes from @p from on cannot be the rest of the file; empty when it can. */
QString rangeMismatch(const std::optional<ContentRange> &range, qint64 from, qint64 length)
{
    if (!range)
        return QStringLiteral("The server answered a part without a valid Content-Range");
    // The request asked for everything from that byte on, so the part must reach the end of the
    // file. Asked from 1000, "bytes 1000-4999/5000" with length 4000 passes; a last byte of 3999
    // would not.
    if (range->first != from || range->last < range->first || (length >= 0 && length != range->last - range->first + 1)
        || (range->whole >= 0 && range->whole != range->last + 1)) {
        return QStringLiteral("The server's partial answer does not add up (bytes %1-%2/%3, length %4, asked from %5)")
            .arg(range->first)
            .arg(range->last)
            .arg(range->whole >= 0 ? QString::number(range->whole) : QStringLiteral("*"))
            .arg(length)
            .arg(from);
    }
    return {};
}

// An exhausted quota counts as a full disk on platforms that define it.
bool isDiskFull(int error)
{
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

// Looks at the reply's own URL, which is the one after redirects, and at its path alone, so a
// query does not hide the suffix.
bool isPlaylistAddress(const QNetworkReply &reply)
{
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    const QString path = reply.url().path().toLower();
    return type.contains(QLatin1String("mpegurl")) || path.endsWith(QLatin1String(".m3u8"));
}
} // namespace

// The chunk buffer can stay uninitialized because just the bytes that read() has filled are
// written out.
HttpStreamRecorder::HttpStreamRecorder(QObject *parent) : QObject(parent), m_chunk(chunkBytes, Qt::Uninitialized)
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(defaultStallLimit);
    // Divided by 1000.0 so that 1500 ms reads as 1.5 s.
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("No data from the server for %1 s").arg(m_stallTimer.interval() / 1000.0));
    });
    m_reloadTimer.setSingleShot(true);
    connect(&m_reloadTimer, &QTimer::timeout, this, [this] { send(m_playlistUrl, 0, Phase::playlist); });
}

HttpStreamRecorder::~HttpStreamRecorder()
{
    // Cleared first, so that destruction does not emit finished.
    m_running = false;
    dropReply();
    m_file.close();
}

// A limit of 0 turns the check off: send() and onData() start the timer just for a positive
// interval.
void HttpStreamRecorder::setStallLimit(std::chrono::milliseconds limit)
{
    m_stallTimer.setInterval(limit);
}

void HttpStreamRecorder::start(StreamRequest request)
{
    if (m_running)
        return;
    m_request = std::move(request);
    m_running = true;
    const QString scheme = m_request.url.scheme().toLower();
    if (!m_request.url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Queued, so a caller always sees finished after start returned.
        QMetaObject::invokeMethod(this, [this] { fail(QStringLiteral("Not an http(s) address")); }, Qt::QueuedConnection);
        return;
    }
    // Each run begins as a plain body, since the address alone does not tell whether a playlist
    // will answer.
    send(m_request.url, m_request.resumeFrom, Phase::body);
}

// Emits finished before it returns, with the file already closed; does nothing when no run is
// active.
void HttpStreamRecorder::cancel()
{
    finish(StreamOutcome{.kind = StreamOutcome::Kind::cancelled});
}

// Resets what belongs to a single reply. m_written and the open file carry over, because segments
// add to the same file. The previous reply must have been dropped or taken over by now, as m_reply
// is overwritten.
void HttpStreamRecorder::send(const QUrl &url, qint64 rangeFrom, Phase phase)
{
    QNetworkRequest request(url);
    for (auto it = m_request.headers.cbegin(); it != m_request.headers.cend(); ++it) {
        // A line break in a value would start a header of its own.
        if (!it.value().contains(QLatin1Char('\r')) && !it.value().contains(QLatin1Char('\n')))
            request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    // A start of 1000 sends "bytes=1000-", the rest of the file; from 0 no range is asked for.
    if (rangeFrom > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(rangeFrom) + '-');
    m_phase = phase;
    m_headSeen = false;
    m_expectedBody = -1;
    m_bodyReceived = 0;
    if (phase == Phase::playlist)
        m_playlistText.clear();
    m_reply = m_network.get(request);
    m_reply->setReadBufferSize(readBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpStreamRecorder::onHead);
    connect(m_reply, &QIODevice::readyRead, this, &HttpStreamRecorder::onData);
    connect(m_reply, &QNetworkReply::finished, this, &HttpStreamRecorder::onReplyFinished);
    // Each request gets the full limit to deliver its first data.
    if (m_stallTimer.interval() > 0)
        m_stallTimer.start();
}

void HttpStreamRecorder::onHead()
{
    // Both metaDataChanged and onData() lead here; m_headSeen lets a reply's final head be handled
    // once.
    if (m_headSeen || !m_reply || !m_running)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // No status yet, or a redirect that is still to be followed: wait for the next head. A 3xx
    // without Location falls through and fails below.
    if (status == 0 || (status >= 300 && status < 400 && m_reply->hasRawHeader("Location")))
        return;
    m_headSeen = true;
    if (status < 200 || status > 299) {
        const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // Trimmed because the reason phrase can be empty.
        fail(QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed());
        return;
    }
    m_expectedBody = contentLength(*m_reply);
    if (m_phase != Phase::body)
        return;
    // Decided before the file is opened, so the playlist's text never reaches it.
    if (isPlaylistAddress(*m_reply)) {
        m_phase = Phase::playlist;
        m_playlistUrl = m_reply->url();
        return;
    }
    // Stays 0 when the server ignores the range and answers 200 with the whole stream; the file is
    // then truncated, unless appendToFile is set.
    qint64 held = 0;
    if (status == 206) {
        const std::optional<ContentRange> range = contentRange(m_reply->rawHeader("Content-Range"));
        if (m_request.resumeFrom > 0 && range && range->first != m_request.resumeFrom) {
            // Not the rest of what the file holds: write the whole stream anew.
            Log::info(lcRecordings(), recorderLogTag + QStringLiteral("the server answered another range; starting over"));
            const QUrl url = m_request.url;
            // The old reply has to be dropped before send() replaces m_reply. With resumeFrom at 0
            // this branch cannot be taken again, so there is one restart at most.
            dropReply();
            m_request.resumeFrom = 0;
            send(url, 0, Phase::body);
            return;
        }
        const QString mismatch = rangeMismatch(range, m_request.resumeFrom, m_expectedBody);
        if (!mismatch.isEmpty()) {
            fail(mismatch);
            return;
        }
        held = m_request.resumeFrom;
        // Taken from the range, so the amount is known even when Content-Length is missing.
        m_expectedBody = range->last - range->first + 1;
    }
    // With neither a length nor chunked encoding, the closing of the connection is the sole end
    // mark, and a broken connection can look the same.
    m_bodyUnframed = m_expectedBody < 0 && !m_reply->rawHeader("Transfer-Encoding").toLower().contains("chunked");
    if (!openFile(held > 0 || m_request.appendToFile))
        return;
    // An appended recording counts from the bytes already in the file. With 1000 held and a body
    // of 4000, m_total becomes 5000.
    m_written = held > 0 ? held : m_file.size();
    m_bodyStart = m_written;
    if (m_expectedBody >= 0)
        m_total = m_bodyStart + m_expectedBody;
    m_announced = true;
    Q_EMIT responded(m_total);
}

void HttpStreamRecorder::onData()
{
    if (!m_reply || !m_running)
        return;
    if (!m_headSeen)
        onHead();
    // onHead() may have failed, be waiting for a redirect's target, or have sent a new request.
    if (!m_reply || !m_running || !m_headSeen)
        return;
    if (m_reply->bytesAvailable() <= 0)
        return;
    // Restarted only when bytes are there, so a signal without data does not extend the wait.
    if (m_stallTimer.interval() > 0)
        m_stallTimer.start();
    // The first data of a reply takes the path below, where it can be tested for a playlist. The
    // loop checks m_running and m_reply each time because write() emits progressed, and a listener
    // may cancel.
    if (m_phase != Phase::playlist && m_bodyReceived > 0) {
        // The body goes to the file through one reused buffer, without an allocation per chunk.
        for (qint64 got = 0; m_running && m_reply && (got = m_reply->read(m_chunk.data(), m_chunk.size())) > 0;) {
            m_bodyReceived += got;
            if (!write(QByteArrayView(m_chunk.constData(), got)))
                return;
        }
        return;
    }
    const QByteArray data = m_reply->readAll();
    if (m_phase == Phase::body && m_bodyReceived == 0 && m_written == m_bodyStart && HlsPlaylist::looksLikePlaylist(data)) {
        // A playlist served under a stream's address: follow it rather than write its text.
        m_phase = Phase::playlist;
        m_playlistUrl = m_reply->url();
        m_total = -1;
        // Held bytes of a playlist are not its segments' start; a reconnected recording keeps its own.
        if (!m_request.appendToFile) {
            m_file.resize(0);
            m_written = 0;
        }
    }
    // Counted in each phase, since onReplyFinished() compares it with the announced length.
    m_bodyReceived += data.size();
    if (m_phase == Phase::playlist) {
        m_playlistText += data;
        if (m_playlistText.size() > maxPlaylistBytes)
            fail(QStringLiteral("The playlist is too large"));
        return;
    }
    write(data);
}

void HttpStreamRecorder::onReplyFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // A reply that is no longer the current one must not end the run.
    if (!reply || reply != m_reply || !m_running)
        return;
    // Data can still be unread, and an empty body may not have had its head judged yet.
    if (reply->bytesAvailable() > 0 || !m_headSeen)
        onData();
    // Those last bytes may have ended the run or caused a restart with another reply.
    if (!m_running || reply != m_reply)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const QUrl base = reply->url();
    // Cleared before the next step, which may send a new request. The reply is already over, so it
    // needs no abort, just a deletion after its signal.
    m_reply = nullptr;
    reply->deleteLater();
    // Tested before the network error, so a broken transfer reports how far it got.
    if (m_headSeen && m_expectedBody >= 0 && m_bodyReceived < m_expectedBody) {
        fail(QStringLiteral("The connection closed after %1 of %2 bytes").arg(m_bodyReceived).arg(m_expectedBody));
        return;
    }
    if (error != QNetworkReply::NoError) {
        // The error text can contain the address, hence the redaction.
        fail(redactText(reply->errorString()));
        return;
    }
    if (!m_headSeen) {
        fail(QStringLiteral("The server sent no answer"));
        return;
    }
    switch (m_phase) {
    case Phase::body:
        // Checks the file as a whole, held bytes included: 1000 held and 4000 received must make
        // 5000.
        if (m_total >= 0 && m_written != m_total) {
            fail(QStringLiteral("The file holds %1 of %2 bytes").arg(m_written).arg(m_total));
            return;
        }
        finish(StreamOutcome{.kind = StreamOutcome::Kind::completed, .unverified = m_bodyUnframed});
        break;
    case Phase::playlist:
        takePlaylist(m_playlistText, base);
        break;
    case Phase::segment:
        fetchNextSegment();
        break;
    }
}

bool HttpStreamRecorder::openFile(bool append)
{
    // Later segments and playlist reloads keep using the open file; append matters just for the
    // first opening.
    if (m_file.isOpen())
        return true;
    m_file.setFileName(m_request.filePath);
    // Unbuffered: what arrived is on disk, whatever ends the application.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!m_file.open(mode)) {
        // Saved at once, before another call can change errno.
        const int reason = errno;
        if (isDiskFull(reason))
            failFile(QStringLiteral("The disk is full"));
        else if (reason == EACCES || reason == EPERM || reason == EROFS)
            failFile(QStringLiteral("The folder %1 is not writable (%2)")
                         .arg(QFileInfo(m_request.filePath).absolutePath(), m_file.errorString()));
        else
            failFile(QStringLiteral("Cannot create %1: %2").arg(m_request.filePath, m_file.errorString()));
        return false;
    }
    return true;
}

// Returns false once the run has ended on a file error. If 100 of 300 bytes were taken, the next
// pass offers the remaining 200.
bool HttpStreamRecorder::write(QByteArrayView data)
{
    // A short write is followed by another, which gives the reason when the disk is full.
    for (qsizetype done = 0; done < data.size();) {
        const qint64 wrote = m_file.write(data.data() + done, data.size() - done);
        if (wrote <= 0) {
            const int reason = errno;
            if (isDiskFull(reason) || m_file.error() == QFileDevice::ResourceError)
                failFile(QStringLiteral("The disk is full"));
            else
                failFile(QStringLiteral("Cannot write %1: %2").arg(m_request.filePath, m_file.errorString()));
            return false;
        }
        done += wrote;
        m_written += wrote;
    }
    Q_EMIT progressed(m_written, m_total);
    return true;
}

void HttpStreamRecorder::failFile(const QString &error)
{
    // fileFault lets the receiver tell a fault of the local file from one of the server.
    finish(StreamOutcome{.kind = StreamOutcome::Kind::failed, .error = error, .fileFault = true});
}

void HttpStreamRecorder::takePlaylist(const QByteArray &text, const QUrl &base)
{
    if (!HlsPlaylist::looksLikePlaylist(text)) {
        fail(QStringLiteral("The address answered with something that is not an HLS playlist"));
        return;
    }
    const HlsPlaylist playlist = HlsPlaylist::parse(text, base);
    // Takes the first variant listed, and does so once, so master playlists that name each other
    // cannot loop. m_playlistUrl moves to the variant because reloads must fetch that one.
    if (playlist.segments.isEmpty() && !playlist.variants.isEmpty() && !m_followedVariant) {
        m_followedVariant = true;
        m_playlistUrl = playlist.variants.first();
        send(m_playlistUrl, 0, Phase::playlist);
        return;
    }
    if (!openFile(m_request.appendToFile))
        return;
    // onHead() has already announced the stream if the playlist was recognised only by its first
    // bytes.
    if (!m_announced) {
        m_announced = true;
        m_total = -1;
        Q_EMIT responded(-1);
    }
    m_playlistEnded = playlist.ended;
    // A reloaded live playlist repeats segments. After 5 to 7, m_nextSequence is 8, so a list of 6
    // to 9 adds just 8 and 9.
    for (const HlsPlaylist::Segment &segment : playlist.segments) {
        if (segment.sequence < m_nextSequence)
            continue;
        m_pendingSegments.append(segment);
        m_nextSequence = segment.sequence + 1;
    }
    // Half the target duration in milliseconds: 6 s gives a reload after 3000 ms.
    m_reloadTimer.setInterval(playlist.targetDurationSeconds * 500);
    fetchNextSegment();
}

void HttpStreamRecorder::fetchNextSegment()
{
    // One segment at a time, so they land in the file in playlist order.
    if (!m_pendingSegments.isEmpty()) {
        send(m_pendingSegments.takeFirst().url, 0, Phase::segment);
        return;
    }
    // A live playlist with nothing pending is asked for again after the reload interval.
    if (m_playlistEnded)
        finish(StreamOutcome{});
    else
        m_reloadTimer.start();
}

void HttpStreamRecorder::finish(StreamOutcome outcome)
{
    // Lets a run report its end once, even if a listener calls cancel() from within finished.
    if (!m_running)
        return;
    m_running = false;
    m_stallTimer.stop();
    m_reloadTimer.stop();
    dropReply();
    // Closed before the signal, because a receiver may rename or reopen the file right away.
    m_file.close();
    Q_EMIT finished(outcome);
}

void HttpStreamRecorder::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cleared and disconnected now, since the abort comes later and would itself emit finished.
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    // Not inside the reply's own signal, which Qt does not allow; nothing reaches the file meanwhile.
    QMetaObject::invokeMethod(reply, [reply] {
        reply->abort();
        reply->deleteLater();
    }, Qt::QueuedConnection);
}
