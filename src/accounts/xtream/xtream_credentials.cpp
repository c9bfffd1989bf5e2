#include "accounts/xtream/xtream_credentials.h"

QString cleanXtreamServerUrl(QString url)
{
    // Pasted addresses bring zero-width characters that break every request.
    url.remove(QChar(0x200B)).remove(QChar(0x200C)).remove(QChar(0x200D)).remove(QChar(0xFEFF));
    return url.trimmed();
}

QString playerApiUrl(const QString &serverUrl)
{
    return cleanXtreamServerUrl(serverUrl) + QStringLiteral("/player_api.php");
}
