/*
 * Turns a name from outside into a harmless file name and writes the bytes under it in one folder.
 * save asks safeName for the base name, with the file id as second choice, then adds the extension
 * and replaces the target through QSaveFile.
 */
#include "player/subtitles/subtitle_file_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
bool isAllowed(QChar character)
{
    static const QString punctuation = QStringLiteral("._-()[] ");
    return character.isLetterOrNumber() || punctuation.contains(character);
}

QString cleaned(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar character : name)
        result.append(isAllowed(character) ? character : QLatin1Char('_'));
    // Leading dots and blanks go after the replacement, so "../film" first becomes ".._film" and
    // then "_film": neither a hidden file nor a way up the tree.
    while (result.startsWith(QLatin1Char('.')) || result.startsWith(QLatin1Char(' ')))
        result.remove(0, 1);
    // Cutting comes before trimming, because the cut may leave a blank at the new end.
    result.truncate(SubtitleFileStore::maxNameLength);
    return result.trimmed();
}

bool hasContent(const QString &name)
{
    for (const QChar character : name) {
        if (character != QLatin1Char('_') && character != QLatin1Char('.'))
            return true;
    }
    return false;
}
} // namespace

SubtitleFileStore::SubtitleFileStore(QString directory) : m_directory(std::move(directory)) {}

QString SubtitleFileStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/subtitles");
}

QString SubtitleFileStore::safeName(const QString &fileName, const QString &fallback)
{
    if (const QString name = cleaned(fileName); hasContent(name))
        return name;
    if (const QString name = cleaned(fallback); hasContent(name))
        return name;
    return QStringLiteral("subtitle");
}

Result<QString> SubtitleFileStore::save(const QString &fileName, const QString &fileId, const QString &extension,
                                        const QByteArray &bytes) const
{
    QDir directory(m_directory);
    if (!directory.exists()) {
        if (!QDir().mkpath(m_directory))
            return Result<QString>::failure(QStringLiteral("Cannot create the subtitle folder"));
        // Set only on a folder made here; the permissions of an existing one are left alone.
        QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The extension is added after the cut, so it is never lost; the full name can reach 124
    // characters with ".srt".
    const QString path = directory.filePath(safeName(fileName, fileId) + extension);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result<QString>::failure(file.errorString());
    // QSaveFile writes to a temporary file and renames it on commit, so returning early leaves an
    // earlier subtitle in place.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Result<QString>::failure(file.errorString());
    return Result<QString>::success(path);
}
