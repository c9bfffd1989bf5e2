/*
 * Turns playback trouble into a bounded series of reopen attempts. Play-state changes, position
 * updates, engine errors and a periodic live check feed in, and the paths that decide to retry
 * meet in requestRecovery(), which starts the recoverStream() coroutine. Two flags carry the
 * state: m_recoveryInProgress covers one running attempt, while m_isRecovering lasts from the
 * first trouble until a believable position arrives, the attempts are given up or the state is
 * reset. Because coroutines sleep while the user may change streams, they compare the stream
 * generation and a QPointer after a wait before acting. beginStream() must run for a new stream,
 * since it is what permits restarts after a stop.
 */
#include "player/controller/stall_recovery.h"

#include "core/async/fire_and_forget.h"
#include "player/controller/player_user_agents.h"
#include "player/engine/playback_engine.h"
#include "player/player_log.h"

#include <QCoroSignal>
#include <QCoroTimer>

#include <algorithm>
#include <chrono>

using Stream::ContentType;

namespace {

// Compared with whole seconds after an integer division, so 5999 ms without progress count as 5
// and do not trigger; 6000 ms do.
constexpr qint64 liveStallSeconds = 6;
constexpr qint64 seriesResetSeconds = 300;

std::chrono::milliseconds ms(qint64 value)
{
    return std::chrono::milliseconds(value);
}
} // namespace

// Starts no timer. The hard recovery timer gets no interval here because its delay depends on the
// kind of the stream that stops.
StallRecovery::StallRecovery(PlaybackEngine &engine, const CurrentStream &stream, StreamReopener &reopener, PlayerTimings timings,
                             PlayerClock clock, QObject *parent)
    : QObject(parent), m_engine(engine), m_stream(stream), m_reopener(reopener), m_timings(timings),
      m_clock(std::move(clock))
{
    m_stallWatchdogTimer.setInterval(m_timings.stallCheckIntervalMs);
    connect(&m_stallWatchdogTimer, &QTimer::timeout, this, &StallRecovery::checkLiveStall);
    m_hardRecoveryTimer.setSingleShot(true);
    connect(&m_hardRecoveryTimer, &QTimer::timeout, this, &StallRecovery::onHardRecoveryTimeout);
    m_playNudgeTimer.setSingleShot(true);
    m_playNudgeTimer.setInterval(m_timings.playNudgeDelayMs);
    connect(&m_playNudgeTimer, &QTimer::timeout, this, [this] {
        // Resumed playback stops only the hard recovery timer, so the nudge can still fire while
        // the engine plays and has to check again.
        if (!m_engine.isPlaying() && !m_userPaused) {
            setUserPaused(false);
            m_engine.play();
        }
    });
}

void StallRecovery::setUserPaused(bool paused)
{
    // std::exchange stores the new value and returns the old one, so the signal goes out only on a
    // real change.
    if (std::exchange(m_userPaused, paused) != paused)
        Q_EMIT userPausedChanged();
}

void StallRecovery::onPlayingChanged(bool playing)
{
    if (playing) {
        m_hardRecoveryTimer.stop();
        setFailureMessage(QString());
        startStallWatchdog();
        return;
    }
    stopStallWatchdog();
    // A stop the user asked for, or one after stop() or onRealEnd(), schedules nothing. The pause
    // flag should therefore be set before the engine reports the stop.
    if (m_userPaused || !m_restartAllowed)
        return;
    m_playNudgeTimer.start();
    // Passing the delay to start() also stores it as the timer's interval, which
    // onHardRecoveryTimeout() reads back for its log line.
    m_hardRecoveryTimer.start(m_stream.kind == ContentType::live ? m_timings.liveHardRecoveryDelayMs
                                                                 : m_timings.vodHardRecoveryDelayMs);
}

void StallRecovery::onHardRecoveryTimeout()
{
    // The conditions are tested again because the user may have paused, or another attempt begun,
    // while the timer ran.
    if (m_engine.isPlaying() || m_userPaused || m_recoveryInProgress || !m_restartAllowed)
        return;
    const int delayMs = m_hardRecoveryTimer.interval();
    Log::warning(
        lcPlayer(),
        playerControllerLogTag + QStringLiteral("Buffering stalled for %1s! Forcing hard recovery...").arg(delayMs / 1000));
    requestRecovery();
}

void StallRecovery::startStallWatchdog()
{
    // Starting counts as progress; otherwise the time spent paused or stopped would look like a
    // stall at the first check.
    m_lastProgressTime = now();
    m_stallWatchdogTimer.start();
}

void StallRecovery::stopStallWatchdog()
{
    m_stallWatchdogTimer.stop();
}

void StallRecovery::cancelTimers()
{
    // Stops timers only. A recoverStream() already waiting is not cancelled here; it ends through
    // its own checks after the wait.
    stopStallWatchdog();
    m_hardRecoveryTimer.stop();
    m_playNudgeTimer.stop();
}

void StallRecovery::stop()
{
    cancelTimers();
    // The engine's "not playing" that follows its stop is no stall.
    m_restartAllowed = false;
}

void StallRecovery::onRealEnd()
{
    stop();
}

void StallRecovery::beginStream()
{
    cancelTimers();
    reset();
    m_restartAllowed = true;
}

void StallRecovery::checkLiveStall()
{
    if (!m_engine.isPlaying() || m_stream.kind != ContentType::live || m_recoveryInProgress)
        return;
    // Clock values are milliseconds: progress at 10000 and a check at 16500 give 6 seconds, enough
    // to trigger. With no progress time recorded the result is 0.
    const qint64 stalledSeconds = m_lastProgressTime ? (now() - *m_lastProgressTime) / 1000 : 0;
    // m_isRecovering outlasts the reopen until a position arrives, which keeps the watchdog from
    // stacking another attempt on a stream that is still filling its cache.
    if (stalledSeconds < liveStallSeconds || m_isRecovering)
        return;
    Log::warning(
        lcPlayer(),
        playerControllerLogTag + QStringLiteral("Live stream stalled for %1s. Triggering recovery...").arg(stalledSeconds));
    requestRecovery();
}

void StallRecovery::onPositionChanged(double position)
{
    m_lastProgressTime = now();
    const qint64 p = qint64(position);
    const qint64 d = qint64(m_engine.duration());
    // A failing stream can report 0 or jump to its end, and neither may become the resume point.
    // With a duration of 100, position 94 is kept and 95 is not; a duration of 0 means it is not
    // known, so positive positions are accepted.
    const bool trustworthy = p > 0 && (d == 0 || p < d - 5);
    if (trustworthy)
        m_lastGoodPositionSeconds = p;
    // Positions that arrive while an attempt still runs may come from the old playback, so they do
    // not count as recovery. Live streams accept any position, since theirs need not be
    // meaningful.
    if (m_isRecovering && !m_recoveryInProgress && (m_stream.kind == ContentType::live || trustworthy)) {
        setRecovering(false);
        Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("Stream recovered successfully"));
    }
}

void StallRecovery::requestRecovery()
{
    // Set before the coroutine starts, because recoverStream() drops its work after the back-off
    // if this flag is false.
    setRecovering(true);
    Async::fireAndForget(recoverStream());
}

void StallRecovery::onEngineError(const PlaybackError &error)
{
    const PlaybackFailure failure =
        PlaybackFailure::fromEngineText(error.originalError.isEmpty() ? error.message : error.originalError);
    m_lastFailure = failure;
    // A certain failure skips the back-off series, as retrying cannot change it.
    if (failure.certain && !m_stream.url.isEmpty()) {
        giveUp();
        return;
    }
    requestRecovery();
}

void StallRecovery::giveUp()
{
    cancelTimers();
    // Besides informing listeners, this makes an attempt still in its back-off return without
    // reopening.
    setRecovering(false);
    const QString message = m_lastFailure.value_or(PlaybackFailure::stalled()).message();
    Log::warning(lcPlayer(), playerControllerLogTag + QStringLiteral("Giving up on the stream: ") + message);
    setFailureMessage(message);
}

// A QCoro task runs at once up to its first suspension, so m_recoveryInProgress is already set
// when the caller continues and a second call is refused.
QCoro::Task<> StallRecovery::recoverStream()
{
    if (m_recoveryInProgress) {
        Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("Recovery already in progress, skipping."));
        co_return;
    }
    if (m_recoveryAttempts >= maxRecoveryAttempts) {
        Log::warning(lcPlayer(),
                     playerControllerLogTag + QStringLiteral("Max recovery attempts reached. Stopping auto-recovery."));
        giveUp();
        co_return;
    }
    m_recoveryInProgress = true;
    // reset() raises the counter too, so an attempt from before it can no longer clear the flag
    // that a newer attempt has set.
    const quint64 run = ++m_recoveryRun;
    const quint64 stream = m_stream.generation;
    // The coroutine frame can outlive this object. Both lambdas below test self first, so no
    // member is read after destruction.
    QPointer<StallRecovery> self(this);
    const auto finish = [&] {
        if (self && run == m_recoveryRun)
            m_recoveryInProgress = false;
    };
    const auto replaced = [&] { return !self || stream != m_stream.generation; };

    // On-demand titles use the last trustworthy position, because the engine's own may have fallen
    // to 0 or jumped to the end when the stream dropped.
    qint64 pos = m_stream.kind == ContentType::vod ? m_lastGoodPositionSeconds : qint64(m_engine.position());
    // A title that fails before any good position was seen resumes where it was meant to start,
    // not at the beginning.
    if (m_stream.kind != ContentType::live && pos == 0 && m_stream.startPositionSeconds > 0)
        pos = m_stream.startPositionSeconds;
    const qint64 startedAt = now();
    // The gap runs from the start of the previous attempt. One of up to 300 whole seconds
    // continues the series; 301 begins a new one at attempt 1.
    if (!m_lastRecoveryAttemptAt || (startedAt - *m_lastRecoveryAttemptAt) / 1000 > seriesResetSeconds)
        m_recoveryAttempts = 1;
    else
        ++m_recoveryAttempts;
    m_lastRecoveryAttemptAt = startedAt;
    if (m_recoveryAttempts > 2)
        switchUserAgent();
    const int attempt = m_recoveryAttempts;
    // The wait doubles with each attempt: a base of 1000 ms gives 1000, 2000, 4000 and, for
    // attempt 10, 512000. The cast comes before the shift so the result is computed in 64 bits.
    const qint64 delayMs = qint64(m_timings.recoveryBackoffBaseMs) << (attempt - 1);
    Log::info(lcPlayer(),
              playerControllerLogTag + QStringLiteral("Stream stalled. Attempting recovery in %1 ms (attempt %2/%3)")
                           .arg(delayMs)
                           .arg(attempt)
                           .arg(maxRecoveryAttempts));
    co_await QCoro::sleepFor(ms(delayMs));
    // Work for a stream the user has left or replaced is dropped, never reopened.
    if (replaced() || !m_isRecovering) {
        finish();
        co_return;
    }
    if (m_stream.url.isEmpty()) {
        Log::warning(lcPlayer(), playerControllerLogTag + QStringLiteral("No current URL tracked for recovery."));
        setRecovering(false);
        finish();
        co_return;
    }
    const bool live = m_stream.kind == ContentType::live;
    if (!live && attempt > 1) {
        // Attempt 2 skips 5 seconds, attempt 3 skips 10 and attempt 10 skips 45, so the limit of
        // 60 is not reached within the allowed attempts.
        const qint64 ahead = std::min<qint64>(5 * attempt - 5, 60);
        pos += ahead;
        Log::info(lcPlayer(),
                  playerControllerLogTag + QStringLiteral("Bypassing corrupted frames. Advancing seek position by %1 to %2")
                               .arg(ahead)
                               .arg(pos));
    }
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("Reopening stream dropped at %1 s").arg(pos));
    co_await QCoro::sleepFor(ms(m_timings.settleDelayMs));
    if (replaced()) {
        finish();
        co_return;
    }
    const Result<void> opened = co_await m_reopener.reopenStream(m_stream.url, live ? ContentType::live : ContentType::vod);
    if (replaced()) {
        finish();
        co_return;
    }
    // Has to precede the retry below, which would be refused while the flag is set. It also lets
    // onPositionChanged() end the recovery from now on.
    finish();
    if (!opened) {
        // The engine reports the failed reopen while this attempt still runs, so its error was
        // turned away; the next attempt starts here instead.
        if (m_isRecovering)
            Async::fireAndForget(recoverStream());
        co_return;
    }
    // The attempt is over once the stream is open again; the position follows when the duration is known.
    if (!live && pos > 0)
        Async::fireAndForget(restorePosition(pos, stream));
}

QCoro::Task<> StallRecovery::restorePosition(qint64 seconds, quint64 stream)
{
    QPointer<StallRecovery> self(this);
    const auto current = [&] { return self && stream == m_stream.generation; };
    qint64 duration = 0;
    // Loops because a change may report 0 again. current() comes first, so the engine is not
    // touched once this object is gone or the stream replaced.
    while (current() && (duration = qint64(m_engine.duration())) <= 0)
        co_await qCoro(&m_engine, &PlaybackEngine::durationChanged);
    // A target within the end margin is left alone, as seeking there would finish the title almost
    // at once. The skip ahead can push a target into that margin.
    if (!current() || seconds >= duration - endMarginSeconds)
        co_return;
    co_await QCoro::sleepFor(ms(m_timings.settleDelayMs));
    if (current() && m_engine.seek(double(seconds)))
        Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("Recovered VOD position to %1 seconds").arg(seconds));
}

void StallRecovery::switchUserAgent()
{
    Log::info(lcPlayer(), playerControllerLogTag + QStringLiteral("DEBUG-PLAYER: Switched User-Agent to ") +
                              PlayerUserAgents::switchToNext());
}

void StallRecovery::reset()
{
    setRecovering(false);
    m_recoveryAttempts = 0;
    // Cleared even if an old attempt still sleeps, so the next stream can start its own recovery
    // immediately.
    m_recoveryInProgress = false;
    // An attempt still waiting belongs to the stream that is gone: it may no longer end anything.
    ++m_recoveryRun;
    m_lastFailure.reset();
    setFailureMessage(QString());
}

void StallRecovery::setFailureMessage(const QString &message)
{
    if (std::exchange(m_failureMessage, message) != message)
        Q_EMIT failureMessageChanged();
}

void StallRecovery::setRecovering(bool recovering)
{
    if (std::exchange(m_isRecovering, recovering) != recovering)
        Q_EMIT isRecoveringChanged();
}
