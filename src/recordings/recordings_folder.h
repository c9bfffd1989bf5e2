#pragma once

#include <QString>

class Preferences;

/** @brief The folder the user chose in the settings for recordings; "" when none. */
namespace RecordingsFolder {
inline constexpr auto preferenceKey = "recording_path";
QString loadRecordingPath(const Preferences &preferences);
/** @brief Why no recording can be written into @p folder ("" when one can): none set, missing, not writable. */
QString problemOf(const QString &folder);
} // namespace RecordingsFolder
