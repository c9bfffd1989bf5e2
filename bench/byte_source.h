/*
 * Serves a generated body of a chosen size over loopback, so that a reader can be fed without a
 * disk or an outside network. start() opens the listener and hands it to an accepting thread,
 * which gives each connection a thread of its own. These threads share the block of bytes, which
 * stays unchanged after construction and so needs no lock.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

/** @brief A blocking HTTP/1.1 server on 127.0.0.1 that answers every request with the same body, a thread per connection. */
class ByteSource
{
public:
    explicit ByteSource(qint64 size) : m_size(size), m_block(1 << 20, Qt::Uninitialized)
    {
        // The shifted term moves the pattern on by one every 2,048 bytes: byte 0 is 0 and byte
        // 2048 is 1.
        for (qsizetype i = 0; i < m_block.size(); ++i)
            m_block[i] = char((i * 7 + (i >> 11)) & 0xff);
    }

    ~ByteSource()
    {
        // The flag and the shutdown end the accept loop. Only after its thread is joined is the
        // descriptor closed and the list of connections final. Joining those waits for their
        // readers, so clients must be closed first.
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
        // The port stays 0, which lets the system pick a free one; getsockname() then reads it
        // back for url().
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
            // The last piece is cut to fit: 2,500,000 bytes go out as two blocks of 1,048,576 and
            // one of 402,848.
            const size_t length = size_t(std::min<qint64>(m_block.size(), m_size - sent));
            // MSG_NOSIGNAL turns a reader that has gone into a failed send instead of a signal
            // that would end the process.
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
