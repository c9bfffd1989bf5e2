/*
 * Builds playback addresses shaped server/kind/user/password/id.extension from Xtream credentials.
 * Live streams take their extension from the stream format. Movies and episodes let a full address
 * replace the whole result, and otherwise reduce the extension text to one plain word.
 */
#include "accounts/streams/stream_urls.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
// Credentials go into path segments: "/", "?", "#" or "%" in a password must not change the path.
QString segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString streamUrl(const XtreamCredentials &credentials, const char *kind, qint64 id, const QString &extension)
{
    // The server address is joined unescaped, so a trailing slash in it would give a double one.
    return credentials.serverUrl + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') + segment(credentials.username)
           + QLatin1Char('/') + segment(credentials.password) + QLatin1Char('/') + QString::number(id) + QLatin1Char('.')
           + extension;
}

bool isPlainExtension(const QString &piece)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]{1,8}$"));
    return pattern.match(piece).hasMatch();
}
} // namespace

bool isFullAddress(const QString &text)
{
    // Trimmed first: a blank in front must not let an address pass for an extension.
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"));
}

QString chooseContainerExtension(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("mp4");
    if (isFullAddress(trimmed))
        return trimmed;
    QStringList pieces;
    for (const QString &piece : trimmed.split(QLatin1Char(','))) {
        const QString clean = piece.trimmed().toLower();
        if (!clean.isEmpty())
            pieces.append(clean);
    }
    QString chosen;
    for (const char *preferred : {"mp4", "mkv", "m4v", "avi", "mov"}) {
        // This list's order decides, not the text's: "avi, MKV" gives mkv. A lone piece skips the
        // search and is taken below.
        if (pieces.size() > 1 && pieces.contains(QLatin1String(preferred))) {
            chosen = QLatin1String(preferred);
            break;
        }
    }
    // Without a preferred kind the first piece wins: "ts,flv" gives ts. A text of commas alone
    // leaves no pieces and ends as mp4.
    if (chosen.isEmpty() && !pieces.isEmpty())
        chosen = pieces.first();
    // The server's text becomes part of the path: anything but a short plain word is refused.
    return isPlainExtension(chosen) ? chosen : QStringLiteral("mp4");
}

QString liveStreamUrl(const XtreamCredentials &credentials, qint64 streamId, const std::optional<QString> &streamFormat)
{
    // An absent format compares unequal, so it gives ts, as does "hls": the match is
    // case-sensitive.
    return streamUrl(credentials, "live", streamId, streamFormat == QLatin1String("HLS") ? QStringLiteral("m3u8") : QStringLiteral("ts"));
}

QString movieStreamUrl(const XtreamCredentials &credentials, qint64 streamId, const QString &extension)
{
    // Checked before building, because chooseContainerExtension passes a full address through and
    // streamUrl would append it after the id.
    if (isFullAddress(extension))
        return extension.trimmed();
    return streamUrl(credentials, "movie", streamId, chooseContainerExtension(extension));
}

QString episodeStreamUrl(const XtreamCredentials &credentials, qint64 episodeId, const QString &extension)
{
    if (isFullAddress(extension))
        return extension.trimmed();
    return streamUrl(credentials, "series", episodeId, chooseContainerExtension(extension));
}
