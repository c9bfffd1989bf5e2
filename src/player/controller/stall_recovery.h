#pragma once

#include "core/result.h"
#include "player/controller/playback_failure.h"
#include "player/controller/player_timings.h"
#include "player/controller/stream_configuration.h"
#include "player/controller/stream_reopener.h"
#include "player/engine/playback_engine.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>


/** @brief The stream a recovery acts on, as the player controller keeps it. */
struct CurrentStream
{
    QString url{};
    Stream::ContentType kind{Stream::ContentType::vod};
    /** @brief Counts the streams made current, so late work for a replaced one can tell. */
    quint64 generation{0};
    qint64 startPositionSeconds{0};
};

/**
 * @brief Notices a stopped or stalled stream and reopens it: a nudge, a hard recovery after a
 * longer wait, the live stall watchdog, and the attempts with their back-off and their cap.
 * UI thread only.
 */
class StallRecovery : public QObject
{
    Q_OBJECT

public:
    /** @brief @p engine, @p stream and @p reopener must outlive the recovery. */
    StallRecovery(PlaybackEngine &engine, const CurrentStream &stream, StreamReopener &reopener, PlayerTimings timings,
                  PlayerClock clock, QObject *parent = nullptr);

    bool isRecovering() const { return m_isRecovering; }
    bool recoveryInProgress() const { return m_recoveryInProgress; }
    int recoveryAttempts() const { return m_recoveryAttempts; }
    bool userPaused() const { return m_userPaused; }
    void setUserPaused(bool paused);
    /** @brief The latest position that is not zero and not in the last five seconds. */
    qint64 lastGoodPositionSeconds() const { return m_lastGoodPositionSeconds; }
    void setLastGoodPositionSeconds(qint64 seconds) { m_lastGoodPositionSeconds = seconds; }
    /** @brief A nudge or a hard recovery waits to restart a stopped stream. */
    bool restartScheduled() const { return m_playNudgeTimer.isActive() || m_hardRecoveryTimer.isActive(); }
    /** @brief Why the current stream cannot play, once that is certain or the attempts are spent; empty otherwise. */
    QString failureMessage() const { return m_failureMessage; }

    /** @brief A new stream replaces the current one: its own series of attempts, nothing pending of the old one. */
    void beginStream();
    /** @brief The title played to its real end: its stop is not trouble. */
    void onRealEnd();

    void startStallWatchdog();
    void stopStallWatchdog();
    /** @brief The watchdog's check, which its timer runs every interval. */
    void checkLiveStall();
    /** @brief One recovery attempt of the current stream; refused while one runs or after 10 in a series. */
    QCoro::Task<> recoverStream();
    /** @brief Starts a recovery unless one runs; used by the stall checks and an early end. */
    void requestRecovery();
    /** @brief A recovery, or at once the message when retrying cannot help. */
    void onEngineError(const PlaybackError &error);
    /** @brief Leaving the player: stops every timer; nothing restarts the stream afterwards. */
    void stop();
    /** @brief No recovery is wanted or counted any more. */
    void reset();

    void onPlayingChanged(bool playing);
    void onPositionChanged(double position);

    static void switchUserAgent();
    static constexpr int maxRecoveryAttempts = 10;

Q_SIGNALS:
    void isRecoveringChanged();
    void userPausedChanged();
    void failureMessageChanged();

private:
    void onHardRecoveryTimeout();
    void cancelTimers();
    /** @brief No more attempts: the veil goes and the reason shows. */
    void giveUp();
    void setFailureMessage(const QString &message);
    /** @brief Waits for the duration, then seeks back to @p seconds unless the stream was replaced. */
    QCoro::Task<> restorePosition(qint64 seconds, quint64 stream);
    void setRecovering(bool recovering);
    qint64 now() const { return m_clock(); }

    PlaybackEngine &m_engine;
    const CurrentStream &m_stream;
    StreamReopener &m_reopener;
    PlayerTimings m_timings;
    PlayerClock m_clock;

    bool m_isRecovering{false};
    bool m_recoveryInProgress{false};
    int m_recoveryAttempts{0};
    std::optional<qint64> m_lastRecoveryAttemptAt{};
    std::optional<qint64> m_lastProgressTime{};
    qint64 m_lastGoodPositionSeconds{0};
    bool m_userPaused{false};
    /** @brief A stop of the current stream may restart it: false once the player is left or the title ended. */
    bool m_restartAllowed{false};
    /** @brief The latest engine failure of this stream's series. */
    std::optional<PlaybackFailure> m_lastFailure{};
    QString m_failureMessage{};
    /** @brief Counts recovery attempts; only the latest one may end recoveryInProgress. */
    quint64 m_recoveryRun{0};
    QTimer m_stallWatchdogTimer;
    QTimer m_hardRecoveryTimer;
    QTimer m_playNudgeTimer;
};
