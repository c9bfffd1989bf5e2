/*
 * Parses strictly, so malformed text is refused rather than repaired, and relative paths fail for
 * want of a host.
 */
#include "poster_address.h"

QUrl posterAddress(const QString &resolved)
{
    const QUrl url(resolved, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}
