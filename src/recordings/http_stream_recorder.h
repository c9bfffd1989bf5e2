#pragma once

#include "recordings/hls_playlist.h"

#include <QFile>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QNetworkReply;

/** @brief One stream to write into a file. */
struct StreamRequest
{
    QUrl url;
    /** @brief Sent with every request of the stream (the playlist's and the segments' too). */
    QMap<QString, QString> headers;
    QString filePath;
    /** @brief Bytes of this URL the file already holds; above 0 asks for the rest with a range. */
    qint64 resumeFrom{0};
    /** @brief Goes on at the end of the file as it is, without a range: a live stream reconnected. */
    bool appendToFile{false};
};

/** @brief How a stream ended. */
struct StreamOutcome
{
    enum class Kind { completed, cancelled, failed };
    Kind kind{Kind::completed};
    /** @brief Why it failed, safe to show (no credentials). */
    QString error;
    /** @brief The failure was the file's (folder not writable, disk full), not the server's. */
    bool fileFault{false};
    /** @brief Completed, but the body had no length to check it against: a cut cannot be told from its end. */
    bool unverified{false};
};

/**
 * @brief Writes one HTTP stream into a file chunk by chunk, for the recordings and the downloads:
 * a status outside 2xx, a body shorter than its length or a 206 whose range does not add up fails;
 * a continued download appends only after a 206 that starts at the bytes held, otherwise the file
 * is written anew; an HLS playlist
 * is followed segment by segment (reloaded while it is live) instead of being written as text.
 * Silence longer than the stall limit fails the stream. One use per object. UI thread only.
 */
class HttpStreamRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultStallLimit{30000};

    explicit HttpStreamRecorder(QObject *parent = nullptr);
    ~HttpStreamRecorder() override;

    /** @brief 0 disables the limit. */
    void setStallLimit(std::chrono::milliseconds limit);
    void start(StreamRequest request);
    /** @brief Aborts and closes the file at once; finished(cancelled) is emitted before it returns. */
    void cancel();

    /** @brief Bytes in the file, those held before included. */
    qint64 written() const { return m_written; }
    /** @brief The whole length once known; -1 without one (live streams, HLS). */
    qint64 total() const { return m_total; }
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    /** @brief The server accepted the request and the file is open. */
    void responded(qint64 total);
    void progressed(qint64 written, qint64 total);
    void finished(const StreamOutcome &outcome);

private:
    enum class Phase { body, playlist, segment };

    void send(const QUrl &url, qint64 rangeFrom, Phase phase);
    void onHead();
    void onData();
    void onReplyFinished();
    bool openFile(bool append);
    bool write(QByteArrayView data);
    void failFile(const QString &error);
    void takePlaylist(const QByteArray &text, const QUrl &base);
    void fetchNextSegment();
    void finish(StreamOutcome outcome);
    void fail(const QString &error) { finish(StreamOutcome{StreamOutcome::Kind::failed, error}); }
    void dropReply();

    QNetworkAccessManager m_network;
    StreamRequest m_request;
    QPointer<QNetworkReply> m_reply;
    Phase m_phase{Phase::body};
    QFile m_file;
    bool m_running{false};
    bool m_headSeen{false};
    bool m_announced{false};
    qint64 m_written{0};
    qint64 m_total{-1};
    qint64 m_expectedBody{-1};
    qint64 m_bodyReceived{0};
    /** @brief The body's end can only be told by the connection closing. */
    bool m_bodyUnframed{false};
    /** @brief Bytes the file held when the stream's body began. */
    qint64 m_bodyStart{0};
    QByteArray m_chunk;
    QByteArray m_playlistText;
    QList<HlsPlaylist::Segment> m_pendingSegments;
    qint64 m_nextSequence{-1};
    QUrl m_playlistUrl;
    bool m_playlistEnded{false};
    bool m_followedVariant{false};
    QTimer m_reloadTimer;
    QTimer m_stallTimer;
};
