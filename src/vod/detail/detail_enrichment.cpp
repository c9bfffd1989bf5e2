/*
 * Merges metadata into a title's episodes and cast. bundleSeasons and bundleCast pull lists of
 * JSON objects out of a bundle whose layout varies, in the form that mergeEpisodes and
 * mergeBundleCast take; mergeCredits works from typed credits instead. The functions keep no state
 * and return new lists, and an episode or cast member without a match is passed on unchanged.
 */
#include "vod/detail/detail_enrichment.h"

#include <QJsonArray>

namespace {
QList<QJsonObject> mapsOf(const QJsonValue &list)
{
    QList<QJsonObject> maps;
    // A value that is not an array gives an empty list here, and elements that are not objects are
    // dropped.
    for (const QJsonValue &element : list.toArray()) {
        if (element.isObject())
            maps.append(element.toObject());
    }
    return maps;
}

QString nonEmptyText(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    // Null, numbers and missing keys all give an empty text, so callers need just one isEmpty
    // test.
    return value.isString() ? value.toString() : QString();
}

QList<QJsonObject> episodesOf(const QJsonValue &season)
{
    // A season is either the array of its episodes or an object that holds them under "episodes".
    if (season.isArray())
        return mapsOf(season);
    if (season.isObject())
        return mapsOf(season.toObject().value(QLatin1String("episodes")));
    return {};
}

QString key(const QString &name)
{
    return name.trimmed().toLower();
}
} // namespace

namespace DetailEnrichment {
QList<Episode> mergeEpisodes(const QList<Episode> &episodes, const QList<QJsonObject> &metadata, const MetadataImageUrls &images)
{
    QHash<qint64, QString> stills, overviews, names;
    for (const QJsonObject &entry : metadata) {
        const QJsonValue number = entry.value(QLatin1String("episode_number"));
        // Skips numbers that are not whole: for 2.5 toInteger gives 0, which differs from 2.5.
        // When an episode number repeats, the later entry's non-empty fields win.
        if (!number.isDouble() || number.toDouble() != double(number.toInteger()))
            continue;
        const qint64 n = number.toInteger();
        if (const QString still = nonEmptyText(entry, "still_path"); !still.isEmpty())
            stills.insert(n, images.imageUrl(still));
        if (const QString overview = nonEmptyText(entry, "overview"); !overview.isEmpty())
            overviews.insert(n, overview);
        if (const QString name = nonEmptyText(entry, "name"); !name.isEmpty())
            names.insert(n, name);
    }
    QList<Episode> merged;
    merged.reserve(episodes.size());
    for (const Episode &episode : episodes) {
        Episode copy = episode;
        if (const auto still = stills.constFind(episode.episodeNum); still != stills.constEnd())
            copy = copy.copyWith(std::nullopt, std::nullopt, *still, std::nullopt, *still);
        if (const auto overview = overviews.constFind(episode.episodeNum); overview != overviews.constEnd()) {
            // The name is looked at only when there is an overview for the episode; a name alone
            // leaves the episode as it is.
            const auto name = names.constFind(episode.episodeNum);
            copy = copy.copyWith(name != names.constEnd() ? std::optional(*name) : std::nullopt, *overview, std::nullopt,
                                 *overview, std::nullopt);
        }
        merged.append(copy);
    }
    return merged;
}

QList<CastMember> mergeCredits(const QList<CastMember> &cast, const QList<TmdbCastMember> &credits)
{
    QList<CastMember> merged;
    if (cast.isEmpty()) {
        // A title without a cast of its own gets the first 8 credits, or all of them if there are
        // fewer.
        for (const TmdbCastMember &credit : credits.mid(0, 8))
            merged.append({credit.name, credit.character, QString(), credit.profileUrl});
        return merged;
    }
    for (const CastMember &member : cast) {
        const QString wanted = member.name.toLower();
        const auto match = std::find_if(credits.begin(), credits.end(),
                                        [&](const TmdbCastMember &credit) { return credit.name.toLower() == wanted; });
        // Two blank names would match each other, hence the test for an empty name.
        if (match == credits.end() || match->name.isEmpty()) {
            merged.append(member);
            continue;
        }
        // The provider's own picture stays when the metadata has none.
        merged.append({member.name, match->character, member.img, match->profileUrl ? match->profileUrl : member.imageUrl});
    }
    return merged;
}

QList<CastMember> mergeBundleCast(const QList<CastMember> &cast, const QList<QJsonObject> &bundleCast, const MetadataImageUrls &images)
{
    QList<CastMember> merged;
    for (const CastMember &member : cast) {
        const QString wanted = key(member.name);
        // A name this short would be contained in too many others.
        if (wanted.size() < 2) {
            merged.append(member);
            continue;
        }
        auto match = std::find_if(bundleCast.begin(), bundleCast.end(),
                                  [&](const QJsonObject &entry) { return key(nonEmptyText(entry, "name")) == wanted; });
        // The exact match goes over the whole list first, so a partial hit further up cannot beat
        // it. After that "anna" finds "anna berg". Without the length limit an empty entry name
        // would match, as every text contains the empty one.
        if (match == bundleCast.end()) {
            match = std::find_if(bundleCast.begin(), bundleCast.end(), [&](const QJsonObject &entry) {
                const QString name = key(nonEmptyText(entry, "name"));
                return name.size() >= 4 && (name.contains(wanted) || wanted.contains(name));
            });
        }
        // Only the picture is taken from the bundle; name and character stay, and a match without
        // a picture changes nothing.
        const QString profile = match != bundleCast.end() ? nonEmptyText(*match, "profile_path") : QString();
        if (profile.isEmpty()) {
            merged.append(member);
            continue;
        }
        merged.append({member.name, member.character, member.img, images.imageUrl(profile)});
    }
    return merged;
}

QList<QJsonObject> bundleCast(const QJsonObject &bundle)
{
    const QJsonValue cast = bundle.value(QLatin1String("cast"));
    // The first layout that fits wins, even with an empty array: "cast" as an array, then an array
    // inside a "cast" object, then one inside "credits".
    if (cast.isArray())
        return mapsOf(cast);
    if (cast.isObject() && cast.toObject().value(QLatin1String("cast")).isArray())
        return mapsOf(cast.toObject().value(QLatin1String("cast")));
    const QJsonValue credits = bundle.value(QLatin1String("credits"));
    if (credits.isObject() && credits.toObject().value(QLatin1String("cast")).isArray())
        return mapsOf(credits.toObject().value(QLatin1String("cast")));
    return {};
}

QHash<QString, QList<QJsonObject>> bundleSeasons(const QJsonObject &bundle)
{
    QHash<QString, QList<QJsonObject>> seasons;
    const QJsonValue value = bundle.value(QLatin1String("seasons"));
    if (value.isObject()) {
        const QJsonObject map = value.toObject();
        for (auto it = map.begin(); it != map.end(); ++it)
            seasons.insert(it.key(), episodesOf(it.value()));
    } else if (value.isArray()) {
        const QJsonArray list = value.toArray();
        for (qsizetype index = 0; index < list.size(); ++index) {
            // The position serves as the season key, so a list of null and one season gives only
            // "1"; the null would otherwise add an empty season "0".
            if (!list.at(index).isNull())
                seasons.insert(QString::number(index), episodesOf(list.at(index)));
        }
    }
    return seasons;
}
} // namespace DetailEnrichment
