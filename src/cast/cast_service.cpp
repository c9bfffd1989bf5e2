/*
 * Turns requests from the user interface into calls on the DLNA provider and mirrors the answers
 * in notifying state. A scan fills the device list, a cast picks a device from it, asks the proxy
 * for a URL the renderer can fetch and lets the provider play it, and the playback controls act
 * only while casting. Provider signals flow back into the setters, which notify on change.
 * Coroutines that outlive a wait check that the service still exists, and a generation counter
 * shared by casting and stopping tells an outdated one that it was overtaken.
 */
#include "cast/cast_service.h"

#include "cast/cast_log.h"
#include "cast/dlna_cast_provider.h"
#include "cast/local_stream_proxy.h"
#include "core/async/fire_and_forget.h"
#include "core/log/redaction.h"
#include "core/storage/preferences.h"

#include <QPointer>

namespace {
const QString castLogTag = QStringLiteral("[CastService] ");

void logLine(const QString &line)
{
    Log::info(lcCast(), castLogTag + line);
}

QVariantMap entryOf(const CastDevice &device)
{
    return {{QStringLiteral("id"), device.id}, {QStringLiteral("name"), device.name}, {QStringLiteral("address"), device.address}};
}

/** @brief A proxied URL carries its source in the query: logged without it. */
QString loggableProxied(const QString &url)
{
    return QUrl(url).adjusted(QUrl::RemoveQuery).toString() + QStringLiteral("?url=...");
}
} // namespace

CastService::CastService(std::unique_ptr<DlnaCastProvider> provider, std::unique_ptr<LocalStreamProxy> proxy, CastTimings timings,
                         QObject *parent)
    : QObject(parent),
      m_provider(provider ? std::move(provider) : std::make_unique<DlnaCastProvider>()),
      m_proxy(proxy ? std::move(proxy) : std::make_unique<LocalStreamProxy>()),
      m_timings(timings)
{
    m_seekTimer.setSingleShot(true);
    m_seekTimer.setInterval(m_timings.seekDebounce);
    // The target is read when the timer fires, not when it starts, so the one seek goes to the sum
    // of the presses.
    connect(&m_seekTimer, &QTimer::timeout, this, [this] { Async::fireAndForget(m_provider->seek(m_position)); });
    connect(m_provider.get(), &DlnaCastProvider::devicesFound, this, &CastService::setDevices);
    connect(m_provider.get(), &DlnaCastProvider::positionChanged, this, [this](qint64 seconds) {
        // The user is still adding up presses: the renderer's older position must not undo them.
        if (!m_seekTimer.isActive())
            setPosition(seconds);
    });
    connect(m_provider.get(), &DlnaCastProvider::durationChanged, this, &CastService::setDuration);
    // The provider reports whether the network was reachable, the property whether it was not,
    // hence the negation.
    connect(m_provider.get(), &DlnaCastProvider::discoveryNetworkChanged, this,
            [this](bool reachable) { setNetworkUnavailable(!reachable); });
    connect(m_provider.get(), &DlnaCastProvider::playingChanged, this, &CastService::setPlaying);
}

CastService::~CastService()
{
    onClose();
}

// Reads "host:port" from the preferences. A missing or malformed value leaves the default settings
// untouched: an empty string has no colon, so the port stays 0 and the check below returns early.
SsdpSettings CastService::discoveryFromSettings(const Preferences &preferences)
{
    SsdpSettings settings;
    const QString address = preferences.getString(QString::fromLatin1(discoveryAddressKey)).value_or(QString()).trimmed();
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? address.mid(colon + 1).toUInt(&portOk) : 0;
    const QHostAddress host(address.left(colon));
    // The range is checked before the cast to quint16, which would otherwise wrap: 70000 would
    // become 4464.
    if (host.isNull() || !portOk || port == 0 || port > 65535)
        return settings;
    settings.searchAddress = host;
    settings.searchPort = quint16(port);
    // Announcements are heard on the SSDP group only.
    settings.listen = host == QHostAddress(QStringLiteral("239.255.255.250")) && port == 1900;
    return settings;
}

void CastService::onClose()
{
    m_seekTimer.stop();
    if (m_provider) {
        // Disconnected first, so that nothing the provider still reports while it shuts down
        // changes this object, which may already be in its destructor.
        m_provider->disconnect(this);
        m_provider->dispose();
    }
    if (m_proxy)
        m_proxy->stop();
}

QVariantList CastService::deviceList() const
{
    QVariantList list;
    for (const CastDevice &device : m_devices)
        list.append(entryOf(device));
    return list;
}

QVariant CastService::connectedDeviceEntry() const
{
    return m_connectedDevice ? QVariant(entryOf(*m_connectedDevice)) : QVariant();
}

void CastService::startScan()
{
    setScanning(true);
    // Cleared before discovery starts, because startDiscovery can report a failure during the call
    // itself. Clearing the flag afterwards would wipe out that report.
    setNetworkUnavailable(false);
    setDevices({});
    m_provider->startDiscovery();
    // Each scan has its own limit: a rescan does not extend an earlier one.
    QTimer::singleShot(m_timings.scanLimit, this, [this] {
        if (m_isScanning)
            stopScan();
    });
}

void CastService::stopScan()
{
    setScanning(false);
    // Only the search ends. The devices already found stay in the list and can still be cast to.
    m_provider->stopDiscovery();
}

QCoro::QmlTask CastService::castMedia(const QString &deviceId, qint64 startSeconds, const QString &url, const QString &title)
{
    const auto found = std::find_if(m_devices.cbegin(), m_devices.cend(), [&deviceId](const CastDevice &device) { return device.id == deviceId; });
    if (found == m_devices.cend()) {
        logLine(QStringLiteral("CastMedia error: no device ") + deviceId);
        // The lambda captures nothing and takes the value as a parameter, so the coroutine frame
        // holds its own copy and does not depend on the temporary lambda.
        return [](bool value) -> QCoro::Task<bool> { co_return value; }(false);
    }
    // The device is copied into the coroutine, because a scan may replace the list while the cast
    // is still waiting.
    return castMedia(*found, startSeconds, url, title);
}

QCoro::Task<bool> CastService::castMedia(CastDevice device, qint64 startSeconds, QString url, QString title)
{
    // The service may be destroyed during any of the waits below, so members are used again only
    // after this pointer has been checked.
    const QPointer self(this);
    const quint64 generation = ++m_castGeneration;
    const auto failed = [](const QString &error) {
        logLine(QStringLiteral("CastMedia error: ") + redactText(error));
        return false;
    };
    try {
        logLine(QStringLiteral("Connecting to device: %1 (%2)").arg(device.name, device.address));
        // This sends nothing to the device yet; it fails only when the entry carries no renderer.
        if (!m_provider->connectDevice(device)) {
            logLine(QStringLiteral("Failed to connect to device"));
            co_return false;
        }
        logLine(QStringLiteral("Generating proxied URL for: ") + redactUrl(url));
        // Started on the first cast, on the address the renderer can reach.
        const Result<QString> proxied = m_proxy->proxiedUrl(url, device.address);
        if (!proxied)
            co_return failed(proxied.error());
        logLine(QStringLiteral("Proxied URL: ") + loggableProxied(proxied.value()));

        Result<void> played = co_await m_provider->playMedia(startSeconds, title, proxied.value());
        if (!self)
            co_return false;
        if (!played) {
            logLine(QStringLiteral("Proxied playback failed (%1). Attempting direct stream URL...").arg(redactText(played.error())));
            // A direct https source would leave the renderer to check certificates it may not know.
            if (url.toLower().startsWith(QLatin1String("https://")))
                co_return failed(played.error());
            played = co_await m_provider->playMedia(startSeconds, title, url);
            if (!self)
                co_return false;
            if (!played)
                co_return failed(played.error());
        }
        // A stop advances the counter as well, so a cast that was still starting when the user
        // stopped does not mark the service as casting. If this cast took number 4 and a stop made
        // it 5, it ends here as failed.
        if (generation != m_castGeneration)
            co_return failed(QStringLiteral("a newer cast replaced this one"));

        // Presses left over from the previous stream would otherwise seek the new one to the old
        // position.
        cancelPendingSeek();
        setConnectedDevice(device);
        if (m_title != title) {
            m_title = title;
            Q_EMIT titleChanged();
        }
        if (m_url != url) {
            m_url = url;
            Q_EMIT urlChanged();
        }
        // Set after the device, title and URL, so that whoever reacts to isCastingChanged already
        // reads the new stream's details.
        setCasting(true);
        setPlaying(true);
        setPosition(startSeconds);
        // Start-up already keeps the screen awake for the whole run.
        co_return true;
    } catch (const std::exception &error) {
        co_return failed(QString::fromUtf8(error.what()));
    }
}

QCoro::QmlTask CastService::stopCasting()
{
    return stop();
}

QCoro::Task<> CastService::stop()
{
    const QPointer self(this);
    cancelPendingSeek();
    // Taken before the first wait. If this stop is number 5 and a cast begun meanwhile takes 6,
    // the comparison below fails and the proxy keeps running for that cast.
    const quint64 generation = ++m_castGeneration;
    try {
        co_await m_provider->stop();
        if (!self)
            co_return;
        co_await m_provider->disconnectDevice();
        if (!self)
            co_return;
    } catch (const std::exception &error) {
        logLine(QStringLiteral("Stop error: ") + QString::fromUtf8(error.what()));
    }
    // Nothing is served once casting ends; the next cast starts the proxy again (one begun while
    // this stop was waiting keeps it).
    if (generation == m_castGeneration)
        m_proxy->stop();
    // The state is also reset when the provider threw, since the handler above only logs.
    setConnectedDevice(std::nullopt);
    setCasting(false);
    setPlaying(false);
    setPosition(0);
    setDuration(0);
}

// Does nothing without a cast. The provider later reports the state it reads from the renderer,
// which corrects the flag if the request was not followed.
void CastService::togglePlayPause()
{
    if (!m_isCasting)
        return;
    // The flag follows the request, answered or not.
    if (m_isPlaying) {
        Async::fireAndForget(m_provider->pause());
        setPlaying(false);
    } else {
        Async::fireAndForget(m_provider->resume());
        setPlaying(true);
    }
}

void CastService::setVolume(double level)
{
    if (!m_isCasting)
        return;
    // Levels outside the range are pulled to its ends, so 1.3 is stored and sent as 1.0.
    const double clamped = std::clamp(level, 0.0, 1.0);
    if (!qFuzzyCompare(m_volume, clamped)) {
        m_volume = clamped;
        Q_EMIT volumeChanged();
    }
    // A drag sends many levels: one request at a time, and the latest level once it is answered.
    m_volumePending = true;
    if (!m_volumeInFlight)
        Async::fireAndForget(sendVolume());
}

QCoro::Task<> CastService::sendVolume()
{
    const QPointer self(this);
    m_volumeInFlight = true;
    while (m_volumePending) {
        // Lowered before the request, not after it: a level set during the wait raises it again
        // and the loop runs once more. With 0.3 on its way, 0.4 and then 0.5 arriving lead to a
        // single further request, for 0.5.
        m_volumePending = false;
        co_await m_provider->setVolume(m_volume);
        if (!self)
            co_return;
    }
    m_volumeInFlight = false;
}

void CastService::seekRelative(int seconds)
{
    if (!m_isCasting)
        return;
    // The presses are still adding up when the start seek falls due: theirs is the seek that counts.
    m_provider->cancelStartSeek();
    // Until the renderer has reported a duration, 24 hours serve as the upper limit, so that
    // forward presses are not clamped to zero.
    const qint64 limit = m_duration >= 1 ? m_duration : 86400;
    // The position moves at once, so the next press counts from the new value. Three presses of 10
    // from 100 seconds show 110, 120 and 130, and one seek to 130 follows.
    setPosition(std::clamp<qint64>(m_position + seconds, 0, limit));
    // Presses closer together than the debounce add up to one seek, sent to where they led.
    m_seekTimer.start();
}

void CastService::seekTo(qint64 seconds)
{
    if (!m_isCasting)
        return;
    // A debounced seek still waiting would fire after this one and send a second request.
    cancelPendingSeek();
    setPosition(seconds);
    Async::fireAndForget(m_provider->seek(seconds));
}

QString CastService::formatCastTime(qint64 seconds)
{
    // Negative input counts as zero and gives "00:00".
    const qint64 total = std::max<qint64>(seconds, 0);
    // For example, 3725 seconds give 1 hour, 2 minutes and 5 seconds, shown as "01:02:05", while
    // 125 seconds give "02:05".
    const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return h >= 1 ? two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s) : two(m) + QLatin1Char(':') + two(s);
}

void CastService::cancelPendingSeek()
{
    m_seekTimer.stop();
}

void CastService::setDevices(const QList<CastDevice> &devices)
{
    const auto ids = [](const QList<CastDevice> &list) {
        QStringList out;
        for (const CastDevice &device : list)
            out << device.id + QLatin1Char('\n') + device.name;
        return out;
    };
    // Compared before the list is replaced. Listeners are told only when ids, names or their order
    // differ, but the new entries are stored either way, so a later cast uses the latest ones.
    const bool same = ids(devices) == ids(m_devices);
    m_devices = devices;
    if (!same)
        Q_EMIT devicesChanged();
}

void CastService::setConnectedDevice(std::optional<CastDevice> device)
{
    // Two empty values count as the same, as do two entries with the same id, and neither case
    // raises a signal.
    const bool same = device.has_value() == m_connectedDevice.has_value() && (!device || device->id == m_connectedDevice->id);
    m_connectedDevice = std::move(device);
    if (!same)
        Q_EMIT connectedDeviceChanged();
}

void CastService::setCasting(bool casting)
{
    if (m_isCasting == casting)
        return;
    m_isCasting = casting;
    Q_EMIT isCastingChanged();
}

void CastService::setPlaying(bool playing)
{
    // The provider repeats the playing state after position reports, so without this check
    // listeners would be woken although nothing changed.
    if (m_isPlaying == playing)
        return;
    m_isPlaying = playing;
    Q_EMIT isPlayingChanged();
}

void CastService::setNetworkUnavailable(bool unavailable)
{
    if (m_networkUnavailable == unavailable)
        return;
    m_networkUnavailable = unavailable;
    Q_EMIT networkUnavailableChanged();
}

void CastService::setScanning(bool scanning)
{
    if (m_isScanning == scanning)
        return;
    m_isScanning = scanning;
    Q_EMIT isScanningChanged();
}

void CastService::setPosition(qint64 seconds)
{
    if (m_position == seconds)
        return;
    m_position = seconds;
    Q_EMIT positionChanged();
}

void CastService::setDuration(qint64 seconds)
{
    if (m_duration == seconds)
        return;
    m_duration = seconds;
    Q_EMIT durationChanged();
}
