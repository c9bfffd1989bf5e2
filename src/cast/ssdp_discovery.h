#pragma once

#include "cast/ssdp_device_registry.h"
#include "core/result.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <chrono>
#include <memory>

/** @brief Where searches go and how often; tests aim them at a socket of their own on loopback. */
struct SsdpSettings
{
    QHostAddress searchAddress{QStringLiteral("239.255.255.250")};
    quint16 searchPort{1900};
    /** @brief Also hear announcements on port 1900 of the multicast group. */
    bool listen{true};
    std::chrono::milliseconds searchInterval{2000};
    std::chrono::milliseconds gapBetweenSearches{30};
    std::chrono::milliseconds pollInterval{2000};
};

/**
 * @brief One discovery run: M-SEARCH cycles every interval from a socket of its own, answers and
 * announcements fed to a fresh registry. UI thread only.
 */
class SsdpDiscovery : public QObject
{
    Q_OBJECT

public:
    SsdpDiscovery(UpnpHttp *http, SsdpSettings settings, SsdpDeviceRegistry::Clock clock, QObject *parent = nullptr);
    ~SsdpDiscovery() override;

    /**
     * @brief Binds the search socket (failing when it cannot) and, when it can, the listener on
     * port 1900; answers to the searches alone still find every renderer.
     */
    Result<SsdpDeviceRegistry *> start();
    void stop();
    quint16 searchPort() const;

    /** @brief The search targets and MX of cycle @p cycle. */
    static QList<QByteArray> searchMessages(int cycle);

Q_SIGNALS:
    /** @brief A search cycle went out (true) or could not be sent, as when no network is up (false). */
    void searchSent(bool sent);

private:
    QCoro::Task<> sendSearch(QUdpSocket *socket);
    void readDatagrams(QUdpSocket *socket);

    UpnpHttp *m_http{nullptr};
    SsdpSettings m_settings;
    SsdpDeviceRegistry::Clock m_clock;
    std::unique_ptr<SsdpDeviceRegistry> m_registry;
    std::unique_ptr<QUdpSocket> m_searchSocket;
    std::unique_ptr<QUdpSocket> m_listenSocket;
    QTimer m_searchTimer;
    int m_cycle{0};
};
