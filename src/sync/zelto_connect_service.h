#pragma once

#include "sync/sync_data.h"
#include "sync/sync_http.h"
#include "sync/sync_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <memory>

/** @brief Where the sync server listens and looks; tests put loopback-only choices and a clock here. */
struct ZeltoConnectEnvironment
{
    /** @brief The server's ports in order; 0 is any free port. */
    QList<quint16> serverPorts{8848, 8849, 8850, 0};
    /** @brief The ports tried after the preferred one when the target names none. */
    QList<quint16> targetPorts{8848, 8849, 8850};
    /** @brief The ports a network scan asks on each host. */
    QList<quint16> scanPorts{8848, 8849};
    /** @brief This device's LAN IPv4 address, empty when it has none. */
    std::function<QString()> localIpv4;
    std::function<QDateTime()> now;
    QString deviceName;
    qint64 maxBodyBytes{32 * 1024 * 1024};

    /** @brief The real network, the system clock and the machine's host name. */
    static ZeltoConnectEnvironment system();
};

/**
 * @brief The local sync server of "Zelto Connect" and the client that talks to another
 * installation's server. The server checks the PIN on every data request before it reads the
 * body, blocks an address for 60 s after five wrong PINs and every address while ten came within
 * 60 s, serves a bounded number of connections, refuses requests from foreign web pages and bodies
 * above the cap, and never logs a PIN. Client operations never fail: they give a value or a
 * failure result.
 * UI thread only.
 */
class ZeltoConnectService : public QObject, private SyncRequestHandler
{
    Q_OBJECT

public:
    ZeltoConnectService(SyncData data, ZeltoConnectEnvironment environment, QObject *parent = nullptr);
    ~ZeltoConnectService() override;

    // The server.
    /** @brief The bound port; the error when no port could be bound. */
    Result<int> startServer();
    void stopServer();
    bool isListening() const { return m_server != nullptr; }
    int boundPort() const;

    QCoro::Task<SyncHttpResponse> handleRequest(SyncHttpRequest request);
    /** @brief Compares in constant time; a wrong or empty PIN counts as a failed attempt. */
    QCoro::Task<bool> verifyPin(std::optional<QString> pin, QString clientIp);
    /** @brief Blocked after five wrong PINs from this address, or ten from all addresses within 60 s. */
    bool isBlocked(const QString &clientIp);
    void recordFailedAttempt(const QString &clientIp);
    /** @brief Takes back an attempt counted before its PIN was judged, which proved right or could not be judged. */
    void withdrawFailedAttempt(const QString &clientIp);
    void clearFailedAttempts(const QString &clientIp);

    // The client.
    QCoro::Task<std::optional<SyncDeviceInfo>> fetchDeviceInfo(QString target, int port);
    QCoro::Task<SyncProbeResult> findTargetDevice(QString target, std::optional<int> preferredPort);
    QCoro::Task<bool> verifyTargetPin(QString target, QString pin, int port);
    QCoro::Task<SyncResult> pullFromTarget(QString target, QString pin, SyncOptions options, int port);
    QCoro::Task<SyncResult> pushToTarget(QString target, QString pin, SyncOptions options, int port);
    /** @brief Installations whose sync server answers in this device's /24 network, each at the address it was found on. */
    QCoro::Task<QList<SyncDeviceInfo>> discoverDevices();

    const SyncData &data() const { return m_data; }
    const ZeltoConnectEnvironment &environment() const { return m_environment; }
    /** @brief This device's address as the server reports it. */
    QString localAddress() const;

    static constexpr auto logTag = "[Zelto Connect Service] ";
    /** @brief Connections served at once; more are closed as they come. */
    static constexpr int maxConnections = 32;

private:
    void onRequest(SyncHttpRequest request) override;
    QCoro::Task<SyncHttpResponse> answerPull(QByteArray body, QString clientIp, QString pin);
    QCoro::Task<SyncHttpResponse> answerPush(QByteArray body, QString clientIp, QString pin);
    bool allPeersBlocked();
    QCoro::Task<std::optional<QString>> appPin() const;
    SyncHttpResponse informationPage() const;
    bool isForeignOrigin(const SyncHttpRequest &request) const;
    void accept();
    QCoro::Task<SyncResult> transfer(QString endpoint, QString target, QString pin, SyncOptions options, int port);

    SyncData m_data;
    ZeltoConnectEnvironment m_environment;
    // Before the server, whose connections count themselves out as it goes.
    int m_openConnections{0};
    std::unique_ptr<QTcpServer> m_server;
    int m_port{SyncWire::firstPort};
    QHash<QString, PinAttemptRecord> m_failedAttempts;
    /** @brief When each wrong PIN of the last 60 s came, from any address. */
    QList<QDateTime> m_recentFailures;
};
