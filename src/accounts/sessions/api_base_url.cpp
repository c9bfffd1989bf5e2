/*
 * Validates the cleaned address without storing it: an empty text passes, while one that strict
 * parsing rejects or that has no host fails with a message containing the address.
 */
#include "accounts/xtream/xtream_credentials.h"
#include "accounts/sessions/api_base_url.h"

#include "accounts/sessions/credentials_store.h"

#include <QUrl>

Result<void> setApiBaseUrl(const QString &url)
{
    const QString cleaned = cleanXtreamServerUrl(url);
    if (cleaned.isEmpty())
        return Result<void>::success();
    const QUrl parsed(cleaned, QUrl::StrictMode);
    if (!parsed.isValid())
        return Result<void>::failure(QStringLiteral("Invalid URL format: ") + cleaned);
    if (parsed.host().isEmpty())
        return Result<void>::failure(QStringLiteral("Invalid URL format: no host in ") + cleaned);
    return Result<void>::success();
}
