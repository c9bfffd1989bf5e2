/*
 * Drives one mpv core and turns its asynchronous events into Qt signals and awaitable opens. An
 * mpv thread queues drainEvents() on the engine's thread, where the events update the observed
 * state and publish() emits what differs from the snapshot taken before the batch. open() sends
 * loadfile, remembers the playlist entry id and waits until the events for that id, a newer open,
 * stop() or dispose() finish it. initialize() must come first; after dispose() the calls that need
 * the player answer with a failure.
 */
#include "player/engine/mpv_playback_engine.h"

#include "core/log/redaction.h"
#include "player/engine/mpv_node.h"
#include "player/engine/pending_open.h"
#include "player/player_log.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSet>

namespace {
const QString engineLogTag = QStringLiteral("[MpvPlaybackEngine] ");

// mpv reports errors as negative numbers, and zero or more counts as success.
Result<void> fromMpv(int status)
{
    return status >= 0 ? Result<void>::success() : Result<void>::failure(QString::fromUtf8(mpv_error_string(status)));
}
} // namespace

MpvPlaybackEngine::MpvPlaybackEngine(MpvEngineSettings settings, QObject *parent)
    : PlaybackEngine(parent), m_settings(std::move(settings))
{
}

MpvPlaybackEngine::~MpvPlaybackEngine()
{
    dispose();
}

QCoro::Task<> MpvPlaybackEngine::initialize()
{
    Q_ASSERT_X(!m_handle && !m_disposed, "MpvPlaybackEngine::initialize", "called twice or after dispose");
    // The assertion vanishes in release builds, so the same conditions are tested again here. If
    // the player cannot be created, m_handle stays null and later property calls and commands
    // return a failure.
    if (m_handle || m_disposed || !createPlayer())
        co_return;
    // Hardware decoding is a per-stream option: the player controller reads the setting before every open.
    hideNativeSubtitles();
}

bool MpvPlaybackEngine::createPlayer()
{
    mpv_handle *raw = mpv_create();
    if (!raw) {
        Log::warning(lcPlayer(), engineLogTag + QStringLiteral("mpv_create failed"));
        return false;
    }
    // The deleter ends the core when the last holder lets go, which may be later than this
    // engine's own reset. From here on an early return needs no explicit cleanup of raw.
    m_handle = std::shared_ptr<mpv_handle>(raw, mpv_terminate_destroy);
    const QList<std::pair<const char *, QString>> options{
        // No user config, scripts, youtube-dl hook or key bindings: the application is the only driver.
        {"config", QStringLiteral("no")},
        {"load-scripts", QStringLiteral("no")},
        {"ytdl", QStringLiteral("no")},
        {"input-default-bindings", QStringLiteral("no")},
        {"osc", QStringLiteral("no")},
        // Every HTTPS request verifies the server, also for media opened without per-stream options.
        {"tls-verify", QStringLiteral("yes")},
        // The application draws subtitle text itself.
        {"sub-visibility", QStringLiteral("no")},
        {"vo", m_settings.videoOutput},
        {"ao", m_settings.audioOutput},
    };
    // These must be written before mpv_initialize(), because config and load-scripts are acted on
    // during it. An empty value, such as an unset video output, is skipped so that mpv's own
    // choice stands. A refused option is logged and does not stop the start.
    for (const auto &[name, value] : options) {
        if (value.isEmpty())
            continue;
        const int status = mpv_set_option_string(raw, name, value.toUtf8().constData());
        if (status < 0)
            Log::warning(lcPlayer(),
                         engineLogTag + QStringLiteral("option %1 refused: %2")
                                      .arg(QLatin1String(name), QString::fromUtf8(mpv_error_string(status))));
    }
    if (mpv_initialize(raw) < 0) {
        Log::warning(lcPlayer(), engineLogTag + QStringLiteral("mpv_initialize failed"));
        m_handle.reset();
        return false;
    }
    // The enum value travels as the reply id, and handleEvent() casts it back to find the field to
    // update.
    for (const ObservedPropertyName &property : observedProperties())
        mpv_observe_property(raw, quint64(property.id), property.name, property.format);
    mpv_request_log_messages(raw, "warn");
    // Read before an open can overwrite the property: applyRequestHeaders() falls back to this
    // text when a stream brings no agent of its own.
    if (char *agent = mpv_get_property_string(raw, "user-agent")) {
        m_defaultUserAgent = QString::fromUtf8(agent);
        mpv_free(agent);
    }
    mpv_set_wakeup_callback(raw, &MpvPlaybackEngine::onWakeup, this);
    return true;
}

void MpvPlaybackEngine::dispose()
{
    if (m_disposed)
        return;
    // Set before anything else, so that a second call made while the pending open is finishing
    // returns at once, and emitError() stays silent from now on.
    m_disposed = true;
    if (m_pendingOpen)
        finishPendingOpen(Result<void>::failure(QStringLiteral("the playback engine was disposed")));
    if (!m_handle)
        return;
    // Another holder may keep the core alive after the reset below, and its threads would then
    // call back with a pointer to a destroyed engine.
    mpv_set_wakeup_callback(m_handle.get(), nullptr, nullptr);
    // A video item may still hold the core until its render context is gone: unload the media now.
    command({{QStringLiteral("name"), QStringLiteral("stop")}});
    m_handle.reset();
}

// Runs on an mpv thread: only queue the drain on the engine's thread, once per burst.
void MpvPlaybackEngine::onWakeup(void *engine)
{
    auto *self = static_cast<MpvPlaybackEngine *>(engine);
    // exchange() returns the previous value, so ten wakeups before the drain runs queue one call:
    // the first sees false, the other nine see true.
    if (!self->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(self, &MpvPlaybackEngine::drainEvents, Qt::QueuedConnection);
}

void MpvPlaybackEngine::drainEvents()
{
    // Cleared before the queue is read. If it were cleared afterwards, a wakeup arriving after the
    // last mpv_wait_event() would find the flag still set, and its event would wait for the next
    // wakeup.
    m_drainQueued = false;
    if (!m_handle)
        return;
    // Comparing against the state before the batch merges repeated changes: positions 10.0, 10.1
    // and 10.2 in one drain lead to a single positionChanged(10.2).
    const Snapshot before{m_observed, m_state};
    // The local copy keeps the core alive while this method works, as a signal emitted below may
    // lead to dispose(), which drops m_handle.
    const std::shared_ptr<mpv_handle> handle = m_handle;
    // mpv hands out its log lines after its queued events: a file that failed is judged once the
    // lines that say why are in.
    QList<mpv_event_end_file> failedEnds;
    for (;;) {
        const mpv_event *event = mpv_wait_event(handle.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        // The struct is copied because mpv reuses the event's memory on the next mpv_wait_event().
        // Ends with another reason need no log lines and are handled in order.
        if (event->event_id == MPV_EVENT_END_FILE
            && static_cast<const mpv_event_end_file *>(event->data)->reason == MPV_END_FILE_REASON_ERROR)
            failedEnds.append(*static_cast<const mpv_event_end_file *>(event->data));
        else
            handleEvent(*event);
        // A handler may have disposed the engine through a signal; then nothing is left to read or
        // publish.
        if (!m_handle)
            return;
    }
    for (const mpv_event_end_file &end : failedEnds) {
        onEndFile(end);
        if (!m_handle)
            return;
    }
    publish(before);
}

void MpvPlaybackEngine::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        m_observed.apply(ObservedProperty(event.reply_userdata), *static_cast<const mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_START_FILE:
        // MPV_EVENT_FILE_LOADED carries no entry id, so the id of the last started file is kept
        // for onFileLoaded() to compare.
        m_startedEntryId = static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        onFileLoaded();
        break;
    case MPV_EVENT_END_FILE:
        onEndFile(*static_cast<const mpv_event_end_file *>(event.data));
        break;
    case MPV_EVENT_LOG_MESSAGE:
        onLogMessage(*static_cast<const mpv_event_log_message *>(event.data));
        break;
    default:
        break;
    }
}

void MpvPlaybackEngine::onFileLoaded()
{
    // During a quick change of media the replaced file may still report that it loaded; this keeps
    // it from completing the newer open.
    if (m_startedEntryId != m_activeEntryId)
        return;
    m_fileLoaded = true;
    if (m_pendingOpen && m_pendingOpen->entryId() == m_activeEntryId) {
        // The per-stream options may have turned mpv's own subtitle drawing back on.
        hideNativeSubtitles();
        finishPendingOpen(Result<void>::success());
    }
}

void MpvPlaybackEngine::onEndFile(const mpv_event_end_file &end)
{
    // Replacing or stopping a file makes mpv report the end of the old entry. open() and stop()
    // have already changed m_activeEntryId by then, so such an end is neither a completion nor an
    // error.
    if (end.playlist_entry_id != m_activeEntryId)
        return;
    const bool opening = m_pendingOpen != nullptr;
    // If entry 5 expands into three entries starting at id 6, both the active id and the pending
    // open move to 6. The open then stays unfinished until entry 6 loads or ends.
    if (end.reason == MPV_END_FILE_REASON_REDIRECT && end.playlist_insert_num_entries > 0) {
        // A playlist URL expanded into entries: the first of them is what this open plays.
        m_activeEntryId = end.playlist_insert_id;
        if (opening)
            m_pendingOpen->setEntryId(m_activeEntryId);
        return;
    }
    // Reset before any signal goes out, so that an open() started from a slot keeps its own entry
    // id and is not cleared afterwards.
    m_activeEntryId = -1;
    m_fileLoaded = false;
    switch (end.reason) {
    case MPV_END_FILE_REASON_EOF:
        // Reaching the end before the file was reported as loaded means nothing was played, so the
        // open fails instead of counting as completed.
        if (opening)
            finishPendingOpen(openFailure(engineErrorText(MPV_ERROR_LOADING_FAILED)));
        else
            Q_EMIT completed();
        break;
    case MPV_END_FILE_REASON_ERROR:
        if (opening)
            finishPendingOpen(openFailure(engineErrorText(end.error)));
        else if (end.error == MPV_ERROR_AO_INIT_FAILED && m_fileHadVideo)
            // Without a sound device mpv plays the picture silently and still reports its end as
            // this error: the title played to its end.
            Q_EMIT completed();
        else
            emitError(engineLogTag + engineErrorText(end.error), engineErrorText(end.error));
        break;
    default:
        // A stop, a quit or a redirect without entries is no media error, so a waiting open is
        // released with success, as when a newer open replaces it.
        if (opening)
            finishPendingOpen(Result<void>::success());
        break;
    }
}

void MpvPlaybackEngine::onLogMessage(const mpv_event_log_message &message)
{
    const QString prefix = QString::fromUtf8(message.prefix);
    const QString line = prefix + QStringLiteral(": ") + QString::fromUtf8(message.text).trimmed();
    // mpv numbers its levels from severe to verbose, so this covers fatal as well as error. An
    // ffmpeg warning is therefore kept for the error text below but logged as information.
    const bool error = message.log_level <= MPV_LOG_LEVEL_ERROR;
    // ffmpeg says why a request failed (an HTTP status among them) only as a warning.
    if (error || prefix.startsWith(QLatin1String("ffmpeg"))) {
        m_loggedProblems.append(redactText(line));
        // Drops the oldest lines first, which bounds the text that engineErrorText() appends.
        while (m_loggedProblems.size() > maxLoggedProblems)
            m_loggedProblems.removeFirst();
    }
    if (error)
        Log::warning(lcPlayer(), engineLogTag + line);
    else
        Log::info(lcPlayer(), engineLogTag + line);
}

void MpvPlaybackEngine::publish(const Snapshot &before)
{
    // Worked out before the first signal, so that slots reading the engine see the new state. As
    // it derives from the pending open and m_fileLoaded besides mpv's values, it can change
    // without any property event.
    m_state = Playback::stateOf(stateInputs());
    const MpvObservedState &now = m_observed;
    // Remembered because the width can fall back to 0 when the file ends, while onEndFile() still
    // needs to know whether there was a picture. The next open() clears it.
    if (m_fileLoaded && now.videoWidth > 0)
        m_fileHadVideo = true;
    if (now.position != before.observed.position)
        Q_EMIT positionChanged(now.position);
    if (now.duration != before.observed.duration)
        Q_EMIT durationChanged(now.duration);
    // The general signal comes first; the playing and buffering signals follow when their own flag
    // differs from the old state.
    if (m_state != before.state) {
        const bool wasPlaying = before.state == Playback::State::playing;
        const bool wasBuffering = before.state == Playback::State::buffering;
        Q_EMIT stateChanged();
        if (isPlaying() != wasPlaying)
            Q_EMIT playingChanged(isPlaying());
        if (isBuffering() != wasBuffering)
            Q_EMIT bufferingChanged(isBuffering());
    }
    if (now.subtitleText != before.observed.subtitleText)
        Q_EMIT subtitleTextChanged();
    if (now.tracks != before.observed.tracks)
        Q_EMIT tracksChanged();
    if (now.volume != before.observed.volume)
        Q_EMIT volumeChanged();
    if (now.speed != before.observed.speed)
        Q_EMIT speedChanged();
    if (now.videoWidth != before.observed.videoWidth || now.videoHeight != before.observed.videoHeight)
        Q_EMIT videoSizeChanged();
}

Playback::Inputs MpvPlaybackEngine::stateInputs() const
{
    // An open counts as running as long as m_pendingOpen is set, so clearing that pointer is
    // enough to end the opening input.
    return {.opening = m_pendingOpen != nullptr,
            .fileLoaded = m_fileLoaded,
            .pause = m_observed.pause,
            .coreIdle = m_observed.coreIdle,
            .pausedForCache = m_observed.pausedForCache,
            .eofReached = m_observed.eofReached};
}

// The parameters are taken by value so that they live in the coroutine frame. The steps are
// ordered so that a refused URL or header returns before loadfile is sent, which leaves the file
// now playing in place.
QCoro::Task<Result<void>> MpvPlaybackEngine::open(HttpHeaders headers, QString url)
{
    Q_ASSERT_X(m_handle || m_disposed, "MpvPlaybackEngine::open", "initialize() first");
    // Happens before the checks, so the earlier caller is released even when this open is then
    // refused.
    supersedePendingOpen();
    if (!m_handle)
        co_return openFailure(QStringLiteral("the playback engine is not running"));
    const Result<QString> target = m_sources.mpvTarget(url);
    if (!target)
        co_return openFailure(target.error());
    if (const Result<void> applied = applyRequestHeaders(headers); !applied)
        co_return openFailure(applied.error());
    // pause outlives a file in mpv, so without this a stream opened after a pause would load and
    // stand still.
    setProperty(QStringLiteral("pause"), false);
    // Lines about the previous file must not turn up in the error text of this one.
    m_loggedProblems.clear();
    m_fileHadVideo = false;
    QVariant reply;
    const Result<void> loaded = command({{QStringLiteral("name"), QStringLiteral("loadfile")},
                                         {QStringLiteral("url"), target.value()},
                                         {QStringLiteral("flags"), QStringLiteral("replace")}},
                                        &reply);
    if (!loaded)
        co_return openFailure(loaded.error());
    // The id tells this file's events from those of the file it replaces. When the reply lacks it,
    // the value is -1, the same as for no active entry.
    m_activeEntryId = reply.toMap().value(QStringLiteral("playlist_entry_id"), -1).toLongLong();
    const Snapshot before{m_observed, m_state};
    m_fileLoaded = false;
    // Shared with this coroutine, so the object and its result outlive m_pendingOpen, which is
    // cleared when the open finishes.
    const auto pending = std::make_shared<PendingOpen>(m_activeEntryId);
    m_pendingOpen = pending;
    // Published at once: a zap whose whole replace lands in one drained batch would otherwise
    // never leave "playing" and report the old file's state for the new one.
    publish(before);
    co_await qCoro(pending.get(), &PendingOpen::finished);
    // The engine may be gone by now: only the pending open is touched after the wait.
    co_return pending->result();
}

Result<void> MpvPlaybackEngine::applyRequestHeaders(const HttpHeaders &headers)
{
    // Validation covers the whole set before either property is written, so a refused header
    // changes nothing in mpv.
    const Result<MpvRequestHeaders> request = MediaSourcePolicy::requestHeaders(headers);
    if (!request)
        return Result<void>::failure(request.error());
    // Headers are global in mpv: every open sets both, so none leaks from the previous stream.
    const QString userAgent = request.value().userAgent.isEmpty() ? m_defaultUserAgent : request.value().userAgent;
    // When neither the caller nor mpv supplied an agent, setProperty() refuses the blank text and
    // the open fails here. An empty list of fields is still written, as that is what removes the
    // previous stream's headers.
    if (const Result<void> agent = setProperty(QStringLiteral("user-agent"), userAgent); !agent)
        return agent;
    return setProperty(QStringLiteral("http-header-fields"), request.value().fields);
}

void MpvPlaybackEngine::supersedePendingOpen()
{
    // Being replaced is reported as success, so the earlier caller does not show an error for
    // media the user has already left.
    if (m_pendingOpen)
        finishPendingOpen(Result<void>::success());
}

void MpvPlaybackEngine::finishPendingOpen(Result<void> result)
{
    // The member is emptied before finish() runs, so code reached from there sees no pending open,
    // and a new one it starts is not wiped out.
    const std::shared_ptr<PendingOpen> pending = std::exchange(m_pendingOpen, nullptr);
    if (pending)
        pending->finish(std::move(result));
}

// Reports the failure twice on purpose: as a signal for listeners and as the result for the caller
// of open(). The signal also carries the text without the prefix.
Result<void> MpvPlaybackEngine::openFailure(const QString &error)
{
    const QString original = redactText(error);
    const QString message = QStringLiteral("Failed to open media: ") + original;
    emitError(message, original);
    return Result<void>::failure(message);
}

void MpvPlaybackEngine::emitError(const QString &message, const QString &originalError)
{
    if (m_disposed)
        return;
    const PlaybackError error{.message = redactText(message), .originalError = redactText(originalError)};
    Log::warning(lcPlayer(), error.toString());
    Q_EMIT errorOccurred(error);
}

// With two kept lines a and b, a loading failure reads "loading failed (a; b)". With none it is
// mpv's text alone.
QString MpvPlaybackEngine::engineErrorText(int mpvError) const
{
    const QString text = QString::fromUtf8(mpv_error_string(mpvError));
    return m_loggedProblems.isEmpty() ? text
                                      : text + QStringLiteral(" (") + m_loggedProblems.join(QStringLiteral("; ")) +
                                            QLatin1Char(')');
}

// Sends named arguments as a map, with the command itself under "name", so the order of the
// entries does not matter. The call waits for mpv's answer, and result is written just on success.
Result<void> MpvPlaybackEngine::command(const QVariantMap &arguments, QVariant *result)
{
    if (!m_handle)
        return Result<void>::failure(QStringLiteral("the playback engine is not running"));
    // Must stay a local variable until the call returns, since the node points into it.
    MpvNodeBuilder node(arguments);
    mpv_node reply{};
    const int status = mpv_command_node(m_handle.get(), node.node(), &reply);
    if (status >= 0 && result)
        *result = variantFromMpvNode(reply);
    // Runs on failure too: the reply was zeroed, so there is simply nothing to release if mpv left
    // it alone. The conversion above has already copied the values.
    mpv_free_node_contents(&reply);
    return fromMpv(status);
}

Result<void> MpvPlaybackEngine::play()
{
    return setProperty(QStringLiteral("pause"), false);
}

Result<void> MpvPlaybackEngine::pause()
{
    return setProperty(QStringLiteral("pause"), true);
}

Result<void> MpvPlaybackEngine::seek(double seconds)
{
    return command({{QStringLiteral("name"), QStringLiteral("seek")},
                    {QStringLiteral("target"), seconds},
                    {QStringLiteral("flags"), QStringLiteral("absolute")}});
}

// Lets mpv land on a keyframe near the target, which is quicker than decoding up to the exact
// position but may miss it by some distance.
Result<void> MpvPlaybackEngine::seekToKeyframe(double seconds)
{
    return command({{QStringLiteral("name"), QStringLiteral("seek")},
                    {QStringLiteral("target"), seconds},
                    {QStringLiteral("flags"), QStringLiteral("absolute+keyframes")}});
}

Result<void> MpvPlaybackEngine::stop()
{
    supersedePendingOpen();
    // Forgotten before the command is sent, so the end of file it causes is ignored by onEndFile()
    // and does not emit completed().
    m_activeEntryId = -1;
    m_fileLoaded = false;
    return command({{QStringLiteral("name"), QStringLiteral("stop")}});
}

void MpvPlaybackEngine::hideNativeSubtitles()
{
    setProperty(QStringLiteral("sub-visibility"), false);
    setProperty(QStringLiteral("secondary-sub-visibility"), false);
}

Result<void> MpvPlaybackEngine::setProperty(const QString &name, const QVariant &value)
{
    if (!m_handle)
        return Result<void>::failure(QStringLiteral("the playback engine is not running"));
    // ffmpeg sends an empty agent as an empty header line; never do that.
    if (name == QLatin1String("user-agent") && value.toString().trimmed().isEmpty())
        return Result<void>::failure(QStringLiteral("an empty User-Agent is not sent"));
    // An option keeps its value until written again, and each write waits for mpv's core, which a
    // playing file keeps busy: a zap rewrites some thirty unchanged ones.
    const bool option = !changesOnItsOwn(name);
    // The comparison is with the last value this method wrote successfully, not with mpv's current
    // one. A write that bypasses setProperty() would make this cache stale.
    if (option) {
        if (const auto written = m_writtenOptions.constFind(name); written != m_writtenOptions.cend() && *written == value)
            return Result<void>::success();
    }
    MpvNodeBuilder node(value);
    const Result<void> set = fromMpv(mpv_set_property(m_handle.get(), name.toUtf8().constData(), MPV_FORMAT_NODE, node.node()));
    // A failed write drops the remembered value. Otherwise, after A succeeded and B failed, a
    // later write of A could be skipped although it is no longer certain what mpv holds.
    if (option && set)
        m_writtenOptions.insert(name, value);
    else if (option)
        m_writtenOptions.remove(name);
    return set;
}

// A property that mpv can change by itself has to be listed here. If pause were cached as false
// and mpv then paused on its own, play() would find the value unchanged and write nothing.
bool MpvPlaybackEngine::changesOnItsOwn(const QString &name)
{
    // Playback state that mpv or its commands change without a write (sub-add selects its track).
    static const QSet<QString> state{QStringLiteral("pause"), QStringLiteral("vid"), QStringLiteral("aid"),
                                     QStringLiteral("sid"), QStringLiteral("secondary-sid"), QStringLiteral("volume"),
                                     QStringLiteral("mute"), QStringLiteral("speed"), QStringLiteral("sub-delay")};
    return state.contains(name);
}

Result<QVariant> MpvPlaybackEngine::getProperty(const QString &name) const
{
    if (!m_handle)
        return Result<QVariant>::failure(QStringLiteral("the playback engine is not running"));
    mpv_node node{};
    const int status = mpv_get_property(m_handle.get(), name.toUtf8().constData(), MPV_FORMAT_NODE, &node);
    // On failure mpv has filled nothing in, so there is no node content to free on this path.
    if (status < 0)
        return Result<QVariant>::failure(QString::fromUtf8(mpv_error_string(status)));
    QVariant value = variantFromMpvNode(node);
    mpv_free_node_contents(&node);
    return Result<QVariant>::success(std::move(value));
}

Result<void> MpvPlaybackEngine::setVolume(double volume)
{
    // Limits the value to the range 0 to 100, so 150 becomes 100 and -5 becomes 0.
    return setProperty(QStringLiteral("volume"), std::clamp(volume, 0.0, 100.0));
}

Result<void> MpvPlaybackEngine::setSpeed(double speed)
{
    // The value is passed on as it is; if mpv refuses it, the caller gets that error as the
    // result.
    return setProperty(QStringLiteral("speed"), speed);
}

Result<void> MpvPlaybackEngine::selectTrack(const char *property, int id)
{
    // A negative id switches the track type off: -1 is sent as the text "no", while 2 is sent as
    // the integer 2.
    return setProperty(QLatin1String(property), id < 0 ? QVariant(QStringLiteral("no")) : QVariant(qint64(id)));
}

Result<void> MpvPlaybackEngine::selectAudioTrack(int id)
{
    return selectTrack("aid", id);
}

Result<void> MpvPlaybackEngine::selectVideoTrack(int id)
{
    return selectTrack("vid", id);
}

Result<void> MpvPlaybackEngine::selectExternalSubtitle(const QString &pathOrUri)
{
    // Accepts a plain path or a file URI and turns both into one absolute path. Anything else
    // comes back empty, so a network address does not reach sub-add.
    const QString path = MediaSourcePolicy::localPath(pathOrUri);
    if (path.isEmpty())
        return Result<void>::failure(QStringLiteral("not a local subtitle file"));
    // "cached" selects the track already added for this file instead of adding it again.
    return command({{QStringLiteral("name"), QStringLiteral("sub-add")},
                    {QStringLiteral("url"), path},
                    {QStringLiteral("flags"), QStringLiteral("cached")}});
}

Result<void> MpvPlaybackEngine::selectNoSubtitle()
{
    // Deselects the primary subtitle track but leaves added files in the track list, so they can
    // be selected again.
    return selectTrack("sid", -1);
}
