#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class SecureStorageService;

/**
 * @brief The application PIN that guards locked categories and device sync. Every reader of the
 * PIN goes through here, so the default lives in one place. The PIN never reaches a log line.
 * UI thread only; the service must outlive the object and its tasks.
 */
class AppPinStore
{
public:
    explicit AppPinStore(const SecureStorageService &secure);

    /** @brief The build's default PIN, used while none (or an empty one) is stored. */
    static QString defaultAppPin();

    /** @brief The stored PIN or the default; nothing when the secure storage failed, so no caller falls back to the default. */
    QCoro::Task<std::optional<QString>> readAppPin() const;
    /** @brief Whether @p entered is the PIN; denies when the PIN cannot be read. */
    QCoro::Task<bool> checkAppPin(QString entered) const;

private:
    const SecureStorageService &m_secure;
};
