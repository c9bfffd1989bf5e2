#include "accounts/xtream/xtream_credentials.h"
#include "accounts/sessions/credentials_store.h"

#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

#include <array>

namespace {
const QString migratedFlag = QStringLiteral("legacy_account_migrated");

// The credential keys in the order of a save: the server comes last (see saveCredentials).
constexpr std::array<QLatin1String, 4> credentialKeys{SecureKeys::username, SecureKeys::password,
                                                      SecureKeys::playlistName, SecureKeys::serverUrl};
using CredentialReads = std::array<SecureStore::ReadResult, credentialKeys.size()>;

// The values stored now, raw and told apart from absent ones, read together in one round trip.
QCoro::Task<CredentialReads> readCredentialEntries(const SecureStorageService &storage)
{
    std::array<QCoro::Task<SecureStore::ReadResult>, credentialKeys.size()> reads{
        storage.readChecked(credentialKeys[0]), storage.readChecked(credentialKeys[1]),
        storage.readChecked(credentialKeys[2]), storage.readChecked(credentialKeys[3])};
    CredentialReads results;
    for (std::size_t i = 0; i < reads.size(); ++i)
        results[i] = co_await std::move(reads[i]);
    co_return results;
}

// Puts back what a key held before; a value that could not be read cannot be put back.
QCoro::Task<bool> restoreCredentialEntry(const SecureStorageService &storage, QLatin1String key,
                                         SecureStore::ReadResult previous)
{
    switch (previous.status) {
    case SecureStore::Status::Found:
        co_return bool(co_await storage.write(key, previous.value));
    case SecureStore::Status::NotFound:
        co_return bool(co_await storage.remove(key));
    case SecureStore::Status::Failed:
        break;
    }
    co_return false;
}

// After a save failed at entry @p failed: puts back the entries up to it (what the failed write
// left is not known) and then the server, which the save took away first, only once all of them
// are back. When one cannot be put back, the server stays away.
QCoro::Task<> restoreCredentials(const SecureStorageService &storage, CredentialReads previous, std::size_t failed)
{
    const std::size_t server = credentialKeys.size() - 1;
    for (std::size_t i = 0; i <= failed && i < server; ++i) {
        if (!co_await restoreCredentialEntry(storage, credentialKeys[i], previous[i]))
            co_return;
    }
    co_await restoreCredentialEntry(storage, credentialKeys[server], previous[server]);
}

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
    // The server is taken away first and written last: without it nothing signs in, so neither a
    // save under way nor one that failed part way pairs one account's server with another's user
    // name and password. A failed save puts the previous values back.
    const std::array<QString, credentialKeys.size()> values{std::move(username), std::move(password),
                                                            std::move(playlistName), std::move(serverUrl)};
    const CredentialReads previous = co_await readCredentialEntries(storage);
    if (Result<void> removed = co_await storage.remove(SecureKeys::serverUrl); !removed)
        co_return removed;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (Result<void> written = co_await storage.write(credentialKeys[i], values[i]); !written) {
            co_await restoreCredentials(storage, previous, i);
            co_return written;
        }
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
