#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class Preferences;
class SecureStorageService;

/**
 * @brief Reads and writes the settings keys in their stores and forms. Readers apply each key's
 * default and clamp stored numbers to the allowed range. Secure writes go through the facade,
 * which logs its own failures. UI thread only; both stores must outlive it and its tasks.
 */
class SettingsStore
{
public:
    static constexpr double minSubtitleSize = 16.0;
    static constexpr double maxSubtitleSize = 72.0;
    static constexpr double defaultSubtitleSize = 38.0;

    SettingsStore(const SecureStorageService &secure, Preferences &preferences);

    QCoro::Task<> saveStreamFormat(QString format) const;
    QCoro::Task<> saveShowContinueWatching(bool on) const;
    QCoro::Task<> saveShowRecommendations(bool on) const;
    QCoro::Task<> saveHardwareDecoding(bool on) const;
    /** @brief The secure text first, then the preferences copy. */
    QCoro::Task<> saveAutoPlayNext(bool on) const;
    QCoro::Task<> saveSmartPreviewResume(bool on) const;
    QCoro::Task<> saveEpgTimeShift(int hours) const;
    QCoro::Task<> saveTmdbEnabled(bool on) const;
    /** @brief The choice name and the ARGB colour the player draws behind subtitles. */
    void saveSubtitleBackground(const QString &choice);
    void saveSubtitleSize(double pixels);
    QCoro::Task<> saveContentFilter(QString keywords) const;
    QCoro::Task<> saveAppPin(QString pin) const;
    void saveRecordingPath(const QString &path);
    /** @brief A failure is logged by the facade. */
    QCoro::Task<> clearWatchHistory() const;

    /** @brief "en" when nothing (or an empty text) is stored. */
    QCoro::Task<QString> readAppLanguage() const;
    /** @brief "HLS" or "MPEG-TS"; any other stored text reads as "MPEG-TS". */
    QCoro::Task<QString> readStreamFormat() const;
    QCoro::Task<bool> readShowContinueWatching() const;
    QCoro::Task<bool> readShowRecommendations() const;
    /** @brief Only a stored "1" is on. */
    QCoro::Task<bool> readHardwareDecoding() const;
    /** @brief The secure text when present ("1" or "true" in any case is on), else the preferences bool, else on. */
    QCoro::Task<bool> readAutoPlayNext() const;
    QCoro::Task<bool> readSmartPreviewResume() const;
    /** @brief Whole hours in [-12, 12] (the facade's rule: secure text, else the preferences integer, else 0). */
    QCoro::Task<int> readEpgTimeShift() const;
    /** @brief Only a stored "0" is off. */
    QCoro::Task<bool> readTmdbEnabled() const;
    /** @brief "Transparent", "Black", "White" or "Yellow"; preferences first, then the secure store. */
    QCoro::Task<QString> readSubtitleBackground() const;
    /** @brief Pixels in [16, 72]; 38 when no store holds a size above 0. */
    QCoro::Task<double> readSubtitleSize() const;
    /** @brief The comma-separated keywords, "" when none are stored. */
    QCoro::Task<QString> readContentFilter() const;
    /** @brief "" when no folder was chosen. */
    QString readRecordingPath() const;
    /** @brief Seconds since 1970-01-01; nothing when absent or not a whole number. */
    QCoro::Task<std::optional<qint64>> readAccountExpiry() const;

    /** @brief The ARGB value stored with a background choice: alpha 0xB3 over the colour, 0 for any other choice. */
    static qint64 subtitleBackgroundArgb(const QString &choice);

private:
    QCoro::Task<bool> readOnOff(QString key, bool whenAbsent) const;
    QCoro::Task<bool> readMirroredSwitch(QString key) const;
    QCoro::Task<> saveMirroredSwitch(QString key, bool on) const;

    const SecureStorageService &m_secure;
    Preferences &m_preferences;
};
