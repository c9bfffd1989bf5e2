/*
 * Controls a DLNA renderer by sending UPnP actions as SOAP requests over HTTP. Discovery reports
 * the renderers found, connectDevice stores the chosen one, and playMedia then stops what it was
 * playing, sets the stream address, starts playback and subscribes to the renderer's position
 * poller. Each usable position report also prompts a query of the transport state, so changes made
 * at the TV reach the listeners. The coroutines share the connected renderer and a few counters
 * and flags, through which a stop, a seek or a new connection cancels work that is still waiting.
 * After a wait they check that the provider still exists.
 */
#include "cast/dlna_cast_provider.h"

#include "cast/cast_log.h"
#include "cast/dlna_soap.h"
#include "core/async/fire_and_forget.h"
#include "core/log/redaction.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

namespace {
const QString dlnaLogTag = QStringLiteral("[DlnaCastProvider] ");

void logLine(const QString &line)
{
    Log::info(lcCast(), dlnaLogTag + line);
}

/** @brief The stream URL for a log line: no query (a proxied URL carries the source in it), no credentials. */
QString loggable(const QString &url)
{
    return redactUrl(QUrl(url).adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString());
}

// A renderer that refuses an action still sends a reply, so a present result alone does not mean
// success; the status has to be 200 too.
bool isOk(const Result<UpnpReply> &reply)
{
    return reply && reply.value().status == 200;
}

// A plain, case-sensitive search of the whole body. Digits such as "701" could also turn up in a
// normal answer, so callers look for error codes only after seeing a status other than 200.
bool bodyHas(const Result<UpnpReply> &reply, const char *text)
{
    return reply && reply.value().body.contains(text);
}

QString describe(const Result<UpnpReply> &reply)
{
    return reply ? QString::number(reply.value().status) : reply.error();
}
} // namespace

DlnaCastProvider::DlnaCastProvider(SsdpSettings ssdp, DlnaTimings timings, QObject *parent)
    : QObject(parent), m_ssdp(std::move(ssdp)), m_timings(timings)
{
}

DlnaCastProvider::~DlnaCastProvider()
{
    dispose();
}

bool DlnaCastProvider::connectDevice(const CastDevice &device)
{
    // An entry without a renderer cannot be controlled, and the earlier connection is then left as
    // it was.
    if (!device.renderer)
        return false;
    // The next cast, here or on another TV, starts where it was asked to.
    cancelStartSeek();
    m_connected = device.renderer;
    logLine(QStringLiteral("Connected to ") + device.name);
    return true;
}

void DlnaCastProvider::startDiscovery()
{
    // Ends a search still running, so that at most one reports devices at a time.
    stopDiscovery();
    m_discovery = std::make_unique<SsdpDiscovery>(&m_http, m_ssdp, [] { return QDateTime::currentDateTime(); });
    // Connected before start, so that a result signalled during that call is not missed.
    connect(m_discovery.get(), &SsdpDiscovery::searchSent, this, &DlnaCastProvider::discoveryNetworkChanged);
    const Result<SsdpDeviceRegistry *> registry = m_discovery->start();
    if (!registry) {
        Log::warning(lcCast(), dlnaLogTag + QStringLiteral("Error starting discovery: ") + registry.error());
        Q_EMIT discoveryNetworkChanged(false);
        return;
    }
    // Each change passes on the complete list of renderers, not a difference, so the receiver can
    // simply replace its own.
    connect(registry.value(), &SsdpDeviceRegistry::changed, this, [this, found = registry.value()] {
        Q_EMIT devicesFound(CastDevice::fromRenderers(found->renderers()));
    });
    logLine(QStringLiteral("Discovery started"));
}

void DlnaCastProvider::stopDiscovery()
{
    if (!m_discovery)
        return;
    // A connected renderer is held by its own shared pointer, so a running cast goes on after the
    // search has ended.
    m_discovery.reset();
    logLine(QStringLiteral("Discovery stopped"));
}

// Finds the address for a service's actions. The first service whose id or type contains the name,
// ignoring case, wins. Its control URL is used as it stands when absolute and is otherwise joined
// to the description's base.
Result<QString> DlnaCastProvider::resolveControlUrl(const QString &service) const
{
    if (!m_connected)
        return Result<QString>::failure(QStringLiteral("No connected DLNA device"));
    const UpnpDeviceDescription &description = m_connected->description();
    for (const UpnpService &entry : description.services) {
        if (!entry.serviceId.toLower().contains(service.toLower()) && !entry.serviceType.toLower().contains(service.toLower()))
            continue;
        const QString path = entry.controlUrl.trimmed();
        if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
            return Result<QString>::success(path);
        const QString trimmedBase = description.urlBase.trimmed();
        QString base = trimmedBase.startsWith(QLatin1String("http://")) || trimmedBase.startsWith(QLatin1String("https://"))
                           ? trimmedBase
                           : description.urlBase;
        // One slash is taken off the base and one put before the path where it lacks one, so a
        // base ending in ":8080/" gives ":8080/ctl" for both "ctl" and "/ctl".
        if (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        return Result<QString>::success(base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path));
    }
    // No listed service matched, so the renderer's own lookup decides.
    return m_connected->controlUrlFor(service);
}

// The common path of the AVTransport actions. Having no connected device or no control URL comes
// back as a failed result, not an exception, so callers handle it like a request that got no
// answer.
QCoro::Task<Result<UpnpReply>> DlnaCastProvider::sendAvTransportAction(QString action, QString arguments)
{
    const Result<QString> url = resolveControlUrl(QStringLiteral("AVTransport"));
    if (!url)
        co_return Result<UpnpReply>::failure(url.error());
    const UpnpHttp::Headers headers{{"Content-Type", "text/xml; charset=\"utf-8\""},
                                    {"SOAPAction", DlnaSoap::avTransportSoapAction(action)}};
    // Both limits are the same, so waiting for the headers and reading the body share one time
    // budget.
    co_return co_await m_http.exchange("POST", QUrl(url.value()), headers, DlnaSoap::avTransportEnvelope(action, arguments),
                                       UpnpHttp::Limits{.head = m_timings.action, .total = m_timings.action});
}

// Polls until the renderer answers with status 200 and is no longer in transition. The gap comes
// before every try but the first, so 8 tries wait at most 7 gaps besides the requests themselves.
// False means it never settled or the provider is gone.
QCoro::Task<bool> DlnaCastProvider::waitForSettledPipeline(int tries, std::chrono::milliseconds gap)
{
    QPointer<DlnaCastProvider> self(this);
    for (int i = 0; i < tries; ++i) {
        if (gap.count() > 0 && i > 0)
            co_await QCoro::sleepFor(gap);
        if (!self)
            co_return false;
        const Result<UpnpReply> state = co_await sendAvTransportAction(QStringLiteral("GetTransportInfo"));
        if (!self)
            co_return false;
        if (isOk(state) && !bodyHas(state, "TRANSITIONING"))
            co_return true;
    }
    co_return false;
}

QCoro::Task<> DlnaCastProvider::prepareRenderer()
{
    QPointer<DlnaCastProvider> self(this);
    const Result<UpnpReply> state = co_await sendAvTransportAction(QStringLiteral("GetTransportInfo"));
    if (!self)
        co_return;
    // Only an active renderer is sent a Stop. If this query fails, the loop below still waits for
    // a usable answer.
    if (isOk(state) && (bodyHas(state, "PLAYING") || bodyHas(state, "PAUSED_PLAYBACK"))) {
        logLine(QStringLiteral("TV is active, stopping previous stream..."));
        co_await sendAvTransportAction(QStringLiteral("Stop"));
        if (!self)
            co_return;
    }
    // Ten tries, the first at once and the others one retry gap apart.
    QPointer<DlnaCastProvider> guard(this);
    // Running out of tries is not an error: the method simply returns and playMedia goes on to set
    // the address, whose own retries deal with a renderer that is still busy.
    for (int i = 0; i < 10 && guard; ++i) {
        if (i > 0)
            co_await QCoro::sleepFor(m_timings.prepareRetry);
        if (!guard)
            co_return;
        const Result<UpnpReply> ready = co_await sendAvTransportAction(QStringLiteral("GetTransportInfo"));
        if (guard && isOk(ready) && !bodyHas(ready, "TRANSITIONING")) {
            logLine(QStringLiteral("TV pipeline ready for playback"));
            co_return;
        }
    }
}

// Sends the stream address in up to three attempts: first with full metadata, again after a wait
// if the renderer answered 701, and last with a generic type if it answered 714 or status 500. A
// status 500 carrying 701 can thus go through all three.
QCoro::Task<Result<void>> DlnaCastProvider::setAvTransportUri(QString mimeType, QString title, QString url)
{
    QPointer<DlnaCastProvider> self(this);
    const QString protocolInfo = DlnaSoap::protocolInfoFor(mimeType);
    const QString metadata = DlnaSoap::didlMetadata(title, url, protocolInfo);
    const auto arguments = [&url](const QString &didl) {
        // The metadata is itself XML carried as text inside the request, so it is escaped once
        // more. Both values go into a single arg call, because with chained calls a "%20" in the
        // address could be taken for a placeholder.
        return QStringLiteral("<CurrentURI>%1</CurrentURI><CurrentURIMetaData>%2</CurrentURIMetaData>")
            .arg(DlnaSoap::xmlEscape(url), DlnaSoap::xmlEscape(didl));
    };
    logLine(QStringLiteral("Sending SetAVTransportURI (mime: %1, url: %2)").arg(mimeType, loggable(url)));
    Result<UpnpReply> reply = co_await sendAvTransportAction(QStringLiteral("SetAVTransportURI"), arguments(metadata));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("the cast provider is gone"));
    if (reply && reply.value().status != 200 && bodyHas(reply, "701")) {
        logLine(QStringLiteral("TV returned 701 (Transition not available). Waiting for pipeline to settle..."));
        // The result is not needed: the address is sent again even when the renderer never
        // settled, and that reply decides.
        co_await waitForSettledPipeline(8, m_timings.transitionCheck);
        if (!self)
            co_return Result<void>::failure(QStringLiteral("the cast provider is gone"));
        reply = co_await sendAvTransportAction(QStringLiteral("SetAVTransportURI"), arguments(metadata));
    }
    if (reply && reply.value().status != 200 && (bodyHas(reply, "714") || reply.value().status == 500)) {
        logLine(QStringLiteral("SetAVTransportURI failed (%1). Retrying with generic mime...").arg(reply.value().status));
        QString generic = metadata;
        // Only the protocol information changes; the title and the address stay the same for this
        // attempt.
        generic.replace(protocolInfo, QStringLiteral("http-get:*:*:*"));
        reply = co_await sendAvTransportAction(QStringLiteral("SetAVTransportURI"), arguments(generic));
    }
    if (!reply)
        co_return Result<void>::failure(reply.error());
    // The body is inserted last, so that a percent sign in it is not taken for a placeholder.
    if (reply.value().status != 200)
        co_return Result<void>::failure(QStringLiteral("SetAVTransportURI failed with status %1: %2")
                                            .arg(reply.value().status)
                                            .arg(redactText(QString::fromUtf8(reply.value().body))));
    co_return Result<void>::success();
}

QCoro::Task<Result<void>> DlnaCastProvider::playMedia(qint64 startSeconds, QString title, QString url)
{
    if (!m_connected)
        co_return Result<void>::failure(QStringLiteral("No DLNA device connected"));
    QPointer<DlnaCastProvider> self(this);
    // Held for the whole start, so the renderer and its poller stay alive even if the connection
    // is dropped during a wait.
    const std::shared_ptr<DlnaRenderer> renderer = m_connected;
    // Remembered before the first wait. A connect, seek or stop that happens while the cast is
    // starting advances the counter, and the comparison further down then finds a different
    // number.
    const quint64 startSeekGeneration = m_startSeekGeneration;
    const auto failed = [](const QString &error) {
        Log::warning(lcCast(), dlnaLogTag + QStringLiteral("Error playing stream: ") + error);
        return Result<void>::failure(error);
    };
    co_await prepareRenderer();
    if (!self)
        co_return failed(QStringLiteral("the cast provider is gone"));
    const Result<void> set = co_await setAvTransportUri(DlnaSoap::mimeTypeForCastUrl(url), title, url);
    if (!self || !set)
        co_return failed(set ? QStringLiteral("the cast provider is gone") : set.error());

    logLine(QStringLiteral("Starting playback on TV"));
    const QString speed = QStringLiteral("<Speed>1</Speed>");
    Result<UpnpReply> play = co_await sendAvTransportAction(QStringLiteral("Play"), speed);
    // The existence check comes first, and 701 is retried only once, after a pause. A second
    // refusal is handled like any other status below.
    if (self && play && play.value().status != 200 && bodyHas(play, "701")) {
        logLine(QStringLiteral("Play returned 701. Waiting 500ms and retrying Play..."));
        co_await QCoro::sleepFor(m_timings.playRetry);
        if (self)
            play = co_await sendAvTransportAction(QStringLiteral("Play"), speed);
    }
    if (!self)
        co_return failed(QStringLiteral("the cast provider is gone"));
    // Only a missing reply ends the cast here. Another status is logged and the start carries on.
    if (!play)
        co_return failed(play.error());
    if (play.value().status != 200)
        logLine(QStringLiteral("Play returned status %1: %2").arg(play.value().status).arg(redactText(QString::fromUtf8(play.value().body))));
    Q_EMIT playingChanged(true);

    // Without this a second cast would add another connection, and each position report would be
    // handled twice.
    dropPositionSubscription();
    m_positionSubscription = connect(renderer->poller(), &RendererPositionPoller::positionInfo, this, &DlnaCastProvider::onPositionInfo);
    renderer->poller()->start();

    // A cast replaced while it started, or a seek or stop meanwhile, leaves nothing due.
    if (startSeconds > 5 && startSeekGeneration == m_startSeekGeneration) {
        // Neither the address nor the Play request carries a start position, so a seek follows
        // once playback has had time to begin. A start at 5 seconds or less plays from the
        // beginning, while 6 gets a seek. The number is compared again when the timer fires,
        // because the seek may have been cancelled since.
        QTimer::singleShot(m_timings.startSeek, this, [this, startSeconds, startSeekGeneration] {
            if (startSeekGeneration == m_startSeekGeneration)
                Async::fireAndForget(seek(startSeconds));
        });
    }
    co_return Result<void>::success();
}

void DlnaCastProvider::cancelStartSeek()
{
    // Advancing the counter is enough to cancel: a timer that was set up with 3 finds 4 and does
    // nothing. Calling this with no seek waiting does no harm.
    ++m_startSeekGeneration;
}

void DlnaCastProvider::onPositionInfo(const PositionInfo &info)
{
    const std::optional<qint64> position = DlnaSoap::parseClockToSeconds(info.relTime);
    const std::optional<qint64> length = DlnaSoap::parseClockToSeconds(info.trackDuration);
    // Both times must be readable, otherwise the whole report is dropped, including the state
    // query.
    if (!position || !length)
        return;
    Q_EMIT positionChanged(*position);
    // A length of zero means none is known yet, so the last duration reported is kept.
    if (*length > 0)
        Q_EMIT durationChanged(*length);
    Async::fireAndForget(refreshTransportState());
}

QCoro::Task<> DlnaCastProvider::refreshTransportState()
{
    if (!m_connected)
        co_return;
    QPointer<DlnaCastProvider> self(this);
    const Result<UpnpReply> state = co_await sendAvTransportAction(QStringLiteral("GetTransportInfo"));
    if (!self || !isOk(state))
        co_return;
    // Other states, such as TRANSITIONING, report nothing, so the playing flag does not flicker
    // while the renderer is loading.
    if (bodyHas(state, "PLAYING"))
        Q_EMIT playingChanged(true);
    else if (bodyHas(state, "PAUSED_PLAYBACK") || bodyHas(state, "STOPPED"))
        Q_EMIT playingChanged(false);
}

// Runs one seek at a time. With a seek to 60 under way, requests for 90 and 120 only overwrite the
// waiting target, and a single seek to 120 follows. Each answered seek is followed by Play, so a
// paused renderer resumes.
QCoro::Task<> DlnaCastProvider::seek(qint64 targetSeconds)
{
    cancelStartSeek();
    if (!m_connected)
        co_return;
    if (m_seekInProgress) {
        m_pendingSeek = targetSeconds;
        co_return;
    }
    QPointer<DlnaCastProvider> self(this);
    m_seekInProgress = true;
    // A stop during the waits changes the count, which the check before Play notices.
    const quint64 stops = m_stopCount;
    const QString time = DlnaSoap::formatClock(targetSeconds);
    logLine(QStringLiteral("Seeking to ") + time);
    const Result<UpnpReply> sought =
        co_await sendAvTransportAction(QStringLiteral("Seek"), QStringLiteral("<Unit>REL_TIME</Unit><Target>%1</Target>").arg(time));
    if (!self)
        co_return;
    if (sought) {
        logLine(QStringLiteral("Seek response status: %1").arg(sought.value().status));
        Q_EMIT positionChanged(targetSeconds);
        co_await QCoro::sleepFor(m_timings.postSeekPlay);
        if (!self)
            co_return;
        // A Play after the user's Stop would start the TV again.
        if (stops != m_stopCount) {
            // The flag has to be lowered on this path too, or later seeks would only be queued and
            // never sent.
            m_seekInProgress = false;
            co_return;
        }
        const Result<UpnpReply> play = co_await sendAvTransportAction(QStringLiteral("Play"), QStringLiteral("<Speed>1</Speed>"));
        if (!self)
            co_return;
        if (play) {
            logLine(QStringLiteral("Post-seek Play response: %1").arg(play.value().status));
            Q_EMIT playingChanged(true);
        } else {
            logLine(QStringLiteral("Post-seek Play error: ") + play.error());
        }
    } else {
        logLine(QStringLiteral("Seek error: ") + sought.error());
    }
    m_seekInProgress = false;
    if (m_pendingSeek) {
        // The target is taken out before the new seek starts, or that seek would find it again at
        // its end and repeat without end. The flag above is lowered first for a similar reason:
        // the new seek would otherwise just queue itself.
        const qint64 next = *std::exchange(m_pendingSeek, std::nullopt);
        Async::fireAndForget(seek(next));
    }
}

QCoro::Task<> DlnaCastProvider::pause()
{
    if (!m_connected)
        co_return;
    QPointer<DlnaCastProvider> self(this);
    const Result<UpnpReply> reply = co_await sendAvTransportAction(QStringLiteral("Pause"));
    if (!self)
        co_return;
    // Without an answer no state is announced; the query after the next position report shows what
    // the renderer is doing.
    if (!reply)
        co_return logLine(QStringLiteral("Pause error: ") + reply.error());
    logLine(QStringLiteral("Pause response: ") + describe(reply));
    Q_EMIT playingChanged(false);
}

QCoro::Task<> DlnaCastProvider::resume()
{
    if (!m_connected)
        co_return;
    QPointer<DlnaCastProvider> self(this);
    const Result<UpnpReply> reply = co_await sendAvTransportAction(QStringLiteral("Play"), QStringLiteral("<Speed>1</Speed>"));
    if (!self)
        co_return;
    if (!reply)
        co_return logLine(QStringLiteral("Resume error: ") + reply.error());
    logLine(QStringLiteral("Resume response: ") + describe(reply));
    Q_EMIT playingChanged(true);
}

QCoro::Task<> DlnaCastProvider::stop()
{
    // A TV slow to answer Stop is still connected when the start seek falls due.
    cancelStartSeek();
    // Counted even without a device and before the first wait, so a seek pausing before its Play
    // sees the stop.
    ++m_stopCount;
    m_pendingSeek.reset();
    if (!m_connected)
        co_return;
    // Position reports are cut off before the request goes out, so that none can arrive after the
    // zero position announced below.
    dropPositionSubscription();
    m_connected->poller()->stop();
    QPointer<DlnaCastProvider> self(this);
    const Result<UpnpReply> reply = co_await sendAvTransportAction(QStringLiteral("Stop"));
    if (!self)
        co_return;
    if (!reply)
        co_return logLine(QStringLiteral("Stop error: ") + reply.error());
    logLine(QStringLiteral("Stop response: ") + describe(reply));
    Q_EMIT playingChanged(false);
    Q_EMIT positionChanged(0);
}

QCoro::Task<> DlnaCastProvider::disconnectDevice()
{
    QPointer<DlnaCastProvider> self(this);
    // Stopping needs the connection to find the control address. Resetting it first would leave
    // the renderer playing.
    co_await stop();
    if (!self)
        co_return;
    m_connected.reset();
    logLine(QStringLiteral("Disconnected"));
}

QCoro::Task<> DlnaCastProvider::setVolume(double level)
{
    if (!m_connected)
        co_return;
    QPointer<DlnaCastProvider> self(this);
    const std::shared_ptr<DlnaRenderer> renderer = m_connected;
    // Scales 0 to 1 onto the whole numbers 0 to 100 and drops the fraction: 0.555 becomes 55, and
    // 1.2 is limited to 100.
    const int wire = int(std::clamp(level * 100.0, 0.0, 100.0));
    const Result<QString> url = resolveControlUrl(QStringLiteral("RenderingControl"));
    // Starts out as a failure, so that a missing control address leads to the same fallback as a
    // request without an answer.
    Result<UpnpReply> reply = Result<UpnpReply>::failure(url ? QString() : url.error());
    if (url) {
        const UpnpHttp::Headers headers{
            {"Content-Type", "text/xml; charset=\"utf-8\""},
            {"SOAPAction", QByteArray("\"") + DlnaSoap::renderingControl + "#SetVolume\""}};
        reply = co_await m_http.exchange("POST", QUrl(url.value()), headers, DlnaSoap::setVolumeEnvelope(wire),
                                         UpnpHttp::Limits{.head = m_timings.volume, .total = m_timings.volume});
        if (!self)
            co_return;
    }
    // Any answer ends the matter, whatever its status. Only when none came is the renderer's own
    // volume call tried.
    if (reply) {
        logLine(QStringLiteral("SetVolume status: %1").arg(reply.value().status));
        co_return;
    }
    logLine(QStringLiteral("SetVolume error: ") + reply.error());
    co_await renderer->setVolume(wire);
}

void DlnaCastProvider::dropPositionSubscription()
{
    // Disconnecting an empty handle has no effect, so this may be called before the first cast and
    // more than once.
    disconnect(m_positionSubscription);
    m_positionSubscription = {};
}

// Ends the local activity without waiting and sends no Stop action, so it can run from the
// destructor. Callers that want the renderer to stop playing await stop beforehand.
void DlnaCastProvider::dispose()
{
    stopDiscovery();
    dropPositionSubscription();
    if (m_connected)
        m_connected->poller()->stop();
}
