#include "player/controller/player_controller.h"

#include "accounts/sessions/credentials_store.h"
#include "core/async/fire_and_forget.h"
#include "core/log/log.h"
#include "core/net/working_user_agent.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "player/controller/player_user_agents.h"
#include "player/engine/hardware_decoding_setting.h"
#include "vod/watchlist/watchlist_controller.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>

using Stream::ContentType;

namespace {
const QString logTag = QStringLiteral("[PlayerController] ");

// Within this many seconds of the end a position is not restored and a saved one restarts the title.
constexpr qint64 endMarginSeconds = 15;
constexpr qint64 liveStallSeconds = 6;
constexpr qint64 seriesResetSeconds = 300;

PlayerClock steadyClock()
{
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

std::chrono::milliseconds ms(qint64 value)
{
    return std::chrono::milliseconds(value);
}
} // namespace

PlayerController::PlayerController(std::unique_ptr<PlaybackEngine> engine, Preferences &preferences,
                                   const SecureStorageService &secureStorage, WatchlistController &watchlist,
                                   PlayerControllerOptions options, QObject *parent)
    : SubtitleController(*engine, preferences, parent), m_engine(std::move(engine)), m_preferences(preferences),
      m_secureStorage(secureStorage), m_watchlist(watchlist), m_timings(options.timings),
      m_clock(options.clock ? std::move(options.clock) : steadyClock())
{
    m_stallWatchdogTimer.setInterval(m_timings.stallCheckIntervalMs);
    connect(&m_stallWatchdogTimer, &QTimer::timeout, this, &PlayerController::checkLiveStall);
    m_hardRecoveryTimer.setSingleShot(true);
    connect(&m_hardRecoveryTimer, &QTimer::timeout, this, &PlayerController::onHardRecoveryTimeout);
    m_playNudgeTimer.setSingleShot(true);
    m_playNudgeTimer.setInterval(m_timings.playNudgeDelayMs);
    connect(&m_playNudgeTimer, &QTimer::timeout, this, [this] {
        if (!m_isPlaying && !m_userPaused)
            resumePlayback();
    });
    m_progressAutoSaveTimer.setInterval(m_timings.progressSaveIntervalMs);
    connect(&m_progressAutoSaveTimer, &QTimer::timeout, this, &PlayerController::saveProgressTick);
}

PlayerController::~PlayerController() = default;

void PlayerController::onInit()
{
    Async::fireAndForget(cacheRefererFromAccount());
    Async::fireAndForget(m_engine->initialize());
    Async::fireAndForget([](QPointer<PlayerController> self, const SecureStorageService &storage,
       const Preferences &preferences) -> QCoro::Task<> {
        const bool hardwareDecoding = co_await readHardwareDecodingSetting(storage, preferences);
        if (self)
            self->m_hardwareDecoding = hardwareDecoding;
    }(this, m_secureStorage, m_preferences));
    loadSubtitleStyle();
    PlaybackEngine *engine = m_engine.get();
    connect(engine, &PlaybackEngine::playingChanged, this, &PlayerController::onPlayingChanged);
    connect(engine, &PlaybackEngine::errorOccurred, this, &PlayerController::onEngineError);
    connect(engine, &PlaybackEngine::positionChanged, this, &PlayerController::onPositionChanged);
    connect(engine, &PlaybackEngine::completed, this, [this] { onPlaybackCompleted(true); });
}

void PlayerController::onClose()
{
    m_stallWatchdogTimer.stop();
    m_hardRecoveryTimer.stop();
    m_playNudgeTimer.stop();
    m_progressAutoSaveTimer.stop();
    if (const Result<void> stopped = m_engine->stop(); !stopped)
        Log::warning(logTag + QStringLiteral("Error in onClose dispose: ") + stopped.error());
    m_engine->dispose();
}

// ---- playing ----

void PlayerController::beginStream(const QString &url, const QString &title)
{
    ++m_streamGeneration;
    setCurrentTitle(title);
    setCurrentUrl(url);
}

QCoro::Task<Result<void>> PlayerController::openCurrent(HttpHeaders headers)
{
    co_return co_await m_engine->open(std::move(headers), QString(m_currentUrl));
}

QCoro::Task<Result<void>> PlayerController::playStream(QString url, QString title, QString type)
{
    QPointer<PlayerController> self(this);
    beginStream(url, title);
    co_await applyStreamConfiguration(url, false, type);
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    const Result<void> opened = co_await m_engine->open(_httpHeaders(), url);
    if (!opened || !self)
        co_return opened;
    if (m_currentContentType == ContentType::live)
        startStallWatchdog();
    co_return opened;
}

QCoro::Task<Result<void>> PlayerController::playRadio(QString url, HttpHeaders headers)
{
    QPointer<PlayerController> self(this);
    beginStream(url, QString());
    co_await applyStreamConfiguration(url, false, QStringLiteral("radio"));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    co_return co_await m_engine->open(std::move(headers), url);
}

QCoro::Task<Result<void>> PlayerController::playVod(VodStart start)
{
    QPointer<PlayerController> self(this);
    beginStream(start.url, start.title);
    const quint64 stream = m_streamGeneration;
    m_currentMediaId = start.mediaId;
    m_currentIsMovie = start.isMovie;
    m_startPositionSeconds = start.startPositionSeconds;
    m_lastGoodPositionSeconds = start.startPositionSeconds;
    Log::info(logTag + QStringLiteral("PLAYVOD STEP 1: Starting playback"));
    Log::info(logTag + QStringLiteral("PLAYVOD STEP 2: URL length=%1").arg(start.url.size()));
    co_await applyStreamConfiguration(start.url, false, QStringLiteral("vod"));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    Log::info(logTag + QStringLiteral("PLAYVOD STEP 3: Stream configuration applied"));
    const Result<void> opened = co_await m_engine->open(_httpHeaders(), start.url);
    if (!self)
        co_return opened;
    if (!opened) {
        Log::warning(logTag + QStringLiteral("PLAYVOD ERROR at open: ") + opened.error());
        co_return opened;
    }
    Log::info(logTag + QStringLiteral("PLAYVOD STEP 4: Media opened successfully"));
    if (start.startPositionSeconds > endMarginSeconds) {
        Log::info(logTag + QStringLiteral("DEBUG-PLAYER: Will attempt to seek to %1 seconds once player is ready (VOD).")
                               .arg(start.startPositionSeconds));
        Async::fireAndForget(resumeSeek(start.startPositionSeconds, stream));
    }
    startProgressAutoSave(ProgressTarget{.mediaId = start.mediaId,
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
    if (m_currentUrl.isEmpty())
        co_return Result<void>::success();
    const QString title = m_currentTitle;
    QPointer<PlayerController> self(this);
    const Result<void> opened = co_await openCurrent(_httpHeaders());
    if (self)
        setCurrentTitle(title);
    co_return opened;
}

QCoro::Task<Result<void>> PlayerController::nextChannel()
{
    if (m_channelUrls.isEmpty())
        co_return Result<void>::success();
    const int next = m_playerChannelIndex + 1;
    co_return co_await zapTo(next >= m_channelUrls.size() ? 0 : next);
}

QCoro::Task<Result<void>> PlayerController::previousChannel()
{
    if (m_channelUrls.isEmpty())
        co_return Result<void>::success();
    const int previous = m_playerChannelIndex - 1;
    co_return co_await zapTo(previous < 0 ? int(m_channelUrls.size()) - 1 : previous);
}

QCoro::Task<Result<void>> PlayerController::zapTo(int index)
{
    QPointer<PlayerController> self(this);
    setPlayerChannelIndex(index);
    const QString url = m_channelUrls.at(index);
    beginStream(url, index < m_channelNames.size() ? m_channelNames.at(index) : m_currentTitle);
    co_await applyStreamConfiguration(url, false, QStringLiteral("live"));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("Player closed"));
    co_return co_await m_engine->open(_httpHeaders(), url);
}

void PlayerController::setLiveChannelList(const QStringList &urls, const QStringList &names)
{
    m_channelUrls = urls;
    m_channelNames = names;
    setPlayerChannelIndex(-1);
}

void PlayerController::pausePlayback()
{
    setUserPaused(true);
    stopStallWatchdog();
    m_engine->pause();
}

void PlayerController::resumePlayback()
{
    setUserPaused(false);
    m_engine->play();
}

// ---- configuration ----

QCoro::Task<> PlayerController::applyStreamConfiguration(QString url, bool isRecovery, QString type)
{
    const ContentType kind = Stream::detectContentKind(url, type);
    Log::info(logTag + QStringLiteral("Applying stream configuration for ") + Stream::contentTypeText(kind));
    setCurrentContentType(kind);
    if (kind == ContentType::vod && isRecovery)
        Log::info(logTag + QStringLiteral("Applying recovery-specific VOD options"));
    // Setting a property does not wait on the engine, so the whole set costs no more than the slowest one.
    for (const auto &[name, value] : buildMpvOptions(kind, isRecovery)) {
        if (const Result<void> set = m_engine->setProperty(name, value); !set)
            Log::warning(logTag + QStringLiteral("Failed to set property ") + name + QStringLiteral(": ") +
                         set.error());
    }
    co_return;
}

Stream::MpvOptions PlayerController::buildMpvOptions(ContentType kind, bool isRecovery) const
{
    return Stream::mpvOptionsFor(kind, isRecovery, _httpHeaders().value(QStringLiteral("User-Agent")),
                                 m_hardwareDecoding);
}

HttpHeaders PlayerController::_httpHeaders() const
{
    PlayerUserAgents::include(WorkingUserAgent::get());
    HttpHeaders headers{{QStringLiteral("User-Agent"), PlayerUserAgents::current()}};
    if (m_cachedReferer && !m_cachedReferer->isEmpty())
        headers.insert(QStringLiteral("referer"), *m_cachedReferer);
    return headers;
}

QCoro::Task<> PlayerController::cacheRefererFromAccount()
{
    QPointer<PlayerController> self(this);
    const StoredCredentials credentials = co_await CredentialsStore(m_secureStorage, m_preferences).readCredentials();
    if (self && credentials.serverUrl && !credentials.serverUrl->isEmpty())
        m_cachedReferer = *credentials.serverUrl;
}

// ---- stall detection and recovery ----

void PlayerController::onPlayingChanged(bool playing)
{
    setPlaying(playing);
    if (playing) {
        m_hardRecoveryTimer.stop();
        startStallWatchdog();
        return;
    }
    stopStallWatchdog();
    if (m_userPaused)
        return;
    m_playNudgeTimer.start();
    m_hardRecoveryTimer.start(m_currentContentType == ContentType::live ? m_timings.liveHardRecoveryDelayMs
                                                                        : m_timings.vodHardRecoveryDelayMs);
}

void PlayerController::onHardRecoveryTimeout()
{
    if (m_isPlaying || m_userPaused || m_recoveryInProgress)
        return;
    const int delayMs = m_hardRecoveryTimer.interval();
    Log::warning(logTag + QStringLiteral("Buffering stalled for %1s! Forcing hard recovery...").arg(delayMs / 1000));
    setRecovering(true);
    Async::fireAndForget(recoverStream());
}

void PlayerController::startStallWatchdog()
{
    m_lastProgressTime = now();
    m_stallWatchdogTimer.start();
}

void PlayerController::stopStallWatchdog()
{
    m_stallWatchdogTimer.stop();
}

void PlayerController::checkLiveStall()
{
    if (!m_isPlaying || m_currentContentType != ContentType::live || m_recoveryInProgress)
        return;
    const qint64 stalledSeconds = m_lastProgressTime ? (now() - *m_lastProgressTime) / 1000 : 0;
    if (stalledSeconds < liveStallSeconds || m_isRecovering)
        return;
    Log::warning(logTag + QStringLiteral("Live stream stalled for %1s. Triggering recovery...").arg(stalledSeconds));
    setRecovering(true);
    Async::fireAndForget(recoverStream());
}

void PlayerController::onPositionChanged(double position)
{
    m_lastProgressTime = now();
    const qint64 p = wholeSeconds(position);
    const qint64 d = wholeSeconds(m_engine->duration());
    const bool trustworthy = p > 0 && (d == 0 || p < d - 5);
    if (trustworthy)
        m_lastGoodPositionSeconds = p;
    if (m_isRecovering && !m_recoveryInProgress && (m_currentContentType == ContentType::live || trustworthy)) {
        setRecovering(false);
        Log::info(logTag + QStringLiteral("Stream recovered successfully"));
    }
}

void PlayerController::onEngineError(const PlaybackError &error)
{
    Log::warning(logTag + QStringLiteral("Playback Engine error: ") + error.toString());
    setRecovering(true);
    Async::fireAndForget(recoverStream());
}

QCoro::Task<> PlayerController::recoverStream()
{
    if (m_recoveryInProgress) {
        Log::info(logTag + QStringLiteral("Recovery already in progress, skipping."));
        co_return;
    }
    if (m_recoveryAttempts >= maxRecoveryAttempts) {
        Log::warning(logTag + QStringLiteral("Max recovery attempts reached. Stopping auto-recovery."));
        co_return;
    }
    m_recoveryInProgress = true;
    const quint64 run = ++m_recoveryRun;
    const quint64 stream = m_streamGeneration;
    QPointer<PlayerController> self(this);
    const auto finish = [&] {
        if (self && run == m_recoveryRun)
            m_recoveryInProgress = false;
    };

    qint64 pos = m_currentContentType == ContentType::vod ? m_lastGoodPositionSeconds
                                                          : wholeSeconds(m_engine->position());
    if (m_currentContentType != ContentType::live && pos == 0 && m_startPositionSeconds > 0)
        pos = m_startPositionSeconds;
    const qint64 startedAt = now();
    if (!m_lastRecoveryAttemptAt || (startedAt - *m_lastRecoveryAttemptAt) / 1000 > seriesResetSeconds)
        m_recoveryAttempts = 1;
    else
        ++m_recoveryAttempts;
    m_lastRecoveryAttemptAt = startedAt;
    if (m_recoveryAttempts > 2)
        switchUserAgent();
    const int attempt = m_recoveryAttempts;
    const qint64 delayMs = qint64(m_timings.recoveryBackoffBaseMs) << (attempt - 1);
    Log::info(logTag + QStringLiteral("Stream stalled. Attempting recovery in %1 ms (attempt %2/%3)")
                           .arg(delayMs)
                           .arg(attempt)
                           .arg(maxRecoveryAttempts));
    co_await QCoro::sleepFor(ms(delayMs));
    // Work for a stream the user has left or replaced is dropped, never reopened.
    if (!self || stream != m_streamGeneration || !m_isRecovering) {
        finish();
        co_return;
    }
    if (m_currentUrl.isEmpty()) {
        Log::warning(logTag + QStringLiteral("No current URL tracked for recovery."));
        setRecovering(false);
        finish();
        co_return;
    }
    const bool live = m_currentContentType == ContentType::live;
    if (!live && attempt > 1) {
        const qint64 ahead = std::min<qint64>(5 * attempt - 5, 60);
        pos += ahead;
        Log::info(logTag + QStringLiteral("Bypassing corrupted frames. Advancing seek position by %1 to %2")
                               .arg(ahead)
                               .arg(pos));
    }
    Log::info(logTag + QStringLiteral("Reopening stream dropped at %1 s").arg(pos));
    co_await QCoro::sleepFor(ms(m_timings.settleDelayMs));
    if (!self || stream != m_streamGeneration) {
        finish();
        co_return;
    }
    const QString url = m_currentUrl;
    co_await applyStreamConfiguration(url, true, live ? QStringLiteral("live") : QStringLiteral("vod"));
    if (!self || stream != m_streamGeneration) {
        finish();
        co_return;
    }
    const Result<void> opened = co_await m_engine->open(_httpHeaders(), url);
    if (!self || stream != m_streamGeneration) {
        finish();
        co_return;
    }
    if (!opened) {
        // The engine reports the failed reopen while this attempt still runs, so its error was
        // turned away; the next attempt starts here instead.
        finish();
        if (m_isRecovering)
            Async::fireAndForget(recoverStream());
        co_return;
    }
    if (!live && pos > 0) {
        const qint64 duration = co_await firstKnownDuration(stream);
        if (self && duration > 0 && pos < duration - endMarginSeconds) {
            co_await QCoro::sleepFor(ms(m_timings.settleDelayMs));
            if (self && stream == m_streamGeneration && m_engine->seek(double(pos)))
                Log::info(logTag + QStringLiteral("Recovered VOD position to %1 seconds").arg(pos));
        }
    }
    finish();
}

void PlayerController::switchUserAgent()
{
    Log::info(logTag + QStringLiteral("DEBUG-PLAYER: Switched User-Agent to ") + PlayerUserAgents::switchToNext());
}

QCoro::Task<qint64> PlayerController::firstKnownDuration(quint64 stream)
{
    QPointer<PlayerController> self(this);
    while (self && stream == m_streamGeneration) {
        if (const qint64 duration = wholeSeconds(m_engine->duration()); duration > 0)
            co_return duration;
        co_await qCoro(m_engine.get(), &PlaybackEngine::durationChanged);
    }
    co_return 0;
}

// ---- progress, resume and end ----

QCoro::Task<> PlayerController::resumeSeek(qint64 seconds, quint64 stream)
{
    QPointer<PlayerController> self(this);
    const qint64 duration = co_await firstKnownDuration(stream);
    if (!self || duration <= 0)
        co_return;
    if (seconds >= duration - endMarginSeconds) {
        Log::info(logTag + QStringLiteral("DEBUG-PLAYER: Target position %1 is near the end (duration %2). Resetting to 0.")
                               .arg(seconds)
                               .arg(duration));
        seconds = 0;
    }
    if (seconds <= endMarginSeconds)
        co_return;
    Log::info(logTag + QStringLiteral("DEBUG-PLAYER: Player duration is %1. Seeking to %2...").arg(duration).arg(seconds));
    if (const Result<void> sought = m_engine->seek(double(std::min(seconds, duration))); !sought) {
        Log::warning(logTag + QStringLiteral("Error seeking in VOD: ") + sought.error());
        co_return;
    }
    Log::info(logTag + QStringLiteral("DEBUG-PLAYER: Seek complete."));
}

void PlayerController::startProgressAutoSave(const ProgressTarget &target)
{
    stopProgressAutoSave();
    const qint64 savedAtStart = m_watchlist.savedPositionSeconds(target.mediaId);
    if (savedAtStart == 0)
        m_watchlist.upsertEntry(target.isMovie, target.mediaId, target.title,
                                WatchEntryUpdate{.mediaImage = target.imageUrl,
                                                 .isEpisode = target.isEpisode,
                                                 .seriesId = target.seriesId});
    m_autoSave = AutoSave{target, savedAtStart};
    m_progressAutoSaveTimer.start();
}

void PlayerController::stopProgressAutoSave()
{
    m_progressAutoSaveTimer.stop();
    m_autoSave.reset();
}

void PlayerController::saveProgressTick()
{
    if (m_isRecovering || m_recoveryInProgress || !m_autoSave)
        return;
    const ProgressTarget &target = m_autoSave->target;
    const qint64 p = m_lastGoodPositionSeconds;
    const qint64 callerDuration = target.durationSeconds;
    const qint64 position = callerDuration >= 1 ? std::clamp<qint64>(p, 0, callerDuration) : p;
    // A stored position near the end is kept during the first minute, so a restart from 0 does not erase it.
    if (!(m_autoSave->savedAtStart < callerDuration - endMarginSeconds || position >= 60))
        return;
    const qint64 duration = callerDuration >= 1 ? callerDuration : wholeSeconds(m_engine->duration());
    m_watchlist.upsertEntry(target.isMovie, target.mediaId, target.title,
                            WatchEntryUpdate{.mediaImage = target.imageUrl,
                                             .positionSeconds = position,
                                             .durationSeconds = duration,
                                             .isEpisode = target.isEpisode,
                                             .seriesId = target.seriesId});
    Log::info(logTag + QStringLiteral("Auto-save progress | Media: %1 -> %2s").arg(target.mediaId).arg(p));
}

void PlayerController::resetRecoveryState()
{
    setRecovering(false);
    m_recoveryAttempts = 0;
    m_recoveryInProgress = false;
    ++m_recoveryRun;
    setCurrentUrl(QString());
    setCurrentContentType(ContentType::vod);
}

void PlayerController::stopAndSaveFinalPosition()
{
    stopStallWatchdog();
    m_hardRecoveryTimer.stop();
    m_playNudgeTimer.stop();
    stopProgressAutoSave();
    // Whatever was under way for the stream being left must not reopen it.
    ++m_streamGeneration;
    QMetaObject::invokeMethod(this, &PlayerController::resetRecoveryState, Qt::QueuedConnection);
    if (m_currentMediaId) {
        const qint64 duration = wholeSeconds(m_engine->duration());
        const qint64 position = m_currentContentType == ContentType::vod ? m_lastGoodPositionSeconds
                                                                          : wholeSeconds(m_engine->position());
        const QString mediaId = *m_currentMediaId;
        const bool isMovie = m_currentIsMovie;
        QMetaObject::invokeMethod(
            this,
            [this, isMovie, mediaId, position, duration] {
                m_watchlist.upsertEntry(isMovie, mediaId, QString(),
                                        WatchEntryUpdate{.positionSeconds = position, .durationSeconds = duration});
            },
            Qt::QueuedConnection);
        Log::info(logTag + QStringLiteral("Final position saved | Media: %1 -> %2s").arg(mediaId).arg(position));
        m_currentMediaId.reset();
    }
    if (const Result<void> stopped = m_engine->stop(); !stopped)
        Log::warning(logTag + QStringLiteral("Error stopping/disposing player: ") + stopped.error());
}

void PlayerController::onPlaybackCompleted(bool completed)
{
    if (m_isRecovering || m_recoveryInProgress || !completed || m_currentContentType != ContentType::vod)
        return;
    const qint64 pos = wholeSeconds(m_engine->position());
    const qint64 dur = wholeSeconds(m_engine->duration());
    if (dur > 0 && pos < dur - 30) {
        Log::warning(logTag + QStringLiteral("Premature EOF detected. Position: %1, Duration: %2. Triggering recovery.")
                                  .arg(pos)
                                  .arg(dur));
        setRecovering(true);
        Async::fireAndForget(recoverStream());
    }
}

QCoro::Task<bool> PlayerController::readAutoPlayNextSetting() const
{
    const std::optional<QString> stored = co_await m_secureStorage.read(QString(SecureKeys::autoPlayNext));
    if (stored)
        co_return *stored == QLatin1String("1") || stored->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    co_return m_preferences.getBool(QStringLiteral("auto_play_next")).value_or(true);
}

// ---- observable fields ----

void PlayerController::setPlaying(bool playing)
{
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
    if (std::exchange(m_currentUrl, url) != url)
        Q_EMIT currentUrlChanged();
}

void PlayerController::setCurrentContentType(ContentType type)
{
    if (std::exchange(m_currentContentType, type) != type)
        Q_EMIT currentContentTypeChanged();
}

void PlayerController::setPlayerChannelIndex(int index)
{
    if (std::exchange(m_playerChannelIndex, index) != index)
        Q_EMIT playerChannelIndexChanged();
}

void PlayerController::setRecovering(bool recovering)
{
    if (std::exchange(m_isRecovering, recovering) != recovering)
        Q_EMIT isRecoveringChanged();
}

void PlayerController::setUserPaused(bool paused)
{
    if (std::exchange(m_userPaused, paused) != paused)
        Q_EMIT userPausedChanged();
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
