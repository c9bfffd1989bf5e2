#pragma once

#include "core/storage/secure_store.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class Preferences;

/**
 * @brief The facade of the secure storage: read, write and delete never throw; a failure is
 * logged and a failed read gives nothing. UI thread only.
 */
class SecureStorageService : public QObject
{
    Q_OBJECT

public:
    explicit SecureStorageService(SecureStore store, Preferences &preferences);

    QCoro::Task<std::optional<QString>> read(QString key) const;
    /** @brief Like read, but tells the caller whether the store failed (PIN checks need to know). */
    QCoro::Task<SecureStore::ReadResult> readChecked(QString key) const;
    /** @brief The failure is logged and also given back, for callers that must not go on after it. */
    QCoro::Task<Result<void>> write(QString key, QString value) const;
    /** @brief As write: the failure is logged and given back; removing an absent key succeeds. */
    QCoro::Task<Result<void>> remove(QString key) const;

    QCoro::Task<std::optional<QString>> readContentFilter() const;
    QCoro::Task<std::optional<QString>> readAppLanguage() const;
    QCoro::Task<> saveAppLanguage(QString code) const;

    /** @brief Hours of the guide time shift (-12..12): secure value, else the preferences integer, else 0. */
    QCoro::Task<int> readEpgTimeShift() const;

Q_SIGNALS:
    /** @brief A write or removal of @p key was made, whether or not it failed: whoever keeps the value in
     *  memory reads it anew. */
    void changed(const QString &key) const;

private:
    SecureStore m_store;
    Preferences &m_preferences;
};
