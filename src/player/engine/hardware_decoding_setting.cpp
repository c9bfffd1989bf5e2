#include "player/engine/hardware_decoding_setting.h"

#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

bool hardwareDecodingFrom(const std::optional<QString> &secureValue, std::optional<bool> preference)
{
    if (secureValue)
        return *secureValue == QLatin1String("1");
    return preference.value_or(false);
}

QCoro::Task<bool> readHardwareDecodingSetting(const SecureStorageService &storage, const Preferences &preferences)
{
    const std::optional<QString> stored = co_await storage.read(SecureKeys::hardwareDecoding);
    co_return hardwareDecodingFrom(stored, preferences.getBool(SecureKeys::hardwareDecoding));
}
