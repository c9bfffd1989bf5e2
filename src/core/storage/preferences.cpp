/*
 * Typed settings over one QSettings INI file. The number and boolean getters parse the stored
 * value's text, so a value just set and one read back from the file are treated alike; an absent
 * key or unusable text gives nothing, which leaves the default to the caller. The setters and
 * remove all end in change, which flushes before it returns. A failed flush replaces the QSettings
 * object, so no pointer to it may be kept across a write.
 */
#include "core/storage/preferences.h"

#include <QStandardPaths>

Preferences::Preferences(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

// The path is worked out on the first call. Qt builds the application data folder from the
// organization and application names, so these must be set before then.
Preferences &Preferences::shared()
{
    static Preferences preferences;
    return preferences;
}

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.ini");
}

// Case and outer spaces do not matter: " TRUE " and "1" give true, "False" and "0" give false.
// Other text, such as "yes", gives nothing rather than false.
std::optional<bool> Preferences::getBool(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// An absent key needs no check of its own: its invalid variant turns into empty text, which fails
// to parse. "12.5" fails too, as only whole numbers are taken.
std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// A key that holds empty text gives an empty string; only an absent key gives nothing.
std::optional<QString> Preferences::getString(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

Result<void> Preferences::setBool(const QString &key, bool value)
{
    return write(key, value);
}

Result<void> Preferences::setInt(const QString &key, qint64 value)
{
    return write(key, value);
}

Result<void> Preferences::setDouble(const QString &key, double value)
{
    return write(key, value);
}

Result<void> Preferences::setString(const QString &key, const QString &value)
{
    return write(key, value);
}

bool Preferences::contains(const QString &key) const
{
    return m_settings->contains(key);
}

Result<void> Preferences::remove(const QString &key)
{
    return change(key, std::nullopt);
}

Result<void> Preferences::write(const QString &key, const QVariant &value)
{
    return change(key, value);
}

Result<void> Preferences::change(const QString &key, const std::optional<QVariant> &value)
{
    // Taken before put, because setValue shows in later reads at once. Nothing here means the key
    // was absent, so putting it back removes the key.
    const std::optional<QVariant> before = m_settings->contains(key) ? std::optional(m_settings->value(key)) : std::nullopt;
    const auto put = [this, &key](const std::optional<QVariant> &what) {
        if (what)
            m_settings->setValue(key, *what);
        else
            m_settings->remove(key);
    };
    put(value);
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::NoError)
        return Result<void>::success();
    // What did not reach the file is not read back as if it had; QSettings keeps its first error
    // for good, so a fresh one tells the next write's outcome.
    put(before);
    const QString path = m_settings->fileName();
    // QSettings objects on the same file see each other's unsaved changes, so the old value has to
    // be back before this one takes over.
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return Result<void>::failure(status == QSettings::FormatError ? QStringLiteral("the preferences file is not in INI form")
                                                                   : QStringLiteral("the preferences file could not be written"));
}
