#pragma once

#include "core/result.h"

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

/**
 * @brief The preferences store: typed settings in an INI file in the application data folder.
 *
 * Every write is flushed at once so a crash never loses a changed setting, and fails when the file
 * could not be written. UI thread only.
 */
class Preferences
{
public:
    explicit Preferences(const QString &filePath = defaultFilePath());

    /** @brief The process-wide store in the default location, made on first use. */
    static Preferences &shared();
    static QString defaultFilePath();

    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;

    Result<void> setBool(const QString &key, bool value);
    Result<void> setInt(const QString &key, qint64 value);
    Result<void> setDouble(const QString &key, double value);
    Result<void> setString(const QString &key, const QString &value);

    bool contains(const QString &key) const;
    Result<void> remove(const QString &key);
    QString filePath() const { return m_settings->fileName(); }

private:
    Result<void> write(const QString &key, const QVariant &value);
    /** @brief Sets (or with none removes) the key and flushes; a failed flush puts the old value back. */
    Result<void> change(const QString &key, const std::optional<QVariant> &value);

    // Remade after a failed flush, as QSettings keeps its first error for good.
    std::unique_ptr<QSettings> m_settings;
};
