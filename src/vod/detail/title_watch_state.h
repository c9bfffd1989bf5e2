#pragma once

#include "vod/vod_catalogue.h"

#include <QString>
#include <QVariantMap>

class TitleDetail;
class WatchlistController;

/** @brief The detail page's view of the watch entries: resume positions, watched shares, the watchlist button. */
class TitleWatchState
{
public:
    TitleWatchState(WatchlistController *watchlist, VodCatalogues catalogues, const TitleDetail &detail);

    /** @brief The resume position of a film's, else an episode's, watch entry of that id; 0 when none. */
    qint64 resumePositionOf(bool isMovie, const QString &id) const;
    /** @brief How far an episode was watched, 0 to 1: of the length its entry recorded, else of @p lengthSeconds. */
    double episodeWatchedShare(const QString &episodeId, qint64 lengthSeconds) const;
    /** @brief Whether the watch entries hold this title, of this kind. */
    bool isInWatchlist(bool isMovie, const QString &id) const;
    /** @brief Removes the title from the watch entries, or adds it with its list item's name, image and container. */
    void toggleWatchlist(bool isMovie, const QString &id, const QString &name, const QString &image);
    /** @brief The episode of the open series to resume ({id, seasonNumber, episodeNum}); empty when none. */
    QVariantMap resumeEpisodeOf(const QString &seriesId) const;

private:
    WatchlistController *m_watchlist;
    const VodCatalogues m_catalogues;
    const TitleDetail &m_detail;
};
