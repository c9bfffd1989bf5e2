#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <QUrl>

#include <utility>

/**
 * @brief A GET to a plain http source over a socket of its own, read up to its answer's head and
 * the body's first bytes; then the socket can be handed over, so that the body can be moved
 * without passing through Qt's network stack. Follows no redirects: the caller decides.
 */
class PlainHttpSource : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    /** @brief The body bytes awaited before headReady(): enough to tell a playlist from media. */
    static constexpr qsizetype sniffedBytes = 16;

    PlainHttpSource(const QUrl &url, const Headers &requestHeaders, QObject *parent = nullptr);
    /** @brief Connects and sends the request: headReady() or failed() follows. */
    void start();

    int status() const { return m_status; }
    /** @brief A header of the answer by its lower-case name; empty when absent. */
    QByteArray header(QByteArrayView name) const;
    /** @brief The body bytes read with the head. */
    const QByteArray &bodyStart() const { return m_bodyStart; }
    /** @brief The source closed after bodyStart(): nothing more comes. */
    bool ended() const { return m_ended; }
    /** @brief The socket's descriptor, now the caller's to read and close; -1 when it has ended. */
    int takeDescriptor();

Q_SIGNALS:
    void headReady();
    void failed(const QString &error);

private:
    void sendRequest();
    void readAnswer();
    bool parseHead(qsizetype end);

    QUrl m_url;
    Headers m_requestHeaders;
    QTcpSocket m_socket;
    QByteArray m_input;
    Headers m_headers;
    QByteArray m_bodyStart;
    int m_status{0};
    bool m_headDone{false};
    bool m_ended{false};
};
