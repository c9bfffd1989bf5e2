#include "recordings/recordings_folder.h"

#include "core/storage/preferences.h"

#include <QFileInfo>
#include <QTemporaryFile>

namespace RecordingsFolder {
QString loadRecordingPath(const Preferences &preferences)
{
    return preferences.getString(QLatin1String(preferenceKey)).value_or(QString()).trimmed();
}
} // namespace RecordingsFolder

QString RecordingsFolder::problemOf(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("Please select a recording path in settings");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The recordings folder %1 does not exist").arg(folder);
    // Permissions alone do not tell (an administrator ignores them, a read-only disk does not show in them).
    QTemporaryFile probe(folder + QStringLiteral("/.zelto-write-check-XXXXXX"));
    if (!probe.open())
        return QStringLiteral("The folder %1 is not writable (%2)").arg(folder, probe.errorString());
    return {};
}
