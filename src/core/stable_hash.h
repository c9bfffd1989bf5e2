#pragma once

#include <QString>

/**
 * @brief FNV-1a 64 of the UTF-8 bytes, masked to a non-negative 63-bit value (never -1).
 * The only hash for anything stored: unlike qHash it is the same in every run and on every machine.
 */
qint64 stableHash64(QStringView text);
qint64 stableHash64(QByteArrayView bytes);

/** @brief stableHash64 over several pieces, fed in turn, without building the joined text. */
class StableHasher
{
public:
    void add(QByteArrayView bytes);
    /** @brief Feeds the UTF-8 form of @p text, encoded on the fly. */
    void add(QStringView text);
    qint64 value() const;

private:
    void addByte(unsigned char byte);

    quint64 m_state{0xcbf29ce484222325ULL};
};
