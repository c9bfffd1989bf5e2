#include "core/log/redaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QString mask = QStringLiteral("***");

/** @brief The one list of names whose values never reach a log, compared without case. */
const QStringList &secretNames()
{
    static const QStringList names{
        QStringLiteral("username"), QStringLiteral("user"),         QStringLiteral("password"),
        QStringLiteral("passwd"),   QStringLiteral("pass"),         QStringLiteral("pwd"),
        QStringLiteral("token"),    QStringLiteral("access_token"), QStringLiteral("refresh_token"),
        QStringLiteral("key"),      QStringLiteral("api_key"),      QStringLiteral("apikey"),
        QStringLiteral("secret"),
    };
    return names;
}

QString secretNameAlternatives()
{
    QStringList escaped;
    for (const QString &name : secretNames())
        escaped.append(QRegularExpression::escape(name));
    return QStringLiteral("(?:") + escaped.join(QLatin1Char('|')) + QLatin1Char(')');
}

const QRegularExpression &userInfoPattern()
{
    // Up to the last "@" of the authority: a password may hold a raw "@".
    static const QRegularExpression re(QStringLiteral(R"(([a-zA-Z][a-zA-Z0-9+.\-]*://)[^/?#\s]+@)"));
    return re;
}

const QRegularExpression &streamPathPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(/(live|movie|series)/[^/?#\s]+/[^/?#\s]+/)"));
    return re;
}

const QRegularExpression &secretQueryPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(([?&;]%1=)[^&#\s]*)").arg(secretNameAlternatives()),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &secretJsonMemberPattern()
{
    // A member's text, number or literal; objects and lists are left for their own members.
    static const QRegularExpression re(
        QStringLiteral(R"(("%1"\s*:\s*)(?:"(?:[^"\\]|\\.)*"|[^\s,{}\[\]"]+))").arg(secretNameAlternatives()),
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
    // Each pattern runs only when the text holds what it cannot match without: most log lines hold
    // none of it, and a list of thousands of entries is logged line by line.
    QString out = text;
    if (out.contains(QLatin1String("://")) && out.contains(QLatin1Char('@')))
        out.replace(userInfoPattern(), QStringLiteral("\\1") + mask + QLatin1Char('@'));
    if (out.contains(QLatin1String("/live/")) || out.contains(QLatin1String("/movie/"))
        || out.contains(QLatin1String("/series/")))
        out.replace(streamPathPattern(), QStringLiteral("/\\1/") + mask + QLatin1Char('/') + mask + QLatin1Char('/'));
    if (out.contains(QLatin1Char('='))
        && (out.contains(QLatin1Char('?')) || out.contains(QLatin1Char('&')) || out.contains(QLatin1Char(';'))))
        out.replace(secretQueryPattern(), QStringLiteral("\\1") + mask);
    if (out.contains(QLatin1Char('"')))
        out.replace(secretJsonMemberPattern(), QStringLiteral("\\1\"") + mask + QLatin1Char('"'));
    return out;
}

bool isSecretName(const QString &name)
{
    return secretNames().contains(name, Qt::CaseInsensitive);
}
