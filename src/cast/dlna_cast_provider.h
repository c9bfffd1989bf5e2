#pragma once

#include "cast/cast_device.h"
#include "cast/ssdp_discovery.h"
#include "cast/upnp_http.h"
#include "core/result.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

/** @brief The waits of renderer control; tests shorten them. */
struct DlnaTimings
{
    std::chrono::milliseconds action{8000};
    std::chrono::milliseconds volume{4000};
    std::chrono::milliseconds transitionCheck{300};
    std::chrono::milliseconds prepareRetry{250};
    std::chrono::milliseconds playRetry{500};
    std::chrono::milliseconds postSeekPlay{350};
    std::chrono::milliseconds startSeek{2500};
};

/**
 * @brief Finds DLNA renderers and drives the one the user picked over UPnP AVTransport and
 * RenderingControl; reports its position, the media length and whether it plays. UI thread only.
 */
class DlnaCastProvider : public QObject
{
    Q_OBJECT

public:
    explicit DlnaCastProvider(SsdpSettings ssdp = {}, DlnaTimings timings = {}, QObject *parent = nullptr);
    ~DlnaCastProvider() override;

    /** @brief Remembers the device's renderer; nothing is sent. */
    bool connectDevice(const CastDevice &device);
    /** @brief A new run: every change of its registry emits devicesFound. A failure is logged. */
    void startDiscovery();
    void stopDiscovery();

    /** @brief Prepares the renderer, hands it the URL with its metadata and starts playback. */
    QCoro::Task<Result<void>> playMedia(qint64 startSeconds, QString title, QString url);
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    QCoro::Task<> stop();
    QCoro::Task<> disconnectDevice();
    /** @brief Seeks are sent one at a time; targets asked for meanwhile collapse into the last one. A seek replaces the start seek. */
    QCoro::Task<> seek(qint64 targetSeconds);
    /** @brief Drops the seek to the start position that playMedia leaves due, as a seek, a stop or a new connect do. */
    void cancelStartSeek();
    /** @brief @p level is 0 to 1. */
    QCoro::Task<> setVolume(double level);
    QCoro::Task<> refreshTransportState();
    void dispose();

    /** @brief One AVTransport action; the reply whatever its status. */
    QCoro::Task<Result<UpnpReply>> sendAvTransportAction(QString action, QString arguments = {});
    Result<QString> resolveControlUrl(const QString &service) const;
    DlnaRenderer *connectedRenderer() const { return m_connected.get(); }

Q_SIGNALS:
    void devicesFound(const QList<CastDevice> &devices);
    void positionChanged(qint64 seconds);
    void durationChanged(qint64 seconds);
    void playingChanged(bool playing);
    /** @brief Whether discovery can reach the local network: false when its searches cannot be sent. */
    void discoveryNetworkChanged(bool reachable);

private:
    QCoro::Task<> prepareRenderer();
    QCoro::Task<Result<void>> setAvTransportUri(QString mimeType, QString title, QString url);
    QCoro::Task<bool> waitForSettledPipeline(int tries, std::chrono::milliseconds gap);
    void onPositionInfo(const PositionInfo &info);
    void dropPositionSubscription();

    UpnpHttp m_http;
    SsdpSettings m_ssdp;
    DlnaTimings m_timings;
    std::unique_ptr<SsdpDiscovery> m_discovery;
    std::shared_ptr<DlnaRenderer> m_connected;
    QMetaObject::Connection m_positionSubscription;
    bool m_seekInProgress{false};
    std::optional<qint64> m_pendingSeek;
    /** Counts the stops: a seek that outlives one sends no Play. */
    quint64 m_stopCount{0};
    /** @brief Moves on with whatever replaces a start seek, so that the one still due is dropped. */
    quint64 m_startSeekGeneration{0};
};
