/*
 * Turns the image references of a content source into addresses that can be loaded, using the
 * server address from the account's credentials as the base for relative paths.
 */
#include "vod/watchlist/image_url.h"

std::optional<QString> serverBaseOf(const std::optional<XtreamCredentials> &credentials)
{
    if (!credentials)
        return std::nullopt;
    QString base = credentials->serverUrl.trimmed();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // An address of just "/" is empty by now and counts as none.
    if (base.isEmpty())
        return std::nullopt;
    return base;
}

QString joinImageUrl(const std::optional<QString> &serverBase, QString reference)
{
    reference.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (reference.isEmpty() || reference.startsWith(QLatin1String("http")))
        return reference;
    // All leading slashes go, so base B with "//img/a.jpg" gives "B/img/a.jpg".
    qsizetype slashes = 0;
    while (slashes < reference.size() && reference.at(slashes) == QLatin1Char('/'))
        ++slashes;
    const QString path = reference.mid(slashes);
    if (serverBase && !serverBase->isEmpty())
        return *serverBase + QLatin1Char('/') + path;
    return path;
}
