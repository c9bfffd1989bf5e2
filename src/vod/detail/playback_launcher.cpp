/*
 * Turns a chosen movie or episode into a stream address and a map of arguments, then asks for the
 * player page by signal; it does not navigate itself. Addresses come from the item, the Xtream
 * service or the active playlist, depending on the account. Episodes are looked up in the seasons
 * of the shared title detail, which has to be loaded before an episode can be found or stepped
 * from. Opening an episode from the detail page also records the series in the watchlist and can
 * carry over the preview's position.
 */
#include "vod/detail/playback_launcher.h"

#include "accounts/streams/stream_urls.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/routes.h"
#include "core/vod/smart_preview_resume_setting.h"
#include "vod/catalogue_support.h"
#include "vod/playback_stopper.h"
#include "vod/detail/title_detail.h"
#include "vod/vod_account.h"
#include "vod/vod_log.h"
#include "vod/vod_playlist.h"
#include "vod/vod_services.h"

#include <array>

PlaybackLauncher::PlaybackLauncher(const VodServices &services, const VodAccount &account, const VodPlaylist &playlist,
                                   VodCatalogues catalogues, const TitleDetail &detail, QObject *parent)
    : QObject(parent), m_services(services), m_account(account), m_playlist(playlist), m_catalogues(catalogues), m_detail(detail)
{
}

Result<QString> PlaybackLauncher::movieStreamUrl(const VodItem &item) const
{
    // A full address in the extension field wins for either kind of account, so this check has to
    // come before the Xtream branch, which would treat the field as a file extension.
    if (isFullAddress(item.ext))
        return Result<QString>::success(item.ext.trimmed());
    if (m_account.isXtream())
        return m_services.xtream.buildMovieUrl(item.id, item.ext);
    // A playlist item keeps its address in place of the extension; a list item made up by a page
    // has none, so its address comes from the playlist.
    for (const VodItemList *items : std::array<const VodItemList *, 2>{&m_playlist.items(true), &m_playlist.items(false)}) {
        // The two lists are tried in turn, the one for true first, and the first item with this id
        // supplies the address.
        if (const std::optional<qsizetype> index = CatalogueSupport::indexOfId(*items, item.id))
            return Result<QString>::success(items->text(*index, VodItemList::extText));
    }
    return Result<QString>::failure(QStringLiteral("No stream address for this title"));
}

QString PlaybackLauncher::episodeStreamUrl(const Episode &episode) const
{
    // A playlist episode plays from its own address; the Xtream client may hold another account's
    // credentials while a playlist is active.
    if (!m_account.isXtream())
        return episode.movieUrl && isFullAddress(*episode.movieUrl) ? episode.movieUrl->trimmed() : QString();
    // A failed build gives an empty text, the same answer as a playlist episode without a full
    // address.
    const Result<QString> url = m_services.xtream.buildEpisodeUrl(episode.id, episode.containerExtension);
    return url ? url.value() : QString();
}

QString PlaybackLauncher::episodeStreamUrlOf(const QString &episodeId) const
{
    for (const Season &season : m_detail.seasons()) {
        for (const Episode &episode : season.episodes) {
            // Ids reach QML as text, so the comparison is made on text; an id that is not a number
            // simply matches nothing.
            if (QString::number(episode.id) == episodeId)
                return episodeStreamUrl(episode);
        }
    }
    return {};
}

bool PlaybackLauncher::playerShows() const
{
    // Without a navigator the player counts as not shown, so play requests still go out.
    return m_services.navigator && m_services.navigator->currentRouteName() == QLatin1String(Routes::player);
}

Result<void> PlaybackLauncher::playMovie(const VodItem &item, bool isMovie)
{
    // The address is resolved before anything is stopped, so a title without one leaves the
    // current playback untouched.
    const Result<QString> url = movieStreamUrl(item);
    if (!url)
        return Result<void>::failure(url.error());
    // The running playback is ended first, so its final position is saved before another title is
    // requested.
    if (m_services.player)
        m_services.player->stopAndSaveFinalPosition();
    const QVariantMap arguments{{QStringLiteral("fullUrl"), url.value()},
                                {QStringLiteral("vodName"), item.name},
                                {QStringLiteral("mediaId"), QString::number(item.id)},
                                {QStringLiteral("isMovie"), isMovie},
                                {QStringLiteral("containerExtension"), item.ext},
                                {QStringLiteral("mediaImage"), item.img.value_or(QString())}};
    if (!playerShows())
        Q_EMIT playerRouteRequested(arguments, false);
    return Result<void>::success();
}

bool PlaybackLauncher::playTitle(bool isMovie, const QString &id, const QString &name, const QString &image)
{
    // The page only knows id, name and picture, so the catalogue supplies a list item for them,
    // and movieStreamUrl() then finds its address.
    const Result<void> played = playMovie(m_catalogues.of(isMovie).listItemFor(id, name, image), isMovie);
    if (!played) {
        Log::warning(lcVod(), QStringLiteral("[VodController] play failed: ") + played.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), played.error()));
    }
    return bool(played);
}

void PlaybackLauncher::playEpisode(const Episode &episode, const QString &seriesName, bool replace)
{
    const QString url = episodeStreamUrl(episode);
    if (m_services.player)
        m_services.player->stopAndSaveFinalPosition();
    const QVariantMap arguments{
        {QStringLiteral("fullUrl"), url},
        {QStringLiteral("vodName"), seriesName + QStringLiteral(" - ") + episode.title},
        {QStringLiteral("episodeId"), QString::number(episode.id)},
        {QStringLiteral("durationSecs"), episodeDurationSeconds(episode)},
        {QStringLiteral("isEpisode"), true},
        {QStringLiteral("seriesId"), m_detail.selectedMediaId() >= 1 ? QString::number(m_detail.selectedMediaId()) : QString()}};
    // Stepping between episodes happens while the player is on screen, so replace has to force the
    // request; without it, a request is sent only when another page shows.
    if (replace || !playerShows())
        Q_EMIT playerRouteRequested(arguments, replace);
}

void PlaybackLauncher::playEpisodeWithId(const QString &episodeId, const QString &seriesName, bool replace)
{
    // An id found in no season does nothing: no signal and no message.
    for (const Season &season : m_detail.seasons()) {
        for (const Episode &episode : season.episodes) {
            if (QString::number(episode.id) == episodeId)
                return playEpisode(episode, seriesName, replace);
        }
    }
}

// Step must be 1 or -1, because it serves both as the offset within a season and as the offset
// between seasons.
std::optional<Episode> PlaybackLauncher::neighbourEpisode(const QString &episodeId, int step) const
{
    const QList<Season> &seasons = m_detail.seasons();
    for (qsizetype s = 0; s < seasons.size(); ++s) {
        const QList<Episode> &episodes = seasons.at(s).episodes;
        for (qsizetype p = 0; p < episodes.size(); ++p) {
            if (QString::number(episodes.at(p).id) != episodeId)
                continue;
            // With seasons of 3 and 2 episodes, stepping by 1 from position 2 of the first gives
            // 3, which is out of range, so the first episode of the second season is returned.
            // Stepping by -1 from there gives -1, and the last episode of the first season
            // follows.
            const qsizetype next = p + step;
            if (next >= 0 && next < episodes.size())
                return episodes.at(next);
            // Only the season right before or after counts: an empty one ends the stepping.
            const qsizetype other = s + step;
            if (other >= 0 && other < seasons.size() && !seasons.at(other).episodes.isEmpty())
                return step > 0 ? seasons.at(other).episodes.first() : seasons.at(other).episodes.last();
        }
    }
    // Reached for an unknown id as well as at either end of the series, so callers cannot tell the
    // two apart.
    return std::nullopt;
}

void PlaybackLauncher::playNextEpisode(const QString &episodeId, const QString &seriesName)
{
    // Passes replace as true, so the new episode takes the place of the player page already open.
    if (const std::optional<Episode> next = neighbourEpisode(episodeId, 1))
        return playEpisode(*next, seriesName, true);
    Q_EMIT showMessage({QStringLiteral("End of Series"), QStringLiteral("No more episodes available.")});
}

void PlaybackLauncher::playPreviousEpisode(const QString &episodeId, const QString &seriesName)
{
    if (const std::optional<Episode> previous = neighbourEpisode(episodeId, -1))
        return playEpisode(*previous, seriesName, true);
    Q_EMIT showMessage({QStringLiteral("First Episode"), QStringLiteral("This is the first episode.")});
}

bool PlaybackLauncher::hasNextEpisode(const QString &episodeId) const
{
    return neighbourEpisode(episodeId, 1).has_value();
}

QString PlaybackLauncher::nextEpisodeLabel(const QString &episodeId) const
{
    const std::optional<Episode> next = neighbourEpisode(episodeId, 1);
    if (!next)
        return {};
    // An untitled episode gets its number, such as "Episode 4". An empty label therefore means
    // there is no next episode.
    return next->title.isEmpty() ? QStringLiteral("Episode %1").arg(next->episodeNum) : next->title;
}

QCoro::Task<> PlaybackLauncher::openEpisode(QString episodeId, QString seriesName, qint64 previewSecond)
{
    // The life flag and the generation are taken before the first wait, to be compared after it.
    // The texts are parameters by value for the same reason: they must outlast the caller.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const quint64 generation = m_detail.generation();
    // The setting is read only for a preview past 3 seconds: 3 starts normally, 4 asks the
    // setting. The order of the conditions also avoids the wait when it is not needed.
    const bool keepPreview = previewSecond > 3 && m_services.smartPreviewResume
                             && co_await m_services.smartPreviewResume->readSmartPreviewResume();
    // The life flag has to be tested first, since m_detail is a member and must not be read once
    // this object is gone. A changed generation means the detail moved on during the wait, so the
    // click no longer applies.
    if (!*alive || generation != m_detail.generation())
        co_return;
    // Held as a local copy, so it stays valid through the second wait even if the seasons are
    // replaced.
    const std::optional<Episode> chosen = m_detail.episodeWithId(episodeId);
    if (!chosen)
        co_return;
    WatchlistController *watchlist = m_services.watchlist;
    const QString seriesId = m_detail.selectedMediaId() >= 1 ? QString::number(m_detail.selectedMediaId()) : QString();
    if (watchlist && !seriesId.isEmpty()) {
        WatchEntryUpdate series;
        series.mediaImage = m_detail.series() ? m_detail.series()->cover : QString();
        // Not waited for, because playback does not depend on the series entry and should not be
        // held up by it.
        Async::fireAndForget(watchlist->upsertEntry(false, seriesId, seriesName, series));
    }
    if (watchlist && keepPreview) {
        WatchEntryUpdate position;
        position.positionSeconds = previewSecond;
        position.durationSeconds = episodeDurationSeconds(*chosen);
        position.isEpisode = true;
        position.seriesId = seriesId;
        const QString name = chosen->title.isEmpty() ? QStringLiteral("Episode %1").arg(chosen->episodeNum) : chosen->title;
        // This one is waited for, so that the write of the preview's position has finished before
        // the player is requested.
        co_await watchlist->upsertEntry(false, episodeId, name, position);
        // The object may have been destroyed during the write, and playEpisode() uses its members.
        if (!*alive)
            co_return;
    }
    playEpisode(*chosen, seriesName, false);
}
