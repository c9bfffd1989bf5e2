/*
 * Rewrites an HLS playlist so that a player fetches its entries through the local proxy. rewrite
 * walks the text line by line, resolves each entry against the playlist's own address and passes
 * it to streamPath, which encodes and signs it. isPlaylist tells from the content type or the
 * first bytes whether a body is such a text at all.
 */
#include "cast/hls_playlist_rewriter.h"

#include <QStringList>

namespace HlsPlaylist {
bool isPlaylist(const QByteArray &mimeType, const QByteArray &start)
{
    if (mimeType.contains("mpegurl") || mimeType.contains("m3u8"))
        return true;
    // A UTF-8 byte order mark may precede the tag, so start should hold at least ten bytes: three
    // for the mark and seven for "#EXTM3U".
    QByteArrayView text(start);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    return text.startsWith("#EXTM3U");
}

QString streamPath(const QString &url, const StreamUrlSigner &signer)
{
    // The signature covers the plain URL, not its encoded form. Encoding turns "&" and "=" inside
    // the URL into escapes, so they cannot be mistaken for the start of sig.
    return QStringLiteral("/stream?url=") + QString::fromLatin1(QUrl::toPercentEncoding(url, "!*'()")) +
           QStringLiteral("&sig=") + signer.sign(url);
}

QString rewrite(const QString &playlist, const QUrl &base, const QString &host, const StreamUrlSigner &signer)
{
    QString result;
    result.reserve(playlist.size() * 2);
    const QString origin = QStringLiteral("http://") + host;
    // Plain relative entries (the usual case, thousands per playlist) join the base's folder directly.
    const QString baseText = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    // For a base path /a/list.m3u8?t=1, "s1.ts" lands in /a/ and "/v/s1.ts" directly under the
    // origin.
    const QString folder = baseText.left(baseText.lastIndexOf(QLatin1Char('/')) + 1);
    const QString baseOrigin = base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    const auto resolve = [&](const QString &entry) {
        if (entry.startsWith(QLatin1String("http://")) || entry.startsWith(QLatin1String("https://")))
            return entry;
        // A dot segment, a possible scheme or a leading "//" needs real URL resolution; "./" also
        // finds "../".
        const bool plain = !entry.contains(QLatin1String("./")) && !entry.contains(QLatin1Char(':')) && !entry.startsWith(QLatin1String("//"));
        if (plain && !folder.isEmpty())
            return entry.startsWith(QLatin1Char('/')) ? baseOrigin + entry : folder + entry;
        return base.resolved(QUrl(entry)).toString();
    };
    qsizetype start = 0;
    bool first = true;
    while (start <= playlist.size()) {
        qsizetype end = start;
        while (end < playlist.size() && playlist[end] != QLatin1Char('\n') && playlist[end] != QLatin1Char('\r'))
            ++end;
        const QStringView line = QStringView(playlist).sliced(start, end - start);
        if (!first)
            result += QLatin1Char('\n');
        first = false;
        const QStringView entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('#'))) {
            result += line;
        } else {
            result += origin + streamPath(resolve(entry.toString()), signer);
        }
        if (end >= playlist.size())
            break;
        // One line end is \r\n, \r or \n.
        start = end + ((playlist[end] == QLatin1Char('\r') && end + 1 < playlist.size() && playlist[end + 1] == QLatin1Char('\n')) ? 2 : 1);
        if (start == playlist.size()) {
            result += QLatin1Char('\n');
            break;
        }
    }
    return result;
}
} // namespace HlsPlaylist
