#include "live/channel_logo.h"

#include <QUrl>

namespace {
// ASCII only: a case-insensitive compare would also take other letters (U+017F folds to s).
bool startsWithAsciiNoCase(QStringView text, QLatin1StringView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype at = 0; at < prefix.size(); ++at) {
        const char16_t unit = text[at].unicode();
        const char16_t lower = unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
        if (lower != char16_t(prefix[at].unicode()))
            return false;
    }
    return true;
}
} // namespace

QString webLogo(const QString &logo)
{
    // Most logos: an address that begins with its http(s) scheme needs no parsing.
    if (startsWithAsciiNoCase(logo, QLatin1StringView("http://")) || startsWithAsciiNoCase(logo, QLatin1StringView("https://")))
        return logo;
    const QString scheme = QUrl(logo.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? logo : QString();
}

QString channelLogo(const LiveChannel &channel)
{
    return webLogo(channel.stream_icon.isEmpty() ? channel.stream_display_icon.value_or(QString()) : channel.stream_icon);
}
