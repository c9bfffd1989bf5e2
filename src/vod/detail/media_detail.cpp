/*
 * Turns loosely typed JSON answers about movies, series and episodes into plain structs, and these
 * into variant maps for QML. Small readers first bring a value to text, integer or number, or
 * report it absent; the fromJson methods then try several keys in a fixed order, since the same
 * fact can sit at the top level, under "info" or under "movie_data". Two lookup rules matter:
 * firstPresent lets an empty text win, while firstNonEmpty moves on to the next key. Missing data
 * ends as a default or an empty optional, never as an error.
 */
#include "vod/detail/media_detail.h"

#include "vod/vod_item.h"

#include <QJsonArray>

#include <cmath>

namespace {
// Panels send numbers as text and text as numbers; anything else (lists, maps, null) counts as absent.
std::optional<QString> textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole numbers are written without a fraction or exponent, so 7.0 gives "7" while 7.5
        // gives "7.5". The 1e15 bound keeps the cast to qint64 in range; larger values take the
        // general format, such as "1e+15".
        return number == std::floor(number) && std::abs(number) < 1e15 ? QString::number(qint64(number))
                                                                         : QString::number(number, 'g', 15);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

// Reads 12, 12.0 and the text " 12 " as 12. A number with a fraction, such as 7.5, falls through
// to the text branch, where toString() gives an empty text for a non-string and the parse fails.
// The text "12.0" is absent too, because toLongLong takes no fraction.
std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (value.isDouble() && value.toDouble() == std::floor(value.toDouble()))
        return value.toInteger();
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<QString> member(const QJsonObject &map, const char *key)
{
    return textOf(map.value(QLatin1String(key)));
}

QString memberOr(const QJsonObject &map, const char *key, const QString &fallback = {})
{
    return member(map, key).value_or(fallback);
}

// The first present text of the keys, in order; a present empty text counts as present.
std::optional<QString> firstPresent(std::initializer_list<std::pair<const QJsonObject *, const char *>> keys)
{
    // The map pointers are dereferenced without a check, so callers must pass addresses of live
    // objects; an absent "info" is passed as an empty map.
    for (const auto &[map, key] : keys) {
        if (std::optional<QString> text = member(*map, key))
            return text;
    }
    return std::nullopt;
}

// Like firstPresent, but an empty text passes to the next key.
QString firstNonEmpty(std::initializer_list<std::pair<const QJsonObject *, const char *>> keys)
{
    for (const auto &[map, key] : keys) {
        if (std::optional<QString> text = member(*map, key); text && !text->isEmpty())
            return *text;
    }
    return {};
}

QJsonObject mapOf(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

// A backdrop is a list of URLs or one URL.
std::optional<QString> backdropOf(const QJsonValue &value)
{
    // Only the first entry of a list is looked at: a list that starts with an empty text gives no
    // backdrop even if a later entry has one.
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        if (list.isEmpty())
            return std::nullopt;
        std::optional<QString> first = textOf(list.first());
        return first && !first->isEmpty() ? first : std::nullopt;
    }
    std::optional<QString> text = textOf(value);
    return text && !text->isEmpty() ? text : std::nullopt;
}

// An absent text becomes an invalid QVariant, which keeps it distinct from a text that is present
// but empty.
QVariant orNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}
} // namespace

CastMember CastMember::fromJson(const QJsonObject &map)
{
    // imageUrl stays unset here, because it is meant for the picture merged in later; the
    // provider's own picture goes to img.
    return {memberOr(map, "name"), memberOr(map, "character"), memberOr(map, "img"), std::nullopt};
}

QVariantMap CastMember::toVariantMap() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("character"), character},
            {QStringLiteral("img"), img},
            {QStringLiteral("imageUrl"), orNull(imageUrl)}};
}

TmdbCastMember TmdbCastMember::fromJson(const QJsonObject &map, const QString &imageBase)
{
    TmdbCastMember member;
    // Trimmed so that stray blanks do not get in the way when credits are matched to members by
    // name.
    member.name = memberOr(map, "name").trimmed();
    member.character = memberOr(map, "character");
    // The path is appended as it is, so it has to bring its own slash: "/a.jpg" ends as
    // "/t/p/w500/a.jpg". Without a path profileUrl stays unset, instead of holding an address that
    // ends at the size folder.
    if (const std::optional<QString> path = textOf(map.value(QLatin1String("profile_path"))); path && !path->isEmpty())
        member.profileUrl = imageBase + QStringLiteral("/t/p/w500") + *path;
    return member;
}

Episode Episode::fromJson(const QJsonObject &map)
{
    Episode episode;
    episode.info = mapOf(map.value(QLatin1String("info")));
    // Refers to the map stored in the episode, which is kept whole because
    // episodeDurationSeconds() reads duration_secs from it later.
    const QJsonObject &info = episode.info;
    // An absent or unreadable number becomes 0, so an id of 0 stands for no usable id.
    episode.id = integerOf(map.value(QLatin1String("id"))).value_or(0);
    episode.episodeNum = integerOf(map.value(QLatin1String("episode_num"))).value_or(0);
    episode.season = integerOf(map.value(QLatin1String("season_id"))).value_or(0);
    // An empty "title" that is present still wins over "name"; the fallback is only for a missing
    // one.
    episode.title = firstPresent({{&map, "title"}, {&map, "name"}}).value_or(QString());
    episode.description = memberOr(map, "description");
    // The three top-level keys come before those under "info", and the order of the keys differs
    // between the two groups. An empty cover ends the search.
    episode.image = firstPresent({{&map, "cover"}, {&map, "episode_image"}, {&map, "movie_image"},
                                  {&info, "movie_image"}, {&info, "cover"}, {&info, "episode_image"}})
                        .value_or(QString());
    episode.rating = numberOf(map.value(QLatin1String("rating"))).value_or(0);
    episode.infoDescription = member(info, "description");
    episode.guestStars = member(info, "guest_stars");
    episode.video = info.value(QLatin1String("video"));
    // The fallback "duration" counts only when it reads as a whole number: "45" gives 45 minutes,
    // while a clock text such as "00:45:00" does not parse and gives 0.
    episode.runtimeMinutes = integerOf(info.value(QLatin1String("episode_runtime")))
                                 .value_or(integerOf(info.value(QLatin1String("duration"))).value_or(0));
    episode.subtitleUrl = member(info, "cm_sub_url");
    episode.airedDate = memberOr(map, "aired_date");
    episode.shortDescription = member(info, "cm_description_three_line");
    episode.movieUrl = member(map, "movie_url");
    episode.youtubeTrailer = member(info, "youtube_trailer");
    episode.overview = memberOr(info, "overview");
    episode.releaseDate = firstPresent({{&info, "released_date"}, {&info, "release_date"}}).value_or(QString());
    // Falls back to the same "description" under "info" that infoDescription holds, so both can
    // carry one text.
    episode.plot = firstPresent({{&map, "plot"}, {&info, "description"}}).value_or(QString());
    episode.containerExtension = memberOr(map, "container_extension", QStringLiteral("mp4"));
    return episode;
}

Episode Episode::copyWith(std::optional<QString> newTitle, std::optional<QString> newDescription,
                          std::optional<QString> newImage, std::optional<QString> newOverview,
                          std::optional<QString> newTmdbStill) const
{
    Episode copy = *this;
    // An unset argument keeps the old value, while an empty text that is passed replaces it.
    copy.title = newTitle.value_or(title);
    copy.description = newDescription.value_or(description);
    copy.image = newImage.value_or(image);
    copy.overview = newOverview.value_or(overview);
    // The still is optional itself, so an unset argument cannot clear it; it only means no change.
    if (newTmdbStill)
        copy.tmdbStill = newTmdbStill;
    return copy;
}

QVariantMap Episode::toVariantMap() const
{
    // Ids as text, as every model gives them to QML.
    return {{QStringLiteral("id"), QString::number(id)},
            {QStringLiteral("episodeNum"), episodeNum},
            {QStringLiteral("season"), QString::number(season)},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("image"), image},
            {QStringLiteral("tmdbStill"), orNull(tmdbStill)},
            {QStringLiteral("plot"), plot},
            {QStringLiteral("overview"), overview},
            {QStringLiteral("containerExtension"), containerExtension},
            {QStringLiteral("durationSeconds"), episodeDurationSeconds(*this)}};
}

qint64 episodeDurationSeconds(const Episode &episode)
{
    const std::optional<qint64> seconds = integerOf(episode.info.value(QLatin1String("duration_secs")));
    // Zero or negative seconds count as unknown and let the runtime decide: duration_secs "0" with
    // a runtime of 45 gives 45 * 60 = 2700.
    if (seconds && *seconds > 0)
        return *seconds;
    return episode.runtimeMinutes >= 1 ? episode.runtimeMinutes * 60 : 0;
}

QVariantMap Season::toVariantMap() const
{
    QVariantList list;
    list.reserve(episodes.size());
    // The list order is kept, since stepping to the next or previous episode goes by position and
    // not by episode number.
    for (const Episode &episode : episodes)
        list.append(episode.toVariantMap());
    return {{QStringLiteral("seasonNumber"), seasonNumber}, {QStringLiteral("episodes"), list}};
}

MediaDetail MediaDetail::fromJson(const QJsonObject &answer)
{
    const QJsonObject &m = answer;
    const QJsonObject info = mapOf(m.value(QLatin1String("info")));
    MediaDetail detail;
    // The backdrop under "info" wins; the top-level one is used when the first is absent, empty or
    // a list without a usable first entry.
    detail.backdrop = backdropOf(info.value(QLatin1String("backdrop_path")))
                          .value_or(backdropOf(m.value(QLatin1String("backdrop_path"))).value_or(QString()));

    // A "cast" that is a list or a map has no text form, so it counts as absent here and the next
    // key is tried.
    const QString castText = firstNonEmpty({{&m, "cast"}, {&info, "actors"}, {&info, "cast"}});
    if (!castText.isEmpty()) {
        // A comma list carries names only, so "A, B" gives two members, "A" and "B", without
        // characters or pictures.
        for (const QString &part : castText.split(QLatin1Char(',')))
            detail.cast.append({part.trimmed(), QString(), QString(), std::nullopt});
    } else {
        // Structured entries are read only when no cast text was found, so the two sources are
        // never mixed. toArray() gives an empty list for anything else, and entries that are not
        // maps are left out.
        for (const QJsonValue &element : m.value(QLatin1String("cinemastyle_cast")).toArray()) {
            if (element.isObject())
                detail.cast.append(CastMember::fromJson(element.toObject()));
        }
    }
    detail.director = firstPresent({{&m, "director"}, {&info, "director"}}).value_or(QString());
    detail.genre = firstPresent({{&m, "genre"}, {&info, "genre"}}).value_or(QString());

    // The first key that is neither missing nor null decides alone. If its value is no whole
    // number of at least 1, such as 0 or an empty text, the search still ends and tmdbId stays
    // unset.
    for (const auto &[map, key] : {std::pair{&m, "tmdb_id"}, {&m, "movie_db_id"}, {&m, "series_db_id"},
                                   {&info, "tmdb_id"}, {&info, "movie_db_id"}, {&info, "series_db_id"}}) {
        const QJsonValue value = map->value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        const std::optional<qint64> id = integerOf(value);
        if (id && *id >= 1)
            detail.tmdbId = id;
        break;
    }
    // Gives an empty map when absent, as for series, so the lookups of name and category below
    // need no special case.
    const QJsonObject movieData = mapOf(m.value(QLatin1String("movie_data")));
    // Panels put the name of a detail under "info" (and a movie's also under "movie_data").
    detail.name = stripProviderPrefix(firstNonEmpty({{&m, "name"}, {&m, "title"}, {&info, "name"}, {&movieData, "name"}}));
    // The large cover is preferred. Unlike the name above, an empty text that is present is
    // accepted and stops the search.
    detail.cover = firstPresent({{&info, "cover_big"}, {&info, "cover"}, {&m, "cover"}, {&m, "movie_image"},
                                 {&info, "thumbnail"}})
                       .value_or(QString());
    // Panels put a series' plot under "info": without it every series page would show none.
    detail.plot = firstPresent({{&info, "description"}, {&m, "plot_outline"}, {&info, "overview"}, {&m, "plot"},
                                {&info, "plot"}})
                      .value_or(QString());
    // The rating stays text as the provider sent it, and "0" stands for none.
    detail.rating = firstPresent({{&info, "rating"}, {&m, "rating"}}).value_or(QStringLiteral("0"));
    for (const auto &[map, key] : {std::pair{&m, "category_id"}, {&info, "category_id"}, {&movieData, "category_id"}}) {
        if (const QJsonValue value = map->value(QLatin1String(key)); !value.isUndefined() && !value.isNull()) {
            // As with the metadata id, the first value present decides: "12" gives 12, and an
            // unreadable one gives 0 without trying the next map.
            detail.categoryId = integerOf(value).value_or(0);
            break;
        }
    }
    detail.releaseDate = firstPresent({{&info, "releasedate"}, {&m, "releaseDate"}}).value_or(QString());
    return detail;
}

QStringList MediaDetail::genreList() const
{
    // Parts are not trimmed: "Drama, Crime" gives "Drama" and " Crime", so whoever compares them
    // has to allow for the blank.
    return genre.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QVariantMap MediaDetail::toVariantMap() const
{
    QVariantList castList;
    for (const CastMember &member : cast)
        castList.append(member.toVariantMap());
    // Both ids leave as text; a missing tmdbId becomes an invalid QVariant, while a missing
    // category shows as "0".
    return {{QStringLiteral("name"), name},
            {QStringLiteral("cover"), cover},
            {QStringLiteral("backdrop"), backdrop},
            {QStringLiteral("plot"), plot},
            {QStringLiteral("genre"), genre},
            {QStringLiteral("rating"), rating},
            {QStringLiteral("categoryId"), QString::number(categoryId)},
            {QStringLiteral("releaseDate"), releaseDate},
            {QStringLiteral("director"), director},
            {QStringLiteral("cast"), castList},
            {QStringLiteral("tmdbId"), tmdbId ? QVariant(QString::number(*tmdbId)) : QVariant()}};
}
