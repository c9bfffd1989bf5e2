#pragma once

#include <QObject>

namespace Playback {
Q_NAMESPACE

enum class State { idle, opening, buffering, playing, paused };
Q_ENUM_NS(State)

/** @brief What mpv last reported, as far as the playback state depends on it. */
struct Inputs
{
    bool opening{false};
    bool fileLoaded{false};
    bool pause{false};
    bool coreIdle{true};
    bool pausedForCache{false};
    bool eofReached{false};
};

/** @brief The one playback state of a drained batch of mpv events. */
State stateOf(const Inputs &inputs);
} // namespace Playback
