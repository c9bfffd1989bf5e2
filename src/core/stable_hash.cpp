#include "core/stable_hash.h"

qint64 stableHash64(QByteArrayView bytes)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return static_cast<qint64>(hash & 0x7fffffffffffffffULL);
}

qint64 stableHash64(QStringView text)
{
    return stableHash64(QByteArrayView(text.toUtf8()));
}
