/*
 * Turns titles into file names that file systems accept and finds a path that is not taken yet. A
 * caller cleans the title, adds a time stamp and an extension, joins the result with the folder
 * and passes it to unusedPath(), which only looks and creates nothing.
 */
#include "recordings/recording_file_name.h"

#include <QDir>
#include <QFileInfo>

namespace RecordingFileName {
QString safeTitle(const QString &title, const QString &fallback)
{
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        // Replaced one for one: "A/B: C" becomes "A_B_ C".
        if (reserved.contains(c))
            name.append(QLatin1Char('_'));
        else if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            name.append(c);
    }
    name = name.trimmed();
    // A leading dot hides the file; trailing dots and blanks are dropped by some file systems.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.size() > maxTitleLength) {
        name.truncate(maxTitleLength);
        // The cut counts UTF-16 units and can split a surrogate pair, leaving half a character.
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    // Runs after the cut, which can itself expose a blank or a dot at the end.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name.isEmpty() ? fallback : name;
}

QString minuteStamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QString secondStamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString inFolder(const QString &folder, const QString &fileName)
{
    return QDir::cleanPath(QDir(folder).filePath(fileName));
}

QString unusedPath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    // Only the last extension is split off: "a.b.ts" gives "a.b (2).ts".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}
} // namespace RecordingFileName
