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
 * @brief The hardware_decoding setting kept in memory: the keychain is read once, when the player
 * starts, and again as soon as the storage reports a change of the key, so a stream never starts a
 * keychain round trip; it waits only for a read already under way. A failed read is not kept: it
 * gives the fallback, and the next stream starts a read again without waiting for it.
 */
class HardwareDecodingSetting : public QObject
{
    Q_OBJECT

public:
    /** @brief The one setting of @p storage, made on first use and owned by it. */
    static HardwareDecodingSetting &of(const SecureStorageService &storage);

    /** @brief Reads the keychain now unless the value is known or being read. */
    void prefetch();

    /** @brief The setting, with @p preferences as the fallback when the keychain holds no value. */
    QCoro::Task<bool> read(const Preferences &preferences);

    bool isReading() const { return m_reading; }

Q_SIGNALS:
    /** @brief The latest read ended, whether or not it failed. */
    void settled();

private:
    explicit HardwareDecodingSetting(const SecureStorageService &storage);

    QCoro::Task<> readKeychain();

    const SecureStorageService &m_storage;
    /** @brief The last successful read: the secure value, or none when the key is absent. */
    std::optional<std::optional<QString>> m_secureValue;
    /** @brief Counts the changes, so a read that began before one is not kept. */
    quint64 m_changes{0};
    bool m_reading{false};
    bool m_lastReadFailed{false};
};

/** @brief Reads the hardware_decoding setting from secure storage, falling back on the preferences. */
QCoro::Task<bool> readHardwareDecodingSetting(const SecureStorageService &storage, const Preferences &preferences);
