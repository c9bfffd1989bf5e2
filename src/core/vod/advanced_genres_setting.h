#pragma once

/** @brief The setting that turns the genre file (the advanced genre filter) on and off. UI thread only. */
class AdvancedGenresSetting
{
public:
    virtual ~AdvancedGenresSetting() = default;

    virtual bool enableAdvancedTmdbGenres() const = 0;
};
