/*
 * Applies a subtitle change in a fixed order: the edit is marked, the shared value updated,
 * listeners told, the store written and the playing subtitle restyled. Listeners therefore see the
 * new value before it is stored.
 */
#include "home/settings/subtitle_settings.h"

#include "core/subtitles/playing_subtitle_style.h"
#include "home/settings/settings_edits.h"
#include "home/settings/settings_store.h"
#include "home/settings/settings_values.h"

#include <algorithm>
#include <cmath>

SubtitleSettings::SubtitleSettings(SettingsValues &values, SettingsEdits &edits, SettingsStore &store,
                                   PlayingSubtitleStyle *playing, QObject *parent)
    : QObject(parent), m_values(values), m_edits(edits), m_store(store), m_playing(playing)
{
}

void SubtitleSettings::setSubtitleSize(double pixels)
{
    // Clamping would let NaN through, since its comparisons are all false. Infinity is refused too
    // rather than becoming 72.
    if (!std::isfinite(pixels))
        return;
    m_edits.touch("subtitleSize");
    m_values.subtitleSize =
        std::clamp(pixels, SettingsStore::minSubtitleSize, SettingsStore::maxSubtitleSize);
    Q_EMIT changed();
    m_store.saveSubtitleSize(m_values.subtitleSize);
    if (m_playing)
        m_playing->applySubtitleSize(m_values.subtitleSize);
}

void SubtitleSettings::stepSubtitleSize(int steps)
{
    // The setter clamps the result, so a step up from 71 ends at 72, not 73.
    setSubtitleSize(m_values.subtitleSize + (steps > 0 ? 2.0 : -2.0));
}

void SubtitleSettings::setSubtitleBackground(const QString &choice)
{
    if (choice.isEmpty())
        return;
    m_edits.touch("subtitleBackground");
    m_values.subtitleBackground = choice;
    Q_EMIT changed();
    m_store.saveSubtitleBackground(choice);
    if (m_playing)
        m_playing->applySubtitleBackground(subtitleBackgroundArgb(choice));
}

quint32 SubtitleSettings::subtitleBackgroundArgb(const QString &choice)
{
    // Narrowing loses nothing: the largest value, 0xB3FFFFFF, fits 32 bits.
    return quint32(SettingsStore::subtitleBackgroundArgb(choice));
}

QColor SubtitleSettings::subtitleBackgroundColor(const QString &choice)
{
    // fromRgba keeps the alpha; building a QColor directly from the number would make it opaque.
    return QColor::fromRgba(subtitleBackgroundArgb(choice));
}
