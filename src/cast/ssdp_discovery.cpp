/*
 * Runs SSDP discovery over two UDP sockets: one sends searches and receives their answers, the
 * other hears announcements if it can be bound. Both feed readDatagrams, which passes the text to
 * the run's registry. A timer starts a search cycle per interval, and sendSearch compares its
 * socket with the current one after each pause to learn whether its run is over.
 */
#include "cast/ssdp_discovery.h"

#include "cast/cast_log.h"
#include "core/async/fire_and_forget.h"

#include <QCoroTimer>
#include <QNetworkDatagram>
#include <QPointer>

namespace {
const QHostAddress ssdpGroup(QStringLiteral("239.255.255.250"));
constexpr quint16 ssdpPort = 1900;
} // namespace

SsdpDiscovery::SsdpDiscovery(UpnpHttp *http, SsdpSettings settings, SsdpDeviceRegistry::Clock clock, QObject *parent)
    : QObject(parent), m_http(http), m_settings(std::move(settings)), m_clock(std::move(clock))
{
    m_searchTimer.setInterval(m_settings.searchInterval);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] {
        if (m_searchSocket)
            Async::fireAndForget(sendSearch(m_searchSocket.get()));
    });
}

SsdpDiscovery::~SsdpDiscovery()
{
    stop();
}

// The first stop() makes a restart possible. Replacing the registry destroys the previous one, so
// a pointer returned by an earlier start() must no longer be used.
Result<SsdpDeviceRegistry *> SsdpDiscovery::start()
{
    stop();
    m_registry = std::make_unique<SsdpDeviceRegistry>(m_http, m_clock, m_settings.pollInterval);

    if (m_settings.listen) {
        auto listener = std::make_unique<QUdpSocket>();
        // Sharing the port lets other SSDP programs on this machine hold 1900 too. On failure the
        // local listener is simply dropped and m_listenSocket stays null.
        if (listener->bind(QHostAddress::AnyIPv4, ssdpPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
            listener->joinMulticastGroup(ssdpGroup)) {
            listener->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
            m_listenSocket = std::move(listener);
        } else {
            Log::warning(lcCast(), QStringLiteral("[SsdpDiscovery] Not listening for announcements: ") + listener->errorString());
        }
    }
    auto search = std::make_unique<QUdpSocket>();
    // Port 0 lets the system pick a free port, which searchPort() then reports.
    if (!search->bind(QHostAddress::AnyIPv4, 0))
        return Result<SsdpDeviceRegistry *>::failure(search->errorString());
    search->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
    m_searchSocket = std::move(search);

    for (QUdpSocket *socket : {m_searchSocket.get(), m_listenSocket.get()}) {
        if (socket)
            connect(socket, &QUdpSocket::readyRead, this, [this, socket] { readDatagrams(socket); });
    }
    // The timer first fires after a full interval, so the first cycle is sent here. The coroutine
    // runs up to its first pause inside this call; a failed write can thus emit searchSent(false)
    // before start() returns.
    Async::fireAndForget(sendSearch(m_searchSocket.get()));
    m_searchTimer.start();
    return Result<SsdpDeviceRegistry *>::success(m_registry.get());
}

// Resetting the search socket also ends a paused sendSearch. The registry is closed but kept, so
// the renderers found stay readable until the next start() or the destructor.
void SsdpDiscovery::stop()
{
    m_searchTimer.stop();
    m_searchSocket.reset();
    m_listenSocket.reset();
    if (m_registry)
        m_registry->close();
}

quint16 SsdpDiscovery::searchPort() const
{
    return m_searchSocket ? m_searchSocket->localPort() : 0;
}

void SsdpDiscovery::readDatagrams(QUdpSocket *socket)
{
    // Drains the socket, since Qt may not signal readyRead again while datagrams are left unread.
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (m_registry && datagram.isValid())
            m_registry->onMessage(QString::fromLatin1(datagram.data()).trimmed(), datagram.senderAddress());
    }
}

QList<QByteArray> SsdpDiscovery::searchMessages(int cycle)
{
    static const QByteArray all = "ssdp:all";
    static const QByteArray renderer = "urn:schemas-upnp-org:device:MediaRenderer:1";
    static const QByteArray transport = "urn:schemas-upnp-org:service:AVTransport:1";
    QList<QByteArray> targets;
    // Cycle 0 asks for the three targets at once; later cycles send one each. Cycles 1 to 5 give
    // renderer, transport, renderer, transport, all, and cycle 6 begins again with renderer.
    if (cycle == 0)
        targets = {all, renderer, transport};
    else
        targets = {cycle % 5 == 0 ? all : (cycle % 5 == 1 || cycle % 5 == 3) ? renderer : transport};
    // MX is the longest delay in seconds a device may choose before answering, so the first cycle
    // asks for quicker answers.
    const QByteArray mx = cycle == 0 ? "1" : "3";
    QList<QByteArray> messages;
    for (const QByteArray &target : targets)
        messages.append("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nST: " + target + "\r\nMX: " + mx +
                        "\r\nMAN: \"ssdp:discover\"\r\n\r\n");
    return messages;
}

QCoro::Task<> SsdpDiscovery::sendSearch(QUdpSocket *socket)
{
    QPointer<SsdpDiscovery> self(this);
    const QList<QByteArray> messages = searchMessages(m_cycle);
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (!self || self->m_searchSocket.get() != socket)
            co_return;
        if (socket->writeDatagram(messages[i], m_settings.searchAddress, m_settings.searchPort) != messages[i].size()) {
            Log::warning(lcCast(), QStringLiteral("[SsdpDiscovery] Search not sent: ") + socket->errorString());
            Q_EMIT searchSent(false);
            co_return;
        }
        // There is no pause after the last message: the three of cycle 0 have two gaps, 60 ms at
        // the default setting.
        if (i + 1 < messages.size())
            co_await QCoro::sleepFor(m_settings.gapBetweenSearches);
    }
    if (!self)
        co_return;
    // Reached after a complete cycle. A failed or stopped one leaves m_cycle as it was, so the
    // next search sends the same targets from the first.
    ++self->m_cycle;
    Q_EMIT self->searchSent(true);
}
