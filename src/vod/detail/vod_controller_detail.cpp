// The title detail half of VodController: loading, seasons and the metadata enrichment.
#include "vod/vod_controller.h"

#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "vod/detail/detail_enrichment.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/vod_log.h"

#include <QJsonArray>

#include <array>
#include <vector>

namespace {
// Text that is not a whole number gives -1, which callers treat as no id: " 42 " gives 42, while
// "abc" and an empty string give -1.
qint64 idOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? id : -1;
}

// Gives the position in the list, not the id. With duplicate ids the first one wins.
std::optional<qint64> findItem(const VodItemList &items, qint64 id)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items.id(index) == id)
            return index;
    }
    return std::nullopt;
}

QString orNone(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QStringLiteral("null");
}

// A playlist holds no more about a title than its entry.
MediaDetail detailOfEntry(const VodItem &item)
{
    MediaDetail detail;
    detail.name = item.name;
    detail.cover = item.img.value_or(QString());
    // The entry has one picture, so it serves as both cover and backdrop.
    detail.backdrop = detail.cover;
    detail.plot = item.plot.value_or(QString());
    detail.genre = item.genre;
    return detail;
}

// Empty text, "N/A" and "0" all count as no rating; "7.5" counts.
bool hasRating(const QString &rating)
{
    bool ok = false;
    const double value = rating.trimmed().toDouble(&ok);
    return ok && value > 0;
}

// The list often knows more than a panel's detail answer: what the answer leaves empty, the list fills.
MediaDetail withListKnowledge(MediaDetail detail, const std::optional<VodItem> &item)
{
    if (!item)
        return detail;
    // The panel's value wins unless it is empty or only spaces. When the list knows nothing
    // either, the field ends up empty.
    const auto fill = [](QString &field, const QString &known) {
        if (field.trimmed().isEmpty())
            field = known;
    };
    fill(detail.name, item->name);
    fill(detail.cover, item->img.value_or(QString()));
    fill(detail.plot, item->plot.value_or(QString()));
    fill(detail.genre, item->genre);
    // The list only knows a year, so a filled-in release date may be just that.
    fill(detail.releaseDate, item->year.value_or(QString()));
    fill(detail.director, item->dir);
    // A panel rating of "0" gives way to a list rating of "7.8"; if neither is usable, the panel's
    // text stays. hasRating is true only when the optional holds text, so the dereference needs no
    // check of its own.
    if (!hasRating(detail.rating) && hasRating(item->rating.value_or(QString())))
        detail.rating = item->rating->trimmed();
    return detail;
}
} // namespace

// Starts a new title: all detail state is replaced and the generation moves on, which makes every
// coroutine started for the previous title stop at its next check. Coroutines must read the
// generation after this call, not before.
void VodController::resetDetail(qint64 id)
{
    // The counter has to survive the replacement of the state. If it restarted, a slow answer for
    // an earlier title could carry the same number as the current one and be written into it. From
    // 4 it goes to 5, and a coroutine holding 4 gives up.
    const qint64 kept = m_detail.generation;
    m_detail = DetailState();
    m_detail.generation = kept + 1;
    m_detail.selectedMediaId = id;
    // The signals come after the whole state is set, so a listener that reads any part of it finds
    // the new title, not a mix of both.
    Q_EMIT detailChanged();
    Q_EMIT castChanged();
    Q_EMIT seasonsChanged();
    Q_EMIT selectedSeasonIndexChanged();
}

// False while the title is still loading: the selected id is set at once, but the detail itself
// arrives only with the answer. The ids are compared as text, so the caller's must be written as a
// plain number.
bool VodController::holdsDetailOf(bool isMovie, const QString &id) const
{
    const std::optional<MediaDetail> &held = isMovie ? m_detail.movie : m_detail.series;
    return held.has_value() && QString::number(m_detail.selectedMediaId) == id;
}

void VodController::setSelectedSeasonIndex(int index)
{
    // With no seasons every index is refused, and choosing the current season again emits nothing.
    if (index < 0 || index >= m_detail.seasons.size() || index == m_detail.selectedSeasonIndex)
        return;
    m_detail.selectedSeasonIndex = index;
    Q_EMIT selectedSeasonIndexChanged();
}

void VodController::openMovieDetails(const QString &movieId)
{
    // The coroutine takes its id by value, so the caller's string may go while the answer is
    // awaited.
    Async::fireAndForget(fetchMovieDetails(movieId));
}

void VodController::openSeriesDetails(const QString &seriesId, const QString &seriesTitle)
{
    Async::fireAndForget(fetchFullSeriesDetails(seriesId, seriesTitle));
}

// Fills the film's detail in stages: the panel's answer completed from the list, then cast
// pictures, then the similar titles of its category. A playlist film stops after its list entry.
// Each stage after a wait first checks that the controller lives and the title is still the open
// one.
QCoro::Task<> VodController::fetchMovieDetails(QString movieId)
{
    // The shared flag is copied into the coroutine so that it can still be read after the
    // controller is gone. It must be tested before the generation, which is itself a member of the
    // controller.
    const std::shared_ptr<bool> alive = m_alive;
    resetDetail(idOf(movieId));
    const quint64 generation = m_detail.generation;
    // The category locks are read alongside the detail; until they are known, similarItems returns
    // nothing.
    Async::fireAndForget(readLocksForDetail(generation));
    Log::debug(lcVod(), QStringLiteral("--- DEBUG fetchMovieDetails ---"));
    Log::debug(lcVod(), QStringLiteral("Fetching details for movie ID: ") + movieId);
    // A playlist title is never looked up on a server: the Xtream client may still hold another account's.
    if (!m_isXtream) {
        if (const std::optional<VodItem> item = listItem(m_movies, idOf(movieId))) {
            m_detail.movie = detailOfEntry(*item);
            m_detail.movieDescription = m_detail.movie->plot;
            Q_EMIT detailChanged();
        } else {
            // Only a log line is written here; the page keeps the empty detail that resetDetail
            // announced.
            Log::warning(lcVod(), QStringLiteral("fetchMovieDetails: the playlist holds no film ") + movieId);
        }
        co_return;
    }
    const Result<QJsonObject> answer = co_await m_services.xtream.getVodInfo(movieId);
    if (!*alive || generation != m_detail.generation)
        co_return;
    if (!answer) {
        Log::warning(lcVod(), QStringLiteral("fetchMovieDetails error: ") + answer.error());
        co_return;
    }
    Log::debug(lcVod(), QStringLiteral("getVodInfo returned data: YES"));
    // The list entry is looked up after the wait, so it comes from the lists as they are now, not
    // as they were when the page opened.
    const MediaDetail detail = withListKnowledge(MediaDetail::fromJson(answer.value()), listItem(m_movies, idOf(movieId)));
    Log::debug(lcVod(), QStringLiteral("MediaDetail.fromJson successful. Title: ") + detail.name);
    m_detail.movie = detail;
    m_detail.movieDescription = detail.plot;
    m_detail.genres = detail.genreList();
    m_detail.cast = detail.cast;
    // Announced before the enrichment, so that the page shows the panel's data without waiting for
    // the metadata service.
    Q_EMIT detailChanged();
    Q_EMIT castChanged();
    // The local copy of the detail is used from here on, because m_detail may belong to another
    // title by the time the wait ends.
    co_await enrichCastWithImages(detail.name, false, detail.tmdbId, generation);
    if (!*alive || generation != m_detail.generation)
        co_return;
    if (detail.categoryId > 0)
        Async::fireAndForget(ensureSimilarItemsLoaded(true, detail.categoryId));
}

// Works in the stages of fetchMovieDetails, with the seasons built in between and one bundle
// request for cast and episodes. The given title may be empty; the panel's name is then used for
// the metadata lookup.
QCoro::Task<> VodController::fetchFullSeriesDetails(QString seriesId, QString seriesTitle)
{
    const std::shared_ptr<bool> alive = m_alive;
    resetDetail(idOf(seriesId));
    const quint64 generation = m_detail.generation;
    Async::fireAndForget(readLocksForDetail(generation));
    if (!m_isXtream) {
        if (const std::optional<VodItem> item = listItem(m_series, idOf(seriesId))) {
            m_detail.series = detailOfEntry(*item);
            m_detail.seriesDescription = m_detail.series->plot;
            m_detail.seasons = m_playlistSeries.seasonsOf(item->id);
            Q_EMIT seasonsChanged();
            Q_EMIT selectedSeasonIndexChanged();
        } else {
            Log::warning(lcVod(), QStringLiteral("fetchFullSeriesDetails: the playlist holds no series ") + seriesId);
        }
        // Emitted on both branches, so the page is told even when the playlist holds no such
        // series.
        Q_EMIT detailChanged();
        co_return;
    }
    const Result<QJsonObject> answer = co_await m_services.xtream.getSeriesInfo(seriesId);
    if (!*alive || generation != m_detail.generation)
        co_return;
    if (!answer) {
        Log::warning(lcVod(), QStringLiteral("fetchFullSeriesDetails error: ") + answer.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("API Error"),
                                            QStringLiteral("Failed to fetch series info. Server might be down or returning 521.")));
        // The series is still empty here; the signal lets the page react to the end of the
        // request.
        Q_EMIT detailChanged();
        co_return;
    }
    const MediaDetail detail = withListKnowledge(MediaDetail::fromJson(answer.value()), listItem(m_series, idOf(seriesId)));
    m_detail.series = detail;
    // Must run before the enrichment, which does nothing while there are no seasons. It emits the
    // season signals itself, and the series is already stored by then for listeners that read it.
    buildSeasons(answer.value());
    m_detail.seriesDescription = detail.plot;
    m_detail.genres = detail.genreList();
    m_detail.cast = detail.cast;
    Q_EMIT detailChanged();
    Q_EMIT castChanged();
    co_await enrichSeriesWithBundle(seriesTitle.isEmpty() ? detail.name : seriesTitle, generation);
    if (!*alive || generation != m_detail.generation)
        co_return;
    if (detail.categoryId > 0)
        Async::fireAndForget(ensureSimilarItemsLoaded(false, detail.categoryId));
    Q_EMIT detailChanged();
}

// Accepts two shapes of "episodes": an object with one list per season number, or a single array,
// which becomes season 1. Any other shape leaves the title without seasons.
void VodController::buildSeasons(const QJsonObject &answer)
{
    m_detail.seasons.clear();
    const QJsonValue episodes = answer.value(QLatin1String("episodes"));
    const auto read = [](const QJsonValue &list) {
        QList<Episode> result;
        // Records that are not objects are skipped. A season whose value is not an array is still
        // added, with no episodes.
        for (const QJsonValue &record : list.toArray()) {
            if (record.isObject())
                result.append(Episode::fromJson(record.toObject()));
        }
        return result;
    };
    if (episodes.isObject()) {
        const QJsonObject map = episodes.toObject();
        QList<std::pair<qint64, QString>> keys;
        for (auto it = map.begin(); it != map.end(); ++it) {
            bool ok = false;
            const qint64 number = it.key().trimmed().toLongLong(&ok);
            // The original key is kept beside its number because the episodes are looked up by it
            // later. A key that is not a number becomes season 0.
            keys.append({ok ? number : 0, it.key()});
        }
        // JSON object keys come in text order, "1", "10", "2"; sorting by number gives 1, 2, 10.
        // Keys with equal numbers keep their order.
        std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[number, key] : keys)
            m_detail.seasons.append({number, read(map.value(key))});
    } else if (episodes.isArray()) {
        m_detail.seasons.append({1, read(episodes)});
    }
    m_detail.selectedSeasonIndex = 0;
    Q_EMIT seasonsChanged();
    Q_EMIT selectedSeasonIndexChanged();
}

QCoro::Task<> VodController::enrichSeriesWithBundle(QString title, quint64 generation)
{
    // Both the accessor and the service it returns may be absent; in either case the panel's data
    // stays as it is.
    TmdbApiService *tmdb = m_services.tmdb ? m_services.tmdb() : nullptr;
    if (!tmdb || m_detail.seasons.isEmpty())
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    QList<qint64> numbers;
    for (const Season &season : m_detail.seasons)
        numbers.append(season.seasonNumber);
    // Taken before the wait, since the bundle request and the fallback below both need the id of
    // this title.
    const std::optional<qint64> tmdbId = m_detail.series ? m_detail.series->tmdbId : std::nullopt;
    const std::optional<QJsonObject> bundle = co_await tmdb->getSeriesBundle(title, numbers, tmdbId);
    if (!*alive || generation != m_detail.generation)
        co_return;
    if (!bundle) {
        Log::info(lcVod(), QStringLiteral("Backend bundle failed, falling back to mobile parallel logic"));
        // QCoro tasks start running when they are created, so both lookups are under way before
        // the first co_await. One changes the cast, the other the episodes, and each checks the
        // generation itself, so nothing is checked again here.
        QCoro::Task<> cast = enrichCastWithImages(title, true, tmdbId, generation);
        QCoro::Task<> episodes = enrichEpisodesWithTmdbImages(title, tmdbId, generation);
        co_await cast;
        co_await episodes;
        co_return;
    }
    const ImageUrlOf imageUrl = [tmdb](const QString &path) { return tmdb->imageUrl(path); };
    m_detail.cast = DetailEnrichment::mergeBundleCast(m_detail.cast, DetailEnrichment::bundleCast(*bundle), imageUrl);
    const QHash<QString, QList<QJsonObject>> seasons = DetailEnrichment::bundleSeasons(*bundle);
    for (Season &season : m_detail.seasons) {
        // The bundle keys its seasons by text, so season 2 is looked up as "2". A season the
        // bundle lacks keeps its episodes unchanged.
        if (const auto found = seasons.constFind(QString::number(season.seasonNumber)); found != seasons.constEnd())
            season.episodes = DetailEnrichment::mergeEpisodes(season.episodes, *found, imageUrl);
    }
    // One signal each after all merging is done, so listeners do not rebuild once per season.
    Q_EMIT castChanged();
    Q_EMIT seasonsChanged();
}

QCoro::Task<> VodController::enrichEpisodesWithTmdbImages(QString title, std::optional<qint64> tmdbId, quint64 generation)
{
    TmdbApiService *tmdb = m_services.tmdb ? m_services.tmdb() : nullptr;
    if (!tmdb)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    // Without a known id the series is searched by title, and the found id takes the parameter's
    // place. No match ends the method with the episodes untouched.
    if (!tmdbId) {
        tmdbId = co_await tmdb->searchContent(title, QStringLiteral("tv"));
        if (!*alive || generation != m_detail.generation || !tmdbId)
            co_return;
    }
    // All seasons are asked at once; each is merged as its answer comes.
    std::vector<QCoro::Task<QList<QJsonObject>>> requests;
    // The numbers are noted along with the requests, because the season list is a member that can
    // change while the answers are awaited.
    QList<qint64> numbers;
    for (const Season &season : m_detail.seasons) {
        numbers.append(season.seasonNumber);
        requests.push_back(tmdb->getSeasonEpisodes(*tmdbId, season.seasonNumber));
    }
    const ImageUrlOf imageUrl = [tmdb](const QString &path) { return tmdb->imageUrl(path); };
    for (qsizetype index = 0; index < qsizetype(requests.size()); ++index) {
        // Answers are taken in the order of the seasons: if season 2 answers before season 1, it
        // is merged after it. When the title has changed, the remaining answers are left unread.
        const QList<QJsonObject> episodes = co_await std::move(requests[index]);
        if (!*alive || generation != m_detail.generation)
            co_return;
        // An answer is merged only if the same season still stands at its place; otherwise its
        // stills and overviews would land on another season's episodes.
        if (index < m_detail.seasons.size() && m_detail.seasons.at(index).seasonNumber == numbers.at(index)) {
            Season &season = m_detail.seasons[index];
            season.episodes = DetailEnrichment::mergeEpisodes(season.episodes, episodes, imageUrl);
            Q_EMIT seasonsChanged();
        }
    }
}

// Finds credits in up to three steps: by the given id, by an id searched from the title when none
// was given, and by a searched id when the given one yields no credits. The panel's cast stays
// until credits are found.
QCoro::Task<> VodController::enrichCastWithImages(QString title, bool isSeries, std::optional<qint64> tmdbId, quint64 generation)
{
    TmdbApiService *tmdb = m_services.tmdb ? m_services.tmdb() : nullptr;
    if (!tmdb)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    Log::debug(lcVod(), QStringLiteral("--- DEBUG _enrichCastWithImages ---"));
    Log::debug(lcVod(), QStringLiteral("Input mediaTitle: %1 | isSeries: %2 | provided tmdbId: %3")
                            .arg(title, isSeries ? QStringLiteral("true") : QStringLiteral("false"), orNone(tmdbId)));
    const QString kind = isSeries ? QStringLiteral("tv") : QStringLiteral("movie");
    const QString clean = stripProviderPrefix(title);
    std::optional<qint64> effective = tmdbId;
    if (!effective) {
        effective = co_await tmdb->searchContent(clean, kind);
        if (!*alive || generation != m_detail.generation)
            co_return;
    }
    Log::debug(lcVod(), QStringLiteral("effectiveTmdbId after first check: ") + orNone(effective));
    if (!effective)
        co_return;
    QList<TmdbCastMember> credits = co_await tmdb->getCastMembers(*effective, kind);
    if (!*alive || generation != m_detail.generation)
        co_return;
    Log::debug(lcVod(), QStringLiteral("tmdbCast length after first fetch: %1").arg(credits.size()));
    // The retry is only for an id that was handed in. If the id already came from the search, the
    // same search would find it again.
    if (credits.isEmpty() && tmdbId) {
        Log::debug(lcVod(), QStringLiteral("Fallback: searching by title because tmdbCast is empty but we used provided tmdbId."));
        const std::optional<qint64> found = co_await tmdb->searchContent(clean, kind);
        if (!*alive || generation != m_detail.generation)
            co_return;
        Log::debug(lcVod(), QStringLiteral("Fallback effectiveTmdbId: ") + orNone(found));
        // With a given id of 10, a search that finds 25 leads to the credits of 25; finding 10
        // again would only repeat the empty answer.
        if (found && found != tmdbId) {
            credits = co_await tmdb->getCastMembers(*found, kind);
            if (!*alive || generation != m_detail.generation)
                co_return;
            Log::debug(lcVod(), QStringLiteral("tmdbCast length after fallback fetch: %1").arg(credits.size()));
        }
    }
    // Merging is skipped and no signal is sent, so the cast already shown remains.
    if (credits.isEmpty()) {
        Log::debug(lcVod(), QStringLiteral("tmdbCast is still empty, returning."));
        co_return;
    }
    m_detail.cast = DetailEnrichment::mergeCredits(m_detail.cast, credits);
    Q_EMIT castChanged();
}

QVariant VodController::movieDetailValue() const
{
    // Without a loaded film the result is an invalid QVariant, which callers can tell apart from a
    // detail with empty fields.
    return m_detail.movie ? QVariant(m_detail.movie->toVariantMap()) : QVariant();
}

QVariant VodController::seriesDetailValue() const
{
    return m_detail.series ? QVariant(m_detail.series->toVariantMap()) : QVariant();
}

QVariantList VodController::castMaps() const
{
    QVariantList list;
    for (const CastMember &member : m_detail.cast)
        list.append(member.toVariantMap());
    return list;
}

QVariantList VodController::seasonMaps() const
{
    QVariantList list;
    for (const Season &season : m_detail.seasons)
        list.append(season.toVariantMap());
    return list;
}

// Searches the shown list, then the playlist's items, then the lists loaded per category; the
// first hit wins. The item is returned by value, so it stays usable when the lists are reloaded.
std::optional<VodItem> VodController::listItem(const Catalogue &catalogue, qint64 id) const
{
    for (const VodItemList *items : std::array<const VodItemList *, 2>{&catalogue.shown->items(), &catalogue.playlistItems}) {
        if (const std::optional<qint64> index = findItem(*items, id))
            return items->at(*index);
    }
    for (const VodItemList &items : catalogue.byCategory) {
        if (const std::optional<qint64> index = findItem(items, id))
            return items.at(*index);
    }
    return std::nullopt;
}

QCoro::Task<> VodController::readLocksForDetail(quint64 generation)
{
    const std::shared_ptr<bool> alive = m_alive;
    co_await readCategoryLocks();
    // Locks read for a title that is no longer open must not mark the new one as read; the new
    // title has its own call.
    if (!*alive || generation != m_detail.generation)
        co_return;
    // Set before the signal, so that a listener asking for similar items in response already gets
    // them.
    m_detail.locksRead = true;
    ++m_lockRevision;
    Q_EMIT locksChanged();
}

VodItemList VodController::similarItems(bool isMovie, std::optional<qint64> id) const
{
    const qint64 self = id.value_or(m_detail.selectedMediaId);
    // Nothing is offered until the locks are read, since titles from a locked category could
    // otherwise appear for a moment. A negative id means no title is selected.
    if (self < 0 || !m_detail.locksRead)
        return {};
    const Catalogue &catalogue = isMovie ? m_movies : m_series;
    const std::optional<MediaDetail> &detail = isMovie ? m_detail.movie : m_detail.series;
    const std::optional<VodItem> selfItem = catalogue.similar.item(self);
    SimilarTitles::Query query;
    query.self = self;
    // The detail's category comes first, then the list item's, then 0: a detail with category 0
    // and a list item in 12 gives 12. The genre is chosen the same way.
    query.categoryId = detail && detail->categoryId >= 1 ? detail->categoryId : selfItem ? selfItem->catId : 0;
    query.genre = detail && !detail->genre.isEmpty() ? detail->genre : selfItem ? selfItem->genre : QString();
    // The lock is asked for each category during the pick, so the result follows the locks as they
    // stand at this call.
    query.isLocked = [this](qint64 categoryId) { return isCategoryLocked(QString::number(categoryId)); };
    return catalogue.similar.pick(query, 15);
}

void VodController::loadMissingArtwork(const QString &episodeId, const QString &seriesName, int seasonNumber)
{
    Async::fireAndForget(findMissingArtwork(episodeId, seriesName, seasonNumber));
}

// Each source is asked only while something is missing, and what it finds is announced at once, so
// one episode may lead to several signals. The generation is read here, not passed in, because the
// lookup belongs to the title open at the moment of the call.
QCoro::Task<> VodController::findMissingArtwork(QString episodeId, QString seriesName, int seasonNumber)
{
    // The episode is copied, because enrichment may replace the season's episode list during the
    // waits below. An id that is not in the open series ends the method without a signal.
    std::optional<Episode> episode;
    for (const Season &season : std::as_const(m_detail.seasons)) {
        for (const Episode &candidate : season.episodes) {
            if (QString::number(candidate.id) == episodeId)
                episode = candidate;
        }
    }
    if (!episode)
        co_return;
    // Once a metadata still is recorded, it alone decides: an empty one counts as missing even if
    // the panel gave an image. Without a record the panel's image decides.
    bool imageMissing = episode->tmdbStill ? episode->tmdbStill->isEmpty() : episode->image.isEmpty();
    bool plotMissing = episode->description.isEmpty();
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 generation = m_detail.generation;
    TmdbApiService *tmdb = m_services.tmdb ? m_services.tmdb() : nullptr;
    // The default image base is needed without the metadata service too, since panel pictures and
    // the series cover are normalised as well.
    const QString imageBase = tmdb ? tmdb->imageBase() : QString::fromLatin1(TmdbApiService::defaultImageBase);
    // Takes from a source only what is still missing and clears the matching flag. If both are
    // missing and the panel has just a plot, the signal carries that plot and an empty artwork,
    // and later steps then look for the picture only. The captured flags live in the coroutine's
    // frame and so last across the waits.
    const auto take = [&](const QString &image, const QString &plot) {
        const QString artwork = imageMissing && !image.isEmpty() ? normalizeTmdbImageUrl(image, imageBase) : QString();
        const QString description = plotMissing ? plot : QString();
        imageMissing = imageMissing && artwork.isEmpty();
        plotMissing = plotMissing && description.isEmpty();
        if (!artwork.isEmpty() || !description.isEmpty())
            Q_EMIT episodeArtworkFound(episodeId, artwork, description);
    };
    // The order of the keys is the order of preference. Going through QVariant also turns a number
    // into text, where toString on the JSON value would give an empty string.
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
    if (m_isXtream) {
        const Result<QJsonObject> answer = co_await m_services.xtream.getEpisodeInfo(episodeId);
        if (!*alive || generation != m_detail.generation)
            co_return;
        // A failed panel request is no end: the flags are unchanged and the metadata service is
        // asked next.
        if (answer) {
            const QJsonObject info = answer.value().value(QLatin1String("info")).toObject();
            QString plot = firstText(info, {"plot", "description"});
            // The picture is read from the top level of the answer; the plot comes from "info"
            // first and from the top level only when that has none.
            take(firstText(answer.value(), {"movie_cover", "cover", "episode_image"}),
                 plot.isEmpty() ? firstText(answer.value(), {"plot"}) : plot);
        }
    }
    if (!imageMissing && !plotMissing)
        co_return;
    if (seriesName.isEmpty()) {
        Log::info(lcVod(), QStringLiteral("EpisodeCard: Series name is empty, skipping TMDB search"));
    } else if (tmdb) {
        // The id is searched from the series name the card handed in, which is why an empty name
        // skips this step.
        const std::optional<qint64> tmdbId = co_await tmdb->searchContent(seriesName, QStringLiteral("tv"));
        if (!*alive || generation != m_detail.generation)
            co_return;
        std::optional<QJsonObject> details;
        if (tmdbId) {
            details = co_await tmdb->getEpisodeDetails(*tmdbId, seasonNumber, episode->episodeNum);
            if (!*alive || generation != m_detail.generation)
                co_return;
        }
        if (details) {
            const QString still = firstText(*details, {"still_path"});
            // A bare still path is made absolute by the service; an empty one stays empty and
            // leaves the picture missing for the last step.
            take(still.startsWith(QLatin1Char('/')) ? tmdb->imageUrl(still) : still, firstText(*details, {"overview"}));
        }
    }
    // The cover is the last resort for the picture alone. A missing plot has no such substitute,
    // so it stays missing. This step also runs for playlist episodes and without a metadata
    // service.
    if (imageMissing && m_detail.series)
        take(m_detail.series->cover, {});
}

QVariantList VodController::similarItemMaps(bool isMovie, const QString &id) const
{
    bool ok = false;
    const qint64 number = id.trimmed().toLongLong(&ok);
    // Unreadable text is passed as no id, which makes similarItems use the open title. The -1 of
    // idOf would instead give an empty list.
    const VodItemList items = similarItems(isMovie, ok ? std::optional(number) : std::nullopt);
    QVariantList maps;
    for (qsizetype index = 0; index < items.size(); ++index) {
        QVariantMap map = items.at(index).toJson().toVariantMap();
        // Both ids are written over as text, the form in which openMovieDetails, openSeriesDetails
        // and loadSimilarItems take them.
        map.insert(QStringLiteral("id"), QString::number(items.id(index)));
        map.insert(QStringLiteral("category_id"), QString::number(items.categoryId(index)));
        maps.append(map);
    }
    return maps;
}

void VodController::loadSimilarItems(bool isMovie, const QString &categoryId)
{
    // Zero is refused along with the -1 for unreadable text, as in the fetch methods, where a
    // category of 0 starts no loading.
    if (const qint64 id = idOf(categoryId); id > 0)
        Async::fireAndForget(ensureSimilarItemsLoaded(isMovie, id));
}
