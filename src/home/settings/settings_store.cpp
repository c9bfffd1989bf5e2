/*
 * Translates settings between their typed values and the forms in which the secure store and the
 * preferences hold them. Most values live in one store; a few are kept in both, or under two
 * preferences keys, and their readers fix which copy wins. Secure access is asynchronous and
 * preferences access is immediate, so readers that need both take the preferences value before
 * they wait. Readers replace missing or unusable values with a default, while writers store what
 * they are given without checking it.
 */
#include "accounts/sessions/credentials_store.h"
#include "home/settings/settings_store.h"

#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "home/settings/preference_keys.h"

#include <algorithm>
#include <cmath>

namespace {
// The text form of a switch; the readers below take "1" as on.
QString onOffText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// An empty text or the colour code older versions wrote count as no choice.
bool isSubtitleChoice(const std::optional<QString> &stored)
{
    return stored && !stored->isEmpty() && *stored != QLatin1String("#FFFFFF");
}

// The match is exact, including case: "Black" stays, while "black" or "Red" becomes "Transparent".
QString knownSubtitleChoice(const QString &choice)
{
    static const QStringList choices{QStringLiteral("Transparent"), QStringLiteral("Black"), QStringLiteral("White"),
                                     QStringLiteral("Yellow")};
    return choices.contains(choice) ? choice : QStringLiteral("Transparent");
}

// Tells an unusable size from one merely out of range. Nothing, NaN, infinity, 0 and -3 give
// nothing, so the caller can try another source; 10 becomes 16 and 100 becomes 72.
std::optional<double> usableSize(std::optional<double> pixels)
{
    if (!pixels || !std::isfinite(*pixels) || *pixels <= 0)
        return std::nullopt;
    return std::clamp(*pixels, SettingsStore::minSubtitleSize, SettingsStore::maxSubtitleSize);
}
} // namespace

SettingsStore::SettingsStore(const SecureStorageService &secure, Preferences &preferences)
    : m_secure(secure), m_preferences(preferences)
{
}

// Text parameters are taken by value because a coroutine keeps its own copy in its frame, whereas
// a reference could dangle once the caller has moved on.
QCoro::Task<> SettingsStore::saveStreamFormat(QString format) const
{
    co_await m_secure.write(SecureKeys::streamFormat, std::move(format));
}

QCoro::Task<> SettingsStore::saveShowContinueWatching(bool on) const
{
    co_await m_secure.write(SecureKeys::showContinueWatching, onOffText(on));
}

QCoro::Task<> SettingsStore::saveShowRecommendations(bool on) const
{
    co_await m_secure.write(SecureKeys::showRecommendations, onOffText(on));
}

QCoro::Task<> SettingsStore::saveHardwareDecoding(bool on) const
{
    co_await m_secure.write(SecureKeys::hardwareDecoding, onOffText(on));
}

QCoro::Task<> SettingsStore::saveAutoPlayNext(bool on) const
{
    co_await saveMirroredSwitch(SecureKeys::autoPlayNext, on);
}

QCoro::Task<> SettingsStore::saveSmartPreviewResume(bool on) const
{
    co_await saveMirroredSwitch(SecureKeys::smartPreviewResume, on);
}

QCoro::Task<> SettingsStore::saveEpgTimeShift(int hours) const
{
    co_await m_secure.write(SecureKeys::epgTimeShift, QString::number(hours));
}

QCoro::Task<> SettingsStore::saveTmdbEnabled(bool on) const
{
    co_await m_secure.write(SecureKeys::tmdbEnabled, onOffText(on));
}

// The name is what readSubtitleBackground() reads back; the number beside it is derived from it,
// so the two must be written together. An unknown name is stored as it is with the number 0, and
// later reads as "Transparent".
void SettingsStore::saveSubtitleBackground(const QString &choice)
{
    m_preferences.setString(PreferenceKeys::subtitleColor, choice);
    m_preferences.setInt(PreferenceKeys::subtitleBackgroundColor, subtitleBackgroundArgb(choice));
}

// Both keys get the same number, so it does not matter which one a reader asks for. No clamping
// happens here; readSubtitleSize() limits the value when it comes back.
void SettingsStore::saveSubtitleSize(double pixels)
{
    m_preferences.setDouble(PreferenceKeys::subtitleSize, pixels);
    m_preferences.setDouble(PreferenceKeys::subtitleFontSize, pixels);
}

QCoro::Task<> SettingsStore::saveContentFilter(QString keywords) const
{
    co_await m_secure.write(SecureKeys::contentFilter, std::move(keywords));
}

QCoro::Task<> SettingsStore::saveAppPin(QString pin) const
{
    co_await m_secure.write(SecureKeys::pinCode, std::move(pin));
}

void SettingsStore::saveRecordingPath(const QString &path)
{
    m_preferences.setString(PreferenceKeys::recordingPath, path);
}

QCoro::Task<> SettingsStore::clearWatchHistory() const
{
    co_await m_secure.remove(SecureKeys::watchHistory);
}

QCoro::Task<QString> SettingsStore::readAppLanguage() const
{
    const std::optional<QString> stored = co_await m_secure.read(SecureKeys::appLanguage);
    co_return stored && !stored->isEmpty() ? *stored : QStringLiteral("en");
}

QCoro::Task<QString> SettingsStore::readStreamFormat() const
{
    const std::optional<QString> stored = co_await m_secure.read(SecureKeys::streamFormat);
    // An absent value compares unequal to "HLS", so it falls to "MPEG-TS" like unknown text.
    co_return stored == QStringLiteral("HLS") ? QStringLiteral("HLS") : QStringLiteral("MPEG-TS");
}

QCoro::Task<bool> SettingsStore::readShowContinueWatching() const
{
    co_return co_await readOnOff(SecureKeys::showContinueWatching, true);
}

QCoro::Task<bool> SettingsStore::readShowRecommendations() const
{
    co_return co_await readOnOff(SecureKeys::showRecommendations, true);
}

QCoro::Task<bool> SettingsStore::readHardwareDecoding() const
{
    co_return co_await readOnOff(SecureKeys::hardwareDecoding, false);
}

QCoro::Task<bool> SettingsStore::readAutoPlayNext() const
{
    co_return co_await readMirroredSwitch(SecureKeys::autoPlayNext);
}

QCoro::Task<bool> SettingsStore::readSmartPreviewResume() const
{
    co_return co_await readMirroredSwitch(SecureKeys::smartPreviewResume);
}

QCoro::Task<int> SettingsStore::readEpgTimeShift() const
{
    co_return co_await m_secure.readEpgTimeShift();
}

QCoro::Task<bool> SettingsStore::readTmdbEnabled() const
{
    const std::optional<QString> stored = co_await m_secure.read(SecureKeys::tmdbEnabled);
    // An absent value is unequal to "0" and therefore on, as is empty text.
    co_return stored != QStringLiteral("0");
}

QCoro::Task<QString> SettingsStore::readSubtitleBackground() const
{
    // A choice in the preferences ends the search even when its name is unknown: "Red" gives
    // "Transparent" without asking the secure store. Only a missing, empty or old colour code
    // value moves on to it.
    const std::optional<QString> preferred = m_preferences.getString(PreferenceKeys::subtitleColor);
    if (isSubtitleChoice(preferred))
        co_return knownSubtitleChoice(*preferred);
    const std::optional<QString> secure = co_await m_secure.read(SecureKeys::subtitleColor);
    co_return isSubtitleChoice(secure) ? knownSubtitleChoice(*secure) : QStringLiteral("Transparent");
}

QCoro::Task<double> SettingsStore::readSubtitleSize() const
{
    // The second key is tried only when the first is absent. If the value found is unusable, such
    // as 0, the search goes on in the secure store.
    std::optional<double> preferred = m_preferences.getDouble(PreferenceKeys::subtitleFontSize);
    if (!preferred)
        preferred = m_preferences.getDouble(PreferenceKeys::subtitleSize);
    if (const std::optional<double> size = usableSize(preferred))
        co_return *size;

    const std::optional<QString> secure = co_await m_secure.read(SecureKeys::subtitleSize);
    bool ok = false;
    // The flag separates text that is no number from a real 0. For example " 120 " is trimmed,
    // parsed and clamped to 72, while "abc" leaves the flag false and ends at 38.
    const double number = secure ? secure->trimmed().toDouble(&ok) : 0.0;
    co_return usableSize(ok ? std::optional<double>(number) : std::nullopt).value_or(defaultSubtitleSize);
}

QCoro::Task<QString> SettingsStore::readContentFilter() const
{
    const std::optional<QString> stored = co_await m_secure.readContentFilter();
    co_return stored.value_or(QString());
}

QString SettingsStore::readRecordingPath() const
{
    return m_preferences.getString(PreferenceKeys::recordingPath).value_or(QString());
}

QCoro::Task<std::optional<qint64>> SettingsStore::readAccountExpiry() const
{
    // The temporary store lives until the whole awaited expression ends, so it is still there
    // while the read is suspended.
    co_return co_await CredentialsStore(m_secure, m_preferences).readAccountExpiry();
}

qint64 SettingsStore::subtitleBackgroundArgb(const QString &choice)
{
    // Widened before the shift because 0xB3 << 24 does not fit a signed 32-bit int. The results
    // stay positive: Black is 0xB3000000, White 0xB3FFFFFF and Yellow 0xB3FFEB3B.
    constexpr qint64 alpha = qint64(0xB3) << 24;
    if (choice == QLatin1String("Black"))
        return alpha;
    if (choice == QLatin1String("White"))
        return alpha | 0xFFFFFF;
    if (choice == QLatin1String("Yellow"))
        return alpha | 0xFFEB3B;
    return 0;
}

// The default applies only when nothing is stored. Any stored text other than "1", even an empty
// one, reads as off.
QCoro::Task<bool> SettingsStore::readOnOff(QString key, bool whenAbsent) const
{
    const std::optional<QString> stored = co_await m_secure.read(std::move(key));
    co_return stored ? *stored == QLatin1String("1") : whenAbsent;
}

// The secure text decides whenever it exists, even if it is empty and so reads as off. The
// preferences copy under the same key counts only when the secure store returns nothing.
QCoro::Task<bool> SettingsStore::readMirroredSwitch(QString key) const
{
    // Read before the wait: the store may be gone when the keychain answers.
    const bool mirrored = m_preferences.getBool(key).value_or(true);
    const std::optional<QString> stored = co_await m_secure.read(key);
    if (stored)
        co_return *stored == QLatin1String("1") || stored->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    co_return mirrored;
}

QCoro::Task<> SettingsStore::saveMirroredSwitch(QString key, bool on) const
{
    // The preferences are written after the wait, so they must still exist when the secure write
    // finishes. The key is used twice and is therefore copied, not moved, into the write.
    co_await m_secure.write(key, onOffText(on));
    m_preferences.setBool(key, on);
}
