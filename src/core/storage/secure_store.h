#pragma once

#include "core/result.h"

#include <QCoroTask>
#include <QString>

/**
 * @brief The operating system's secure storage (QtKeychain, plaintext fallback off), seen directly:
 * unlike SecureStorageService it tells an absent key apart from a store that failed.
 * UI thread only.
 */
class SecureStore
{
public:
    enum class Status { Found, NotFound, Failed };

    struct ReadResult
    {
        Status status{Status::NotFound};
        QString value;
        QString error;
    };

    explicit SecureStore(QString service = defaultService());

    static QString defaultService();
    const QString &service() const { return m_service; }

    QCoro::Task<ReadResult> read(QString key) const;
    QCoro::Task<Result<void>> write(QString key, QString value) const;
    /** @brief Removing an absent key succeeds. */
    QCoro::Task<Result<void>> remove(QString key) const;

private:
    QString m_service;
};
