#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class PlayingSubtitleStyle;
class SettingsEdits;
class SettingsStore;
struct SettingsValues;

/**
 * @brief The subtitles' size and background: stored the moment they change, and followed at once
 * by the subtitle that plays. UI thread only; the references must outlive the object.
 */
class SubtitleSettings : public QObject
{
    Q_OBJECT

public:
    /** @p playing null: nothing plays that would follow. */
    SubtitleSettings(SettingsValues &values, SettingsEdits &edits, SettingsStore &store,
                     PlayingSubtitleStyle *playing, QObject *parent = nullptr);

    /** @brief Clamped to 16..72; anything but a finite number changes nothing. */
    void setSubtitleSize(double pixels);
    /** @brief One step of 2 px up (@p steps > 0) or down. */
    void stepSubtitleSize(int steps);
    void setSubtitleBackground(const QString &choice);

    /** @brief The ARGB colour of a background choice (Transparent 0). */
    static quint32 subtitleBackgroundArgb(const QString &choice);
    static QColor subtitleBackgroundColor(const QString &choice);

Q_SIGNALS:
    void changed();

private:
    SettingsValues &m_values;
    SettingsEdits &m_edits;
    SettingsStore &m_store;
    PlayingSubtitleStyle *m_playing;
};
