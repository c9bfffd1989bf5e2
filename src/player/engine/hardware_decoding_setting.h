#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class Preferences;
class SecureStorageService;

/** @brief The secure value decides ("1" on, anything else off); without one the preferences bool; else off. */
bool hardwareDecodingFrom(const std::optional<QString> &secureValue, std::optional<bool> preference);

/**
 * @brief The hardware_decoding setting kept in memory: the keychain is read once, and again only
 * after the storage reports a change of the key, so every stream gets the current value without a
 * keychain round trip. A failed read is not kept: it gives the fallback and the next read tries again.
 */
class HardwareDecodingSetting : public QObject
{
    Q_OBJECT

public:
    /** @brief The one setting of @p storage, made on first use and owned by it. */
    static HardwareDecodingSetting &of(const SecureStorageService &storage);

    /** @brief The setting, with @p preferences as the fallback when the keychain holds no value. */
    QCoro::Task<bool> read(const Preferences &preferences);

private:
    explicit HardwareDecodingSetting(const SecureStorageService &storage);

    const SecureStorageService &m_storage;
    /** @brief The last successful read: the secure value, or none when the key is absent. */
    std::optional<std::optional<QString>> m_secureValue;
    /** @brief Counts the changes, so a read that began before one is not kept. */
    quint64 m_changes{0};
};

/** @brief Reads the hardware_decoding setting from secure storage, falling back on the preferences. */
QCoro::Task<bool> readHardwareDecodingSetting(const SecureStorageService &storage, const Preferences &preferences);
