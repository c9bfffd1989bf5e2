#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

/**
 * @brief Where downloaded subtitles are kept: a folder of the application's own, files written
 * whole or not at all, bytes exactly as they came (the engine finds the code page). UI thread only.
 */
class SubtitleFileStore
{
public:
    /** @brief @p directory is made, private to the user, on the first save. */
    explicit SubtitleFileStore(QString directory = defaultDirectory());

    static QString defaultDirectory();
    const QString &directory() const { return m_directory; }

    /**
     * @brief A file name made of letters, digits, blanks and ". _ - ( ) [ ]" (anything else becomes
     * "_"), without leading dots, at most 120 characters; @p fallback when nothing usable is left.
     */
    static QString safeName(const QString &fileName, const QString &fallback);

    /** @brief Writes @p bytes to safeName + @p extension (".srt" or ".vtt"), replacing what was there. */
    Result<QString> save(const QString &fileName, const QString &fileId, const QString &extension,
                         const QByteArray &bytes) const;

    static constexpr qsizetype maxNameLength = 120;

private:
    QString m_directory;
};
