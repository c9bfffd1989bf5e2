// Stream proxy over loopback: 1 GiB read through the proxy against the same source read directly,
// then the memory growth while a slow client reads. Goals: at least 0.8x, under 32 MB.
// The source and the reading client each run on a thread of their own, so that neither side's
// pace is set by the event loop on which the proxy runs; both sides are read by the same client.
#include "bench_support.h"
#include "cast/hls_playlist_rewriter.h"
#include "cast/local_stream_proxy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {
constexpr qint64 sourceBytes = qint64(1) << 30;

/** @brief A blocking HTTP/1.1 server on 127.0.0.1 that answers every request with the same body, a thread per connection. */
class ByteSource
{
public:
    explicit ByteSource(qint64 size) : m_size(size), m_block(1 << 20, Qt::Uninitialized)
    {
        for (qsizetype i = 0; i < m_block.size(); ++i)
            m_block[i] = char((i * 7 + (i >> 11)) & 0xff);
    }

    ~ByteSource()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_acceptor.joinable())
            m_acceptor.join();
        ::close(m_listener);
        const std::lock_guard lock(m_mutex);
        for (std::thread &connection : m_connections)
            connection.join();
    }

    bool start()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
        return true;
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/source.ts").arg(m_port); }

private:
    void acceptLoop()
    {
        while (!m_stopping) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            const std::lock_guard lock(m_mutex);
            m_connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd) const
    {
        QByteArray request;
        char input[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t got = ::recv(fd, input, sizeof input, 0);
            if (got <= 0)
                return void(::close(fd));
            request.append(input, got);
        }
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nContent-Length: " + QByteArray::number(m_size) +
                                "\r\nConnection: close\r\n\r\n";
        bool open = ::send(fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size();
        for (qint64 sent = 0; open && sent < m_size;) {
            const size_t length = size_t(std::min<qint64>(m_block.size(), m_size - sent));
            const ssize_t wrote = ::send(fd, m_block.constData(), length, MSG_NOSIGNAL);
            open = wrote > 0;
            sent += std::max<ssize_t>(wrote, 0);
        }
        // Closed only once the reader has closed, so that no reset can cut what is still in flight.
        ::shutdown(fd, SHUT_WR);
        while (open && ::recv(fd, input, sizeof input, 0) > 0) {
        }
        ::close(fd);
    }

    qint64 m_size;
    QByteArray m_block;
    int m_listener{-1};
    quint16 m_port{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
};

struct Read
{
    qint64 bytes{0};
    double milliseconds{0};
    QString error;
};

/** @brief Reads @p url to its end on a thread of its own while this thread's event loop keeps running. */
Read timedRead(const QUrl &url)
{
    Read read;
    QThread *reader = QThread::create([&read, url] {
        QNetworkAccessManager network;
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        static char sink[1 << 20];
        const auto drain = [&read, reply] {
            for (qint64 got = 0; (got = reply->read(sink, sizeof sink)) > 0;)
                read.bytes += got;
        };
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, drain);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        loop.exec();
        drain();
        read.milliseconds = double(clock.nsecsElapsed()) / 1e6;
        if (!reply->isFinished())
            read.error = QStringLiteral("did not finish in 10 minutes");
        else if (reply->error() != QNetworkReply::NoError)
            read.error = reply->errorString();
        else if (read.bytes != sourceBytes)
            read.error = QStringLiteral("%1 bytes instead of %2").arg(read.bytes).arg(sourceBytes);
        delete reply;
    });
    QEventLoop wait;
    QObject::connect(reader, &QThread::finished, &wait, &QEventLoop::quit);
    reader->start();
    wait.exec();
    delete reader;
    return read;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

/** @brief The growth of the resident memory while a client reads 64 MiB at about 16 MB/s. */
std::optional<qint64> slowClientGrowth(quint16 port, const QUrl &proxied)
{
    QTcpSocket client;
    client.setReadBufferSize(64 * 1024);
    client.connectToHost(QHostAddress::LocalHost, port);
    if (!client.waitForConnected(5000))
        return std::nullopt;
    client.write("GET " + proxied.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const qint64 baseline = residentBytes();
    qint64 peak = baseline, received = 0;
    QEventLoop loop;
    QTimer pace;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        received += client.read(32 * 1024).size();
        peak = std::max(peak, residentBytes());
        if (received > 64 * 1024 * 1024 || client.state() != QAbstractSocket::ConnectedState)
            loop.quit();
    });
    pace.start(2);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    if (received <= 64 * 1024 * 1024)
        return std::nullopt;
    return peak - baseline;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = Bench::roundsOption(app.arguments(), 3);
    ByteSource source(sourceBytes);
    if (!source.start())
        return 1;
    LocalStreamProxy proxy({0});
    if (!proxy.ensureStarted())
        return 1;
    const QUrl direct(source.url());
    const QUrl proxied(QStringLiteral("http://127.0.0.1:%1").arg(proxy.boundPort()) + HlsPlaylist::streamPath(source.url(), proxy.signer()));

    Bench::Rounds times;
    bool whole = true;
    for (int round = 0; round < rounds; ++round) {
        for (const bool throughProxy : {false, true}) {
            const Read read = timedRead(throughProxy ? proxied : direct);
            if (!read.error.isEmpty()) {
                std::printf("%s read failed: %s\n", throughProxy ? "proxied" : "direct", qPrintable(read.error));
                whole = false;
                continue;
            }
            std::printf("round %d %-8s %lld bytes in %8.1f ms (%6.0f MB/s)\n", round + 1, throughProxy ? "proxied" : "direct",
                        qlonglong(read.bytes), read.milliseconds, double(read.bytes) / read.milliseconds / 1e3);
            (throughProxy ? times.ours : times.theirs).append(read.milliseconds);
        }
    }
    const double worst = whole ? Bench::reportRounds(times, "1 GiB through the proxy", "1 GiB read directly", true,
                                                     "proxy throughput >= 0.8x of direct")
                               : 0;

    const std::optional<qint64> growth = slowClientGrowth(proxy.boundPort(), proxied);
    if (growth)
        std::printf("slow client: resident memory grew by %.1f MB while it read 64 MiB (goal < 32 MB)\n", double(*growth) / 1e6);
    else
        std::printf("slow client: the read failed\n");
    const bool met = whole && worst >= 0.8 && growth && *growth < 32 * 1000 * 1000;
    return met ? 0 : 2;
}
