#pragma once

#include <QString>

/** @brief The kind of a saved account; stored and exchanged by name, the order is the index. */
enum class SourceType { xtreamCodes, m3uUrl, m3uFile, freeContent };

QString sourceTypeName(SourceType type);
/** @brief The value with that exact name; a missing, empty or unknown name reads as xtreamCodes. */
SourceType sourceTypeFromName(const QString &name);
/** @brief "SourceType." and the name, for logs. */
QString sourceTypeText(SourceType type);
