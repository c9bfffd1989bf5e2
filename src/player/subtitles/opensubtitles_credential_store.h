#pragma once

#include "core/result.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_store.h"

#include <QCoroTask>
#include <QString>

#include <optional>

/**
 * @brief The user's OpenSubtitles API key, user name and password in the secure storage. It keeps
 * nothing itself: every call goes to the store, and a store failure is handed back. The values
 * never reach a log. UI thread only.
 */
class OpenSubtitlesCredentialStore
{
public:
    using Value = Result<std::optional<QString>>;

    OpenSubtitlesCredentialStore() = default;
    explicit OpenSubtitlesCredentialStore(SecureStore store) : m_store(std::move(store)) {}

    QCoro::Task<Value> readApiKey() const { return read(apiKeyKey); }
    QCoro::Task<Value> readUsername() const { return read(usernameKey); }
    QCoro::Task<Value> readPassword() const { return read(passwordKey); }
    QCoro::Task<Result<void>> saveApiKey(QString value) const { return m_store.write(apiKeyKey, std::move(value)); }
    QCoro::Task<Result<void>> saveUsername(QString value) const { return m_store.write(usernameKey, std::move(value)); }
    QCoro::Task<Result<void>> savePassword(QString value) const { return m_store.write(passwordKey, std::move(value)); }
    QCoro::Task<Result<void>> deleteApiKey() const { return m_store.remove(apiKeyKey); }
    QCoro::Task<Result<void>> deleteUsername() const { return m_store.remove(usernameKey); }
    QCoro::Task<Result<void>> deletePassword() const { return m_store.remove(passwordKey); }
    /** @brief Deletes the three keys in turn; the first failure stops it. */
    QCoro::Task<Result<void>> clearAll() const;

private:
    static inline const QString apiKeyKey{SecureKeys::opensubtitlesApiKey};
    static inline const QString usernameKey{SecureKeys::opensubtitlesUsername};
    static inline const QString passwordKey{SecureKeys::opensubtitlesPassword};

    QCoro::Task<Value> read(QString key) const;

    SecureStore m_store;
};
