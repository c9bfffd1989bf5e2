/*
 * Writes an on-demand title's position to its watch entry while it plays and once more on leaving.
 * start() records the target and the position saved so far, and the timer then drives saveTick(),
 * which takes the position from the recovery object. saveFinalPosition() uses only its arguments,
 * so it also works after stop() has cleared the run.
 */
#include "player/controller/progress_auto_save.h"

#include "accounts/watch/watchlist_controller.h"
#include "player/controller/player_timings.h"
#include "player/controller/stall_recovery.h"
#include "player/engine/playback_engine.h"
#include "player/player_log.h"

#include <algorithm>

ProgressAutoSave::ProgressAutoSave(WatchlistController &watchlist, const PlaybackEngine &engine,
                                   const StallRecovery &recovery, int intervalMs, QObject *parent)
    : QObject(parent), m_watchlist(watchlist), m_engine(engine), m_recovery(recovery)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ProgressAutoSave::saveTick);
}

void ProgressAutoSave::start(const ProgressTarget &target)
{
    stop();
    const qint64 savedAtStart = m_watchlist.savedPositionSeconds(watchKindOf(target.isMovie, target.isEpisode), target.mediaId);
    // A title with a saved position keeps its entry untouched here; a new one gets an entry
    // without a position before the first tick.
    if (savedAtStart == 0)
        m_watchlist.upsertEntry(target.isMovie, target.mediaId, target.title,
                                WatchEntryUpdate{.mediaImage = target.imageUrl,
                                                 .isEpisode = target.isEpisode,
                                                 .seriesId = target.seriesId});
    // The starting position is kept for the whole run, because ticks overwrite the stored one.
    m_running = Running{target, savedAtStart};
    m_timer.start();
}

void ProgressAutoSave::stop()
{
    m_timer.stop();
    m_running.reset();
}

void ProgressAutoSave::saveTick()
{
    if (m_recovery.isRecovering() || m_recovery.recoveryInProgress() || !m_running)
        return;
    const ProgressTarget &target = m_running->target;
    const qint64 p = m_recovery.lastGoodPositionSeconds();
    const qint64 callerDuration = target.durationSeconds;
    // With a duration of 3600 and a start value of 3590, the limit below is 3585, so nothing is
    // written until position 60. An unknown duration of 0 makes the limit -15, so a start value of
    // 0 waits for 60 as well.
    const qint64 position = callerDuration >= 1 ? std::clamp<qint64>(p, 0, callerDuration) : p;
    // A stored position near the end is kept during the first minute, so a restart from 0 does not erase it.
    if (!(m_running->savedAtStart < callerDuration - endMarginSeconds || position >= 60))
        return;
    const qint64 duration = callerDuration >= 1 ? callerDuration : qint64(m_engine.duration());
    m_watchlist.upsertEntry(target.isMovie, target.mediaId, target.title,
                            WatchEntryUpdate{.mediaImage = target.imageUrl,
                                             .positionSeconds = position,
                                             .durationSeconds = duration,
                                             .isEpisode = target.isEpisode,
                                             .seriesId = target.seriesId});
    Log::info(lcPlayer(),
              playerControllerLogTag + QStringLiteral("Auto-save progress | Media: %1 -> %2s").arg(target.mediaId).arg(p));
}

void ProgressAutoSave::saveFinalPosition(WatchKind kind, const QString &mediaId, qint64 position, qint64 duration)
{
    // The lambda copies its values, so the caller may reset its own state before the write runs.
    // With this object as context, Qt drops the queued call if the object is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, kind, mediaId, position, duration] {
            m_watchlist.upsertEntry(kind == WatchKind::movie, mediaId, QString(),
                                    WatchEntryUpdate{.positionSeconds = position,
                                                     .durationSeconds = duration,
                                                     .isEpisode = kind == WatchKind::episode});
        },
        Qt::QueuedConnection);
    Log::info(lcPlayer(),
              playerControllerLogTag + QStringLiteral("Final position saved | Media: %1 -> %2s").arg(mediaId).arg(position));
}
