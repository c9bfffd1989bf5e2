#include "core/log/redaction.h"

#include <QRegularExpression>

namespace {
const QString mask = QStringLiteral("***");

const QRegularExpression &userInfoPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(([a-zA-Z][a-zA-Z0-9+.\-]*://)[^/?#@\s]+@)"));
    return re;
}

const QRegularExpression &streamPathPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(/(live|movie|series)/[^/?#\s]+/[^/?#\s]+/)"));
    return re;
}

const QRegularExpression &secretQueryPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(([?&;](?:username|user|password|pass|pwd|token|access_token|key|api_key|apikey)=)[^&#\s]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}
} // namespace

QString redactUrl(const QString &url)
{
    return redactText(url);
}

QString redactText(const QString &text)
{
    QString out = text;
    out.replace(userInfoPattern(), QStringLiteral("\\1") + mask + QLatin1Char('@'));
    out.replace(streamPathPattern(), QStringLiteral("/\\1/") + mask + QLatin1Char('/') + mask + QLatin1Char('/'));
    out.replace(secretQueryPattern(), QStringLiteral("\\1") + mask);
    return out;
}
