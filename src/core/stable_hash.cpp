/*
 * Folds input into a 64-bit running state one byte at a time, so byte pieces fed in turn hash as
 * their joined bytes would. Text is encoded to UTF-8 as it is read and takes the same step byte by
 * byte, so valid text and its UTF-8 bytes give the same value. Reading the value masks a copy and
 * leaves the state alone, so more input may follow.
 */
#include "core/stable_hash.h"

void StableHasher::addByte(unsigned char byte)
{
    m_state ^= byte;
    m_state *= 0x100000001b3ULL;
}

void StableHasher::add(QByteArrayView bytes)
{
    // The state in a local: long lists hash millions of bytes, and this keeps it in a register.
    quint64 state = m_state;
    for (char c : bytes) {
        state ^= static_cast<unsigned char>(c);
        state *= 0x100000001b3ULL;
    }
    m_state = state;
}

void StableHasher::add(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t code = text[i].unicode();
        // The index bound keeps a high surrogate at the end from reading past the text. A pair
        // split between two calls is hashed as two '?'.
        if (QChar::isHighSurrogate(code) && i + 1 < size && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), text[++i].unicode());
        else if (QChar::isSurrogate(code))
            code = '?'; // as QString::toUtf8 encodes a lone surrogate
        if (code < 0x80) {
            addByte(static_cast<unsigned char>(code));
        } else if (code < 0x800) {
            addByte(static_cast<unsigned char>(0xC0 | (code >> 6)));
            addByte(static_cast<unsigned char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // U+20AC, for example, gives E2, 82, AC.
            addByte(static_cast<unsigned char>(0xE0 | (code >> 12)));
            addByte(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            addByte(static_cast<unsigned char>(0x80 | (code & 0x3F)));
        } else {
            addByte(static_cast<unsigned char>(0xF0 | (code >> 18)));
            addByte(static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F)));
            addByte(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            addByte(static_cast<unsigned char>(0x80 | (code & 0x3F)));
        }
    }
}

qint64 StableHasher::value() const
{
    return static_cast<qint64>(m_state & 0x7fffffffffffffffULL);
}

qint64 stableHash64(QByteArrayView bytes)
{
    StableHasher hasher;
    hasher.add(bytes);
    return hasher.value();
}

qint64 stableHash64(QStringView text)
{
    StableHasher hasher;
    hasher.add(text);
    return hasher.value();
}
