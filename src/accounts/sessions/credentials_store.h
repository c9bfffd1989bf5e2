#pragma once

#include "core/result.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class Preferences;
class SecureStorageService;

/** @brief The active account's credentials as stored in the secure storage. */
struct StoredCredentials
{
    std::optional<QString> serverUrl;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> playlistName;
};

/** @brief The stored credentials; the server address cleaned of zero-width characters and blanks. */
QCoro::Task<StoredCredentials> readStoredCredentials(const SecureStorageService &storage);

/**
 * @brief The secure-storage entries of the active account (server, user name, password, playlist
 * name, current user id, expiry) and the legacy-migration flag. UI thread only; the storage and the
 * preferences must outlive the object and its tasks.
 */
class CredentialsStore
{
public:
    CredentialsStore(const SecureStorageService &storage, Preferences &preferences);

    /**
     * @brief Stops at the first failed write, puts the previous values back and gives the error:
     * a failure never leaves the keys of two accounts mixed (at worst the server stays absent).
     */
    QCoro::Task<Result<void>> saveCredentials(QString serverUrl, QString username, QString password,
                                              QString playlistName) const;
    QCoro::Task<Result<void>> saveCurrentUserId(qint64 id) const;
    /** @brief The stored server address is cleaned of zero-width characters and blanks. */
    QCoro::Task<StoredCredentials> readCredentials() const;
    QCoro::Task<std::optional<qint64>> readCurrentUserId() const;
    /** @brief Deletes everything but the current user id. */
    QCoro::Task<> clearStoredCredentials() const;

    QCoro::Task<> writeAccountExpiry(qint64 expirySeconds) const;
    QCoro::Task<std::optional<qint64>> readAccountExpiry() const;

    bool isLegacyAccountMigrated() const;
    void markLegacyAccountMigrated() const;

private:
    const SecureStorageService &m_storage;
    Preferences &m_preferences;
};
