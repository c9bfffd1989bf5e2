#include "core/storage/wal_check.h"

#include <QtEndian>

#include <cstring>

namespace {
// The log's layout, as SQLite writes it: a 32-byte header, then frames of a 24-byte header and one page.
constexpr quint32 walMagic = 0x377f0682; // the low bit marks checksums over big-endian words
constexpr quint32 walVersion = 3007000;
constexpr qsizetype walHeaderSize = 32;
constexpr qsizetype walFrameHeaderSize = 24;

struct WalSum
{
    quint32 first{0};
    quint32 second{0};
    bool operator==(const WalSum &) const = default;
};

quint32 walWord(const uchar *at, bool bigEndian)
{
    return bigEndian ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
}

// SQLite's log checksum: two running sums over pairs of 32-bit words.
WalSum walChecksum(const uchar *data, qsizetype size, bool bigEndian, WalSum sum)
{
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        sum.first += walWord(data + i, bigEndian) + sum.second;
        sum.second += walWord(data + i + 4, bigEndian) + sum.first;
    }
    return sum;
}

WalSum storedWalSum(const uchar *at)
{
    return {qFromBigEndian<quint32>(at), qFromBigEndian<quint32>(at + 4)};
}
} // namespace

bool walDropsCommittedFrames(QByteArrayView log)
{
    if (log.size() < walHeaderSize + walFrameHeaderSize)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(log.data());
    const quint32 magic = qFromBigEndian<quint32>(bytes);
    const quint32 pageSize = qFromBigEndian<quint32>(bytes + 8);
    const bool bigEndian = magic & 1;
    const uchar *salts = bytes + 16;
    // A frame belongs to this log when it carries at least one of the log's two salts: a frame left
    // from an earlier use of the file differs in both, a damaged salt in one.
    const auto belongs = [salts](const uchar *frame) {
        return std::memcmp(frame + 8, salts, 4) == 0 || std::memcmp(frame + 12, salts + 4, 4) == 0;
    };
    const bool headerIntact = (magic & ~1u) == walMagic && qFromBigEndian<quint32>(bytes + 4) == walVersion
                              && pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0
                              && walChecksum(bytes, 24, bigEndian, {}) == storedWalSum(bytes + 24);
    // Without its header SQLite drops the whole log; a first frame written under it shows what was lost.
    if (!headerIntact)
        return belongs(bytes + walHeaderSize);

    const qsizetype frameSize = walFrameHeaderSize + qsizetype(pageSize);
    WalSum computed = storedWalSum(bytes + 24); // the chain over the bytes as they are now
    WalSum previousStored = computed;
    bool replayed = true;
    for (qsizetype at = walHeaderSize; at + frameSize <= log.size(); at += frameSize) {
        const uchar *frame = bytes + at;
        const auto sumFrom = [&](WalSum seed) {
            return walChecksum(frame + walFrameHeaderSize, pageSize, bigEndian, walChecksum(frame, 8, bigEndian, seed));
        };
        const WalSum stored = storedWalSum(frame + 16);
        const WalSum fromComputed = sumFrom(computed);
        replayed = replayed && std::memcmp(frame + 8, salts, 8) == 0 && qFromBigEndian<quint32>(frame) != 0
                   && fromComputed == stored;
        // Past the replayed frames, a whole commit frame of this log is a commit SQLite drops. It
        // checks out against the frame before it as that frame is now, or as it was written.
        const bool commits = qFromBigEndian<quint32>(frame + 4) != 0;
        if (!replayed && commits && belongs(frame) && (fromComputed == stored || sumFrom(previousStored) == stored))
            return true;
        computed = fromComputed;
        previousStored = stored;
    }
    return false;
}
