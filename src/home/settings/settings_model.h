#pragma once

#include "accounts/models/category.h"
#include "accounts/sessions/credentials_store.h"
#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/settings/settings_category_lists.h"
#include "home/settings/settings_store.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

class AppController;
class AppLanguage;
class BoxStore;
class Preferences;
class QQmlEngine;
class SecureStorageService;
class SettingsController;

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
    /** @brief The cached device id, made on first use. */
    std::function<QCoro::Task<QString>()> deviceId;
    /** @brief The running controllers' category lists; empty while a controller has none. */
    std::function<QList<Category>()> liveCategories;
    std::function<QList<Category>()> movieCategories;
    std::function<QList<Category>()> seriesCategories;
    /** @brief Reloads the filter keywords, then fetches the live, movie and series categories again. */
    std::function<QCoro::Task<>()> reloadContentFilter;
    /** @brief The storage actions; false when the cache could not be emptied. */
    std::function<bool()> clearLiveCache;
    std::function<bool()> clearMoviesCache;
    std::function<bool()> clearSeriesCache;
    /** @brief The recently watched live channels; none while the live controller is not there. */
    std::function<QCoro::Task<>()> clearRecentlyWatched;
    /** @brief The preferences key of the active account's watch entries. */
    std::function<QCoro::Task<QString>()> watchEntriesKey;
    /** @brief Empties the watch entries in memory once their stored lists are gone. */
    std::function<void()> forgetWatchEntries;
    /** @brief Puts a text on the clipboard. */
    std::function<void(QString)> copyText;
    /** @brief Clears the genre data's loaded flag and refreshes it. */
    std::function<QCoro::Task<>()> reloadGenres;
    /** @brief The playing subtitle's size and background (ARGB) follow at once. */
    std::function<void(double)> applySubtitleSize;
    std::function<void(quint32)> applySubtitleBackground;
    std::chrono::milliseconds deviceIdLimit{std::chrono::seconds(2)};
};

/**
 * @brief The state of the settings page: every value its sections show, read at once when the page
 * opens, each change stored the moment it is made, and a changed content filter applied when the
 * page closes. The keychain values stay in memory while the player runs (a visit needs no D-Bus
 * round trip) and are read anew after someone else wrote one of them, e.g. on an account switch.
 * The PIN itself never leaves C++. UI thread only.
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
    double uiScale() const { return m_uiScale; }
    QString uiScaleChoice() const { return uiScaleChoiceFor(m_uiScale); }
    bool advancedTmdbGenres() const { return m_advancedTmdbGenres; }
    bool topNavigationBar() const { return m_topNavigationBar; }
    QStringList hiddenCategoryIds() const { return m_categoryLists.ids(SettingsCategoryLists::List::hidden); }
    QStringList lockedCategoryIds() const { return m_categoryLists.ids(SettingsCategoryLists::List::locked); }
    bool hasAppPin() const { return !m_values.appPin.isEmpty(); }
    double subtitleSize() const { return m_values.subtitleSize; }
    QString subtitleBackground() const { return m_values.subtitleBackground; }
    QString contentFilter() const { return m_values.contentFilter; }
    bool contentFilterChanged() const { return m_contentFilterChanged; }
    QString userName() const { return m_values.userName; }
    QString deviceId() const { return m_deviceId.isEmpty() ? QStringLiteral("N/A") : m_deviceId; }
    bool deviceIdKnown() const { return !m_deviceId.isEmpty() && m_deviceId != QLatin1String("N/A"); }
    QDateTime accountExpiry() const;
    int remainingDays() const;
    QString recordingPath() const { return m_values.recordingPath; }
    int listRevision() const { return m_categoryLists.revision(); }
    bool parentalUnlocked() const { return m_parentalUnlocked; }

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

    Q_INVOKABLE void chooseLanguage(const QString &code);
    Q_INVOKABLE void chooseUiScale(const QString &choice);
    Q_INVOKABLE void setStreamFormat(const QString &format);
    Q_INVOKABLE void setShowContinueWatching(bool on);
    Q_INVOKABLE void setShowRecommendations(bool on);
    Q_INVOKABLE void setHardwareDecoding(bool on);
    Q_INVOKABLE void setAutoPlayNext(bool on);
    Q_INVOKABLE void setSmartPreviewResume(bool on);
    /** @brief Whole hours, clamped to -12..12. */
    Q_INVOKABLE void setEpgTimeShift(int hours);
    Q_INVOKABLE void setAdvancedTmdbGenres(bool on);
    Q_INVOKABLE void setTopNavigationBar(bool on);
    Q_INVOKABLE void setTmdbEnabled(bool on);
    /** @brief Clamped to 16..72. */
    Q_INVOKABLE void setSubtitleSize(double pixels);
    /** @brief One step of 2 px up (@p steps > 0) or down. */
    Q_INVOKABLE void stepSubtitleSize(int steps);
    Q_INVOKABLE void setSubtitleBackground(const QString &choice);
    Q_INVOKABLE void setContentFilter(const QString &keywords);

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
    Q_INVOKABLE void unlockParental(const QString &pin);
    /** @brief currentPinAccepted when @p pin is the app PIN (a new one may then be chosen); else pinRefused. */
    Q_INVOKABLE void verifyCurrentPin(const QString &pin);
    /** @brief Stores four digits as the app PIN, only after verifyCurrentPin accepted the current one. */
    Q_INVOKABLE void changeAppPin(const QString &pin);

    Q_INVOKABLE void clearLiveCache();
    Q_INVOKABLE void clearMoviesCache();
    Q_INVOKABLE void clearSeriesCache();
    Q_INVOKABLE void clearWatchLists();
    /** @brief Starts the sign-out and puts the login page in the settings page's place at once. */
    Q_INVOKABLE void logout();
    Q_INVOKABLE void copyDeviceId();
    /** @brief A folder the dialog gave; anything but a local folder is logged and changes nothing. */
    Q_INVOKABLE void chooseRecordingFolder(const QUrl &folder);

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
    /** @brief The values the keychain and the preferences hold, as last read. */
    struct Values
    {
        QString language{QStringLiteral("en")};
        QString streamFormat{QStringLiteral("MPEG-TS")};
        bool tmdbEnabled{true};
        bool showContinueWatching{true};
        bool showRecommendations{true};
        // The stored default, so a page shown before the load does not claim hardware decoding.
        bool hardwareDecoding{false};
        bool autoPlayNext{true};
        bool smartPreviewResume{true};
        int epgTimeShift{0};
        // The lists as read; the shown ones, with this visit's changes, are m_categoryLists'.
        QStringList hiddenCategoryIds;
        bool hiddenReadable{true};
        QString appPin;
        QStringList lockedCategoryIds;
        bool locksReadable{true};
        double subtitleSize{SettingsStore::defaultSubtitleSize};
        QString subtitleBackground{QStringLiteral("Transparent")};
        QString contentFilter;
        QString recordingPath;
        QString userName;
        std::optional<qint64> expirySeconds;
    };

    QCoro::Task<Values> readStoredValues();
    QCoro::Task<> readAccountData(Values &values);
    QCoro::Task<> readDeviceId();
    /** @brief The running controllers' lists replace the shown ones, each only when not empty. */
    void takeRunningCategories();
    void applyLoadedValues(const Values &loaded);
    void applyControllerFlags();
    void setLoaded(bool loaded);

    /** @brief A control changed the list of @p field, or could not: the list is unreadable. */
    void listEdited(const char *field, const Result<void> &edit);
    QCoro::Task<> runClearWatchLists();
    void reportStorage(bool done, const QString &success, const QString &failure);

    /** @brief A control changed @p field: the running load does not overwrite it. */
    void touch(const char *field);
    /** @brief Remembers that the next change report of @p key is this model's own write. */
    void expectOwnWrite(const QString &key);
    void onStorageChanged(const QString &key);

    SettingsServices m_services;
    SettingsStore m_store;
    CredentialsStore m_credentials;
    AppPinStore m_pins;
    CategoryListStore m_lists;
    SettingsCategoryLists m_categoryLists;

    Values m_values;
    double m_uiScale{1.0};
    bool m_advancedTmdbGenres{false};
    bool m_topNavigationBar{true};
    QString m_deviceId;
    /** @brief The account is an Xtream one (or none is recorded): it has server categories and an expiry. */
    bool m_serverAccount{true};
    bool m_contentFilterChanged{false};
    /** @brief A hidden or locked category changed: the lists are fetched again when the page closes. */
    bool m_listsChanged{false};
    bool m_parentalUnlocked{false};
    bool m_pinChangeAllowed{false};

    bool m_loaded{false};
    bool m_open{false};
    /** @brief The stored values in memory are those of the stores. */
    bool m_fresh{false};
    int m_visit{0};
    QSet<QByteArray> m_touched;
    QHash<QString, int> m_ownWrites;
};

ZELTO_QML_SINGLETON(SettingsModel)
