#include "recordings/recordings_folder.h"

#include "core/storage/preferences.h"

namespace RecordingsFolder {
QString loadRecordingPath(const Preferences &preferences)
{
    return preferences.getString(QLatin1String(preferenceKey)).value_or(QString()).trimmed();
}
} // namespace RecordingsFolder
