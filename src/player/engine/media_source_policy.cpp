#include "player/engine/media_source_policy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {
const QStringList allowedSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtmp"),
                                 QStringLiteral("rtmps"), QStringLiteral("rtsp"), QStringLiteral("udp"),
                                 QStringLiteral("rtp")};

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

bool breaksHeaderLine(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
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
        if (name.trimmed().isEmpty() || name.contains(QLatin1Char(':')) || breaksHeaderLine(name) ||
            breaksHeaderLine(it.value()))
            return Result<MpvRequestHeaders>::failure(
                QStringLiteral("request header refused: malformed name or line break"));
        if (name.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0)
            result.userAgent = it.value().trimmed();
        else
            result.fields.append(name + QStringLiteral(": ") + it.value());
    }
    return Result<MpvRequestHeaders>::success(result);
}
