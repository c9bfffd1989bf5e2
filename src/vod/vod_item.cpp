/*
 * Turns three kinds of catalogue input, an Xtream JSON map, a playlist entry and a cached JSON
 * element, into VodItem records, and writes records back as JSON. Xtream reading separates members
 * that must be text, where another kind rejects the whole item, from members accepted in whatever
 * text form they have. In each reader the name is settled before the year, because a missing year
 * is looked for in the name. The JSON of toCacheJson is what fromCacheJson reads back; toJson uses
 * other keys.
 */
#include "vod/vod_item.h"

#include "accounts/models/json_field.h"
#include "core/stable_hash.h"

#include <QRegularExpression>

namespace {
const QRegularExpression &providerTag()
{
    // Anchored at the start, and the blanks after the tag belong to the match: "[EN] Heat"
    // captures the five characters "[EN] ". A tag holds only ASCII letters, digits and hyphens, so
    // "[EN US] Heat" does not match.
    static const QRegularExpression tag(QStringLiteral(
        R"(^(\[[a-zA-Z0-9\-]+\]|\([a-zA-Z0-9\-]+\)|\|[a-zA-Z0-9\-]+\||[a-zA-Z0-9\-]+:)\s*)"));
    return tag;
}

const QRegularExpression &yearWord()
{
    // The word boundaries refuse a year inside a longer number or word: "12019" and "x1999" give
    // nothing, "Heat (1995)" gives 1995.
    static const QRegularExpression year(QStringLiteral(R"(\b(19|20)\d{2}\b)"));
    return year;
}

// Reads the members that must be texts: absent or null is none, any other kind marks the map unreadable.
class TextReader
{
public:
    std::optional<QString> operator()(const QJsonObject &map, const char *key)
    {
        const JsonField field = JsonField::from(map.value(QLatin1String(key)));
        if (field.kind == JsonField::Kind::text)
            return field.text;
        // The mark is never taken back, so one check of failed() after the last read covers every
        // member read through this object.
        m_failed = m_failed || field.kind != JsonField::Kind::absent;
        return std::nullopt;
    }
    /** @brief The first member that is present, in order; later ones are not read. */
    std::optional<QString> first(std::initializer_list<std::pair<const QJsonObject *, const char *>> members)
    {
        for (const auto &[map, key] : members) {
            // A member of a wrong kind yields none, so the next one is still tried, but the
            // failure stays recorded.
            if (std::optional<QString> value = (*this)(*map, key))
                return value;
        }
        return std::nullopt;
    }
    bool failed() const { return m_failed; }

private:
    bool m_failed{false};
};

// Goes past TextReader, so a number or boolean here becomes text and does not fail the item.
std::optional<QString> textFormMember(const QJsonObject &map, const char *key)
{
    return JsonRead::textForm(JsonField::from(map.value(QLatin1String(key))));
}

qint64 integerOf(const std::optional<QString> &text)
{
    return text ? JsonRead::integerOr(JsonField::fromText(*text), 0) : 0;
}

// All arguments are evaluated before the call, unlike in TextReader::first. That is harmless for
// textFormMember, which records no failure.
template <class... Options>
std::optional<QString> firstOf(std::optional<QString> first, Options... others)
{
    if constexpr (sizeof...(others) == 0)
        return first;
    else
        return first ? first : firstOf(others...);
}

// Writes an absent text as null, so that it stays distinct from an empty one when the cache is
// read again.
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// An empty year counts as missing, so "" with the name "Heat (1995)" gives "1995". A non-empty one
// is kept as it stands, even a full date.
std::optional<QString> yearOrFromName(std::optional<QString> year, const QString &name)
{
    return year && !year->isEmpty() ? year : extractYearFromTitle(name);
}
} // namespace

QString stripProviderPrefix(const QString &title)
{
    QString stripped = title;
    const QRegularExpressionMatch match = providerTag().match(title);
    // Only one tag goes: "[EN] [HD] Heat" becomes "[HD] Heat". A title without a tag is still
    // trimmed.
    if (match.hasMatch())
        stripped.remove(0, match.capturedLength());
    return stripped.trimmed();
}

std::optional<QString> extractYearFromTitle(const QString &title)
{
    const QRegularExpressionMatch match = yearWord().match(title);
    return match.hasMatch() ? std::optional(match.captured(0)) : std::nullopt;
}

std::optional<VodItem> VodItem::fromXtreamJson(const QJsonObject &map, bool isMovie, const GenreLookup &genres)
{
    // A missing info, or one that is no map, becomes an empty object, so each lookup in it finds
    // nothing.
    const QJsonObject info = map.value(QLatin1String("info")).toObject();
    TextReader text;
    VodItem item;
    item.isMovie = isMovie;
    item.name = stripProviderPrefix(text(map, "name").value_or(QString()));
    std::optional<QString> genre = text.first({{&map, "genre"}, {&info, "genre"}});
    // Only an absent genre is looked up by the cleaned name; an empty text counts as present and
    // stays empty.
    if (!genre)
        genre = genres.genresOf(item.name);
    item.genre = genre.value_or(QString());
    // The first id present decides, even if it is no integer: such a stream_id gives 0 and
    // movie_id is not consulted.
    item.id = integerOf(firstOf(textFormMember(map, "stream_id"), textFormMember(map, "movie_id"),
                                textFormMember(map, "series_id")));
    item.ext = text(map, "container_extension").value_or(QString());
    item.catId = integerOf(textFormMember(map, "category_id"));
    item.rating = textFormMember(map, "rating");
    item.img = text.first({{&map, "stream_icon"}, {&map, "cover"}, {&map, "movie_image"}});
    item.plot = text.first({{&map, "plot"}, {&info, "plot_outline"}, {&map, "plot_outline"}});
    item.year = yearOrFromName(
        firstOf(textFormMember(map, "year"), textFormMember(map, "releaseDate"), textFormMember(info, "year")),
        item.name);
    item.dur = firstOf(textFormMember(map, "episode_run_time"), textFormMember(info, "duration"),
                       textFormMember(info, "episode_run_time"))
                   .value_or(QString());
    item.dir = text.first({{&map, "director"}, {&info, "director"}}).value_or(QString());
    item.cast = text.first({{&map, "cast"}, {&info, "cast"}}).value_or(QString());
    // Has to follow the last read through text, or a later failure would go unnoticed.
    if (text.failed())
        return std::nullopt;
    return item;
}

VodItem VodItem::fromPlaylistEntry(const PlaylistEntry &entry, bool isMovie)
{
    VodItem item;
    // The record needs a number where the playlist has text, so the id is hashed. The category is
    // hashed the same way below, which gives entries of one category the same catId.
    item.id = stableHash64(QStringView(entry.id));
    item.name = entry.title;
    item.ext = entry.streamUrl;
    item.catId = stableHash64(QStringView(entry.category));
    item.img = entry.logo;
    item.plot = entry.description;
    item.year = extractYearFromTitle(entry.title);
    // Whole minutes, rounded down: 5430 seconds give "90m" and 45 seconds give "0m". Without a
    // duration the text is empty.
    item.dur = entry.durationSecs ? QString::number(*entry.durationSecs / 60) + QLatin1Char('m') : QString();
    item.genre = entry.category;
    item.isMovie = isMovie;
    return item;
}

std::optional<VodItem> VodItem::fromCacheJson(const QJsonValue &element, bool isMovie)
{
    if (!element.isObject())
        return std::nullopt;
    const QJsonObject map = element.toObject();
    // An integer is taken directly; another kind goes through its text form, and 0 stands for what
    // cannot be read.
    const auto number = [&map](const char *key) {
        const JsonField field = JsonField::from(map.value(QLatin1String(key)));
        return field.kind == JsonField::Kind::integer ? field.integer : integerOf(textFormMember(map, key));
    };
    VodItem item;
    // The cache map does not hold this flag, so the caller must know which kind of list it is
    // loading.
    item.isMovie = isMovie;
    item.id = number("id");
    item.catId = number("catId");
    item.name = textFormMember(map, "name").value_or(QString());
    // Only an absent extension becomes mp4; an empty one that was cached stays empty.
    item.ext = textFormMember(map, "ext").value_or(QStringLiteral("mp4"));
    item.rating = textFormMember(map, "rating");
    item.img = textFormMember(map, "img");
    item.plot = textFormMember(map, "plot");
    item.year = yearOrFromName(textFormMember(map, "year"), item.name);
    item.dur = textFormMember(map, "dur").value_or(QString());
    item.dir = textFormMember(map, "dir").value_or(QString());
    item.cast = textFormMember(map, "cast").value_or(QString());
    item.genre = textFormMember(map, "genre").value_or(QString());
    return item;
}

// The keys must stay in step with fromCacheJson, which would otherwise read a renamed member as
// absent.
QJsonObject VodItem::toCacheJson() const
{
    return {{"id", id},          {"name", name},        {"ext", ext},   {"catId", catId},
            {"rating", orNull(rating)}, {"img", orNull(img)}, {"plot", orNull(plot)}, {"year", orNull(year)},
            {"dur", dur},        {"dir", dir},          {"cast", cast}, {"genre", genre}};
}

// Neither reader takes this form back whole: fromCacheJson looks for "catId" and "img", and
// fromXtreamJson does not look for "id".
QJsonObject VodItem::toJson() const
{
    return {{"id", id},
            {"name", name},
            {"container_extension", ext},
            {"category_id", catId},
            {"rating", orNull(rating)},
            {"movie_image", orNull(img)},
            {"plot_outline", orNull(plot)},
            {"year", orNull(year)},
            {"duration", dur},
            {"director", dir},
            {"cast", cast},
            {"genre", genre}};
}
