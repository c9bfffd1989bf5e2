/*
 * Decides what may be handed to mpv as a source and which request headers go with it. A local path
 * passes only if allowLocalFile() recorded it earlier, and both sides go through localPath() so
 * that different spellings of a path compare equal. Anything else must be a well-formed URL with a
 * listed scheme. Refusals come back as a failed Result with a reason.
 */
#include "player/engine/media_source_policy.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {
// Lower case, as mpvTarget() lowers the scheme before the lookup. "file" is absent because local
// files are decided by the picked list.
const QStringList allowedSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtmp"),
                                 QStringLiteral("rtmps"), QStringLiteral("rtsp"), QStringLiteral("udp"),
                                 QStringLiteral("rtp")};

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// An RFC 7230 token: visible ASCII other than the separators.
bool isHeaderName(const QString &name)
{
    // The ranges below are spelled out because QChar's letter tests would also accept characters
    // outside ASCII. The check for an empty name is needed since all_of is true for an empty
    // range.
    static const QString punctuation = QStringLiteral("!#$%&'*+-.^_`|~");
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || punctuation.contains(c);
    });
}

// Tab is the only control character a field value may hold.
bool isHeaderValue(const QString &value)
{
    // Refusing carriage return and line feed keeps one value from starting another header line. An
    // empty value passes.
    return std::none_of(value.cbegin(), value.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != '\t') || u == 0x7f;
    });
}
} // namespace

void MediaSourcePolicy::allowLocalFile(const QString &path)
{
    const QString local = localPath(path);
    if (!local.isEmpty())
        m_pickedFiles.insert(local);
}

QString MediaSourcePolicy::localPath(const QString &pathOrUri)
{
    if (pathOrUri.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(pathOrUri);
        return url.isLocalFile() ? QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath()) : QString();
    }
    if (pathOrUri.contains(QLatin1String("://")) || !QDir::isAbsolutePath(pathOrUri))
        return {};
    return QDir::cleanPath(QFileInfo(pathOrUri).absoluteFilePath());
}

Result<QString> MediaSourcePolicy::mpvTarget(const QString &url) const
{
    const QString local = localPath(url);
    if (!local.isEmpty()) {
        // Returns the normalised path that was looked up, not the caller's spelling, so mpv opens
        // exactly what was compared.
        if (m_pickedFiles.contains(local))
            return Result<QString>::success(local);
        return Result<QString>::failure(QStringLiteral("local file not picked by the user"));
    }
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*)://"));
    const QRegularExpressionMatch match = schemePattern.match(url);
    if (!match.hasMatch() || hasControlCharacter(url) || url.contains(QLatin1Char(' ')))
        return Result<QString>::failure(QStringLiteral("not a valid media URL"));
    const QString scheme = match.captured(1).toLower();
    if (!allowedSchemes.contains(scheme))
        return Result<QString>::failure(QStringLiteral("scheme not allowed: ") + scheme);
    if (!QUrl(url, QUrl::StrictMode).isValid())
        return Result<QString>::failure(QStringLiteral("not a valid media URL"));
    return Result<QString>::success(url);
}

Result<MpvRequestHeaders> MediaSourcePolicy::requestHeaders(const HttpHeaders &headers)
{
    MpvRequestHeaders result;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const QString &name = it.key();
        // One malformed header fails the whole set, so a request is not sent with some of its
        // headers silently dropped.
        if (!isHeaderName(name) || !isHeaderValue(it.value()))
            return Result<MpvRequestHeaders>::failure(
                QStringLiteral("request header refused: malformed name or control character"));
        // The user agent is kept out of the field list because mpv has a separate option for it;
        // leaving it in both places could send it twice.
        if (name.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0)
            result.userAgent = it.value().trimmed();
        else
            result.fields.append(name + QStringLiteral(": ") + it.value());
    }
    return Result<MpvRequestHeaders>::success(result);
}
