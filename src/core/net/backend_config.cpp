/*
 * Settles the backend's address and certificate digest, then answers whether a URL points at that
 * host. A stored preference replaces the built-in address only if it is https, or http to a
 * loopback host; a refused one is logged and the built-in address stays.
 */
#include "core/net/backend_config.h"

#include "core/core_log.h"
#include "core/storage/preferences.h"

#include <QHostAddress>

#ifndef ZELTO_BACKEND_PIN
#define ZELTO_BACKEND_PIN ""
#endif

// Lower-cased because ApiClient compares the pin as plain text with a toHex digest, which is lower
// case.
BackendConfig::BackendConfig(QUrl baseUrl, QString pinnedSha256)
    : m_baseUrl(std::move(baseUrl)), m_pinnedSha256(pinnedSha256.toLower())
{
}

BackendConfig BackendConfig::fromSettings(const Preferences &preferences)
{
    QUrl url(QStringLiteral(ZELTO_BACKEND_URL));
    if (const std::optional<QString> custom = preferences.getString(QStringLiteral("backend_url"))) {
        const QUrl candidate(*custom);
        // The backend receives device and account data: plain http only to this machine.
        if (candidate.isValid() && (candidate.scheme() == QLatin1String("https")
                                    || (candidate.scheme() == QLatin1String("http") && isLoopbackHost(candidate.host()))))
            url = candidate;
        else
            Log::warning(
                lcCore(),
                QStringLiteral("[BackendConfig] ignoring backend_url %1: it must be https").arg(*custom));
    }
    return BackendConfig(url, QStringLiteral(ZELTO_BACKEND_PIN));
}

bool BackendConfig::isBackendUrl(const QUrl &url) const
{
    // Without the empty check, an unset backend would match every URL that has no host. Scheme and
    // port play no part.
    return !host().isEmpty() && url.host().compare(host(), Qt::CaseInsensitive) == 0;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
