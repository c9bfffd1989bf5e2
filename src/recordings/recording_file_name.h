#pragma once

#include <QDateTime>
#include <QString>

/** @brief Names of recording and download files made from titles. */
namespace RecordingFileName {
/** @brief The longest name part kept from a title, so the whole name stays well inside file system limits. */
inline constexpr qsizetype maxTitleLength = 120;

/**
 * @brief @p title as a file name part: path and reserved characters become "_", control characters
 * are dropped, surrounding blanks and dots trimmed, the length capped; @p fallback when nothing is left.
 */
QString safeTitle(const QString &title, const QString &fallback);
/** @brief yyyyMMdd_HHmm of a scheduled start. */
QString minuteStamp(const QDateTime &time);
/** @brief yyyyMMdd_HHmmss of an instant recording's start. */
QString secondStamp(const QDateTime &time);
/** @brief @p fileName inside @p folder, joined with the platform's separator. */
QString inFolder(const QString &folder, const QString &fileName);
/** @brief @p path itself when free, else the first "name (n).ext" beside it that is. */
QString unusedPath(const QString &path);
} // namespace RecordingFileName
