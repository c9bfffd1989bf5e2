#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class Preferences;
class SecureStorageService;

/** @brief The secure value decides ("1" on, anything else off); without one the preferences bool; else off. */
bool hardwareDecodingFrom(const std::optional<QString> &secureValue, std::optional<bool> preference);

/** @brief Reads the hardware_decoding setting from secure storage, falling back on the preferences. */
QCoro::Task<bool> readHardwareDecodingSetting(const SecureStorageService &storage, const Preferences &preferences);
