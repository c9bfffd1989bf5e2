#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;

/** @brief One request to the sync server, as read from its connection. */
struct SyncHttpRequest
{
    QByteArray method;
    /** @brief Without the leading "/" and without the query. */
    QString path;
    /** @brief Names in lower case. */
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    QString clientIp;

    /** @brief Whether the header is there at all, also with an empty value. */
    bool hasHeader(const QByteArray &name) const { return headers.contains(name); }
    QByteArray header(const QByteArray &name) const { return headers.value(name); }
};

struct SyncHttpResponse
{
    int status{200};
    QByteArray body;
    QByteArray contentType{"application/json; charset=utf-8"};
};

/**
 * @brief Reads one HTTP/1.1 request from its socket, hands it to the handler and writes the answer,
 * then closes. A head above 16 KiB, a body above the cap and chunked bodies are refused before
 * the body is read. Deletes itself when done. UI thread only.
 */
class SyncHttpConnection : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(SyncHttpRequest, std::function<void(SyncHttpResponse)>)>;

    SyncHttpConnection(QTcpSocket *socket, qint64 maxBodyBytes, Handler handler);

    static constexpr qint64 maxHeadBytes = 16 * 1024;
    static constexpr int idleLimitMs = 30000;

private:
    void readInput();
    bool parseHead(const QByteArray &head);
    void respond(const SyncHttpResponse &response);

    QTcpSocket *m_socket{nullptr};
    qint64 m_maxBodyBytes{0};
    Handler m_handler;
    QByteArray m_input;
    SyncHttpRequest m_request;
    qint64 m_bodyLength{-1};
    bool m_answered{false};
};

/** @brief The reason phrase of the statuses the server answers with. */
QByteArray reasonPhrase(int status);
