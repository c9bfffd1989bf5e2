#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PlaybackEngine;
class PlayerController;

/**
 * @brief The small steps the player screens and controls share: where a seek step lands, the
 * picture fit and its cycle, and when the next episode is offered. UI thread for applyFit.
 */
class PlaybackSteps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** @brief Seconds left at which the next episode is offered. */
    static constexpr int nextEpisodeLeadSeconds = 10;

    /** @brief @p position + @p delta, not below 0 and, when the duration is known (above 0), not beyond it. */
    Q_INVOKABLE static double seekTarget(double position, double delta, double duration);
    /** @brief "fill" -> "contain" -> "cover" -> "fill"; anything else starts the cycle again at "contain". */
    Q_INVOKABLE static QString nextFit(const QString &fit);
    /** @brief fill stretches the picture over the view, contain letterboxes it, cover crops it to fill. */
    Q_INVOKABLE static void applyFit(PlaybackEngine *engine, const QString &fit);
    /** @brief Seeks @p engine by @p deltaSeconds from its position, as seekTarget bounds it; failures are logged. */
    Q_INVOKABLE static void seekBy(PlaybackEngine *engine, double deltaSeconds);
    /** @brief Seeks @p engine to @p seconds (not below 0), exactly or to the nearest keyframe; failures are logged. */
    Q_INVOKABLE static void seekTo(PlaybackEngine *engine, double seconds, bool exact);
    /** @brief 0..100; failures are logged. */
    Q_INVOKABLE static void setVolume(PlaybackEngine *engine, double volume);
    /** @brief The volume button: any volume mutes, mute gives 100. */
    Q_INVOKABLE static void toggleMute(PlaybackEngine *engine);
    /** @brief The next (or previous) channel of @p player's list, wrapping; failures are logged. */
    Q_INVOKABLE static void zap(PlayerController *player, bool forward);
    /** @brief Reopens @p player's current stream; failures are logged. */
    Q_INVOKABLE static void reload(PlayerController *player);
    /** @brief "m:ss", or "h:mm:ss" from an hour on. */
    Q_INVOKABLE static QString clockText(double seconds);
    /** @brief A 32-bit ARGB value as a colour. */
    Q_INVOKABLE static QColor argbColor(quint32 argb) { return QColor::fromRgba(argb); }
    /** @brief In whole seconds, truncated: 0 < duration - position <= 10 with a known duration. */
    Q_INVOKABLE static bool nextEpisodeDue(double position, double duration);
};
