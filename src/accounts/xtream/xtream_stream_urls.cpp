/*
 * Turns a stream or episode id into a playable address using the active account's credentials. The
 * live address is built in a coroutine that can wait for the secure storage, while movie and
 * episode addresses are returned at once and can fall back only to the users box. Apart from items
 * that bring their own full address, nothing is built from incomplete credentials.
 */
#include "accounts/accounts_log.h"
#include "accounts/streams/stream_urls.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

namespace {
const QString notFullyLoaded = QStringLiteral("Credentials not fully loaded");
} // namespace

QCoro::Task<std::optional<QString>> XtreamApiService::readStreamFormat() const
{
    co_return co_await m_storage.read(SecureKeys::streamFormat);
}

QCoro::Task<Result<QString>> XtreamApiService::buildLiveStreamUrl(qint64 streamId)
{
    if (!m_credentials || !m_credentials->isComplete()) {
        if (const Result<void> ready = co_await ensureCredentials(); !ready)
            co_return Result<QString>::failure(ready.error());
    }
    // A successful load can still leave a field empty, for example the password, so the users box
    // is tried before giving up.
    if (!m_credentials || !m_credentials->isComplete())
        loadCredentialsFromUsersBox();
    if (!m_credentials || !m_credentials->isComplete())
        co_return Result<QString>::failure(notFullyLoaded);
    // Copied because the next line suspends, and resetCredentials may clear the member meanwhile.
    const XtreamCredentials credentials = *m_credentials;
    const std::optional<QString> format = co_await readStreamFormat();
    co_return Result<QString>::success(liveStreamUrl(credentials, streamId, format));
}

Result<QString> XtreamApiService::buildMovieUrl(qint64 streamId, const QString &extension)
{
    if (!isFullAddress(extension))
        Log::debug(lcAccounts(), QStringLiteral("Building VOD stream URL for streamId: %1, extension: %2")
                                     .arg(streamId)
                                     .arg(extension));
    return buildOnDemandUrl(streamId, extension, movieStreamUrl);
}

Result<QString> XtreamApiService::buildEpisodeUrl(qint64 episodeId, const QString &extension)
{
    return buildOnDemandUrl(episodeId, extension, episodeStreamUrl);
}

// Movies and episodes differ only in the function passed as build. It cannot wait for a load, so
// it uses the credentials at hand.
Result<QString> XtreamApiService::buildOnDemandUrl(qint64 id, const QString &extension, OnDemandUrl build)
{
    // The item's own full address needs no credentials.
    if (isFullAddress(extension))
        return Result<QString>::success(extension.trimmed());
    if (!m_credentials || !m_credentials->isComplete())
        loadCredentialsFromUsersBox();
    if (!m_credentials || !m_credentials->isComplete())
        return Result<QString>::failure(notFullyLoaded);
    return Result<QString>::success(build(*m_credentials, id, extension));
}
