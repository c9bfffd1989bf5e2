#pragma once

#include <QSettings>
#include <QString>

#include <optional>

/**
 * @brief The preferences store: typed settings in an INI file in the application data folder.
 *
 * Every write is flushed at once so a crash never loses a changed setting. UI thread only.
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

    void setBool(const QString &key, bool value);
    void setInt(const QString &key, qint64 value);
    void setDouble(const QString &key, double value);
    void setString(const QString &key, const QString &value);

    bool contains(const QString &key) const;
    void remove(const QString &key);
    QString filePath() const { return m_settings.fileName(); }

private:
    void write(const QString &key, const QVariant &value);

    mutable QSettings m_settings;
};
