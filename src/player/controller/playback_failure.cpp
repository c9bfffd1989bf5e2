#include "player/controller/playback_failure.h"

#include "core/log/redaction.h"

#include <QRegularExpression>

namespace {
const QString timeOut = QStringLiteral("time-out");
} // namespace

QString PlaybackFailure::message() const
{
    return QStringLiteral("Failed to open media: ") + reason;
}

PlaybackFailure PlaybackFailure::fromEngineText(const QString &text)
{
    // ffmpeg's own words, as the engine passes them on.
    if (text.contains(QLatin1String("Failed to resolve hostname")) ||
        text.contains(QLatin1String("Name or service not known")))
        return {QStringLiteral("host not found"), true};
    static const QRegularExpression http(QStringLiteral("HTTP error (\\d{3})[^;)]*"));
    if (const QRegularExpressionMatch status = http.match(text); status.hasMatch()) {
        const int code = status.captured(1).toInt();
        // A missing or withdrawn address stays so; other statuses (full, busy, refused for now) may pass.
        return {status.captured(0).trimmed(), code == 404 || code == 410};
    }
    if (text.contains(QLatin1String("Connection refused")))
        return {QStringLiteral("connection refused"), false};
    if (text.contains(QLatin1String("timed out"), Qt::CaseInsensitive))
        return {timeOut, false};
    return {redactText(text), false};
}

PlaybackFailure PlaybackFailure::stalled()
{
    return {timeOut, false};
}
