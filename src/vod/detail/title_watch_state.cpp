/*
 * Reads the stored watch entries for a title detail page and turns its watchlist button into a
 * removal or an addition. The controller pointer may be null, and each query then gives its empty
 * answer. Queries run synchronously over the entries the controller holds, while changes are
 * started as tasks that are not awaited here. The open title's seasons are read through a
 * reference, so the TitleDetail must outlive this object.
 */
#include "vod/detail/title_watch_state.h"

#include "accounts/streams/stream_urls.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/async/fire_and_forget.h"
#include "vod/detail/title_detail.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

TitleWatchState::TitleWatchState(WatchlistController *watchlist, VodCatalogues catalogues, const TitleDetail &detail)
    : m_watchlist(watchlist), m_catalogues(catalogues), m_detail(detail)
{
}

qint64 TitleWatchState::resumePositionOf(bool isMovie, const QString &id) const
{
    if (!m_watchlist)
        return 0;
    return m_watchlist->savedPositionSeconds(isMovie ? WatchKind::movie : WatchKind::episode, id);
}

double TitleWatchState::episodeWatchedShare(const QString &episodeId, qint64 lengthSeconds) const
{
    if (!m_watchlist)
        return 0;
    const QList<ResumeEntry> &entries = m_watchlist->entries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const ResumeEntry &e) { return e.is(WatchKind::episode, episodeId); });
    if (entry == entries.end())
        return 0;
    // The length recorded with the entry wins over the caller's. At position 600, a recorded 1200
    // gives 0.5; with nothing recorded and a lengthSeconds of 2400 it is 0.25. With no length on
    // either side the share is 0, which also keeps the division from running on zero, and a
    // position past the end is held at 1.
    const qint64 length = entry->durationSeconds >= 1 ? entry->durationSeconds : lengthSeconds;
    return length >= 1 ? std::clamp(double(entry->positionSeconds) / double(length), 0.0, 1.0) : 0;
}

bool TitleWatchState::isInWatchlist(bool isMovie, const QString &id) const
{
    if (!m_watchlist)
        return false;
    const QList<ResumeEntry> &entries = m_watchlist->entries();
    // Kind and id must both match, so an entry for one of its episodes does not put a series in
    // the watchlist.
    const WatchKind kind = isMovie ? WatchKind::movie : WatchKind::series;
    return std::any_of(entries.begin(), entries.end(), [&](const ResumeEntry &entry) { return entry.is(kind, id); });
}

void TitleWatchState::toggleWatchlist(bool isMovie, const QString &id, const QString &name, const QString &image)
{
    WatchlistController *watchlist = m_watchlist;
    if (!watchlist)
        return;
    if (isInWatchlist(isMovie, id)) {
        Async::fireAndForget(watchlist->removeEntry(isMovie ? WatchKind::movie : WatchKind::series, id));
        return;
    }
    const VodItem item = m_catalogues.of(isMovie).listItemFor(id, name, image);
    WatchEntryUpdate update;
    update.mediaImage = item.img.value_or(QString());
    // A playlist film's address may hold the account's user name and password, and the watch entries
    // sit in the plain preferences file: the entry keeps the extension, and the address is found
    // again in the playlist by the film's id.
    update.containerExtension = isFullAddress(item.ext)
                                    ? chooseContainerExtension(QFileInfo(QUrl(item.ext.trimmed()).path()).suffix())
                                    : item.ext;
    Async::fireAndForget(watchlist->upsertEntry(isMovie, id, item.name, update));
}

QVariantMap TitleWatchState::resumeEpisodeOf(const QString &seriesId) const
{
    if (!m_watchlist)
        return {};
    const std::optional<ResumeEntry> latest = m_watchlist->latestEpisodeOf(seriesId);
    if (!latest)
        return {};
    // The entry gives only the episode's id; season and episode number come from the open title's
    // seasons. An entry whose episode is not among them gives an empty map.
    for (const Season &season : m_detail.seasons()) {
        for (const Episode &episode : season.episodes) {
            if (QString::number(episode.id) == latest->mediaId)
                return {{QStringLiteral("id"), QString::number(episode.id)},
                        {QStringLiteral("seasonNumber"), season.seasonNumber},
                        {QStringLiteral("episodeNum"), episode.episodeNum}};
        }
    }
    return {};
}
