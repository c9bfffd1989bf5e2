#pragma once

#include "cast/cast_device.h"
#include "cast/dlna_cast_provider.h"
#include "cast/local_stream_proxy.h"
#include "core/qml/qml_singleton.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <memory>
#include <optional>

class Preferences;

/** @brief The waits of the cast service; tests shorten them. */
struct CastTimings
{
    std::chrono::milliseconds scanLimit{20000};
    std::chrono::milliseconds seekDebounce{350};
};

/**
 * @brief The controller of casting: scans for renderers, casts a stream to one of them through the
 * local stream proxy, and drives it while casting. Every part of the cast state is a property, so
 * the player and the cast sheet follow each change. Positions are whole seconds. UI thread only.
 */
class CastService : public QObject
{
    Q_OBJECT
    /** @brief The renderers found, as maps of "id", "name" and "address". */
    Q_PROPERTY(QVariantList devices READ deviceList NOTIFY devicesChanged)
    /** @brief The renderer cast to, as a map like those of devices; null when none. */
    Q_PROPERTY(QVariant connectedDevice READ connectedDeviceEntry NOTIFY connectedDeviceChanged)
    /** @brief True while the stream is cast to a device. */
    Q_PROPERTY(bool isCasting READ isCasting NOTIFY isCastingChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    /** @brief The last scan could not search the local network: no network is up for discovery. */
    Q_PROPERTY(bool networkUnavailable READ networkUnavailable NOTIFY networkUnavailableChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    /** @brief 0 to 1; what was last asked for, not read from the renderer. */
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    /** @brief The stream last cast, as the player gave it (not the proxied form). */
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)

public:
    /** @brief Takes @p provider and @p proxy; the defaults search the LAN and listen on the usual ports. */
    explicit CastService(std::unique_ptr<DlnaCastProvider> provider = {}, std::unique_ptr<LocalStreamProxy> proxy = {},
                         CastTimings timings = {}, QObject *parent = nullptr);
    ~CastService() override;

    /** @brief "cast_discovery_address" (host:port) aims discovery elsewhere than the SSDP group, as tests do. */
    static SsdpSettings discoveryFromSettings(const Preferences &preferences);
    static constexpr auto discoveryAddressKey = "cast_discovery_address";

    Q_INVOKABLE void startScan();
    Q_INVOKABLE void stopScan();
    /** @brief True when the renderer accepted the stream and plays it; never throws. */
    QCoro::Task<bool> castMedia(CastDevice device, qint64 startSeconds, QString url, QString title);
    /** @brief castMedia for the device of devices with @p deviceId; the task's value is the result. */
    Q_INVOKABLE QCoro::QmlTask castMedia(const QString &deviceId, qint64 startSeconds, const QString &url, const QString &title);
    Q_INVOKABLE QCoro::QmlTask stopCasting();
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void setVolume(double level);
    Q_INVOKABLE void seekRelative(int seconds);
    Q_INVOKABLE void seekTo(qint64 seconds);
    /** @brief "mm:ss", or "hh:mm:ss" from one hour on. */
    Q_INVOKABLE static QString formatCastTime(qint64 seconds);
    /** @brief Stops the provider, the timers and the proxy; the service does nothing more. */
    void onClose();

    QList<CastDevice> devices() const { return m_devices; }
    QVariantList deviceList() const;
    std::optional<CastDevice> connectedDevice() const { return m_connectedDevice; }
    QVariant connectedDeviceEntry() const;
    bool isCasting() const { return m_isCasting; }
    bool isPlaying() const { return m_isPlaying; }
    bool isScanning() const { return m_isScanning; }
    bool networkUnavailable() const { return m_networkUnavailable; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    double volume() const { return m_volume; }
    QString title() const { return m_title; }
    QString url() const { return m_url; }
    DlnaCastProvider *provider() const { return m_provider.get(); }

Q_SIGNALS:
    void devicesChanged();
    void connectedDeviceChanged();
    void isCastingChanged();
    void isPlayingChanged();
    void isScanningChanged();
    void networkUnavailableChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void titleChanged();
    void urlChanged();

private:
    QCoro::Task<> stop();
    QCoro::Task<> sendVolume();
    void setDevices(const QList<CastDevice> &devices);
    void setConnectedDevice(std::optional<CastDevice> device);
    void setCasting(bool casting);
    void setPlaying(bool playing);
    void setNetworkUnavailable(bool unavailable);
    void setScanning(bool scanning);
    void setPosition(qint64 seconds);
    void setDuration(qint64 seconds);
    void cancelPendingSeek();

    std::unique_ptr<DlnaCastProvider> m_provider;
    std::unique_ptr<LocalStreamProxy> m_proxy;
    CastTimings m_timings;
    QTimer m_seekTimer;
    /** @brief Counts casts, so that the end of an earlier one changes nothing. */
    quint64 m_castGeneration{0};
    bool m_volumeInFlight{false};
    bool m_volumePending{false};

    QList<CastDevice> m_devices;
    std::optional<CastDevice> m_connectedDevice;
    bool m_isCasting{false};
    bool m_isPlaying{false};
    bool m_isScanning{false};
    bool m_networkUnavailable{false};
    qint64 m_position{0};
    qint64 m_duration{0};
    double m_volume{0.8};
    QString m_title;
    QString m_url;
};

ZELTO_QML_SINGLETON(CastService)
