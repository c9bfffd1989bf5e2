#include "player/engine/playback_state.h"

namespace Playback {
State stateOf(const Inputs &inputs)
{
    if (inputs.opening)
        return State::opening;
    if (!inputs.fileLoaded || inputs.eofReached)
        return State::idle;
    if (inputs.pause)
        return State::paused;
    // core-idle without a pause means mpv waits for data: the cache, a seek or the first frame.
    if (inputs.pausedForCache || inputs.coreIdle)
        return State::buffering;
    return State::playing;
}
} // namespace Playback
