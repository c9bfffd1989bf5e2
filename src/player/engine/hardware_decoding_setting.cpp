#include "player/engine/hardware_decoding_setting.h"

#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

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
    });
}

HardwareDecodingSetting &HardwareDecodingSetting::of(const SecureStorageService &storage)
{
    if (auto *existing = storage.findChild<HardwareDecodingSetting *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new HardwareDecodingSetting(storage);
}

QCoro::Task<bool> HardwareDecodingSetting::read(const Preferences &preferences)
{
    // The preference is read each time (it is in memory and changes without the signal), and before
    // the keychain read: the preferences may be gone by the time that read ends.
    const std::optional<bool> preference = preferences.getBool(SecureKeys::hardwareDecoding);
    if (m_secureValue)
        co_return hardwareDecodingFrom(*m_secureValue, preference);
    QPointer<HardwareDecodingSetting> self(this);
    const quint64 changesBefore = m_changes;
    const SecureStore::ReadResult stored = co_await m_storage.readChecked(SecureKeys::hardwareDecoding);
    if (!self)
        co_return false;
    std::optional<QString> value;
    if (stored.status == SecureStore::Status::Found)
        value = stored.value;
    // A failed read, or one that a change overtook, is used once and not kept.
    if (stored.status != SecureStore::Status::Failed && m_changes == changesBefore)
        m_secureValue = value;
    co_return hardwareDecodingFrom(value, preference);
}

QCoro::Task<bool> readHardwareDecodingSetting(const SecureStorageService &storage, const Preferences &preferences)
{
    co_return co_await HardwareDecodingSetting::of(storage).read(preferences);
}
