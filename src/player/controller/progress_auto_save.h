#pragma once

#include "accounts/watch/resume_entry.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class PlaybackEngine;
class StallRecovery;
class WatchlistController;

/** @brief The watch entry a progress auto-save writes. */
struct ProgressTarget
{
    QString mediaId;
    bool isMovie{true};
    /** @brief 0 when the caller has none. */
    qint64 durationSeconds{0};
    QString title;
    QString imageUrl;
    bool isEpisode{false};
    QString seriesId;
};

/**
 * @brief Writes the position of the playing on-demand title to its watch entry every interval, and
 * its final position once when the player is left. UI thread only.
 */
class ProgressAutoSave : public QObject
{
    Q_OBJECT

public:
    /**
     * @brief The position to save is @p recovery's last good one; nothing is saved while a recovery
     * runs. @p watchlist, @p engine and @p recovery must outlive the auto-save.
     */
    ProgressAutoSave(WatchlistController &watchlist, const PlaybackEngine &engine, const StallRecovery &recovery,
                     int intervalMs, QObject *parent = nullptr);

    /** @brief Creates the entry when the title has no saved position, then saves every interval. */
    void start(const ProgressTarget &target);
    void stop();
    /** @brief One save of the running auto-save, which its timer runs every interval. */
    void saveTick();
    /** @brief Writes @p position and @p duration once, after the current turn of the event loop. */
    void saveFinalPosition(WatchKind kind, const QString &mediaId, qint64 position, qint64 duration);

private:
    struct Running
    {
        ProgressTarget target;
        qint64 savedAtStart{0};
    };

    WatchlistController &m_watchlist;
    const PlaybackEngine &m_engine;
    const StallRecovery &m_recovery;
    QTimer m_timer;
    std::optional<Running> m_running{};
};
