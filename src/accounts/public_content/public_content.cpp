/*
 * Fetches the backend's public live channels or films and turns the JSON items into playlist
 * entries, with a built-in list in reserve. Both public fetches go through fetch(), which sends
 * one request, passes the items of the answer to playlistEntryFromPublicContentJson() and keeps
 * those that give an entry. A failed request, a refusing answer or a list with no usable item ends
 * in the fallback, so the caller sees no error; a warning is logged here only when the request
 * itself failed.
 */
#include "accounts/public_content/public_content.h"

#include "accounts/accounts_log.h"
#include "accounts/models/json_field.h"
#include "accounts/playlists/demo_content.h"
#include "core/stable_hash.h"

#include <QJsonArray>

namespace {
// Holds pointers to string literals, so the table needs no set-up at run time and QStrings are
// made only when builtInFilms() is called.
struct BuiltInFilm
{
    const char *id;
    const char *title;
    const char *category;
    // In whole seconds: 596 is 9 minutes 56 seconds.
    qint64 durationSecs;
    const char *description;
    const char *streamUrl;
    const char *logo;
};

// Open films of the Blender Foundation and the Orange Open Movie Project, from public mirrors.
constexpr BuiltInFilm films[] = {
    {"public_movie_1", "Big Buck Bunny", "Open Source Movies", 596,
     "A large and lovable rabbit deals with three bullying forest rodents. Creative Commons Attribution 3.0 "
     "(Blender Foundation).",
     "https://test-streams.mux.dev/x36xhzz/x36xhzz.m3u8",
     "https://upload.wikimedia.org/wikipedia/commons/c/c5/Big_buck_bunny_poster_big.jpg"},
    {"public_movie_2", "Sintel", "Open Source Movies", 918,
     "A lonely young girl named Sintel rescues and befriends a baby dragon, then embarks on a dangerous journey "
     "to find it. Creative Commons Attribution 3.0 (Blender Foundation).",
     "https://download.blender.org/durian/movies/sintel-1024-surround.mp4",
     "https://upload.wikimedia.org/wikipedia/commons/8/8f/Sintel_poster.jpg"},
    {"public_movie_3", "Tears of Steel", "Sci-Fi & CGI Shorts", 734,
     "Sci-fi short film set in a dystopian future featuring stunning visual effects. Creative Commons "
     "Attribution 3.0 (Blender Foundation).",
     "https://download.blender.org/mango/download.blender.org/demo/movies/ToS/tears_of_steel_720p.mp4",
     "https://upload.wikimedia.org/wikipedia/commons/7/70/Tos-poster.png"},
    {"public_movie_4", "Cosmos Laundromat", "Animation & Fantasy", 720,
     "On a desolate island, a suicidal sheep meets a quirky salesman offering multiple lives. Creative Commons "
     "Attribution 3.0 (Blender Foundation).",
     "https://download.blender.org/demo/movies/cosmos_laundromat/cosmos_laundromat_720p.mp4",
     "https://upload.wikimedia.org/wikipedia/commons/4/4b/Cosmos_Laundromat_-_First_Cycle_-_Official_poster.jpg"},
    {"public_movie_5", "Elephants Dream", "Open Source Movies", 654,
     "Two men explore a strange, surreal mechanical world. First open-source movie by Orange Open Movie "
     "Project. Creative Commons Attribution 2.5.",
     "https://download.blender.org/demo/movies/elephants_dream/elephants_dream_720p.mp4",
     "https://upload.wikimedia.org/wikipedia/commons/e/e8/Elephants_Dream_s5_both.jpg"},
};

// The empty fallback lets callers treat a field without a text form like a blank one.
QString trimmedText(const QJsonObject &item, const char *key)
{
    return JsonRead::textFormOr(JsonField::from(item.value(QLatin1String(key))), {}).trimmed();
}

// The first key wins unless its text is empty after trimming, so a blank "streamUrl" still lets
// "stream_url" count.
QString firstTrimmedText(const QJsonObject &item, const char *key, const char *otherKey)
{
    const QString text = trimmedText(item, key);
    return text.isEmpty() ? trimmedText(item, otherKey) : text;
}

std::optional<QString> nonEmpty(QString text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

// A real integer in either spelling comes before any text: durationSecs "90" with duration_secs
// 120 gives 120. With no integer, durationSecs is parsed as text if present, and duration_secs
// only if the other is absent. Results below 1 become none, so 0 does not pass as a length.
std::optional<qint64> duration(const QJsonObject &item)
{
    const JsonField camel = JsonField::from(item.value(QLatin1String("durationSecs")));
    const JsonField snake = JsonField::from(item.value(QLatin1String("duration_secs")));
    std::optional<qint64> seconds;
    if (camel.kind == JsonField::Kind::integer)
        seconds = camel.integer;
    else if (snake.kind == JsonField::Kind::integer)
        seconds = snake.integer;
    else if (camel.kind != JsonField::Kind::absent)
        seconds = JsonRead::integer(JsonField::fromText(JsonRead::textFormOr(camel, {}).trimmed()));
    else
        seconds = JsonRead::integer(JsonField::fromText(JsonRead::textFormOr(snake, {}).trimmed()));
    return seconds && *seconds >= 1 ? seconds : std::nullopt;
}

// The text is trimmed and lower-cased first, so a match needs mediaTypeName() to give lower-case
// names. An unknown or missing type takes the kind of the list that was asked for.
MediaType kindOf(const QJsonObject &item, MediaType defaultKind)
{
    const QString type = trimmedText(item, "type").toLower();
    for (MediaType kind : {MediaType::live, MediaType::movie, MediaType::series}) {
        if (type == mediaTypeName(kind))
            return kind;
    }
    return defaultKind;
}
} // namespace

std::optional<PlaylistEntry> playlistEntryFromPublicContentJson(const QJsonObject &item, MediaType defaultKind)
{
    PlaylistEntry entry;
    entry.title = trimmedText(item, "title");
    entry.streamUrl = firstTrimmedText(item, "streamUrl", "stream_url");
    if (entry.title.isEmpty() || entry.streamUrl.isEmpty())
        return std::nullopt;
    entry.id = firstTrimmedText(item, "content_id", "id");
    // The hash needs the address set above, which is known not to be empty by now.
    if (entry.id.isEmpty())
        entry.id = QStringLiteral("public_") + QString::number(stableHash64(entry.streamUrl));
    entry.logo = nonEmpty(trimmedText(item, "logo"));
    // The default categories follow the list asked for, not the item's own type, which is read
    // further down.
    const bool live = defaultKind == MediaType::live;
    const JsonField category = JsonField::from(item.value(QLatin1String("category")));
    if (category.kind == JsonField::Kind::absent)
        entry.category = live ? QStringLiteral("Live Demo Channels") : QStringLiteral("Open Source Movies");
    else
        entry.category = JsonRead::textFormOr(category, {}).trimmed();
    // A category that is present but blank gets another default than a missing one: in a film list
    // "  " gives "Movies", while no field at all gives "Open Source Movies".
    if (entry.category.isEmpty())
        entry.category = live ? QStringLiteral("Live TV") : QStringLiteral("Movies");
    entry.description = nonEmpty(trimmedText(item, "description"));
    entry.durationSecs = duration(item);
    entry.type = kindOf(item, defaultKind);
    // Keeps the whole item as text, the fields read above included, without trimming.
    for (auto it = item.constBegin(); it != item.constEnd(); ++it)
        entry.rawData.insert(it.key(), JsonRead::textFormOr(JsonField::from(it.value()), {}));
    return entry;
}

QList<PlaylistEntry> builtInFilms()
{
    QList<PlaylistEntry> entries;
    entries.reserve(std::size(films));
    for (const BuiltInFilm &film : films) {
        PlaylistEntry entry;
        // fromLatin1() makes one character of each byte, so the table's texts must stay plain
        // ASCII; a UTF-8 title with accents would come out garbled.
        entry.id = QString::fromLatin1(film.id);
        entry.title = QString::fromLatin1(film.title);
        entry.streamUrl = QString::fromLatin1(film.streamUrl);
        entry.logo = QString::fromLatin1(film.logo);
        entry.category = QString::fromLatin1(film.category);
        entry.type = MediaType::movie;
        entry.description = QString::fromLatin1(film.description);
        entry.durationSecs = film.durationSecs;
        entries.append(std::move(entry));
    }
    return entries;
}

PublicContentClient::Fallbacks PublicContentClient::builtInFallbacks()
{
    // Filled by position, live before movies; both lists have the same type, so a swap would still
    // compile.
    return {DemoContent::demoLiveChannels(), builtInFilms()};
}

PublicContentClient::PublicContentClient(BackendConfig backend, Fallbacks fallbacks, std::chrono::milliseconds limit)
    : m_client(std::move(backend), ApiTimeouts{limit, limit, limit}), m_fallbacks(std::move(fallbacks))
{
}

QCoro::Task<QList<PlaylistEntry>> PublicContentClient::fetchPublicLiveContent()
{
    return fetch(QStringLiteral("live"), MediaType::live, m_fallbacks.live);
}

QCoro::Task<QList<PlaylistEntry>> PublicContentClient::fetchPublicMovieContent()
{
    return fetch(QStringLiteral("movie"), MediaType::movie, m_fallbacks.movies);
}

// The parameters are taken by value, so they live in the coroutine's own frame while the request
// is awaited. Nothing after the await reads a member.
QCoro::Task<QList<PlaylistEntry>> PublicContentClient::fetch(QString type, MediaType defaultKind,
                                                           QList<PlaylistEntry> fallback)
{
    QUrl url = m_client.backend().baseUrl();
    url.setPath(url.path() + QStringLiteral("/api/public-content"));
    // Named locals, not temporaries, in the awaited expression: GCC 12 mishandles those.
    const QString address = url.toString();
    QVariantMap query;
    query.insert(QStringLiteral("type"), type);
    const Result<ApiResponse> response = co_await m_client.get(address, query);
    if (!response) {
        Log::warning(lcAccounts(), QStringLiteral("[PublicContent] ") + type + QStringLiteral(" list failed: ") + response.error());
        co_return fallback;
    }
    const QJsonObject answer = response.value().json.toObject();
    // "success" must be the JSON value true: 1 or "true" counts as a refusal, and so does a status
    // other than 200.
    if (response.value().statusCode != 200 || answer.value(QLatin1String("success")) != QJsonValue(true))
        co_return fallback;
    QList<PlaylistEntry> entries;
    for (const QJsonValue &item : answer.value(QLatin1String("data")).toArray()) {
        if (!item.isObject())
            continue;
        if (std::optional<PlaylistEntry> entry = playlistEntryFromPublicContentJson(item.toObject(), defaultKind))
            entries.append(std::move(*entry));
    }
    // Also reached with no entries when "data" is missing or is not an array, since toArray() then
    // gives an empty one.
    if (entries.isEmpty())
        co_return fallback;
    co_return entries;
}
