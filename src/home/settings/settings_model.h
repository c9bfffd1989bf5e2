#pragma once

#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "home/settings/account_settings.h"
#include "home/settings/app_wide_settings.h"
#include "home/settings/content_filter_settings.h"
#include "home/settings/general_settings.h"
#include "home/settings/parental_settings.h"
#include "home/settings/settings_category_lists.h"
#include "home/settings/settings_edits.h"
#include "home/settings/settings_storage_actions.h"
#include "home/settings/settings_value_reader.h"
#include "home/settings/settings_values.h"
#include "home/settings/subtitle_settings.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <chrono>

class AppController;
class AppLanguage;
class BoxStore;
class ContentCaches;
class DeviceIdSource;
class GenreData;
class PlayingSubtitleStyle;
class Preferences;
class QQmlEngine;
class RunningCategories;
class SecureStorageService;
class SettingsController;
class WatchlistController;

/** @brief What the settings page reaches beyond its own stores; each must outlive the model. */
struct SettingsServices
{
    const SecureStorageService &secure;
    Preferences &preferences;
    const BoxStore &boxes;
    SettingsController &settings;
    /** @brief Null when it did not start: the category panels then list nothing. */
    AppController *categories;
    AppLanguage &language;
    /** @brief What the settings reach in the features and the player; each null while it is not there. */
    DeviceIdSource *deviceIds{nullptr};
    RunningCategories *runningCategories{nullptr};
    ContentCaches *caches{nullptr};
    WatchlistController *watchlist{nullptr};
    GenreData *genres{nullptr};
    PlayingSubtitleStyle *playingSubtitles{nullptr};
    std::chrono::milliseconds deviceIdLimit{std::chrono::seconds(2)};
};

/**
 * @brief The state of the settings page: every value its sections show, read at once when the page
 * opens, each change stored the moment it is made, and a changed content filter applied when the
 * page closes. The keychain values stay in memory while the player runs (a visit needs no D-Bus
 * round trip) and are read anew after someone else wrote one of them, e.g. on an account switch.
 * The PIN itself never leaves C++. The model is the page's face: each section's work is an object
 * of its own, the model keeps the visit (open, load, close) and the values the sections share.
 * UI thread only.
 */
class SettingsModel : public QObject
{
    Q_OBJECT
    /** @brief The stored values are shown (false until the first load of a visit completes). */
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString language READ language NOTIFY valuesChanged)
    Q_PROPERTY(QString streamFormat READ streamFormat NOTIFY valuesChanged)
    Q_PROPERTY(bool tmdbEnabled READ tmdbEnabled NOTIFY valuesChanged)
    Q_PROPERTY(bool showContinueWatching READ showContinueWatching NOTIFY valuesChanged)
    Q_PROPERTY(bool showRecommendations READ showRecommendations NOTIFY valuesChanged)
    Q_PROPERTY(bool hardwareDecoding READ hardwareDecoding NOTIFY valuesChanged)
    Q_PROPERTY(bool autoPlayNext READ autoPlayNext NOTIFY valuesChanged)
    Q_PROPERTY(bool smartPreviewResume READ smartPreviewResume NOTIFY valuesChanged)
    Q_PROPERTY(int epgTimeShift READ epgTimeShift NOTIFY valuesChanged)
    Q_PROPERTY(double uiScale READ uiScale NOTIFY valuesChanged)
    /** @brief The untranslated UI scale choice that uiScale shows. */
    Q_PROPERTY(QString uiScaleChoice READ uiScaleChoice NOTIFY valuesChanged)
    Q_PROPERTY(bool advancedTmdbGenres READ advancedTmdbGenres NOTIFY valuesChanged)
    Q_PROPERTY(bool topNavigationBar READ topNavigationBar NOTIFY valuesChanged)
    Q_PROPERTY(QStringList hiddenCategoryIds READ hiddenCategoryIds NOTIFY listsChanged)
    Q_PROPERTY(QStringList lockedCategoryIds READ lockedCategoryIds NOTIFY listsChanged)
    /** @brief Whether a PIN (stored or the default) guards the locked categories. */
    Q_PROPERTY(bool hasAppPin READ hasAppPin NOTIFY valuesChanged)
    Q_PROPERTY(double subtitleSize READ subtitleSize NOTIFY valuesChanged)
    Q_PROPERTY(QString subtitleBackground READ subtitleBackground NOTIFY valuesChanged)
    Q_PROPERTY(QString contentFilter READ contentFilter NOTIFY valuesChanged)
    Q_PROPERTY(bool contentFilterChanged READ contentFilterChanged NOTIFY valuesChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY valuesChanged)
    /** @brief "N/A" while the id is not known. */
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY valuesChanged)
    Q_PROPERTY(bool deviceIdKnown READ deviceIdKnown NOTIFY valuesChanged)
    /** @brief Invalid when the account has no expiry ("Unlimited"). */
    Q_PROPERTY(QDateTime accountExpiry READ accountExpiry NOTIFY valuesChanged)
    Q_PROPERTY(int remainingDays READ remainingDays NOTIFY valuesChanged)
    Q_PROPERTY(QString recordingPath READ recordingPath NOTIFY valuesChanged)
    /** @brief Changes with every change of the locked or hidden ids; bindings that ask isCategoryLocked read it. */
    Q_PROPERTY(int listRevision READ listRevision NOTIFY listsChanged)
    /** @brief The parental section is open: its PIN was entered on this visit. */
    Q_PROPERTY(bool parentalUnlocked READ parentalUnlocked NOTIFY parentalUnlockedChanged)

public:
    explicit SettingsModel(SettingsServices services, QObject *parent = nullptr);

    static constexpr double minSubtitleSize = SettingsStore::minSubtitleSize;
    static constexpr double maxSubtitleSize = SettingsStore::maxSubtitleSize;

    bool loaded() const { return m_loaded; }
    QString language() const { return m_values.language; }
    QString streamFormat() const { return m_values.streamFormat; }
    bool tmdbEnabled() const { return m_values.tmdbEnabled; }
    bool showContinueWatching() const { return m_values.showContinueWatching; }
    bool showRecommendations() const { return m_values.showRecommendations; }
    bool hardwareDecoding() const { return m_values.hardwareDecoding; }
    bool autoPlayNext() const { return m_values.autoPlayNext; }
    bool smartPreviewResume() const { return m_values.smartPreviewResume; }
    int epgTimeShift() const { return m_values.epgTimeShift; }
    double uiScale() const { return m_appWide.uiScale(); }
    QString uiScaleChoice() const { return uiScaleChoiceFor(uiScale()); }
    bool advancedTmdbGenres() const { return m_appWide.advancedTmdbGenres(); }
    bool topNavigationBar() const { return m_appWide.topNavigationBar(); }
    QStringList hiddenCategoryIds() const { return m_categoryLists.ids(SettingsCategoryLists::List::hidden); }
    QStringList lockedCategoryIds() const { return m_categoryLists.ids(SettingsCategoryLists::List::locked); }
    bool hasAppPin() const { return !m_values.appPin.isEmpty(); }
    double subtitleSize() const { return m_values.subtitleSize; }
    QString subtitleBackground() const { return m_values.subtitleBackground; }
    QString contentFilter() const { return m_values.contentFilter; }
    bool contentFilterChanged() const { return m_contentFilter.contentFilterChanged(); }
    QString userName() const { return m_values.userName; }
    QString deviceId() const { return m_account.deviceId(); }
    bool deviceIdKnown() const { return m_account.deviceIdKnown(); }
    QDateTime accountExpiry() const;
    int remainingDays() const;
    QString recordingPath() const { return m_values.recordingPath; }
    int listRevision() const { return m_categoryLists.revision(); }
    bool parentalUnlocked() const { return m_parental.parentalUnlocked(); }

    /** @brief The factor of an untranslated UI scale choice; 1.0 for any other text. */
    static double uiScaleForChoice(const QString &choice);
    /** @brief The choice that shows @p scale; "100% (Default)" for a value that is none of the choices. */
    static QString uiScaleChoiceFor(double scale);
    /** @brief Whole days from @p now until @p expiry (a part day dropped), 0 when it has passed. */
    static int remainingDaysUntil(const QDateTime &expiry, const QDateTime &now);

    /** @brief The page opened: the values show at once, the stores are read when the memory copy is stale. */
    Q_INVOKABLE void open();
    /** @brief The page closed: a changed content filter is applied. */
    Q_INVOKABLE void close();
    /** @brief Completes when the values of the current visit are shown. */
    QCoro::Task<> loadSettings();

    Q_INVOKABLE void chooseLanguage(const QString &code) { m_appWide.chooseLanguage(code); }
    Q_INVOKABLE void chooseUiScale(const QString &choice) { m_appWide.chooseUiScale(choice); }
    Q_INVOKABLE void setStreamFormat(const QString &format) { m_general.setStreamFormat(format); }
    Q_INVOKABLE void setShowContinueWatching(bool on) { m_general.setShowContinueWatching(on); }
    Q_INVOKABLE void setShowRecommendations(bool on) { m_general.setShowRecommendations(on); }
    Q_INVOKABLE void setHardwareDecoding(bool on) { m_general.setHardwareDecoding(on); }
    Q_INVOKABLE void setAutoPlayNext(bool on) { m_general.setAutoPlayNext(on); }
    Q_INVOKABLE void setSmartPreviewResume(bool on) { m_general.setSmartPreviewResume(on); }
    /** @brief Whole hours, clamped to -12..12. */
    Q_INVOKABLE void setEpgTimeShift(int hours) { m_general.setEpgTimeShift(hours); }
    Q_INVOKABLE void setAdvancedTmdbGenres(bool on) { m_appWide.setAdvancedTmdbGenres(on); }
    Q_INVOKABLE void setTopNavigationBar(bool on) { m_appWide.setTopNavigationBar(on); }
    Q_INVOKABLE void setTmdbEnabled(bool on) { m_general.setTmdbEnabled(on); }
    /** @brief Clamped to 16..72. */
    Q_INVOKABLE void setSubtitleSize(double pixels) { m_subtitles.setSubtitleSize(pixels); }
    /** @brief One step of 2 px up (@p steps > 0) or down. */
    Q_INVOKABLE void stepSubtitleSize(int steps) { m_subtitles.stepSubtitleSize(steps); }
    Q_INVOKABLE void setSubtitleBackground(const QString &choice) { m_subtitles.setSubtitleBackground(choice); }
    Q_INVOKABLE void setContentFilter(const QString &keywords) { m_contentFilter.setContentFilter(keywords); }

    Q_INVOKABLE bool isCategoryLocked(const QString &id) const
    {
        return m_categoryLists.contains(SettingsCategoryLists::List::locked, id);
    }
    Q_INVOKABLE bool isCategoryHidden(const QString &id) const
    {
        return m_categoryLists.contains(SettingsCategoryLists::List::hidden, id);
    }
    /** @brief Whether the type ("live", "vod", anything else series) has categories and all are locked. */
    Q_INVOKABLE bool allLocked(const QString &type) const;
    Q_INVOKABLE bool allHidden(const QString &type) const;
    /** @brief On appends the id once; off removes every occurrence. The whole list is stored. */
    Q_INVOKABLE void setCategoryLocked(const QString &id, bool on);
    Q_INVOKABLE void setCategoryHidden(const QString &id, bool on);
    /** @brief Locks (or unlocks) every category of the type, the others' ids kept. */
    Q_INVOKABLE void setAllLocked(const QString &type, bool on);
    Q_INVOKABLE void setAllHidden(const QString &type, bool on);

    /** @brief Opens the parental section when @p pin is the app PIN; else pinRefused. */
    Q_INVOKABLE void unlockParental(const QString &pin) { m_parental.unlockParental(pin); }
    /** @brief currentPinAccepted when @p pin is the app PIN (a new one may then be chosen); else pinRefused. */
    Q_INVOKABLE void verifyCurrentPin(const QString &pin) { m_parental.verifyCurrentPin(pin); }
    /** @brief Stores four digits as the app PIN, only after verifyCurrentPin accepted the current one. */
    Q_INVOKABLE void changeAppPin(const QString &pin) { m_parental.changeAppPin(pin); }

    Q_INVOKABLE void clearLiveCache() { m_storage.clearLiveCache(); }
    Q_INVOKABLE void clearMoviesCache() { m_storage.clearMoviesCache(); }
    Q_INVOKABLE void clearSeriesCache() { m_storage.clearSeriesCache(); }
    Q_INVOKABLE void clearWatchLists() { m_storage.clearWatchLists(); }
    /** @brief Starts the sign-out and puts the login page in the settings page's place at once. */
    Q_INVOKABLE void logout() { m_account.logout(); }
    Q_INVOKABLE void copyDeviceId() { m_account.copyDeviceId(); }
    /** @brief A folder the dialog gave; anything but a local folder is logged and changes nothing. */
    Q_INVOKABLE void chooseRecordingFolder(const QUrl &folder) { m_general.chooseRecordingFolder(folder); }

    /** @brief The ARGB colour of a background choice (Transparent 0). */
    Q_INVOKABLE static quint32 subtitleBackgroundArgb(const QString &choice);
    /** @brief The same colour for the preview. */
    Q_INVOKABLE static QColor subtitleBackgroundColor(const QString &choice);

    /** @brief Registers the QR image provider in each engine that reaches the model. */
    void addEngine(QQmlEngine *engine);

Q_SIGNALS:
    void loadedChanged();
    void valuesChanged();
    void listsChanged();
    void parentalUnlockedChanged();
    void currentPinAccepted();
    void pinRefused();
    /** @brief For the snackbar of the application root. */
    void showMessage(const UiMessage &message);
    /** @brief The page on top is to give way to @p route; the composition root replaces it. */
    void routeReplaceRequested(const QString &route, const QVariantMap &arguments);

private:
    void applyLoadedValues(const SettingsValues &loaded);
    void setLoaded(bool loaded);
    /** @brief A control changed the list of @p field, or could not: the list is unreadable. */
    void listEdited(const char *field, const Result<void> &edit);

    SettingsServices m_services;
    SettingsStores m_stores;
    SettingsCategoryLists m_categoryLists;
    SettingsEdits m_edits;
    SettingsValueReader m_reader;
    SettingsValues m_values;
    AppWideSettings m_appWide;
    GeneralSettings m_general;
    SubtitleSettings m_subtitles;
    ContentFilterSettings m_contentFilter;
    ParentalSettings m_parental;
    SettingsStorageActions m_storage;
    AccountSettings m_account;

    bool m_loaded{false};
    bool m_open{false};
    int m_visit{0};
};

ZELTO_QML_SINGLETON(SettingsModel)
