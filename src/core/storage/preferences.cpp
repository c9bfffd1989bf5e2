#include "core/storage/preferences.h"

#include <QStandardPaths>

Preferences::Preferences(const QString &filePath) : m_settings(filePath, QSettings::IniFormat) {}

Preferences &Preferences::shared()
{
    static Preferences preferences;
    return preferences;
}

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.ini");
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

void Preferences::setBool(const QString &key, bool value)
{
    write(key, value);
}

void Preferences::setInt(const QString &key, qint64 value)
{
    write(key, value);
}

void Preferences::setDouble(const QString &key, double value)
{
    write(key, value);
}

void Preferences::setString(const QString &key, const QString &value)
{
    write(key, value);
}

bool Preferences::contains(const QString &key) const
{
    return m_settings.contains(key);
}

void Preferences::remove(const QString &key)
{
    m_settings.remove(key);
    m_settings.sync();
}

void Preferences::write(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}
