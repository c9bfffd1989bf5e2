/*
 * Stateless steps that turn a press on a control into a call on the engine or the player
 * controller. The engine steps do nothing on null and log a failed result instead of returning it.
 * The controller steps are coroutines, so they are started detached inside a task that logs their
 * failure. The remaining functions are plain arithmetic and text without side effects.
 */
#include "player/screen/playback_steps.h"

#include "core/async/fire_and_forget.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine.h"
#include "player/player_log.h"

#include <algorithm>

namespace {
// Takes the task and the text by value: the coroutine can still be suspended after zap or reload
// has returned, when references to their locals would dangle.
QCoro::Task<> logStepFailure(QCoro::Task<Result<void>> step, QString what)
{
    const Result<void> done = co_await std::move(step);
    if (!done)
        Log::warning(lcPlayer(), QStringLiteral("[PlayerControls] ") + what + done.error());
}
} // namespace

double PlaybackSteps::seekTarget(double position, double delta, double duration)
{
    // At 5 s a step of -10 lands on 0; at 115 s of 120 a step of +10 lands on 120.
    const double target = std::max(0.0, position + delta);
    // An unknown duration (0, a live stream or one not yet probed) is no end to stop at.
    return duration > 0 ? std::min(target, duration) : target;
}

QString PlaybackSteps::nextFit(const QString &fit)
{
    if (fit == QLatin1String("contain"))
        return QStringLiteral("cover");
    if (fit == QLatin1String("cover"))
        return QStringLiteral("fill");
    return QStringLiteral("contain");
}

bool PlaybackSteps::nextEpisodeDue(double position, double duration)
{
    // Both times are truncated before subtracting: 110.9 of 120.5 gives 120 - 110 = 10 and is due,
    // 109.9 of 120.0 gives 11 and is not. At the end itself nothing is left, so the offer is over.
    const qint64 wholeDuration = qint64(duration);
    const qint64 left = wholeDuration - qint64(position);
    return wholeDuration > 0 && left > 0 && left <= nextEpisodeLeadSeconds;
}

void PlaybackSteps::applyFit(PlaybackEngine *engine, const QString &fit)
{
    if (!engine)
        return;
    // The render output takes the engine's own aspect handling: keepaspect off stretches, a full
    // panscan crops the letterbox away.
    const bool stretch = fit == QLatin1String("fill");
    const bool crop = fit == QLatin1String("cover");
    // Both properties are written for each fit, so a change also undoes what the previous fit had
    // set. The list is built before the loop starts, so a failure of the first call does not keep
    // the second from running.
    for (const Result<void> &set : {engine->setProperty(QStringLiteral("keepaspect"), !stretch),
                                    engine->setProperty(QStringLiteral("panscan"), crop ? 1.0 : 0.0)}) {
        if (!set)
            Log::warning(lcPlayer(), QStringLiteral("[PlayerVideoView] Failed to set the fit ") + fit + QStringLiteral(": ") + set.error());
    }
}

void PlaybackSteps::seekBy(PlaybackEngine *engine, double deltaSeconds)
{
    if (!engine)
        return;
    if (const Result<void> sought = engine->seek(seekTarget(engine->position(), deltaSeconds, engine->duration())); !sought)
        Log::warning(lcPlayer(), QStringLiteral("[PlayerControls] Seek failed: ") + sought.error());
}

void PlaybackSteps::seekTo(PlaybackEngine *engine, double seconds, bool exact)
{
    if (!engine)
        return;
    // Only the lower bound is applied here; unlike seekBy, the duration is not consulted.
    const double target = std::max(0.0, seconds);
    if (const Result<void> sought = exact ? engine->seek(target) : engine->seekToKeyframe(target); !sought)
        Log::warning(lcPlayer(), QStringLiteral("[PlayerControls] Seek failed: ") + sought.error());
}

void PlaybackSteps::setVolume(PlaybackEngine *engine, double volume)
{
    if (!engine)
        return;
    if (const Result<void> set = engine->setVolume(std::clamp(volume, 0.0, 100.0)); !set)
        Log::warning(lcPlayer(), QStringLiteral("[PlayerControls] Volume failed: ") + set.error());
}

void PlaybackSteps::toggleMute(PlaybackEngine *engine)
{
    // Goes through setVolume so that a failure is logged there. The level before muting is not
    // kept.
    if (engine)
        setVolume(engine, engine->volume() <= 0 ? 100.0 : 0.0);
}

void PlaybackSteps::zap(PlayerController *player, bool forward)
{
    if (player)
        Async::fireAndForget(logStepFailure(forward ? player->nextChannel() : player->previousChannel(),
                                        QStringLiteral("Channel change failed: ")));
}

void PlaybackSteps::reload(PlayerController *player)
{
    if (player)
        Async::fireAndForget(logStepFailure(player->reloadStream(), QStringLiteral("Reload failed: ")));
}

QString PlaybackSteps::clockText(double seconds)
{
    const qint64 whole = std::max<qint64>(0, qint64(seconds));
    const qint64 hours = whole / 3600;
    // Minutes are padded to two digits only when hours precede them: 65 gives "1:05", 3725 gives
    // "1:02:05".
    const QString minutesAndSeconds = QStringLiteral("%1:%2").arg(hours > 0 ? QStringLiteral("%1").arg((whole / 60) % 60, 2, 10, QLatin1Char('0')) : QString::number(whole / 60))
                                          .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
}
