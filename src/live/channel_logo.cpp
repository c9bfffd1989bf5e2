#include "live/channel_logo.h"

#include <QUrl>

QString webLogo(const QString &logo)
{
    const QString scheme = QUrl(logo.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? logo : QString();
}

QString channelLogo(const LiveChannel &channel)
{
    return webLogo(channel.stream_icon.isEmpty() ? channel.stream_display_icon.value_or(QString()) : channel.stream_icon);
}
