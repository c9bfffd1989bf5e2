/*
 * Picks the LOCATION value out of an SSDP message, after its first line has shown it to be an
 * announcement or an answer.
 */
#include "cast/ssdp_message.h"

#include "cast/cast_log.h"

#include <QStringList>

namespace SsdpMessage {
QString location(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList first = lines.first().trimmed().split(QLatin1Char(' '));
    if (first.size() < 3 || first[0] == QLatin1String("M-SEARCH"))
        return {};
    if (first[0] != QLatin1String("NOTIFY") && first[0] != QLatin1String("HTTP/1.1") && first[0] != QLatin1String("HTTP/1.0")) {
        Log::debug(lcCast(), QStringLiteral("Unknown SSDP message: ") + text);
        return {};
    }
    QString location;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList parts = lines[i].split(QLatin1Char(':'));
        if (parts.size() < 2 || parts.takeFirst().trimmed().toUpper() != QLatin1String("LOCATION"))
            continue;
        location = parts.join(QLatin1Char(':')).trimmed();
    }
    return location;
}
} // namespace SsdpMessage
