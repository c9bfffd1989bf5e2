#pragma once

/** @brief What plays, as the catalogue sees it before it starts another title. */
class PlaybackStopper
{
public:
    virtual ~PlaybackStopper() = default;

    /** @brief Stops what plays and saves its final position. */
    virtual void stopAndSaveFinalPosition() = 0;
};
