#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <utility>

class LocalStreamProxy;
class PlainHttpSource;
class QNetworkReply;
class QTcpSocket;

/**
 * @brief One renderer request to the stream proxy: its parse, its checks and its upstream fetch.
 * Media is read from upstream only as fast as the renderer takes it. Deletes itself when done.
 */
class ProxyConnection : public QObject
{
    Q_OBJECT

public:
    ProxyConnection(QTcpSocket *socket, LocalStreamProxy *proxy);
    ~ProxyConnection() override;

    /** @brief Connected, its request head not complete yet. */
    bool awaitsRequest() const { return m_requestTimer.isActive(); }

private:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    enum class Body { undecided, media, playlist };

    void readRequest();
    void handle(const QByteArray &method, const QByteArray &target);
    void fetch(const QUrl &url);
    Headers upstreamHeaders() const;
    void fetchThroughQt(const QUrl &url);
    /** @brief Plain http media moves from socket to socket in the kernel; the rest takes Qt's road. */
    void fetchPlain(const QUrl &url);
    void onPlainHead();
    void startRelay();
    Headers mediaHeaders(const QByteArray &length, const QByteArray &range) const;
    void onUpstreamHead();
    void decide(bool final);
    void pump();
    void onUpstreamFinished();
    void sendPlaylist();
    void respond(int status, const QByteArray &body, Headers headers = {});
    void writeHead(int status, const Headers &headers);
    void fail(const QString &error);
    void finish();
    QByteArray header(QByteArrayView name) const;
    QString proxyHost() const;

    QTcpSocket *m_socket{nullptr};
    LocalStreamProxy *m_proxy{nullptr};
    QByteArray m_input;
    Headers m_requestHeaders;
    QPointer<QNetworkReply> m_reply;
    QPointer<PlainHttpSource> m_plainSource;
    int m_relaySource{-1};
    qint64 m_relayLength{-1};
    QTimer m_requestTimer;
    QTimer m_connectTimer;
    QUrl m_target;
    int m_status{0};
    QByteArray m_contentType;
    Body m_body{Body::undecided};
    bool m_headSent{false};
    bool m_finishing{false};
    QByteArray m_playlist;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_playlistText;
};
