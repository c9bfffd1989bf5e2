#pragma once

#include "core/navigation/ui_message.h"
#include "core/result.h"
#include "core/async/alive_flag.h"
#include "vod/detail/media_detail.h"
#include "vod/vod_catalogue.h"
#include "vod/vod_item.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class TitleDetail;
class VodAccount;
class VodPlaylist;
struct VodServices;

/**
 * @brief What the detail page's play and resume buttons and the episode cards start: the stream
 * address of a film or an episode, and the player route with its arguments, after the player has
 * stopped. Episodes step through the seasons of the held series.
 */
class PlaybackLauncher : public QObject
{
    Q_OBJECT

public:
    PlaybackLauncher(const VodServices &services, const VodAccount &account, const VodPlaylist &playlist, VodCatalogues catalogues,
                     const TitleDetail &detail, QObject *parent = nullptr);

    /** @brief The item's own address for playlist sources, else the account's movie address. */
    Result<QString> movieStreamUrl(const VodItem &item) const;
    /** @brief "" when the address cannot be built. */
    QString episodeStreamUrl(const Episode &episode) const;
    /** @brief episodeStreamUrl of the open series' episode with that id; "" when there is none. */
    QString episodeStreamUrlOf(const QString &episodeId) const;
    /** @brief Stops the player and opens "/player" for the movie; fails when no address can be built. */
    Result<void> playMovie(const VodItem &item, bool isMovie);
    /** @brief playMovie of the detail page's title; false (with a message shown) when it cannot play. */
    bool playTitle(bool isMovie, const QString &id, const QString &name, const QString &image);
    /**
     * @brief Opening an episode from its card: the series goes into the watch entries and, with the
     * smart preview resume setting on, a preview position above 3 s is kept; then the player opens.
     */
    QCoro::Task<> openEpisode(QString episodeId, QString seriesName, qint64 previewSecond);
    void playEpisode(const Episode &episode, const QString &seriesName, bool replace = false);
    /** @brief playEpisode of the episode with that id in the open series; nothing when it is not there. */
    void playEpisodeWithId(const QString &episodeId, const QString &seriesName, bool replace = false);
    void playNextEpisode(const QString &episodeId, const QString &seriesName);
    void playPreviousEpisode(const QString &episodeId, const QString &seriesName);
    bool hasNextEpisode(const QString &episodeId) const;
    /** @brief "S" season " E" number of the following episode; "" when there is none. */
    QString nextEpisodeLabel(const QString &episodeId) const;

Q_SIGNALS:
    /** @brief Open "/player" with these arguments, in place of the top route when @p replace is set. */
    void playerRouteRequested(const QVariantMap &arguments, bool replace);
    void showMessage(const UiMessage &message);

private:
    /** @brief Whether the player's route is on top. */
    bool playerShows() const;
    /** @brief The episode before (-1) or after (+1) the given one; none across an empty season or at an end. */
    std::optional<Episode> neighbourEpisode(const QString &episodeId, int step) const;

    const VodServices &m_services;
    const VodAccount &m_account;
    const VodPlaylist &m_playlist;
    const VodCatalogues m_catalogues;
    const TitleDetail &m_detail;
    AliveFlag m_alive;
};
