/*
 * Drives the playback engine for live channels, radio and films or episodes. Starting a stream
 * raises the generation number, sets address, title and headers, applies the mpv options and then
 * opens the address. Those steps are coroutines, so after a wait they check that the controller
 * still exists and that their generation is still the current one. Stall recovery shares the
 * stream state and reopens through this class, while a separate progress tracker saves the
 * position. onInit() connects the engine's signals, and leaving a stream saves its position before
 * the engine stops.
 */
#include "player/controller/player_controller.h"

#include "accounts/sessions/credentials_store.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/async/fire_and_forget.h"
#include "core/net/working_user_agent.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "player/controller/player_user_agents.h"
#include "player/engine/hardware_decoding_setting.h"
#include "player/player_log.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>

using Stream::ContentType;

namespace {

PlayerClock steadyClock()
{
    // Copies of the returned function share this one timer, so they all count milliseconds from
    // the same start. It is monotonic: a change of the system time does not move it.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}
} // namespace

// The subtitles, the recovery and the progress tracker take references to the engine, and the
// progress tracker also one to the recovery. Members are initialised in the order of their
// declaration, so the engine has to stay declared ahead of these three.
PlayerController::PlayerController(std::unique_ptr<PlaybackEngine> engine, Preferences &preferences,
                                   const SecureStorageService &secureStorage, WatchlistController &watchlist,
                                   PlayerControllerOptions options, QObject *parent)
    : QObject(parent), m_engine(std::move(engine)), m_preferences(preferences), m_secureStorage(secureStorage),
      m_subtitles(*m_engine, preferences),
      m_recovery(*m_engine, m_stream, *this, options.timings, options.clock ? std::move(options.clock) : steadyClock()),
      m_progress(watchlist, *m_engine, m_recovery, options.timings.progressSaveIntervalMs)
{
    connect(&m_recovery, &StallRecovery::isRecoveringChanged, this, &PlayerController::isRecoveringChanged);
    connect(&m_recovery, &StallRecovery::failureMessageChanged, this, &PlayerController::failureMessageChanged);
    connect(&m_recovery, &StallRecovery::userPausedChanged, this, &PlayerController::userPausedChanged);
}

PlayerController::~PlayerController() = default;

void PlayerController::onInit()
{
    // Read before the first stream, so that no stream waits for the keychain.
    HardwareDecodingSetting::of(m_secureStorage).prefetch();
    // Neither this read nor the engine's initialisation is awaited, so onInit() returns while both
    // may still run. Until the read is done, _httpHeaders() has no account address to fall back
    // on.
    Async::fireAndForget(cacheRefererFromAccount());
    Async::fireAndForget(m_engine->initialize());
    m_subtitles.loadSubtitleStyle();
    PlaybackEngine *engine = m_engine.get();
    connect(engine, &PlaybackEngine::playingChanged, this, &PlayerController::onPlayingChanged);
    connect(engine, &PlaybackEngine::errorOccurred, this, [this](const PlaybackError &error) {
        Log::warning(lcPlayer(), playerControllerLogTag + QStringLiteral("Playback Engine error: ") + error.toString());
        m_recovery.onEngineError(error);
    });
    connect(engine, &PlaybackEngine::positionChanged, &m_recovery, &StallRecovery::onPositionChanged);
    connect(engine, &PlaybackEngine::completed, this, &PlayerController::onPlaybackCompleted);
}

// Whatever works with the engine is stopped first, and only then is the engine itself stopped and
// disposed. A failed stop is logged and does not keep dispose() from running.
void PlayerController::onClose()
{
    stopLiveRecording();
    m_recovery.stop();
    m_progress.stop();
    if (const Result<void> stopped = m_engine->stop(); !stopped)
        Log::warning(lcPlayer(), playerControllerLogTag + QStringLiteral("Error in onClose dispose: ") + stopped.error());
    m_engine->dispose();
}

// ---- recording ----

void PlayerController::setLiveRecording(LiveRecording *recording)
{
    // The former recording may live on, and without this its state changes would still be passed
    // on as ours.
    if (m_liveRecording)
        disconnect(m_liveRecording, nullptr, this, nullptr);
    m_liveRecording = recording;
    if (recording)
        connect(recording, &LiveRecording::stateChanged, this, &PlayerController::recordingChanged);
    // Sent even when the recording is null or the same as before, so that what the player shows is
    // read again.
    Q_EMIT recordingChanged();
}

void PlayerController::toggleLiveRecording()
{
    if (m_liveRecording)
        m_liveRecording->toggle();
}

void PlayerController::stopLiveRecording()
{
    if (m_liveRecording)
        m_liveRecording->stop();
}

// ---- playing ----

void PlayerController::beginStream(const QString &url, const QString &title, StreamHeaders headers)
{
    // A recording belongs to the stream being left.
    stopLiveRecording();
    // This number is how a suspended coroutine learns that it was overtaken. If stream 4 is still
    // being configured when a zap starts stream 5, the continuation of 4 compares 4 with 5 and
    // ends without opening its address.
    ++m_stream.generation;
    m_recovery.beginStream();
    m_streamHeaders = std::move(headers);
    setCurrentTitle(title);
    setCurrentUrl(url);
}

QCoro::Task<Result<void>> PlayerController::reopenStream(QString url, ContentType kind)
{
    // The guard is taken ahead of the first wait, as the controller can be destroyed while the
    // coroutine is suspended. After each wait it has to be tested before any member is touched.
    QPointer<PlayerController> self(this);
    // A reopen does not call beginStream(): it keeps the generation, title and headers of the
    // stream it repairs, and gives way as soon as another stream raises the number.
    const quint64 stream = m_stream.generation;
    co_await applyStreamConfiguration(url, true, kind == ContentType::live ? QStringLiteral("live") : QStringLiteral("vod"));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    // A zap while the options were set: the old address must not replace the new stream.
    if (stream != m_stream.generation)
        co_return Result<void>::success();
    // The headers are built after the generation check, so they are those of the stream that is
    // opened.
    co_return co_await m_engine->open(_httpHeaders(), url);
}

// Being overtaken counts as success, so the caller has to compare the generation itself before it
// takes the result to mean that this stream is open.
QCoro::Task<Result<void>> PlayerController::configureAndOpen(QString url, QString type, quint64 stream)
{
    QPointer<PlayerController> self(this);
    co_await applyStreamConfiguration(url, false, type);
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    // A newer stream was asked for while this one was configured: opening it would only be replaced.
    if (stream != m_stream.generation)
        co_return Result<void>::success();
    co_return co_await m_engine->open(_httpHeaders(), url);
}

QCoro::Task<Result<void>> PlayerController::playStream(QString url, QString title, QString type,
                                                       StreamHeaders headers)
{
    QPointer<PlayerController> self(this);
    beginStream(url, title, std::move(headers));
    const quint64 stream = m_stream.generation;
    const Result<void> opened = co_await configureAndOpen(url, type, stream);
    // The order matters: the result is a local and can be read even if the controller is gone,
    // while the generation may be read only after the guard.
    if (!opened || !self || stream != m_stream.generation)
        co_return opened;
    // The kind is the one applyStreamConfiguration() detected from the address and the type
    // together, which may differ from the type the caller passed.
    if (m_stream.kind == ContentType::live)
        m_recovery.startStallWatchdog();
    co_return opened;
}

QCoro::Task<Result<void>> PlayerController::playRadio(QString url, HttpHeaders headers)
{
    QPointer<PlayerController> self(this);
    beginStream(url, QString());
    const quint64 stream = m_stream.generation;
    co_await applyStreamConfiguration(url, false, QStringLiteral("radio"));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    if (stream != m_stream.generation)
        co_return Result<void>::success();
    // Radio opens with exactly the caller's headers; the account's referer is not added here as it
    // is for the other streams.
    co_return co_await m_engine->open(std::move(headers), url);
}

QCoro::Task<Result<void>> PlayerController::playVod(VodStart start)
{
    QPointer<PlayerController> self(this);
    beginStream(start.url, start.title);
    const quint64 stream = m_stream.generation;
    // Set before the first wait, so that leaving while the options are still being read already
    // finds the item under which stopAndSaveFinalPosition() saves.
    m_currentMediaId = start.mediaId;
    m_currentKind = watchKindOf(start.isMovie, start.isEpisode);
    m_stream.startPositionSeconds = start.startPositionSeconds;
    // The resume point is the last good position until playback reports a newer one. Leaving a
    // film before it has moved can then save that point instead of the start.
    m_recovery.setLastGoodPositionSeconds(start.startPositionSeconds);
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("PLAYVOD STEP 1: Starting playback"));
    // The log gets only the length, as a stream address can carry account details.
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("PLAYVOD STEP 2: URL length=%1").arg(start.url.size()));
    co_await applyStreamConfiguration(start.url, false, QStringLiteral("vod"));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    if (stream != m_stream.generation)
        co_return Result<void>::success();
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("PLAYVOD STEP 3: Stream configuration applied"));
    const Result<void> opened = co_await m_engine->open(_httpHeaders(), start.url);
    if (!self || stream != m_stream.generation)
        co_return opened;
    if (!opened) {
        Log::warning(lcPlayer(), playerControllerLogTag + QStringLiteral("PLAYVOD ERROR at open: ") + opened.error());
        co_return opened;
    }
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("PLAYVOD STEP 4: Media opened successfully"));
    // The same margin as in resumeSeek(): a start point this close to the beginning is not worth a
    // seek, and playback begins at the start.
    if (start.startPositionSeconds > endMarginSeconds) {
        Log::info(lcPlayer(),
                  playerControllerLogTag + QStringLiteral(
                               "DEBUG-PLAYER: Will attempt to seek to %1 seconds once player is ready (VOD).")
                               .arg(start.startPositionSeconds));
        // Not awaited, because the seek has to wait for the engine to learn the duration, and the
        // caller should hear at once that the stream opened.
        Async::fireAndForget(resumeSeek(start.startPositionSeconds, stream));
    }
    m_progress.start(ProgressTarget{.mediaId = start.mediaId,
                                    .isMovie = start.isMovie,
                                    .durationSeconds = start.durationSeconds,
                                    .title = start.title,
                                    .imageUrl = start.mediaImage,
                                    .isEpisode = start.isEpisode,
                                    .seriesId = start.seriesId});
    co_return opened;
}

QCoro::Task<Result<void>> PlayerController::reloadStream()
{
    // With no current address, as after resetAfterLeaving(), there is nothing to open and that is
    // no error.
    if (m_stream.url.isEmpty())
        co_return Result<void>::success();
    const QString title = m_currentTitle;
    QPointer<PlayerController> self(this);
    // Opens the same address again without beginStream() or new options, so the generation and the
    // content kind stay. The address goes in as a copy, since m_stream.url can change while the
    // open is suspended.
    const Result<void> opened = co_await m_engine->open(_httpHeaders(), QString(m_stream.url));
    if (self)
        setCurrentTitle(title);
    co_return opened;
}

QCoro::Task<Result<void>> PlayerController::nextChannel()
{
    if (m_channelUrls.isEmpty())
        co_return Result<void>::success();
    const int next = m_playerChannelIndex + 1;
    // Wraps at the end. With 3 channels, index 2 gives 3 and so becomes 0; index -1, set when a
    // list has just arrived, gives 0, the first channel.
    co_return co_await zapTo(next < 0 || next >= m_channelUrls.size() ? 0 : next);
}

QCoro::Task<Result<void>> PlayerController::previousChannel()
{
    if (m_channelUrls.isEmpty())
        co_return Result<void>::success();
    // From an index past the end of the list, back is the last channel.
    const int previous = std::min(m_playerChannelIndex, int(m_channelUrls.size())) - 1;
    // Wraps at the start. With 3 channels, index 0 gives -1 and index -1 gives -2, which both
    // become 2; an index of 7 is first cut to 3 and gives 2 as well.
    co_return co_await zapTo(previous < 0 ? int(m_channelUrls.size()) - 1 : previous);
}

// The index has to lie within the address list, which nextChannel() and previousChannel() see to.
// Names and headers may be shorter lists: a missing name leaves the present title, and missing
// headers become empty ones.
QCoro::Task<Result<void>> PlayerController::zapTo(int index)
{
    setPlayerChannelIndex(index);
    const QString url = m_channelUrls.at(index);
    beginStream(url, index < m_channelNames.size() ? m_channelNames.at(index) : m_currentTitle,
                m_channelHeaders.value(index));
    // The generation is read with no wait since beginStream(), so it is the number of this very
    // zap.
    co_return co_await configureAndOpen(url, QStringLiteral("live"), m_stream.generation);
}

void PlayerController::setLiveChannelList(const QStringList &urls, const QStringList &names,
                                          const QList<StreamHeaders> &headers)
{
    m_channelUrls = urls;
    m_channelNames = names;
    m_channelHeaders = headers;
    // No channel of the new list is playing yet. From -1, next goes to the first channel and
    // previous to the last.
    setPlayerChannelIndex(-1);
}

// The three lists are filled in step, so one index means the same channel in each. An absent agent
// or referrer becomes an empty text, which _httpHeaders() treats as not given.
void PlayerController::setLiveChannelList(const QList<LiveChannel> &channels)
{
    QStringList urls;
    QStringList names;
    QList<StreamHeaders> headers;
    urls.reserve(channels.size());
    names.reserve(channels.size());
    headers.reserve(channels.size());
    for (const LiveChannel &channel : channels) {
        urls.append(channel.stream_url);
        names.append(channel.name);
        headers.append(StreamHeaders{channel.userAgent.value_or(QString()), channel.referrer.value_or(QString())});
    }
    setLiveChannelList(urls, names, headers);
}

void PlayerController::pausePlayback()
{
    // Marked before the engine pauses, so that the recovery already knows the pause was asked for
    // when the engine reports that playback stopped. Otherwise it could be taken for a stall.
    m_recovery.setUserPaused(true);
    m_recovery.stopStallWatchdog();
    m_engine->pause();
}

void PlayerController::resumePlayback()
{
    // Cleared before play() for the same reason: the engine's report of playing should find the
    // user's pause already over.
    m_recovery.setUserPaused(false);
    m_engine->play();
}

void PlayerController::onPlayingChanged(bool playing)
{
    setPlaying(playing);
    m_recovery.onPlayingChanged(playing);
}

// ---- configuration ----

QCoro::Task<> PlayerController::applyStreamConfiguration(QString url, bool isRecovery, QString type)
{
    QPointer<PlayerController> self(this);
    const ContentType kind = Stream::detectContentKind(url, type);
    Log::info(lcPlayer(),
              playerControllerLogTag + QStringLiteral("Applying stream configuration for ") + Stream::contentTypeText(kind));
    // Set before the wait below, so the kind is already the new stream's while its settings are
    // still being read.
    setCurrentContentType(kind);
    if (kind == ContentType::vod && isRecovery)
        Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("Applying recovery-specific VOD options"));
    // In memory, kept up to date with the settings: a change applies to the next stream.
    const bool hardwareDecoding = co_await readHardwareDecodingSetting(m_secureStorage, m_preferences);
    if (!self)
        co_return;
    // Stored in the member because buildMpvOptions() takes it from there, so this has to come
    // before the options are built.
    m_hardwareDecoding = hardwareDecoding;
    Stream::MpvOptions options = buildMpvOptions(kind, isRecovery);
    // A recovery reopens the same stream: the user's speed and tracks stay.
    if (!isRecovery)
        options += Stream::newStreamChoices();
    // Setting a property does not wait on the engine, so the whole set costs no more than the slowest one.
    for (const auto &[name, value] : std::as_const(options)) {
        // A property the engine refuses is only logged: the remaining ones are still set and the
        // stream is opened all the same.
        if (const Result<void> set = m_engine->setProperty(name, value); !set)
            Log::warning(lcPlayer(), playerControllerLogTag + QStringLiteral("Failed to set property ") + name +
                                         QStringLiteral(": ") + set.error());
    }
}

Stream::MpvOptions PlayerController::buildMpvOptions(ContentType kind, bool isRecovery) const
{
    // The agent is taken from _httpHeaders(), so the mpv option follows the same choice between
    // the entry's agent and the general one as the header does.
    return Stream::mpvOptionsFor(kind, isRecovery, _httpHeaders().value(QStringLiteral("User-Agent")),
                                 m_hardwareDecoding);
}

HttpHeaders PlayerController::_httpHeaders() const
{
    PlayerUserAgents::include(WorkingUserAgent::get());
    // The entry's own agent and referer win: some servers answer only to them.
    const QString agent = m_streamHeaders.userAgent.trimmed();
    // An agent of blanks alone is trimmed to nothing and counts as not given, so the general one
    // is sent instead.
    HttpHeaders headers{{QStringLiteral("User-Agent"), agent.isEmpty() ? PlayerUserAgents::current() : agent}};
    // The entry's referrer comes first, then the account's server address; if both are missing or
    // empty, no referer header is sent.
    if (!m_streamHeaders.referrer.isEmpty())
        headers.insert(QStringLiteral("referer"), m_streamHeaders.referrer);
    else if (m_cachedReferer && !m_cachedReferer->isEmpty())
        headers.insert(QStringLiteral("referer"), *m_cachedReferer);
    return headers;
}

QCoro::Task<> PlayerController::cacheRefererFromAccount()
{
    // The read may outlive the controller: it holds the guard and the stores, never the controller.
    return [](QPointer<PlayerController> self, const SecureStorageService &storage,
              Preferences &preferences) -> QCoro::Task<> {
        CredentialsStore store(storage, preferences);
        const StoredCredentials credentials = co_await store.readCredentials();
        // Without a stored server address the cached referer stays unset, and _httpHeaders() then
        // sends none on the account's behalf.
        if (self && credentials.serverUrl && !credentials.serverUrl->isEmpty())
            self->m_cachedReferer = *credentials.serverUrl;
    }(this, m_secureStorage, m_preferences);
}

// ---- resume and end ----

QCoro::Task<> PlayerController::resumeSeek(qint64 seconds, quint64 stream)
{
    QPointer<PlayerController> self(this);
    // Captures by reference are fine here, as the locals live in the coroutine's frame across its
    // waits. The guard is tested first, so the generation of a destroyed controller is not read.
    const auto current = [&] { return self && stream == m_stream.generation; };
    qint64 duration = 0;
    // A duration signal need not bring a usable value, so each one is checked again. The duration
    // is cut to whole seconds: 0.8 becomes 0 and the wait goes on. A new stream or a leave ends
    // the loop at the next signal.
    while (current() && (duration = qint64(m_engine->duration())) <= 0)
        co_await qCoro(m_engine.get(), &PlaybackEngine::durationChanged);
    if (!current())
        co_return;
    // Resuming this near the end would finish the item at once. The target becomes 0, which the
    // next check then treats as no seek at all, so playback simply runs from the start.
    if (seconds >= duration - endMarginSeconds) {
        Log::info(lcPlayer(),
                  playerControllerLogTag +
                      QStringLiteral(
                          "DEBUG-PLAYER: Target position %1 is near the end (duration %2). Resetting to 0.")
                          .arg(seconds)
                          .arg(duration));
        seconds = 0;
    }
    if (seconds <= endMarginSeconds)
        co_return;
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("DEBUG-PLAYER: Player duration is %1. Seeking to %2...")
                                       .arg(duration)
                                       .arg(seconds));
    if (const Result<void> sought = m_engine->seek(double(std::min(seconds, duration))); !sought) {
        Log::warning(lcPlayer(), playerControllerLogTag + QStringLiteral("Error seeking in VOD: ") + sought.error());
        co_return;
    }
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("DEBUG-PLAYER: Seek complete."));
}

void PlayerController::resetAfterLeaving(quint64 leftGeneration)
{
    // A stream started in the same turn as the leave keeps its state: it began with a fresh one.
    if (leftGeneration != m_stream.generation)
        return;
    // An empty address makes a later reloadStream() do nothing, and the content kind returns to
    // vod.
    m_recovery.reset();
    setCurrentUrl(QString());
    setCurrentContentType(ContentType::vod);
}

void PlayerController::stopAndSaveFinalPosition()
{
    stopLiveRecording();
    m_recovery.stop();
    m_progress.stop();
    // A pause belongs to the stream that was left: the next one gets its nudge and recovery again.
    m_recovery.setUserPaused(false);
    // Whatever was under way for the stream being left must not reopen it.
    const quint64 left = ++m_stream.generation;
    // Queued, so it runs only after this method has returned: the save below still needs the
    // content kind and the last good position. Should the controller be destroyed first, Qt drops
    // the call.
    QMetaObject::invokeMethod(this, [this, left] { resetAfterLeaving(left); }, Qt::QueuedConnection);
    if (m_currentMediaId) {
        const qint64 duration = qint64(m_engine->duration());
        // For vod the recovery's last good position is used, since the engine's own may already be
        // cleared or not yet have reached the resume point.
        const qint64 position = m_stream.kind == ContentType::vod ? m_recovery.lastGoodPositionSeconds()
                                                                  : qint64(m_engine->position());
        m_progress.saveFinalPosition(m_currentKind, *m_currentMediaId, position, duration);
        // Cleared after the save, so a second leave does not save the same item again.
        m_currentMediaId.reset();
    }
    // Comes last because the duration and position above are read from the engine while it still
    // has the stream.
    if (const Result<void> stopped = m_engine->stop(); !stopped)
        Log::warning(lcPlayer(),
                     playerControllerLogTag + QStringLiteral("Error stopping/disposing player: ") + stopped.error());
}

void PlayerController::onPlaybackCompleted()
{
    // An end reported during a recovery belongs to the attempt, and streams other than vod have no
    // end of their own to act on here.
    if (m_recovery.isRecovering() || m_recovery.recoveryInProgress() || m_stream.kind != ContentType::vod)
        return;
    // mpv may clear the position in the same batch as the end of the file: the last good one still counts.
    const qint64 pos = std::max(qint64(m_engine->position()), m_recovery.lastGoodPositionSeconds());
    const qint64 dur = qint64(m_engine->duration());
    // An end more than 30 seconds early counts as a broken connection. With a duration of 3600,
    // position 3500 is below 3570 and triggers recovery, while 3580 is a real end. An unknown
    // duration of 0 counts as a real end, as does an item shorter than 30 seconds, whose limit is
    // negative.
    if (dur > 0 && pos < dur - 30) {
        Log::warning(lcPlayer(),
                     playerControllerLogTag + QStringLiteral(
                                  "Premature EOF detected. Position: %1, Duration: %2. Triggering recovery.")
                                  .arg(pos)
                                  .arg(dur));
        m_recovery.requestRecovery();
        return;
    }
    m_recovery.onRealEnd();
}

QCoro::Task<bool> PlayerController::readAutoPlayNextSetting() const
{
    QPointer<const PlayerController> self(this);
    const std::optional<QString> stored = co_await m_secureStorage.read(QString(SecureKeys::autoPlayNext));
    // A stored value decides alone: "1" or "true" in whatever case means on, and other texts mean
    // off. Only when nothing is stored does the preference count, and without that the answer is
    // on.
    if (stored)
        co_return *stored == QLatin1String("1") || stored->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // The guard is needed only from here on, since the stored value above is a local and this is
    // the first member read after the wait.
    if (!self)
        co_return true;
    co_return m_preferences.getBool(QStringLiteral("auto_play_next")).value_or(true);
}

// ---- observable fields ----

void PlayerController::setPlaying(bool playing)
{
    // The exchange hands back the old value while the new one is already in place. Listeners of
    // the signal therefore read the new state, and setting the same value again stays silent.
    if (std::exchange(m_isPlaying, playing) != playing)
        Q_EMIT isPlayingChanged();
}

void PlayerController::setCurrentTitle(const QString &title)
{
    if (std::exchange(m_currentTitle, title) != title)
        Q_EMIT currentTitleChanged();
}

void PlayerController::setCurrentUrl(const QString &url)
{
    if (std::exchange(m_stream.url, url) != url)
        Q_EMIT currentUrlChanged();
}

void PlayerController::setCurrentContentType(ContentType type)
{
    // Writes into the stream state that the recovery was given too, so both go by the same kind.
    if (std::exchange(m_stream.kind, type) != type)
        Q_EMIT currentContentTypeChanged();
}

void PlayerController::setPlayerChannelIndex(int index)
{
    // Zapping within a list of one channel sets index 0 again: no signal is sent, though zapTo()
    // still restarts the stream.
    if (std::exchange(m_playerChannelIndex, index) != index)
        Q_EMIT playerChannelIndexChanged();
}

void PlayerController::setPlayerScreenActive(bool active)
{
    if (std::exchange(m_isPlayerScreenActive, active) != active)
        Q_EMIT isPlayerScreenActiveChanged();
}

void PlayerController::setLiveFullscreen(bool fullscreen)
{
    if (std::exchange(m_isLiveFullscreen, fullscreen) != fullscreen)
        Q_EMIT isLiveFullscreenChanged();
}

void PlayerController::setPlayerFocusNode(QObject *node)
{
    if (m_playerFocusNode == node)
        return;
    m_playerFocusNode = node;
    Q_EMIT playerFocusNodeChanged();
}

