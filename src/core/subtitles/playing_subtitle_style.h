#pragma once

#include <QtGlobal>

/**
 * @brief The style of the subtitle that plays, which follows a change of the settings at once.
 * The composition root fills it. UI thread only.
 */
class PlayingSubtitleStyle
{
public:
    virtual ~PlayingSubtitleStyle() = default;

    virtual void applySubtitleSize(double pixels) = 0;
    virtual void applySubtitleBackground(quint32 argb) = 0;
};
