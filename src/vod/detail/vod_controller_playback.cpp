// Playing from the detail page: movie and episode addresses, the player route and episode stepping.
#include "vod/vod_controller.h"

#include "accounts/streams/stream_urls.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "core/navigation/routes.h"
#include "vod/vod_log.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

// Scans from the front and returns the position of the first item with this id, or nothing when no
// item has it.
std::optional<qint64> indexOfId(const VodItemList &items, qint64 id)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items.id(index) == id)
            return index;
    }
    return std::nullopt;
}
} // namespace

Result<QString> VodController::movieStreamUrl(const VodItem &item) const
{
    // An item that already holds a full address plays from it on either kind of account. This test
    // has to come first, because the Xtream call below would take the address for a file
    // extension.
    if (isFullAddress(item.ext))
        return Result<QString>::success(item.ext.trimmed());
    if (m_isXtream)
        return m_services.xtream.buildMovieUrl(item.id, item.ext);
    // A playlist item keeps its address in place of the extension; a list item made up by a page
    // has none, so its address comes from the playlist.
    for (const VodItemList *items : std::array<const VodItemList *, 2>{&m_movies.playlistItems, &m_series.playlistItems}) {
        // The movie list is searched before the series list, so an id found in both gives the
        // movie's address.
        if (const std::optional<qint64> index = indexOfId(*items, item.id))
            return Result<QString>::success(items->text(*index, VodItemList::extText));
    }
    return Result<QString>::failure(QStringLiteral("No stream address for this title"));
}

// A missing address and a failed build both come back as an empty string, so the caller does not
// learn the reason.
QString VodController::episodeStreamUrl(const Episode &episode) const
{
    // A playlist episode plays from its own address; the Xtream client may hold another account's
    // credentials while a playlist is active.
    if (!m_isXtream)
        return episode.movieUrl && isFullAddress(*episode.movieUrl) ? episode.movieUrl->trimmed() : QString();
    const Result<QString> url = m_services.xtream.buildEpisodeUrl(episode.id, episode.containerExtension);
    return url ? url.value() : QString();
}

// Searches only the seasons of the open detail page. Ids are compared as decimal text, so "007"
// does not match episode 7; an unknown id gives an empty string.
QString VodController::episodeStreamUrlOf(const QString &episodeId) const
{
    for (const Season &season : m_detail.seasons) {
        for (const Episode &episode : season.episodes) {
            if (QString::number(episode.id) == episodeId)
                return episodeStreamUrl(episode);
        }
    }
    return {};
}

// Prefers the item from the list on show, since that one carries its real extension or address.
// Otherwise it builds an item from the arguments, and movieStreamUrl then has only the id and the
// assumed "mp4" to work with.
VodItem VodController::listItemFor(bool isMovie, const QString &id, const QString &name, const QString &image) const
{
    const VodItemList &shown = (isMovie ? m_movies : m_series).shown->items();
    bool ok = false;
    // Surrounding spaces are accepted, so " 42 " finds item 42. Text that is not a number skips
    // the search and ends as id 0.
    const qint64 number = id.trimmed().toLongLong(&ok);
    if (ok) {
        if (const std::optional<qint64> index = indexOfId(shown, number))
            return shown.at(*index);
    }
    VodItem item;
    item.id = ok ? number : 0;
    item.name = name;
    item.ext = QStringLiteral("mp4");
    item.isMovie = isMovie;
    if (!image.isEmpty())
        item.img = image;
    return item;
}

// The address is resolved before anything is stopped, so a title without one leaves the current
// playback running and hands the error back to the caller.
Result<void> VodController::playMovie(const VodItem &item, bool isMovie)
{
    const Result<QString> url = movieStreamUrl(item);
    if (!url)
        return Result<void>::failure(url.error());
    if (m_services.stopPlayer)
        m_services.stopPlayer();
    const QVariantMap arguments{{QStringLiteral("fullUrl"), url.value()},
                                {QStringLiteral("vodName"), item.name},
                                {QStringLiteral("mediaId"), QString::number(item.id)},
                                {QStringLiteral("isMovie"), isMovie},
                                {QStringLiteral("containerExtension"), item.ext},
                                {QStringLiteral("mediaImage"), item.img.value_or(QString())}};
    // Without a callback that names the current route, the player is taken not to be open and the
    // request goes out.
    if (!m_services.currentRouteName || m_services.currentRouteName() != QLatin1String(Routes::player))
        Q_EMIT playerRouteRequested(arguments, false);
    return Result<void>::success();
}

// The address does not depend on the image, so an empty one is passed. A failure becomes an empty
// string.
QString VodController::movieStreamUrlOf(const QString &id, const QString &name) const
{
    const Result<QString> url = movieStreamUrl(listItemFor(true, id, name, QString()));
    return url ? url.value() : QString();
}

// Turns a failure of playMovie into a log line and a message on screen, so the caller needs the
// returned flag only to know whether to carry on.
bool VodController::playTitle(bool isMovie, const QString &id, const QString &name, const QString &image)
{
    const Result<void> played = playMovie(listItemFor(isMovie, id, name, image), isMovie);
    if (!played) {
        Log::warning(lcVod(), QStringLiteral("[VodController] play failed: ") + played.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), played.error()));
    }
    return bool(played);
}

// When isMovie is false the id is that of an episode, not of a series as in isInWatchlist. Without
// a watchlist the position is 0, the start.
qint64 VodController::resumePositionOf(bool isMovie, const QString &id) const
{
    if (!m_services.watchlist)
        return 0;
    return m_services.watchlist->savedPositionSeconds(isMovie ? WatchKind::movie : WatchKind::episode, id);
}

// Gives the watched part as a number from 0 to 1, and 0 when there is no entry or no usable
// length. 600 seconds of 2400 give 0.25, and 2500 of 2400 are held at 1.
double VodController::episodeWatchedShare(const QString &episodeId, qint64 lengthSeconds) const
{
    if (!m_services.watchlist)
        return 0;
    const QList<ResumeEntry> &entries = m_services.watchlist->entries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const ResumeEntry &e) { return e.is(WatchKind::episode, episodeId); });
    if (entry == entries.end())
        return 0;
    // The length saved with the entry wins; the caller's length is used only when the saved one is
    // below 1, which also keeps the division away from zero.
    const qint64 length = entry->durationSeconds >= 1 ? entry->durationSeconds : lengthSeconds;
    return length >= 1 ? std::clamp(double(entry->positionSeconds) / double(length), 0.0, 1.0) : 0;
}

void VodController::playEpisode(const Episode &episode, const QString &seriesName, bool replace)
{
    const QString url = episodeStreamUrl(episode);
    if (m_services.stopPlayer)
        m_services.stopPlayer();
    const QVariantMap arguments{
        {QStringLiteral("fullUrl"), url},
        {QStringLiteral("vodName"), seriesName + QStringLiteral(" - ") + episode.title},
        {QStringLiteral("episodeId"), QString::number(episode.id)},
        {QStringLiteral("durationSecs"), episodeDurationSeconds(episode)},
        {QStringLiteral("isEpisode"), true},
        {QStringLiteral("seriesId"), m_detail.selectedMediaId >= 1 ? QString::number(m_detail.selectedMediaId) : QString()}};
    // With replace set, the request is sent even while the player is the current route, which lets
    // next and previous swap the episode in place. Without it, the request is sent only from
    // another route.
    if (replace || !m_services.currentRouteName || m_services.currentRouteName() != QLatin1String(Routes::player))
        Q_EMIT playerRouteRequested(arguments, replace);
}

// The first episode with this id plays and ends both loops. An id that is not in the open detail
// does nothing and shows no message.
void VodController::playEpisodeWithId(const QString &episodeId, const QString &seriesName, bool replace)
{
    for (const Season &season : m_detail.seasons) {
        for (const Episode &episode : season.episodes) {
            if (QString::number(episode.id) == episodeId)
                return playEpisode(episode, seriesName, replace);
        }
    }
}

// The step must be 1 or -1, because it moves both the episode and the season index. With seasons
// of 3 and 2 episodes, stepping on from the third episode gives position 3, which is out of range,
// so the first episode of the second season is returned; stepping back from there gives the third
// again.
std::optional<Episode> VodController::neighbourEpisode(const QString &episodeId, int step) const
{
    const QList<Season> &seasons = m_detail.seasons;
    for (qsizetype s = 0; s < seasons.size(); ++s) {
        const QList<Episode> &episodes = seasons.at(s).episodes;
        for (qsizetype p = 0; p < episodes.size(); ++p) {
            if (QString::number(episodes.at(p).id) != episodeId)
                continue;
            const qsizetype next = p + step;
            if (next >= 0 && next < episodes.size())
                return episodes.at(next);
            // Only the season right before or after counts: an empty one ends the stepping.
            const qsizetype other = s + step;
            if (other >= 0 && other < seasons.size() && !seasons.at(other).episodes.isEmpty())
                return step > 0 ? seasons.at(other).episodes.first() : seasons.at(other).episodes.last();
        }
    }
    return std::nullopt;
}

void VodController::playNextEpisode(const QString &episodeId, const QString &seriesName)
{
    // Passes true for replace because the player is normally the current route here, and
    // playEpisode would otherwise send no request.
    if (const std::optional<Episode> next = neighbourEpisode(episodeId, 1))
        return playEpisode(*next, seriesName, true);
    Q_EMIT showMessage({QStringLiteral("End of Series"), QStringLiteral("No more episodes available.")});
}

void VodController::playPreviousEpisode(const QString &episodeId, const QString &seriesName)
{
    if (const std::optional<Episode> previous = neighbourEpisode(episodeId, -1))
        return playEpisode(*previous, seriesName, true);
    Q_EMIT showMessage({QStringLiteral("First Episode"), QStringLiteral("This is the first episode.")});
}

// Uses the same search as playNextEpisode, so the answer agrees with what that call would do on
// the same seasons.
bool VodController::hasNextEpisode(const QString &episodeId, const QString &) const
{
    return neighbourEpisode(episodeId, 1).has_value();
}

// An episode without a title is shown by its number, such as "Episode 4"; with no next episode the
// label is empty.
QString VodController::nextEpisodeLabel(const QString &episodeId, const QString &) const
{
    const std::optional<Episode> next = neighbourEpisode(episodeId, 1);
    if (!next)
        return {};
    return next->title.isEmpty() ? QStringLiteral("Episode %1").arg(next->episodeNum) : next->title;
}

// Kind and id must both match, so a movie and a series with the same number are kept apart.
bool VodController::isInWatchlist(bool isMovie, const QString &id) const
{
    if (!m_services.watchlist)
        return false;
    const QList<ResumeEntry> &entries = m_services.watchlist->entries();
    const WatchKind kind = isMovie ? WatchKind::movie : WatchKind::series;
    return std::any_of(entries.begin(), entries.end(), [&](const ResumeEntry &entry) { return entry.is(kind, id); });
}

void VodController::toggleWatchlist(bool isMovie, const QString &id, const QString &name, const QString &image)
{
    WatchlistController *watchlist = m_services.watchlist;
    if (!watchlist)
        return;
    if (isInWatchlist(isMovie, id)) {
        // The removal is started but not awaited, so this method returns without knowing its
        // outcome. The same holds for the insertion below.
        Async::fireAndForget(watchlist->removeEntry(isMovie ? WatchKind::movie : WatchKind::series, id));
        return;
    }
    const VodItem item = listItemFor(isMovie, id, name, image);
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

// The latest watched episode counts only if it is among the seasons of the open detail; otherwise
// the map is empty, as it is when nothing was watched.
QVariantMap VodController::resumeEpisodeOf(const QString &seriesId) const
{
    if (!m_services.watchlist)
        return {};
    const std::optional<ResumeEntry> latest = m_services.watchlist->latestEpisodeOf(seriesId);
    if (!latest)
        return {};
    for (const Season &season : m_detail.seasons) {
        for (const Episode &episode : season.episodes) {
            if (QString::number(episode.id) == latest->mediaId)
                return {{QStringLiteral("id"), QString::number(episode.id)},
                        {QStringLiteral("seasonNumber"), season.seasonNumber},
                        {QStringLiteral("episodeNum"), episode.episodeNum}};
        }
    }
    return {};
}

void VodController::openEpisodeFromCard(const QString &episodeId, const QString &seriesName, qint64 previewSecond)
{
    Async::fireAndForget(openEpisode(episodeId, seriesName, previewSecond));
}

// The strings are taken by value because the coroutine can outlive its caller's arguments once it
// waits.
QCoro::Task<> VodController::openEpisode(QString episodeId, QString seriesName, qint64 previewSecond)
{
    // The shared flag outlives the controller, so it can be read after a wait when the members may
    // be gone. It is tested first, before the generation is read from m_detail.
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 generation = m_detail.generation;
    // The callback is awaited only for a preview past 3 seconds: 3 skips it, 4 asks.
    const bool keepPreview = previewSecond > 3 && m_services.smartPreviewResume && co_await m_services.smartPreviewResume();
    if (!*alive || generation != m_detail.generation)
        co_return;
    // Holds a copy, so the episode stays valid across the second wait even if the seasons are
    // replaced meanwhile.
    std::optional<Episode> chosen;
    for (const Season &season : m_detail.seasons) {
        for (const Episode &episode : season.episodes) {
            if (QString::number(episode.id) == episodeId)
                chosen = episode;
        }
    }
    if (!chosen)
        co_return;
    WatchlistController *watchlist = m_services.watchlist;
    const QString seriesId = m_detail.selectedMediaId >= 1 ? QString::number(m_detail.selectedMediaId) : QString();
    // The series gets its own entry, separate from the episode's position, and only when a series
    // id is known.
    if (watchlist && !seriesId.isEmpty()) {
        WatchEntryUpdate series;
        series.mediaImage = m_detail.series ? m_detail.series->cover : QString();
        Async::fireAndForget(watchlist->upsertEntry(false, seriesId, seriesName, series));
    }
    if (watchlist && keepPreview) {
        WatchEntryUpdate position;
        position.positionSeconds = previewSecond;
        position.durationSeconds = episodeDurationSeconds(*chosen);
        position.isEpisode = true;
        position.seriesId = seriesId;
        const QString name = chosen->title.isEmpty() ? QStringLiteral("Episode %1").arg(chosen->episodeNum) : chosen->title;
        // Awaited, unlike the series entry, so that the position is stored before the player is
        // requested; the route arguments carry no position.
        co_await watchlist->upsertEntry(false, episodeId, name, position);
        if (!*alive)
            co_return;
    }
    playEpisode(*chosen, seriesName, false);
}
