#pragma once

#include <QString>
#include <QVariantList>

#include <mpv/client.h>

#include <span>

/** @brief The mpv properties the engine observes; the value is the reply id given to mpv. */
enum class ObservedProperty : quint64 {
    position = 1,
    duration,
    pause,
    coreIdle,
    pausedForCache,
    eofReached,
    trackList,
    subtitleText,
    volume,
    speed,
    videoWidth,
    videoHeight,
};

struct ObservedPropertyName
{
    ObservedProperty id;
    const char *name;
    mpv_format format;
};

/** @brief The one list of observed names and their formats. */
std::span<const ObservedPropertyName> observedProperties();

/** @brief The engine's copy of what mpv last reported through the observed properties. */
struct MpvObservedState
{
    double position{0.0};
    double duration{0.0};
    bool pause{false};
    bool coreIdle{true};
    bool pausedForCache{false};
    bool eofReached{false};
    QVariantList tracks{};
    QString subtitleText{};
    double volume{100.0};
    double speed{1.0};
    int videoWidth{0};
    int videoHeight{0};

    /** @brief The one handler of property-change events; an unavailable property reads as its default. */
    void apply(ObservedProperty id, const mpv_event_property &change);
};
