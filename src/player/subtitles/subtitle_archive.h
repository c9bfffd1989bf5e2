#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

/** @brief A subtitle entry taken out of a ZIP archive, bytes as they were packed. */
struct SubtitleArchiveEntry
{
    QString name;
    QByteArray bytes;
};

namespace SubtitleArchive {
/** @brief Longer than 4 bytes and beginning with "PK". */
bool looksLikeZip(const QByteArray &body);

/**
 * @brief The first entry, in archive order, whose name ends in ".srt" or ".vtt" (case-sensitive).
 * Fails for a broken archive, no such entry, or an entry larger than @p maxBytes.
 */
Result<SubtitleArchiveEntry> firstSubtitle(const QByteArray &zip, qint64 maxBytes);
} // namespace SubtitleArchive
