#include "player/engine/hardware_decoding_setting.h"

#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

#include "core/async/fire_and_forget.h"

#include <QCoroSignal>
#include <QPointer>

bool hardwareDecodingFrom(const std::optional<QString> &secureValue, std::optional<bool> preference)
{
    if (secureValue)
        return *secureValue == QLatin1String("1");
    return preference.value_or(false);
}

HardwareDecodingSetting::HardwareDecodingSetting(const SecureStorageService &storage)
    // The storage owns the setting, so the setting never outlives it.
    : QObject(const_cast<SecureStorageService *>(&storage)), m_storage(storage)
{
    connect(&storage, &SecureStorageService::changed, this, [this](const QString &key) {
        if (key != SecureKeys::hardwareDecoding)
            return;
        ++m_changes;
        m_secureValue.reset();
        Async::fireAndForget(readKeychain());
    });
}

HardwareDecodingSetting &HardwareDecodingSetting::of(const SecureStorageService &storage)
{
    if (auto *existing = storage.findChild<HardwareDecodingSetting *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new HardwareDecodingSetting(storage);
}

void HardwareDecodingSetting::prefetch()
{
    if (!m_secureValue && !m_reading)
        Async::fireAndForget(readKeychain());
}

QCoro::Task<> HardwareDecodingSetting::readKeychain()
{
    const QPointer self(this);
    const quint64 changesBefore = m_changes;
    m_reading = true;
    const SecureStore::ReadResult stored = co_await m_storage.readChecked(SecureKeys::hardwareDecoding);
    // A read that a change overtook is dropped: the read that change started answers.
    if (!self || m_changes != changesBefore)
        co_return;
    m_reading = false;
    m_lastReadFailed = stored.status == SecureStore::Status::Failed;
    if (!m_lastReadFailed)
        m_secureValue = stored.status == SecureStore::Status::Found ? std::optional(stored.value) : std::nullopt;
    Q_EMIT settled();
}

QCoro::Task<bool> HardwareDecodingSetting::read(const Preferences &preferences)
{
    // The preference is read each time (it is in memory and changes without the signal), and before
    // any wait: the preferences may be gone by the time it ends.
    const std::optional<bool> preference = preferences.getBool(SecureKeys::hardwareDecoding);
    if (m_secureValue)
        co_return hardwareDecodingFrom(*m_secureValue, preference);
    if (!m_reading) {
        const bool retry = m_lastReadFailed;
        prefetch();
        // After a failure the stream does not wait for the keychain again: the retry serves later ones.
        if (retry || !m_reading)
            co_return hardwareDecodingFrom(m_secureValue.value_or(std::nullopt), preference);
    }
    const QPointer self(this);
    co_await qCoro(this, &HardwareDecodingSetting::settled);
    if (!self)
        co_return hardwareDecodingFrom(std::nullopt, preference);
    co_return hardwareDecodingFrom(m_secureValue.value_or(std::nullopt), preference);
}

QCoro::Task<bool> readHardwareDecodingSetting(const SecureStorageService &storage, const Preferences &preferences)
{
    co_return co_await HardwareDecodingSetting::of(storage).read(preferences);
}
