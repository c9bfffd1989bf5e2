#pragma once

#include "accounts/source_type.h"
#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

class BoxStore;
class CurrentRoute;
class DashboardAccount;
class DashboardCategoryList;
class DashboardContentArea;
class Preferences;
class SecureStorageService;

/** @brief Wall time and waiting, injectable so tests drive them. */
struct DashboardClock
{
    std::function<qint64()> nowMs;
    std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep;

    static DashboardClock system();
};

/** @brief Everything DashboardScreenState works with; each must outlive it. */
struct DashboardServices
{
    const SecureStorageService &secure;
    Preferences &preferences;
    const BoxStore &boxes;
    /** @brief Read for the route on top; the state asks for routes by routeRequested. */
    const CurrentRoute &currentRoute;
    DashboardAccount &account;
    DashboardContentArea &live;
    /** @brief Null while no catalogue controller is provided. */
    DashboardContentArea *catalogue;
    /** @brief The main cards' category lists; reloading a null one reports success. */
    DashboardCategoryList *liveCategories{nullptr};
    DashboardCategoryList *movieCategories{nullptr};
    DashboardCategoryList *seriesCategories{nullptr};
    DashboardClock clock{DashboardClock::system()};
};

/**
 * @brief The home page's state: the active account's name and expiry, the row toggles, keeping the
 * live and catalogue data loaded for the current account, the card reloads and the guarded
 * navigation to the content pages. One instance for the process, so the account whose content was
 * last loaded is remembered across visits. UI thread only.
 */
class DashboardScreenState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    /** @brief Whether a record exists for the stored current user id. */
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(QDateTime expiryDate READ expiryDate NOTIFY expiryChanged)
    /** @brief Whether the Xtream profile gave an expiry; other accounts have none. */
    Q_PROPERTY(bool hasExpiry READ hasExpiry NOTIFY expiryChanged)
    Q_PROPERTY(int remainingDays READ remainingDays NOTIFY expiryChanged)
    Q_PROPERTY(bool showContinueWatching READ showContinueWatching NOTIFY preferencesChanged)
    Q_PROPERTY(bool showRecommendations READ showRecommendations NOTIFY preferencesChanged)
    Q_PROPERTY(bool isUpdatingLive READ isUpdatingLive NOTIFY busyChanged)
    Q_PROPERTY(bool isUpdatingMovies READ isUpdatingMovies NOTIFY busyChanged)
    Q_PROPERTY(bool isUpdatingSeries READ isUpdatingSeries NOTIFY busyChanged)
    /** @brief The device profile never sets its low-end flag, so the layout's low-end variants stay unused. */
    Q_PROPERTY(bool isLowEndMode READ isLowEndMode CONSTANT)

public:
    static constexpr std::chrono::milliseconds navigationGuard{600};
    static constexpr std::chrono::milliseconds profileTimeout{10000};

    explicit DashboardScreenState(DashboardServices services, QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    bool hasUser() const { return m_hasUser; }
    QDateTime expiryDate() const { return m_expiryDate; }
    bool hasExpiry() const { return m_hasExpiry; }
    int remainingDays() const { return m_remainingDays; }
    bool showContinueWatching() const { return m_showContinueWatching; }
    bool showRecommendations() const { return m_showRecommendations; }
    bool isUpdatingLive() const { return m_updatingLive; }
    bool isUpdatingMovies() const { return m_updatingMovies; }
    bool isUpdatingSeries() const { return m_updatingSeries; }
    bool isLowEndMode() const { return false; }

    QCoro::Task<> loadPreferences();
    /** @brief Resolves the user and starts the background load without waiting for it. */
    QCoro::Task<> loadUserAndData(bool force = false);
    QCoro::Task<> loadBackgroundData(bool force);
    QCoro::Task<> reloadLiveCategories();
    QCoro::Task<> reloadMovieCategories();
    QCoro::Task<> reloadSeriesCategories();

    /** @brief The page opens: reads the toggles and loads the account's data. */
    Q_INVOKABLE void start();
    /** @brief Reads the two row toggles again, as when the settings page closes. */
    Q_INVOKABLE void reloadPreferences();
    /** @brief The Reload button: everything again, even for the same account. */
    Q_INVOKABLE void reload();
    /** @brief Opens @p route unless a navigation was accepted less than 600 ms ago; true when accepted. */
    Q_INVOKABLE bool safeNavigate(const QString &route);
    Q_INVOKABLE void requestLiveCategoriesReload();
    Q_INVOKABLE void requestMovieCategoriesReload();
    Q_INVOKABLE void requestSeriesCategoriesReload();

Q_SIGNALS:
    void userChanged();
    void expiryChanged();
    void preferencesChanged();
    void busyChanged();
    void showMessage(const UiMessage &message);
    /** @brief The page opened for the first time; the notifications are fetched only then. */
    void firstOpened();
    /** @brief safeNavigate asks for a route that is not on top; the composition root pushes it. */
    void routeRequested(const QString &route, const QVariantMap &arguments);
    /** @brief A background load has run to its end (its data steps done or skipped). */
    void backgroundLoadFinished();

private:
    QCoro::Task<> runBackgroundLoad(bool force);
    QCoro::Task<> refreshExpiry(std::optional<qint64> userId);
    void clearExpiry();
    QCoro::Task<> refreshContent(const char *name, DashboardContentArea &content, bool userChanged, SourceType source);
    QCoro::Task<> reloadCategories(bool DashboardScreenState::*busy, DashboardCategoryList *list);
    void setBusy(bool DashboardScreenState::*busy, bool value);

    DashboardServices m_services;
    bool m_opened{false};
    QString m_userName;
    bool m_hasUser{true};
    QDateTime m_expiryDate{QDateTime::currentDateTime()};
    bool m_hasExpiry{false};
    int m_remainingDays{0};
    /** @brief The account whose expiry is shown. */
    std::optional<qint64> m_expiryUserId;
    bool m_showContinueWatching{true};
    bool m_showRecommendations{true};
    bool m_updatingLive{false};
    bool m_updatingMovies{false};
    bool m_updatingSeries{false};
    qint64 m_lastNavigationMs{0};
    /** @brief The account whose content was last loaded; unset until a load completes. */
    std::optional<qint64> m_lastLoadedUserId;
};

ZELTO_QML_SINGLETON(DashboardScreenState)
