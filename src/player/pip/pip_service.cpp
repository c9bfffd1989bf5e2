/*
 * Guards the platform's picture-in-picture calls and mirrors their outcome in two flags that QML
 * can watch. Each operation first checks that a platform object exists, then calls it, and changes
 * a flag and signals only after the platform accepted, so a refusal leaves the state as it was.
 * Entering takes its ratio from the video size, while arming for the background uses a fixed 16:9.
 */
#include "pip_service.h"

#include "player/player_log.h"

#include <numeric>

PipService::PipService(std::unique_ptr<PipPlatform> platform, QObject *parent)
    : QObject(parent), m_platform(std::move(platform))
{
}

PipService::~PipService() = default;

PipService::AspectRatio PipService::aspectRatioFor(std::optional<int> width, std::optional<int> height)
{
    if (!width || !height || *width <= 0 || *height <= 0)
        return {16, 9};
    const double ratio = double(*width) / double(*height);
    // 1920x1080 (1.78) passes; 2560x1080 (2.37) is just too wide and becomes 16:9.
    if (ratio < 0.45 || ratio > 2.35)
        return {16, 9};
    // Both sides are above 0 here, so the divisor is at least 1; for 1920x1080 it is 120, giving
    // 16:9.
    const int divisor = std::gcd(*width, *height);
    return {*width / divisor, *height / divisor};
}

bool PipService::enterPip(std::optional<int> videoWidth, std::optional<int> videoHeight)
{
    if (!isSupported())
        return false;
    const AspectRatio ratio = aspectRatioFor(videoWidth, videoHeight);
    if (!m_platform->enter(ratio.width, ratio.height, false))
        return false;
    // Entering again still passes the new ratio to the platform but signals no change.
    if (!m_isInPip) {
        m_isInPip = true;
        Q_EMIT isInPipChanged();
    }
    return true;
}

bool PipService::enterPip(int videoWidth, int videoHeight)
{
    // The wrapping selects the optional overload; plain ints would call this one again without
    // end.
    return enterPip(std::optional(videoWidth), std::optional(videoHeight));
}

void PipService::enableAutoPipWhenBackground()
{
    if (!isSupported())
        return;
    if (!m_platform->enter(16, 9, true)) {
        Log::warning(lcPlayer(),
                     QStringLiteral("[PipService] enableAutoPipWhenBackground error: the platform refused"));
        return;
    }
    if (!m_autoPipEnabled) {
        m_autoPipEnabled = true;
        Q_EMIT autoPipEnabledChanged();
    }
    Log::info(lcPlayer(), QStringLiteral("[PipService] enableAutoPipWhenBackground active (ratio: 16/9)"));
}

void PipService::disableAutoPip()
{
    if (!isSupported() || m_isInPip || !m_autoPipEnabled)
        return;
    if (!m_platform->disable()) {
        Log::warning(lcPlayer(), QStringLiteral("[PipService] disableAutoPip error: the platform refused"));
        return;
    }
    m_autoPipEnabled = false;
    Q_EMIT autoPipEnabledChanged();
    Log::info(lcPlayer(), QStringLiteral("[PipService] Auto-PiP disabled"));
}
