#pragma once

#include "core/qml/qml_singleton.h"
#include "radio/radio_browser_service.h"
#include "radio/radio_station.h"
#include "radio/radio_station_model.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <optional>

class Box;
class BoxStore;
class PlayerController;

/**
 * @brief The internet radio: the station lists of the radio page's sections, the directory search,
 * the user's own stations and favourites (boxes "radio_user_stations" and "radio_favorites") and
 * playback through the application's player. Failures never reach the caller: they are logged and,
 * where the page must show them, put into errorMessage. A load or search that a newer one
 * replaced is dropped when it answers late. UI thread only.
 */
class RadioController : public QObject
{
    Q_OBJECT
    /** @brief What the station grid shows. */
    Q_PROPERTY(RadioStationModel *shownStations READ shownStations CONSTANT)
    /** @brief The answer of the last searchDirectory(). */
    Q_PROPERTY(RadioStationModel *directoryResults READ directoryResults CONSTANT)
    /** @brief A section load or a search of the grid is running. */
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    /** @brief The last failure or empty-section notice; "" when there is none. */
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    /** @brief The grid's list could not be fetched: retry() asks again. */
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY errorMessageChanged)
    /** @brief The station handed to the player last; meaningful while hasCurrentStation. */
    Q_PROPERTY(RadioStation currentStation READ currentStationOrEmpty NOTIFY currentStationChanged)
    Q_PROPERTY(bool hasCurrentStation READ hasCurrentStation NOTIFY currentStationChanged)
    /** @brief The player's playing flag; false without a player. */
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    /** @brief The favourite stations' uuids in the order they were added. */
    Q_PROPERTY(QStringList favoriteIds READ favoriteIds NOTIFY favoriteIdsChanged)

public:
    static constexpr auto favoritesBoxName = "radio_favorites";
    static constexpr auto userStationsBoxName = "radio_user_stations";
    static constexpr auto favoritesKey = "favorites";

    /** @brief @p player may be null (no player registered): playing then reports the failure. */
    RadioController(BoxStore &boxes, PlayerController *player, QUrl directoryUrl, QObject *parent = nullptr);

    /** @brief Opens the boxes, reads the favourites and starts loading the top stations; once only. */
    Q_INVOKABLE void start();
    bool started() const { return m_started; }

    Q_INVOKABLE void loadTopStations();
    Q_INVOKABLE void loadArabicStations();
    Q_INVOKABLE void loadCountryStations();
    /** @brief "popular", "arabic", "saudi arabia", "favorites", "my stations" in any case; others load the top stations. */
    Q_INVOKABLE void loadStationsBySection(const QString &name);

    /** @brief Searches the directory into the grid; "" shows the section's stations again without a request. */
    Q_INVOKABLE void searchStations(const QString &text);
    /** @brief Runs the grid's last load or search again. */
    Q_INVOKABLE void retry();
    /** @brief Filters the loaded stations by name without a request; "" reloads "My Stations". */
    Q_INVOKABLE void filterMyStations(const QString &text);
    /** @brief Searches the directory for the add-station dialog; answers with directorySearchFinished or directorySearchFailed. */
    Q_INVOKABLE void searchDirectory(const QString &text);

    Q_INVOKABLE void toggleFavorite(const RadioStation &station);
    Q_INVOKABLE void addUserStation(const RadioStation &station);
    Q_INVOKABLE void addStationFromSearch(const RadioStation &station);
    /** @brief Adds the station unless one with its uuid is stored; a stored one is not rewritten. */
    Q_INVOKABLE void addToMyStations(const RadioStation &station);
    /** @brief False while the box is not open yet. */
    Q_INVOKABLE bool isUserStation(const QString &uuid);
    Q_INVOKABLE void removeUserStation(const QString &uuid);

    /** @brief Hands an http(s) station to the player without waiting for it to open. */
    Q_INVOKABLE void playStation(const RadioStation &station);
    Q_INVOKABLE void pauseStation();
    Q_INVOKABLE void resumeStation();
    Q_INVOKABLE void stopStation();

    QList<RadioStation> loadFavoriteStations();
    QList<RadioStation> loadUserStations();

    RadioStationModel *shownStations() { return &m_shown; }
    RadioStationModel *directoryResults() { return &m_directoryResults; }
    const QList<RadioStation> &allStations() const { return m_allStations; }
    bool isLoading() const { return m_isLoading; }
    bool isPlaying() const;
    QString errorMessage() const { return m_errorMessage; }
    bool canRetry() const { return m_canRetry; }
    std::optional<RadioStation> currentStation() const { return m_currentStation; }
    RadioStation currentStationOrEmpty() const { return m_currentStation.value_or(RadioStation{}); }
    bool hasCurrentStation() const { return m_currentStation.has_value(); }
    QStringList favoriteIds() const { return m_favoriteIds; }

Q_SIGNALS:
    void isLoadingChanged();
    void isPlayingChanged();
    void errorMessageChanged();
    void currentStationChanged();
    void favoriteIdsChanged();
    void directorySearchFinished(const QString &text, int count);
    void directorySearchFailed(const QString &text, const QString &error);

private:
    /** @brief One load of the grid: a directory list, a box's stations, or a search by name. */
    struct GridLoad
    {
        enum class Source { top, language, country, favorites, userStations, search };
        Source source{Source::top};
        /** @brief The search text; empty for the other sources. */
        QString text{};
        QString emptyNotice{};
        QString failureText{};
    };

    QCoro::Task<> loadSection(GridLoad load);
    QCoro::Task<RadioBrowserService::Stations> fetch(GridLoad::Source source);
    QCoro::Task<> runSearch(QString text);
    QCoro::Task<> runDirectorySearch(QString text);

    Box *favoritesBox() const;
    Box *userStationsBox() const;
    void openFavoritesBox();
    void openUserStationsBox();
    void openInBackground(const QString &name);
    QCoro::Task<> openPendingBoxes();
    void loadFavoriteIds();
    void saveFavoriteIds();
    QList<RadioStation> readStations(Box *box, const QString &entryError, const QString &readError);

    /** @brief A new request for the grid; older ones answering later are dropped. */
    quint64 supersede();
    void showStations(const QList<RadioStation> &stations);
    void markFavorite(const QString &uuid, bool favorite);
    void setLoading(bool loading);
    void setErrorMessage(const QString &message, bool retryable = false);
    void setCurrentStation(std::optional<RadioStation> station);

    BoxStore &m_boxes;
    PlayerController *m_player{nullptr};
    RadioBrowserService m_browserService;
    QList<RadioStation> m_allStations;
    RadioStationModel m_shown;
    RadioStationModel m_directoryResults;
    bool m_isLoading{false};
    QString m_errorMessage;
    bool m_canRetry{false};
    // The grid's last load or search, run again by retry().
    std::optional<GridLoad> m_lastGridLoad;
    std::optional<RadioStation> m_currentStation;
    QStringList m_favoriteIds;
    quint64 m_gridGeneration{0};
    quint64 m_directoryGeneration{0};
    QStringList m_pendingOpens;
    bool m_started{false};
};

ZELTO_QML_SINGLETON(RadioController)
