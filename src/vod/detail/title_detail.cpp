/*
 * Holds the state of one open title and fills it in steps. A fetch resets the state, starts
 * reading the locks, then takes the title from the playlist entry or from the panel's answer,
 * publishes it through signals and lets the enrichment add to it. Each reset raises a generation
 * number; a coroutine remembers the one it began with and gives up after a wait if it has changed
 * or the object is gone. Similar titles are computed on demand from the held detail, and stay
 * empty until the locks have been read.
 */
#include "vod/detail/title_detail.h"

#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "vod/catalogue_support.h"
#include "vod/catalogue_locks.h"
#include "vod/vod_account.h"
#include "vod/vod_log.h"
#include "vod/vod_playlist.h"
#include "vod/vod_services.h"

#include <QJsonArray>

using CatalogueSupport::idOf;

namespace {
// A playlist holds no more about a title than its entry.
MediaDetail detailOfEntry(const VodItem &item)
{
    MediaDetail detail;
    detail.name = item.name;
    detail.cover = item.img.value_or(QString());
    // The entry's one picture serves as both cover and backdrop.
    detail.backdrop = detail.cover;
    detail.plot = item.plot.value_or(QString());
    detail.genre = item.genre;
    return detail;
}

bool hasRating(const QString &rating)
{
    // Text that isn't a number and a plain zero both count as no rating, so "N/A", "" and "0" let
    // the list's value in while "7.4" stays.
    bool ok = false;
    const double value = rating.trimmed().toDouble(&ok);
    return ok && value > 0;
}

// The list often knows more than a panel's detail answer: what the answer leaves empty, the list fills.
MediaDetail withListKnowledge(MediaDetail detail, const std::optional<VodItem> &item)
{
    if (!item)
        return detail;
    // A field of nothing but spaces counts as empty too. The answer's own text wins whenever it
    // has any, so the list can't overwrite it.
    const auto fill = [](QString &field, const QString &known) {
        if (field.trimmed().isEmpty())
            field = known;
    };
    fill(detail.name, item->name);
    fill(detail.cover, item->img.value_or(QString()));
    fill(detail.plot, item->plot.value_or(QString()));
    fill(detail.genre, item->genre);
    fill(detail.releaseDate, item->year.value_or(QString()));
    fill(detail.director, item->dir);
    if (!hasRating(detail.rating) && hasRating(item->rating.value_or(QString())))
        detail.rating = item->rating->trimmed();
    return detail;
}
} // namespace

TitleDetail::TitleDetail(const VodServices &services, const VodAccount &account, CatalogueLocks &locks, VodPlaylist &playlist,
                         VodCatalogues catalogues, QObject *parent)
    : QObject(parent),
      m_services(services),
      m_account(account),
      m_locks(locks),
      m_playlist(playlist),
      m_catalogues(catalogues),
      m_enrichment(*this, services, account)
{
}

void TitleDetail::resetDetail(qint64 id)
{
    // The counter has to survive the wipe. Starting again from 0 would give a new title a number
    // that an earlier fetch may still hold, and its late answer would then pass as current.
    const quint64 kept = m_state.generation;
    m_state = State();
    m_state.generation = kept + 1;
    m_state.selectedMediaId = id;
    Q_EMIT detailChanged();
    Q_EMIT castChanged();
    Q_EMIT seasonsChanged();
    Q_EMIT selectedSeasonIndexChanged();
}

bool TitleDetail::holdsDetailOf(bool isMovie, const QString &id) const
{
    // The id alone isn't enough, because a film and a series may carry the same number; the kind
    // decides which of the two details must be present.
    const std::optional<MediaDetail> &held = isMovie ? m_state.movie : m_state.series;
    return held.has_value() && QString::number(m_state.selectedMediaId) == id;
}

void TitleDetail::setSelectedSeasonIndex(int index)
{
    if (index < 0 || index >= m_state.seasons.size() || index == m_state.selectedSeasonIndex)
        return;
    m_state.selectedSeasonIndex = index;
    Q_EMIT selectedSeasonIndexChanged();
}

QCoro::Task<> TitleDetail::fetchMovieDetails(QString movieId)
{
    // Taken before the first wait, because after it the object may be gone and its members can't
    // be asked.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    resetDetail(idOf(movieId));
    // Read after the reset, which has just raised it; read before, it would make every check below
    // fail.
    const quint64 generation = m_state.generation;
    // Runs beside the fetch, so a slow panel doesn't hold back the locks nor the locks the detail.
    Async::fireAndForget(readLocksForDetail(generation));
    Log::debug(lcVod(), QStringLiteral("--- DEBUG fetchMovieDetails ---"));
    Log::debug(lcVod(), QStringLiteral("Fetching details for movie ID: ") + movieId);
    // A playlist title is never looked up on a server: the Xtream client may still hold another account's.
    if (!m_account.isXtream()) {
        if (const std::optional<VodItem> item = m_catalogues.movies.listItem(idOf(movieId))) {
            m_state.movie = detailOfEntry(*item);
            m_state.movieDescription = m_state.movie->plot;
            Q_EMIT detailChanged();
        } else {
            Log::warning(lcVod(), QStringLiteral("fetchMovieDetails: the playlist holds no film ") + movieId);
        }
        co_return;
    }
    const Result<QJsonObject> answer = co_await m_services.xtream.getVodInfo(movieId);
    // The alive flag is tested first, since the generation is itself a member and can't be read
    // once the object is gone.
    if (!*alive || generation != m_state.generation)
        co_return;
    if (!answer) {
        Log::warning(lcVod(), QStringLiteral("fetchMovieDetails error: ") + answer.error());
        co_return;
    }
    Log::debug(lcVod(), QStringLiteral("getVodInfo returned data: YES"));
    const MediaDetail detail = withListKnowledge(MediaDetail::fromJson(answer.value()), m_catalogues.movies.listItem(idOf(movieId)));
    Log::debug(lcVod(), QStringLiteral("MediaDetail.fromJson successful. Title: ") + detail.name);
    // The detail and cast are stored and announced before the enrichment starts: the page shows
    // the panel's data at once, and the enrichment merges into the cast stored here.
    m_state.movie = detail;
    m_state.movieDescription = detail.plot;
    m_state.genres = detail.genreList();
    m_state.cast = detail.cast;
    Q_EMIT detailChanged();
    Q_EMIT castChanged();
    co_await m_enrichment.enrichCastWithImages(detail.name, false, detail.tmdbId, generation);
    if (!*alive || generation != m_state.generation)
        co_return;
    // A detail without a usable category has nothing to load by. The load isn't awaited, as
    // nothing after it depends on the result.
    if (detail.categoryId > 0)
        Async::fireAndForget(m_catalogues.movies.ensureSimilarItemsLoaded(detail.categoryId));
}

QCoro::Task<> TitleDetail::fetchFullSeriesDetails(QString seriesId, QString seriesTitle)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    resetDetail(idOf(seriesId));
    const quint64 generation = m_state.generation;
    Async::fireAndForget(readLocksForDetail(generation));
    if (!m_account.isXtream()) {
        if (const std::optional<VodItem> item = m_catalogues.series.listItem(idOf(seriesId))) {
            m_state.series = detailOfEntry(*item);
            m_state.seriesDescription = m_state.series->plot;
            // The reset has already put the selected season back to 0, so the first season is the
            // open one when the signals go out.
            m_state.seasons = m_playlist.seasonsOf(item->id);
            Q_EMIT seasonsChanged();
            Q_EMIT selectedSeasonIndexChanged();
        } else {
            Log::warning(lcVod(), QStringLiteral("fetchFullSeriesDetails: the playlist holds no series ") + seriesId);
        }
        Q_EMIT detailChanged();
        co_return;
    }
    const Result<QJsonObject> answer = co_await m_services.xtream.getSeriesInfo(seriesId);
    if (!*alive || generation != m_state.generation)
        co_return;
    if (!answer) {
        Log::warning(lcVod(), QStringLiteral("fetchFullSeriesDetails error: ") + answer.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("API Error"),
                                            QStringLiteral("Failed to fetch series info. Server might be down or returning 521.")));
        // Announced on failure as well, with no series held, so that listeners learn the fetch has
        // ended.
        Q_EMIT detailChanged();
        co_return;
    }
    const MediaDetail detail = withListKnowledge(MediaDetail::fromJson(answer.value()), m_catalogues.series.listItem(idOf(seriesId)));
    m_state.series = detail;
    // Must come before the enrichment below, which asks for metadata by the season numbers built
    // here and returns at once when there are none.
    buildSeasons(answer.value());
    m_state.seriesDescription = detail.plot;
    m_state.genres = detail.genreList();
    m_state.cast = detail.cast;
    Q_EMIT detailChanged();
    Q_EMIT castChanged();
    // The caller's title is preferred for the metadata search; the panel's name stands in when it
    // is empty.
    co_await m_enrichment.enrichSeriesWithBundle(seriesTitle.isEmpty() ? detail.name : seriesTitle, generation);
    if (!*alive || generation != m_state.generation)
        co_return;
    if (detail.categoryId > 0)
        Async::fireAndForget(m_catalogues.series.ensureSimilarItemsLoaded(detail.categoryId));
    Q_EMIT detailChanged();
}

void TitleDetail::buildSeasons(const QJsonObject &answer)
{
    m_state.seasons.clear();
    const QJsonValue episodes = answer.value(QLatin1String("episodes"));
    // Entries that aren't objects are skipped, and a value that isn't an array gives an empty
    // list, so a season may end up with no episodes.
    const auto read = [](const QJsonValue &list) {
        QList<Episode> result;
        for (const QJsonValue &record : list.toArray()) {
            if (record.isObject())
                result.append(Episode::fromJson(record.toObject()));
        }
        return result;
    };
    // Panels send the episodes in two shapes: an object keyed by season number, or a bare array,
    // which becomes season 1. Any other value leaves the season list empty.
    if (episodes.isObject()) {
        const QJsonObject map = episodes.toObject();
        QList<std::pair<qint64, QString>> keys;
        for (auto it = map.begin(); it != map.end(); ++it) {
            bool ok = false;
            const qint64 number = it.key().trimmed().toLongLong(&ok);
            // The original key is kept beside the number because the lookup below needs its exact
            // text. A key that isn't a number counts as season 0 and so sorts first.
            keys.append({ok ? number : 0, it.key()});
        }
        // A JSON object hands out its keys in text order, "1", "10", "2"; sorting by number gives
        // 1, 2, 10. The stable sort keeps keys with equal numbers in the order they came.
        std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[number, key] : keys)
            m_state.seasons.append({number, read(map.value(key))});
    } else if (episodes.isArray()) {
        m_state.seasons.append({1, read(episodes)});
    }
    m_state.selectedSeasonIndex = 0;
    Q_EMIT seasonsChanged();
    Q_EMIT selectedSeasonIndexChanged();
}

std::optional<Episode> TitleDetail::episodeWithId(const QString &episodeId) const
{
    std::optional<Episode> found;
    for (const Season &season : m_state.seasons) {
        for (const Episode &episode : season.episodes) {
            // The search runs on after a match, so a later episode with the same id replaces an
            // earlier one.
            if (QString::number(episode.id) == episodeId)
                found = episode;
        }
    }
    return found;
}

void TitleDetail::setCast(QList<CastMember> cast)
{
    m_state.cast = std::move(cast);
    Q_EMIT castChanged();
}

void TitleDetail::setSeasons(QList<Season> seasons)
{
    // The selected index is left alone, so the new list should keep the seasons in the same
    // places.
    m_state.seasons = std::move(seasons);
    Q_EMIT seasonsChanged();
}

void TitleDetail::setSeasonEpisodes(qsizetype season, QList<Episode> episodes)
{
    // The index isn't checked here: the caller must make sure that it lies within the current
    // season list.
    m_state.seasons[season].episodes = std::move(episodes);
    Q_EMIT seasonsChanged();
}

QVariant TitleDetail::movieValue() const
{
    return m_state.movie ? QVariant(m_state.movie->toVariantMap()) : QVariant();
}

QVariant TitleDetail::seriesValue() const
{
    return m_state.series ? QVariant(m_state.series->toVariantMap()) : QVariant();
}

QVariantList TitleDetail::castMaps() const
{
    QVariantList list;
    for (const CastMember &member : m_state.cast)
        list.append(member.toVariantMap());
    return list;
}

QVariantList TitleDetail::seasonMaps() const
{
    QVariantList list;
    for (const Season &season : m_state.seasons)
        list.append(season.toVariantMap());
    return list;
}

QCoro::Task<> TitleDetail::readLocksForDetail(quint64 generation)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    co_await m_locks.read();
    // A read begun for an earlier title must not unlock the similar row of the one now open; that
    // title has its own read under way.
    if (!*alive || generation != m_state.generation)
        co_return;
    // Set before the revision is raised, so that whoever reacts to it by asking for similar titles
    // already gets them.
    m_state.locksRead = true;
    m_locks.raiseRevision();
}

VodItemList TitleDetail::similarItems(bool isMovie, std::optional<qint64> id) const
{
    const qint64 self = id.value_or(m_state.selectedMediaId);
    // Until the locks are known, a title of a locked category could slip into the row, so an empty
    // list is given instead.
    if (self < 0 || !m_state.locksRead)
        return {};
    const VodCatalogue &catalogue = m_catalogues.of(isMovie);
    const std::optional<MediaDetail> &detail = isMovie ? m_state.movie : m_state.series;
    const std::optional<VodItem> selfItem = catalogue.similar().item(self);
    SimilarTitles::Query query;
    query.self = self;
    // The detail's category counts when it is 1 or more, then the one indexed for the title, then
    // 0 for unknown. A detail with category 0 and an index entry in 42 gives 42. The genre falls
    // back the same way, so a row is possible before the detail has arrived.
    query.categoryId = detail && detail->categoryId >= 1 ? detail->categoryId : selfItem ? selfItem->catId : 0;
    query.genre = detail && !detail->genre.isEmpty() ? detail->genre : selfItem ? selfItem->genre : QString();
    // Locks are looked up once per category rather than per title, which keeps the ranking to a
    // plain set lookup.
    for (const qint64 categoryId : catalogue.similar().categoryIds()) {
        if (m_locks.isLocked(QString::number(categoryId)))
            query.lockedCategories.insert(categoryId);
    }
    return catalogue.similar().pick(query, 15);
}
