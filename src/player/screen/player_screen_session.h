#pragma once

#include "accounts/models/live_channel.h"
#include "accounts/watch/watchlist_controller.h"
#include "player/controller/player_controller.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * @brief What one open player screen plays: it reads the route arguments once, starts the live
 * channel or the on-demand title (at its saved position) and starts the final stop and save at
 * most once, however the screen is left. UI thread only.
 */
class PlayerScreenSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerController *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(WatchlistController *watchlist READ watchlist WRITE setWatchlist NOTIFY watchlistChanged)
    /** @brief The arguments asked for a live channel. */
    Q_PROPERTY(bool live READ live NOTIFY argumentsRead)
    /** @brief The arguments asked for a movie or an episode. */
    Q_PROPERTY(bool onDemand READ onDemand NOTIFY argumentsRead)
    /** @brief The playing episode's id; empty for a movie. */
    Q_PROPERTY(QString episodeId READ episodeId NOTIFY argumentsRead)
    /** @brief The title before its first " - " for an episode; empty for a movie. */
    Q_PROPERTY(QString seriesName READ seriesName NOTIFY argumentsRead)
    /** @brief The final stop and save has been started. */
    Q_PROPERTY(bool stopped READ stopped NOTIFY stoppedChanged)

public:
    explicit PlayerScreenSession(QObject *parent = nullptr);

    PlayerController *player() const { return m_player; }
    void setPlayer(PlayerController *player);
    WatchlistController *watchlist() const { return m_watchlist; }
    void setWatchlist(WatchlistController *watchlist);
    bool live() const { return m_live.has_value(); }
    bool onDemand() const { return m_vod.has_value(); }
    QString episodeId() const { return m_episodeId; }
    QString seriesName() const { return m_seriesName; }
    bool stopped() const { return m_stopped; }

    /** @brief Once, when the screen opens; an empty map starts nothing. Needs the watchlist for a title. */
    Q_INVOKABLE void readArguments(const QVariantMap &arguments);
    /** @brief After the first frame: plays what the arguments asked for. */
    Q_INVOKABLE void startPlayback();
    /** @brief Stops the player and saves the final position unless that already began; true when it ran now. */
    Q_INVOKABLE bool stopOnce();

    /** @brief The watch-entry id of a movie opened without one. */
    static QString movieIdFor(const QString &url);

Q_SIGNALS:
    void playerChanged();
    void watchlistChanged();
    void argumentsRead();
    void stoppedChanged();

private:
    struct LiveStart
    {
        std::optional<LiveChannel> channel{};
        QList<LiveChannel> channels{};
        int currentIndex{0};
        QString fullUrl{};
    };

    void readLive(const QVariantMap &arguments);
    void readOnDemand(const QVariantMap &arguments);
    void startLive();

    QPointer<PlayerController> m_player;
    QPointer<WatchlistController> m_watchlist;
    std::optional<LiveStart> m_live{};
    std::optional<VodStart> m_vod{};
    QString m_episodeId{};
    QString m_seriesName{};
    bool m_stopped{false};
};
