/*
 * Keeps a plain copy of the observed mpv properties up to date from property-change events. The
 * table gives the id, name and format under which each property is registered; the id comes back
 * with the event and selects the field that apply() writes. The format is checked before the
 * untyped data is read, so a change without a value puts the field back to its default.
 */
#include "player/engine/mpv_observed_state.h"

#include "player/engine/mpv_node.h"

namespace {
// Each format must be the one apply() expects for that id. If volume were requested as
// MPV_FORMAT_INT64, doubleOf() would not match it and the field would stay at 100.
constexpr ObservedPropertyName names[] = {
    {ObservedProperty::position, "time-pos", MPV_FORMAT_DOUBLE},
    {ObservedProperty::duration, "duration", MPV_FORMAT_DOUBLE},
    {ObservedProperty::pause, "pause", MPV_FORMAT_FLAG},
    {ObservedProperty::coreIdle, "core-idle", MPV_FORMAT_FLAG},
    {ObservedProperty::pausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {ObservedProperty::eofReached, "eof-reached", MPV_FORMAT_FLAG},
    {ObservedProperty::trackList, "track-list", MPV_FORMAT_NODE},
    {ObservedProperty::subtitleText, "sub-text", MPV_FORMAT_STRING},
    {ObservedProperty::volume, "volume", MPV_FORMAT_DOUBLE},
    {ObservedProperty::speed, "speed", MPV_FORMAT_DOUBLE},
    {ObservedProperty::videoWidth, "dwidth", MPV_FORMAT_INT64},
    {ObservedProperty::videoHeight, "dheight", MPV_FORMAT_INT64},
};

double doubleOf(const mpv_event_property &change, double fallback)
{
    return change.format == MPV_FORMAT_DOUBLE ? *static_cast<const double *>(change.data) : fallback;
}

// mpv stores a flag as an int, so the data must not be read as a bool.
bool flagOf(const mpv_event_property &change, bool fallback)
{
    return change.format == MPV_FORMAT_FLAG ? *static_cast<const int *>(change.data) != 0 : fallback;
}

// The fallback of 0 equals the default of both video sizes.
int intOf(const mpv_event_property &change)
{
    return change.format == MPV_FORMAT_INT64 ? int(*static_cast<const int64_t *>(change.data)) : 0;
}
} // namespace

std::span<const ObservedPropertyName> observedProperties()
{
    return names;
}

void MpvObservedState::apply(ObservedProperty id, const mpv_event_property &change)
{
    // A fresh object supplies the fallbacks, so the initial values in the header are their single
    // source.
    const MpvObservedState defaults;
    switch (id) {
    case ObservedProperty::position:
        position = doubleOf(change, defaults.position);
        break;
    case ObservedProperty::duration:
        duration = doubleOf(change, defaults.duration);
        break;
    case ObservedProperty::pause:
        pause = flagOf(change, defaults.pause);
        break;
    case ObservedProperty::coreIdle:
        coreIdle = flagOf(change, defaults.coreIdle);
        break;
    case ObservedProperty::pausedForCache:
        pausedForCache = flagOf(change, defaults.pausedForCache);
        break;
    case ObservedProperty::eofReached:
        eofReached = flagOf(change, defaults.eofReached);
        break;
    case ObservedProperty::trackList:
        tracks = change.format == MPV_FORMAT_NODE ? variantFromMpvNode(*static_cast<const mpv_node *>(change.data)).toList()
                                                  : QVariantList{};
        break;
    case ObservedProperty::subtitleText:
        // For a string the data points to a char pointer, not to the characters, hence the extra
        // dereference.
        subtitleText = change.format == MPV_FORMAT_STRING
                           ? QString::fromUtf8(*static_cast<const char *const *>(change.data))
                           : QString{};
        break;
    case ObservedProperty::volume:
        volume = doubleOf(change, defaults.volume);
        break;
    case ObservedProperty::speed:
        speed = doubleOf(change, defaults.speed);
        break;
    case ObservedProperty::videoWidth:
        videoWidth = intOf(change);
        break;
    case ObservedProperty::videoHeight:
        videoHeight = intOf(change);
        break;
    }
}
