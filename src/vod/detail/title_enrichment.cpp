/*
 * Adds metadata service results to the title that the detail object holds. For a series one bundle
 * is tried first, and separate cast and season requests replace it when it fails; a film gets the
 * cast step alone. Results are merged with what the detail already has and written back through
 * its setters. Missing artwork of a single episode is searched source by source and reported by
 * signal, leaving the held detail as it is. After each wait the object's life and the detail's
 * generation are checked before anything is touched.
 */
#include "vod/detail/title_enrichment.h"

#include "accounts/xtream/xtream_api_service.h"
#include "vod/detail/detail_enrichment.h"
#include "vod/detail/title_detail.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/vod_account.h"
#include "vod/vod_log.h"
#include "vod/vod_metadata.h"
#include "vod/vod_services.h"

#include <vector>

namespace {
QString orNone(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QStringLiteral("null");
}
} // namespace

TitleEnrichment::TitleEnrichment(TitleDetail &detail, const VodServices &services, const VodAccount &account)
    : m_detail(detail), m_services(services), m_account(account)
{
}

TmdbApiService *TitleEnrichment::metadataService() const
{
    // Null when there is no metadata service; callers then skip the lookups that need it.
    return m_services.metadata ? m_services.metadata->tmdb() : nullptr;
}

QCoro::Task<> TitleEnrichment::enrichSeriesWithBundle(QString title, quint64 generation)
{
    TmdbApiService *tmdb = metadataService();
    if (!tmdb || m_detail.seasons().isEmpty())
        co_return;
    const std::shared_ptr<const bool> alive = m_alive.watch();
    QList<qint64> numbers;
    for (const Season &season : m_detail.seasons())
        numbers.append(season.seasonNumber);
    const std::optional<qint64> tmdbId = m_detail.series() ? m_detail.series()->tmdbId : std::nullopt;
    const std::optional<QJsonObject> bundle = co_await tmdb->getSeriesBundle(title, numbers, tmdbId);
    if (!*alive || generation != m_detail.generation())
        co_return;
    if (!bundle) {
        Log::info(lcVod(), QStringLiteral("Backend bundle failed, falling back to mobile parallel logic"));
        // Both tasks start running when they are created, so the cast and episode requests
        // overlap. The two waits below just collect them, and the order of these doesn't matter.
        QCoro::Task<> cast = enrichCastWithImages(title, true, tmdbId, generation);
        QCoro::Task<> episodes = enrichEpisodesWithTmdbImages(title, tmdbId, generation);
        co_await cast;
        co_await episodes;
        co_return;
    }
    QList<CastMember> cast = DetailEnrichment::mergeBundleCast(m_detail.cast(), DetailEnrichment::bundleCast(*bundle), *tmdb);
    const QHash<QString, QList<QJsonObject>> seasons = DetailEnrichment::bundleSeasons(*bundle);
    // The merge works on a copy that is stored in one go, so listeners get a single season change
    // instead of one per season. A season the bundle doesn't mention keeps its episodes as they
    // were.
    QList<Season> merged = m_detail.seasons();
    for (Season &season : merged) {
        if (const auto found = seasons.constFind(QString::number(season.seasonNumber)); found != seasons.constEnd())
            season.episodes = DetailEnrichment::mergeEpisodes(season.episodes, *found, *tmdb);
    }
    m_detail.setCast(std::move(cast));
    m_detail.setSeasons(std::move(merged));
}

QCoro::Task<> TitleEnrichment::enrichEpisodesWithTmdbImages(QString title, std::optional<qint64> tmdbId, quint64 generation)
{
    TmdbApiService *tmdb = metadataService();
    if (!tmdb)
        co_return;
    const std::shared_ptr<const bool> alive = m_alive.watch();
    if (!tmdbId) {
        tmdbId = co_await tmdb->searchContent(title, QStringLiteral("tv"));
        // Without an id there is nothing to ask the seasons by, so an unsuccessful search ends the
        // work here.
        if (!*alive || generation != m_detail.generation() || !tmdbId)
            co_return;
    }
    // All seasons are asked at once; each is merged as its answer comes.
    std::vector<QCoro::Task<QList<QJsonObject>>> requests;
    // Remembers which season each request was made for, at the same index, because the held list
    // may change during the waits.
    QList<qint64> numbers;
    for (const Season &season : m_detail.seasons()) {
        numbers.append(season.seasonNumber);
        requests.push_back(tmdb->getSeasonEpisodes(*tmdbId, season.seasonNumber));
    }
    // Answers are taken in season order: a quick answer for season 3 waits until those for 1 and 2
    // have been merged.
    for (qsizetype index = 0; index < qsizetype(requests.size()); ++index) {
        const QList<QJsonObject> episodes = co_await std::move(requests[index]);
        if (!*alive || generation != m_detail.generation())
            co_return;
        // The place must still exist and hold the same season number, otherwise the episodes would
        // be merged into the wrong season. This also meets the setter's need for a valid index.
        if (index < m_detail.seasons().size() && m_detail.seasons().at(index).seasonNumber == numbers.at(index)) {
            m_detail.setSeasonEpisodes(index, DetailEnrichment::mergeEpisodes(m_detail.seasons().at(index).episodes, episodes, *tmdb));
        }
    }
}

QCoro::Task<> TitleEnrichment::enrichCastWithImages(QString title, bool isSeries, std::optional<qint64> tmdbId, quint64 generation)
{
    TmdbApiService *tmdb = metadataService();
    if (!tmdb)
        co_return;
    const std::shared_ptr<const bool> alive = m_alive.watch();
    Log::debug(lcVod(), QStringLiteral("--- DEBUG _enrichCastWithImages ---"));
    Log::debug(lcVod(), QStringLiteral("Input mediaTitle: %1 | isSeries: %2 | provided tmdbId: %3")
                            .arg(title, isSeries ? QStringLiteral("true") : QStringLiteral("false"), orNone(tmdbId)));
    const QString kind = isSeries ? QStringLiteral("tv") : QStringLiteral("movie");
    // The searches use the title without its provider prefix, which would otherwise be part of the
    // search text.
    const QString clean = stripProviderPrefix(title);
    std::optional<qint64> effective = tmdbId;
    if (!effective) {
        effective = co_await tmdb->searchContent(clean, kind);
        if (!*alive || generation != m_detail.generation())
            co_return;
    }
    Log::debug(lcVod(), QStringLiteral("effectiveTmdbId after first check: ") + orNone(effective));
    if (!effective)
        co_return;
    QList<TmdbCastMember> credits = co_await tmdb->getCastMembers(*effective, kind);
    if (!*alive || generation != m_detail.generation())
        co_return;
    Log::debug(lcVod(), QStringLiteral("tmdbCast length after first fetch: %1").arg(credits.size()));
    // A given id may be wrong or have no cast, so the title gets a try. If the id came from the
    // search above, the same search would only repeat itself, and the step is skipped.
    if (credits.isEmpty() && tmdbId) {
        Log::debug(lcVod(), QStringLiteral("Fallback: searching by title because tmdbCast is empty but we used provided tmdbId."));
        const std::optional<qint64> found = co_await tmdb->searchContent(clean, kind);
        if (!*alive || generation != m_detail.generation())
            co_return;
        Log::debug(lcVod(), QStringLiteral("Fallback effectiveTmdbId: ") + orNone(found));
        // Finding the same id again would fetch the same empty cast, so just a different one is
        // worth another request.
        if (found && found != tmdbId) {
            credits = co_await tmdb->getCastMembers(*found, kind);
            if (!*alive || generation != m_detail.generation())
                co_return;
            Log::debug(lcVod(), QStringLiteral("tmdbCast length after fallback fetch: %1").arg(credits.size()));
        }
    }
    // Leaving here keeps the panel's cast in place.
    if (credits.isEmpty()) {
        Log::debug(lcVod(), QStringLiteral("tmdbCast is still empty, returning."));
        co_return;
    }
    m_detail.setCast(DetailEnrichment::mergeCredits(m_detail.cast(), credits));
}

QCoro::Task<> TitleEnrichment::findMissingArtwork(QString episodeId, QString seriesName, int seasonNumber)
{
    const std::optional<Episode> episode = m_detail.episodeWithId(episodeId);
    if (!episode)
        co_return;
    // Once a still is recorded, it alone decides: an empty one counts as missing even if the
    // episode has another image. With no still recorded, the plain image is judged.
    bool imageMissing = episode->tmdbStill ? episode->tmdbStill->isEmpty() : episode->image.isEmpty();
    bool plotMissing = episode->description.isEmpty();
    const std::shared_ptr<const bool> alive = m_alive.watch();
    // Taken from the detail itself, as the caller passes none: the search belongs to the title
    // open at this moment.
    const quint64 generation = m_detail.generation();
    TmdbApiService *tmdb = metadataService();
    // The default base is needed because the panel's picture and the series cover go through the
    // same address step even without a metadata service.
    const QString imageBase = tmdb ? tmdb->imageBase() : QString::fromLatin1(TmdbApiService::defaultImageBase);
    // Takes from a source just what is still missing and clears the matching flag, so earlier
    // sources win. If the panel gives a plot but no picture, the plot is reported at once and the
    // search goes on for the picture alone. Each find is a signal of its own, with an empty string
    // for the part it doesn't bring.
    const auto take = [&](const QString &image, const QString &plot) {
        const QString artwork = imageMissing && !image.isEmpty() ? normalizeTmdbImageUrl(image, imageBase) : QString();
        const QString description = plotMissing ? plot : QString();
        imageMissing = imageMissing && artwork.isEmpty();
        plotMissing = plotMissing && description.isEmpty();
        if (!artwork.isEmpty() || !description.isEmpty())
            Q_EMIT episodeArtworkFound(episodeId, artwork, description);
    };
    // Gives the first key with non-empty text, so the order of the keys is their priority. Numbers
    // are turned into text as well.
    const auto firstText = [](const QJsonObject &map, std::initializer_list<const char *> keys) {
        for (const char *key : keys) {
            if (const QString text = map.value(QLatin1String(key)).toVariant().toString(); !text.isEmpty())
                return text;
        }
        return QString();
    };
    if (!imageMissing && !plotMissing)
        co_return;
    // A playlist's episode has no panel to ask.
    if (m_account.isXtream()) {
        const Result<QJsonObject> answer = co_await m_services.xtream.getEpisodeInfo(episodeId);
        if (!*alive || generation != m_detail.generation())
            co_return;
        // A failed answer isn't reported; the search simply moves on to the next source.
        if (answer) {
            const QJsonObject info = answer.value().value(QLatin1String("info")).toObject();
            // The plot inside "info" is preferred to the one at the top level, while the picture
            // is looked for at the top level alone.
            QString plot = firstText(info, {"plot", "description"});
            take(firstText(answer.value(), {"movie_cover", "cover", "episode_image"}),
                 plot.isEmpty() ? firstText(answer.value(), {"plot"}) : plot);
        }
    }
    if (!imageMissing && !plotMissing)
        co_return;
    // Without a name there is nothing to search by, but the series cover below is still tried.
    if (seriesName.isEmpty()) {
        Log::info(lcVod(), QStringLiteral("EpisodeCard: Series name is empty, skipping TMDB search"));
    } else if (tmdb) {
        const std::optional<qint64> tmdbId = co_await tmdb->searchContent(seriesName, QStringLiteral("tv"));
        if (!*alive || generation != m_detail.generation())
            co_return;
        std::optional<QJsonObject> details;
        if (tmdbId) {
            details = co_await tmdb->getEpisodeDetails(*tmdbId, seasonNumber, episode->episodeNum);
            if (!*alive || generation != m_detail.generation())
                co_return;
        }
        if (details) {
            const QString still = firstText(*details, {"still_path"});
            // A still that starts with "/" is a path relative to the image host and needs the
            // service's base in front; anything else is passed on unchanged.
            take(still.startsWith(QLatin1Char('/')) ? tmdb->imageUrl(still) : still, firstText(*details, {"overview"}));
        }
    }
    // The last resort is the series' own cover. It fills the picture alone, so a missing plot
    // stays missing.
    if (imageMissing && m_detail.series())
        take(m_detail.series()->cover, {});
}
