#pragma once

#include <QString>

/**
 * @brief FNV-1a 64 of the UTF-8 bytes, masked to a non-negative 63-bit value (never -1).
 * The only hash for anything stored: unlike qHash it is the same in every run and on every machine.
 */
qint64 stableHash64(QStringView text);
qint64 stableHash64(QByteArrayView bytes);
