/*
 * Sorts the lines of an HLS playlist into variants or numbered segments, and recognises such a
 * playlist by its first bytes.
 */
#include "recordings/hls_playlist.h"

#include <algorithm>

HlsPlaylist HlsPlaylist::parse(const QByteArray &text, const QUrl &base)
{
    HlsPlaylist playlist;
    qint64 sequence = 0;
    bool nextIsVariant = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('#')) {
            // Both numeric tags are 22 characters long, hence mid(22). An unreadable number reads
            // as 0, giving sequence 0 or a duration of 1 s.
            if (line.startsWith("#EXT-X-STREAM-INF"))
                nextIsVariant = true;
            else if (line.startsWith("#EXT-X-MEDIA-SEQUENCE:"))
                sequence = std::clamp(line.mid(22).trimmed().toLongLong(), qint64(0), maxMediaSequence);
            else if (line.startsWith("#EXT-X-TARGETDURATION:"))
                playlist.targetDurationSeconds = std::clamp(line.mid(22).toInt(), 1, 60);
            else if (line.startsWith("#EXT-X-ENDLIST"))
                playlist.ended = true;
            continue;
        }
        // After a media sequence of 7, two segment lines get 7 and 8; variants use up no number.
        const QUrl url = base.resolved(QUrl(QString::fromUtf8(line)));
        if (nextIsVariant)
            playlist.variants.append(url);
        else
            playlist.segments.append(Segment{sequence++, url});
        nextIsVariant = false;
    }
    return playlist;
}

bool HlsPlaylist::looksLikePlaylist(const QByteArray &start)
{
    // Sixteen bytes leave room for a byte order mark and a little leading white space before the
    // tag.
    QByteArray head = start.left(16).trimmed();
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.mid(3);
    return head.startsWith("#EXTM3U");
}
