#include "accounts/xtream/xtream_credentials.h"
#include "accounts/sessions/credentials_store.h"

#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

namespace {
const QString migratedFlag = QStringLiteral("legacy_account_migrated");

std::optional<qint64> decimal(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
} // namespace

CredentialsStore::CredentialsStore(const SecureStorageService &storage, Preferences &preferences)
    : m_storage(storage), m_preferences(preferences)
{
}

QCoro::Task<Result<void>> CredentialsStore::saveCredentials(QString serverUrl, QString username, QString password,
                                                            QString playlistName) const
{
    // The store may be gone once a write has suspended; the storage outlives it.
    const SecureStorageService &storage = m_storage;
    const std::pair<QLatin1String, QString> entries[] = {{SecureKeys::serverUrl, std::move(serverUrl)},
                                                         {SecureKeys::username, std::move(username)},
                                                         {SecureKeys::password, std::move(password)},
                                                         {SecureKeys::playlistName, std::move(playlistName)}};
    for (const auto &[key, value] : entries) {
        if (Result<void> written = co_await storage.write(key, value); !written)
            co_return written;
    }
    co_return Result<void>::success();
}

QCoro::Task<Result<void>> CredentialsStore::saveCurrentUserId(qint64 id) const
{
    co_return co_await m_storage.write(SecureKeys::currentUserId, QString::number(id));
}

QCoro::Task<StoredCredentials> readStoredCredentials(const SecureStorageService &storage)
{
    // The four reads are in flight together: one keychain round trip instead of four.
    QCoro::Task<std::optional<QString>> serverUrl = storage.read(SecureKeys::serverUrl);
    QCoro::Task<std::optional<QString>> username = storage.read(SecureKeys::username);
    QCoro::Task<std::optional<QString>> password = storage.read(SecureKeys::password);
    QCoro::Task<std::optional<QString>> playlistName = storage.read(SecureKeys::playlistName);
    StoredCredentials credentials;
    credentials.serverUrl = co_await std::move(serverUrl);
    if (credentials.serverUrl)
        credentials.serverUrl = cleanXtreamServerUrl(*credentials.serverUrl);
    credentials.username = co_await std::move(username);
    credentials.password = co_await std::move(password);
    credentials.playlistName = co_await std::move(playlistName);
    co_return credentials;
}

QCoro::Task<StoredCredentials> CredentialsStore::readCredentials() const
{
    co_return co_await readStoredCredentials(m_storage);
}

QCoro::Task<std::optional<qint64>> CredentialsStore::readCurrentUserId() const
{
    co_return decimal(co_await m_storage.read(SecureKeys::currentUserId));
}

QCoro::Task<> CredentialsStore::clearStoredCredentials() const
{
    const SecureStorageService &storage = m_storage;
    // The facade logs a failing delete itself; nothing here can fail further.
    for (const QLatin1String key : {SecureKeys::username, SecureKeys::password, SecureKeys::playlistName, SecureKeys::serverUrl})
        co_await storage.remove(key);
}

QCoro::Task<> CredentialsStore::writeAccountExpiry(qint64 expirySeconds) const
{
    co_await m_storage.write(SecureKeys::expiresAt, QString::number(expirySeconds));
}

QCoro::Task<std::optional<qint64>> CredentialsStore::readAccountExpiry() const
{
    co_return decimal(co_await m_storage.read(SecureKeys::expiresAt));
}

bool CredentialsStore::isLegacyAccountMigrated() const
{
    return m_preferences.getBool(migratedFlag).value_or(false);
}

void CredentialsStore::markLegacyAccountMigrated() const
{
    m_preferences.setBool(migratedFlag, true);
}
