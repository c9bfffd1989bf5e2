#pragma once

#include "player/engine/mpv_playback_engine.h"

#include <memory>

/** @brief The only maker of playback engines. */
class PlaybackEngineFactory
{
public:
    /** @brief A new engine whose player does not exist until initialize(). */
    static std::unique_ptr<MpvPlaybackEngine> create(MpvEngineSettings settings = {});
};
