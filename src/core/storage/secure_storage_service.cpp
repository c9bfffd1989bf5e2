/*
 * Puts logging, change signals and a few ready-made readers on top of SecureStore. Reads pass
 * through readChecked, which logs a failed store; read then gives nothing for both an absent key
 * and a failure. Write and remove log a failure, announce the key and hand back the result. The
 * service may be destroyed during a wait, so what follows a wait uses locals or a guarded pointer.
 */
#include "core/storage/secure_storage_service.h"

#include "core/core_log.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"

#include <QPointer>

#include <algorithm>

SecureStorageService::SecureStorageService(SecureStore store, Preferences &preferences)
    : m_store(std::move(store)), m_preferences(preferences)
{
}

QCoro::Task<std::optional<QString>> SecureStorageService::read(QString key) const
{
    const SecureStore::ReadResult result = co_await readChecked(std::move(key));
    if (result.status == SecureStore::Status::Found)
        co_return result.value;
    co_return std::nullopt;
}

// Only a failure is logged; an absent key is an ordinary answer and is passed on as NotFound.
QCoro::Task<SecureStore::ReadResult> SecureStorageService::readChecked(QString key) const
{
    SecureStore::ReadResult result = co_await m_store.read(std::move(key));
    if (result.status == SecureStore::Status::Failed)
        Log::warning(lcCore(), QStringLiteral("Storage read error: ") + result.error);
    co_return result;
}

QCoro::Task<Result<void>> SecureStorageService::write(QString key, QString value) const
{
    // QPointer turns null when the service is destroyed during the wait. The signal is then
    // skipped, while the caller still gets the result.
    const QPointer self(this);
    // The key is copied, not moved, because the signal below still needs it.
    Result<void> result = co_await m_store.write(key, std::move(value));
    if (!result)
        Log::warning(lcCore(), QStringLiteral("Storage write error: ") + result.error());
    // Also after a failure: what the store holds then is not known.
    if (self)
        Q_EMIT self->changed(key);
    co_return result;
}

QCoro::Task<Result<void>> SecureStorageService::remove(QString key) const
{
    const QPointer self(this);
    Result<void> result = co_await m_store.remove(key);
    if (!result)
        Log::warning(lcCore(), QStringLiteral("Storage delete error: ") + result.error());
    if (self)
        Q_EMIT self->changed(key);
    co_return result;
}

QCoro::Task<std::optional<QString>> SecureStorageService::readContentFilter() const
{
    co_return co_await read(SecureKeys::contentFilter);
}

QCoro::Task<std::optional<QString>> SecureStorageService::readAppLanguage() const
{
    co_return co_await read(SecureKeys::appLanguage);
}

// The outcome is not passed on: a failed save shows only in the log, and changed is sent either
// way.
QCoro::Task<> SecureStorageService::saveAppLanguage(QString code) const
{
    co_await write(SecureKeys::appLanguage, std::move(code));
}

QCoro::Task<int> SecureStorageService::readEpgTimeShift() const
{
    // Read before the wait: the service may be gone when the keychain answers.
    const qint64 fallback = m_preferences.getInt(SecureKeys::epgTimeShift).value_or(0);
    const std::optional<QString> stored = co_await read(SecureKeys::epgTimeShift);
    // Clamped while still 64 bits wide, so a huge preference becomes 12 or -12 instead of wrapping
    // in the narrowing to int.
    if (!stored)
        co_return int(std::clamp<qint64>(fallback, -12, 12));
    bool ok = false;
    const int hours = stored->trimmed().toInt(&ok);
    // " -3 " gives -3 and "20" gives 12. Text that is no number gives 0, not the preferences
    // value, which serves only when nothing could be read.
    co_return ok ? std::clamp(hours, -12, 12) : 0;
}
