/*
 * Maps secure storage results onto Result values and clears the stored credentials one key after
 * another.
 */
#include "player/subtitles/opensubtitles_credential_store.h"

QCoro::Task<OpenSubtitlesCredentialStore::Value> OpenSubtitlesCredentialStore::read(QString key) const
{
    const SecureStore::ReadResult read = co_await m_store.read(std::move(key));
    switch (read.status) {
    case SecureStore::Status::Found:
        co_return Value::success(read.value);
    // A key that was not stored is a success without a value, so callers can tell it from a
    // storage failure.
    case SecureStore::Status::NotFound:
        co_return Value::success(std::nullopt);
    case SecureStore::Status::Failed:
        break;
    }
    co_return Value::failure(read.error);
}

QCoro::Task<Result<void>> OpenSubtitlesCredentialStore::clearAll() const
{
    if (Result<void> removed = co_await deleteApiKey(); !removed)
        co_return removed;
    // When this fails, the API key is already gone while the password stays stored.
    if (Result<void> removed = co_await deleteUsername(); !removed)
        co_return removed;
    co_return co_await deletePassword();
}
