#pragma once

#include "core/async/with_timeout.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QTcpSocket;
class SyncHttpConnection;

/** @brief The head of one request to the sync server; its body is read only when asked for. */
struct SyncHttpRequest
{
    QByteArray method;
    /** @brief Without the leading "/" and without the query. */
    QString path;
    /** @brief Names in lower case. */
    QHash<QByteArray, QByteArray> headers;
    /** @brief The announced body length, within the connection's cap. */
    qint64 bodyLength{0};
    QString clientIp;
    /** @brief The connection it came on, which writes the answer; empty once the client left. */
    QPointer<SyncHttpConnection> connection{};

    /** @brief Whether the header is there at all, also with an empty value. */
    bool hasHeader(const QByteArray &name) const { return headers.contains(name); }
    QByteArray header(const QByteArray &name) const { return headers.value(name); }
    /** @brief Reads the announced body; nothing when the client leaves or stalls first. Once only. */
    QCoro::Task<std::optional<QByteArray>> readBody() const;
};

struct SyncHttpResponse
{
    int status{200};
    QByteArray body;
    QByteArray contentType{"application/json; charset=utf-8"};
};

/** @brief Where a handler waits for the body; the connection fills it in and tells it on the event loop. */
struct SyncBodyWaiter : Async::Settled
{
    std::optional<QByteArray> body;
};

/** @brief What a connection hands each request head to; the answer goes to the request's connection. */
class SyncRequestHandler
{
public:
    virtual ~SyncRequestHandler() = default;

    virtual void onRequest(SyncHttpRequest request) = 0;
};

/**
 * @brief Reads one HTTP/1.1 request from its socket, hands its head to the handler and writes the
 * answer, then closes. A head above 16 KiB, a body above the cap and chunked bodies are refused
 * before the body is read. The body stays in the socket, its buffer bounded, until the handler asks
 * for it; a body the answer came before is read and dropped, so the client gets the answer. Deletes
 * itself with its socket. UI thread only.
 */
class SyncHttpConnection : public QObject
{
    Q_OBJECT

public:
    /** @brief @p handler must outlive the connection. */
    SyncHttpConnection(QTcpSocket *socket, qint64 maxBodyBytes, SyncRequestHandler &handler);
    ~SyncHttpConnection() override;

    /** @brief Writes the answer, then closes. */
    void respond(const SyncHttpResponse &response);

    static constexpr qint64 maxHeadBytes = 16 * 1024;
    static constexpr qint64 readBufferBytes = 64 * 1024;
    static constexpr int idleLimitMs = 30000;

private:
    // head: reading it; waiting: the handler has the head, the body is untouched; body: reading it for
    // the handler; handling: the handler has it all; draining: answered, dropping the rest of the body.
    enum class Stage { head, waiting, body, handling, draining, closing };

    friend struct SyncHttpRequest;

    static QCoro::Task<std::optional<QByteArray>> readBody(QPointer<SyncHttpConnection> connection);
    void readInput();
    void readHead();
    bool parseHead(const QByteArray &head);
    void settleWaiter();

    QTcpSocket *m_socket{nullptr};
    qint64 m_maxBodyBytes{0};
    SyncRequestHandler &m_handler;
    Stage m_stage{Stage::head};
    QByteArray m_input;
    SyncHttpRequest m_request;
    qint64 m_bodyLength{0};
    qint64 m_unread{0};
    QPointer<SyncBodyWaiter> m_waiter;
};

/** @brief The reason phrase of the statuses the server answers with. */
QByteArray reasonPhrase(int status);
