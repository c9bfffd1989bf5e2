/*
 * Looks up ids, credits, episodes and series bundles at the metadata proxy, as coroutines that all
 * send through one request method with a shared answer cache. A title search yields the id that
 * the credit and episode calls need. Episode texts are asked in the interface language, then in
 * English where overviews are blank. The service may be destroyed during a wait, so each co_await
 * is followed by a check of the QPointer before members are used again. Image addresses are built
 * or repaired separately, without a request.
 */
#include "vod/detail/tmdb_api_service.h"

#include "core/async/with_timeout.h"
#include "core/net/api_client.h"
#include "core/translations/app_language.h"
#include "vod/vod_item.h"
#include "vod/vod_log.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {
// A missing, null or non-array value reads as an empty array, so callers can pass an absent field
// straight in. Elements that are not objects are dropped.
QList<QJsonObject> objectsOf(const QJsonValue &list)
{
    QList<QJsonObject> maps;
    for (const QJsonValue &element : list.toArray()) {
        if (element.isObject())
            maps.append(element.toObject());
    }
    return maps;
}

// An absent key, a null and a value that is not a string all read as an empty string and so count
// as blank; text of spaces does not.
bool isBlank(const QJsonObject &map, const char *key)
{
    return map.value(QLatin1String(key)).toString().isEmpty();
}

std::optional<qint64> firstResultId(const QJsonValue &answer)
{
    // Only the first result is looked at, so the server's order decides the match. An id that is
    // not a JSON number gives none.
    const QJsonArray results = answer.toObject().value(QLatin1String("results")).toArray();
    if (results.isEmpty() || !results.first().isObject())
        return std::nullopt;
    const QJsonValue id = results.first().toObject().value(QLatin1String("id"));
    return id.isDouble() ? std::optional(id.toInteger()) : std::nullopt;
}

QString hostOf(const QString &imageBase)
{
    return QUrl(imageBase).host();
}
} // namespace

TmdbApiService::TmdbApiService(ApiClient &client, Options options, QObject *parent)
    : QObject(parent), m_client(client), m_options(std::move(options))
{
}

QString TmdbApiService::proxyBaseOf(const QString &backendUrl)
{
    QString base = backendUrl;
    // Every trailing slash goes, not just one, so that the joined path does not start with a
    // double slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/api/tmdb");
}

bool TmdbApiService::containsArabic(const QString &text)
{
    // One character between U+0600 and U+06FF, the basic Arabic block, is enough; the presentation
    // forms outside it do not count.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

QString TmdbApiService::imageUrl(const QString &path) const
{
    // No separator is added, so the path must bring its leading slash: "/a.jpg" ends in
    // "/t/p/w500/a.jpg".
    return m_options.imageBase + QStringLiteral("/t/p/w500") + path;
}

QString TmdbApiService::language() const
{
    const QString code = m_options.language ? m_options.language->language() : QString();
    // Only the part before the underscore is sent: "pt_BR" becomes "pt", and a code without one
    // stays as it is.
    return code.isEmpty() ? QStringLiteral("en") : code.section(QLatin1Char('_'), 0, 0);
}

QCoro::Task<std::optional<QJsonValue>> TmdbApiService::request(QString path, QVariantMap query)
{
    QUrlQuery pairs;
    // QVariantMap iterates in key order, so the same parameters give the same cache key in
    // whatever order they were inserted.
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        pairs.addQueryItem(it.key(), it.value().toString());
    const QString key = path + QLatin1Char('?') + pairs.toString(QUrl::FullyEncoded);
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd())
        co_return *cached;
    const QPointer self(this);
    QCoro::Task<Result<ApiResponse>> sending = m_client.get(m_options.baseUrl + path, query);
    // Two layers of failure come back: an empty optional means the time limit passed, an error
    // inside it means the request itself failed. Both end in nullopt, with separate log lines.
    const std::optional<Result<ApiResponse>> answer = co_await Async::withTimeout(std::move(sending), m_options.requestLimit);
    if (!self)
        co_return std::nullopt;
    if (!answer) {
        Log::warning(lcVod(), QStringLiteral("TMDB request timed out: ") + path);
        co_return std::nullopt;
    }
    if (!*answer) {
        Log::warning(lcVod(), QStringLiteral("TMDB request failed: ") + path + QStringLiteral(": ") + answer->error());
        co_return std::nullopt;
    }
    Log::debug(lcVod(), QStringLiteral("Response status: %1").arg(answer->value().statusCode));
    if (answer->value().statusCode != 200)
        co_return std::nullopt;
    const QJsonValue json = answer->value().json;
    // Only an object from a 200 answer is kept. Any other JSON is still returned, but the next
    // identical request goes to the network again.
    if (json.isObject())
        m_cache.insert(key, json);
    co_return json;
}

QCoro::Task<std::optional<qint64>> TmdbApiService::searchContent(QString title, QString kind)
{
    const QPointer self(this);
    const QString clean = stripProviderPrefix(title);
    // Matches "(2019)" and "(2019-2021)". "Show (2019-2021)" is searched as "Show" with the year
    // 2019; the closing year is not used, and text after the bracket is dropped from the query.
    static const QRegularExpression yearPattern(QStringLiteral("\\((\\d{4})(?:-(\\d{4}))?\\)"));
    const QRegularExpressionMatch match = yearPattern.match(clean);
    const QString query = match.hasMatch() ? clean.left(match.capturedStart()).trimmed() : clean;
    const std::optional<int> year = match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
    // The search language follows the script of the title, not the interface language.
    const QString language = containsArabic(query) ? QStringLiteral("ar") : QStringLiteral("en");
    const QString path = QStringLiteral("/search/") + kind;
    Log::debug(lcVod(), QStringLiteral("--- DEBUG TMDB searchContent ---"));
    Log::debug(lcVod(), QStringLiteral("Original Title: ") + title);
    Log::debug(lcVod(), QStringLiteral("Clean Title: ") + clean);
    Log::debug(lcVod(), QStringLiteral("Query: %1 | Year: %2 | Lang: %3")
                            .arg(query, year ? QString::number(*year) : QStringLiteral("null"), language));
    Log::debug(lcVod(), QStringLiteral("Endpoint: ") + m_options.baseUrl + path);
    const QVariantMap plain{{QStringLiteral("query"), query}, {QStringLiteral("language"), language}};
    // The search without a year runs first and its answer is kept as the fallback. If it fails,
    // the method ends here and no search with the year is sent.
    const std::optional<QJsonValue> first = co_await request(path, plain);
    if (!self)
        co_return std::nullopt;
    if (!first || !first->isObject()) {
        Log::debug(lcVod(), QStringLiteral("Response data is null or not a map."));
        co_return std::nullopt;
    }
    if (year) {
        // The TV search takes the year under a different parameter name than the film search.
        const QString yearKey = kind == QLatin1String("tv") ? QStringLiteral("first_air_date_year") : QStringLiteral("year");
        Log::debug(lcVod(), QStringLiteral("Searching WITH year: %1=%2").arg(yearKey).arg(*year));
        QVariantMap withYear = plain;
        withYear.insert(yearKey, QString::number(*year));
        const std::optional<QJsonValue> second = co_await request(path, withYear);
        if (!self)
            co_return std::nullopt;
        // A match with the year wins over the first answer, which tells apart titles that share a
        // name. A failed or empty second search falls through to the first answer.
        if (const std::optional<qint64> id = second ? firstResultId(*second) : std::nullopt) {
            Log::debug(lcVod(), QStringLiteral("Found ID with year: %1").arg(*id));
            co_return id;
        }
        Log::debug(lcVod(), QStringLiteral("No results with year. Falling back to without year."));
    }
    if (const std::optional<qint64> id = firstResultId(*first)) {
        Log::debug(lcVod(), QStringLiteral("Found ID without year: %1").arg(*id));
        co_return id;
    }
    Log::debug(lcVod(), QStringLiteral("No results found in TMDB search."));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QJsonObject>> TmdbApiService::getEpisodeDetails(qint64 id, qint64 season, qint64 episode)
{
    const QPointer self(this);
    const QString path = QStringLiteral("/tv/%1/season/%2/episode/%3").arg(id).arg(season).arg(episode);
    const QString lang = language();
    const QVariantMap localQuery{{QStringLiteral("language"), lang}};
    const std::optional<QJsonValue> local = co_await request(path, localQuery);
    if (!self || !local || !local->isObject())
        co_return std::nullopt;
    QJsonObject details = local->toObject();
    // Only a blank overview triggers the English request. A blank name is filled from the same
    // answer but does not cause a request of its own.
    if (lang != QLatin1String("en") && isBlank(details, "overview")) {
        const QVariantMap englishQuery{{QStringLiteral("language"), QStringLiteral("en")}};
        const std::optional<QJsonValue> english = co_await request(path, englishQuery);
        if (!self)
            co_return std::nullopt;
        // When the English request fails, the details in the interface language are still
        // returned, gaps included.
        if (english && english->isObject()) {
            const QJsonObject other = english->toObject();
            if (!isBlank(other, "overview"))
                details.insert(QStringLiteral("overview"), other.value(QLatin1String("overview")));
            const QString name = other.value(QLatin1String("name")).toString();
            // English names such as "Episode 7" are generic numbering and are not copied over a
            // blank name.
            if (isBlank(details, "name") && !name.isEmpty() && !name.startsWith(QLatin1String("Episode ")))
                details.insert(QStringLiteral("name"), name);
        }
    }
    co_return details;
}

QCoro::Task<QList<QJsonObject>> TmdbApiService::getSeasonEpisodes(qint64 id, qint64 season)
{
    const QPointer self(this);
    const QString path = QStringLiteral("/tv/%1/season/%2").arg(id).arg(season);
    const QString lang = language();
    const QVariantMap localQuery{{QStringLiteral("language"), lang}};
    const std::optional<QJsonValue> local = co_await request(path, localQuery);
    if (!self || !local)
        co_return {};
    QList<QJsonObject> episodes = objectsOf(local->toObject().value(QLatin1String("episodes")));
    // One blank overview is enough to ask for the whole season in English: ten episodes with three
    // gaps cost one extra request, not three.
    const bool missing = std::any_of(episodes.begin(), episodes.end(), [](const QJsonObject &e) { return isBlank(e, "overview"); });
    if (lang == QLatin1String("en") || !missing)
        co_return episodes;
    const QVariantMap englishQuery{{QStringLiteral("language"), QStringLiteral("en")}};
    const std::optional<QJsonValue> english = co_await request(path, englishQuery);
    // From here on only the local list is needed, so it is returned even when the service is gone
    // or English could not be read.
    if (!self || !english)
        co_return episodes;
    const QList<QJsonObject> others = objectsOf(english->toObject().value(QLatin1String("episodes")));
    for (QJsonObject &episode : episodes) {
        // Episodes are paired by number, not position. If the English list holds 1 and 3, episode
        // 2 stays as it is and episode 3 still gets its own text.
        const QJsonValue number = episode.value(QLatin1String("episode_number"));
        const auto other = std::find_if(others.begin(), others.end(), [&](const QJsonObject &o) {
            return o.value(QLatin1String("episode_number")) == number;
        });
        if (other == others.end())
            continue;
        if (isBlank(episode, "overview") && !isBlank(*other, "overview"))
            episode.insert(QStringLiteral("overview"), other->value(QLatin1String("overview")));
        const QString name = other->value(QLatin1String("name")).toString();
        if (isBlank(episode, "name") && !name.isEmpty() && !name.startsWith(QLatin1String("Episode ")))
            episode.insert(QStringLiteral("name"), name);
    }
    co_return episodes;
}

QCoro::Task<QList<TmdbCastMember>> TmdbApiService::getCastMembers(qint64 id, QString kind)
{
    const QPointer self(this);
    // The kind is a path segment, "tv" or "movie": "tv" with id 42 asks for "/tv/42/credits".
    const QString path = QStringLiteral("/%1/%2/credits").arg(kind).arg(id);
    Log::debug(lcVod(), QStringLiteral("--- DEBUG TMDB getCastMembers ---"));
    Log::debug(lcVod(), QStringLiteral("Endpoint: ") + m_options.baseUrl + path);
    const QVariantMap query{{QStringLiteral("language"), QStringLiteral("en")}};
    const std::optional<QJsonValue> answer = co_await request(path, query);
    if (!self)
        co_return {};
    if (!answer || !answer->isObject()) {
        Log::debug(lcVod(), QStringLiteral("getCastMembers: Invalid response data"));
        co_return {};
    }
    QList<TmdbCastMember> cast;
    // Credits keep the order of the answer. The image base is passed along because a member's
    // picture address is built from it.
    for (const QJsonObject &member : objectsOf(answer->toObject().value(QLatin1String("cast"))))
        cast.append(TmdbCastMember::fromJson(member, m_options.imageBase));
    Log::debug(lcVod(), QStringLiteral("getCastMembers found %1 actors.").arg(cast.size()));
    co_return cast;
}

QCoro::Task<std::optional<QJsonObject>> TmdbApiService::getSeriesBundle(QString title, QList<qint64> seasons,
                                                                        std::optional<qint64> id)
{
    const QPointer self(this);
    QStringList numbers;
    for (qint64 season : seasons)
        numbers.append(QString::number(season));
    // The season numbers travel as one comma-separated value, such as "1,2,3". They are part of
    // the cache key, so a title with a changed season list is asked for anew.
    QVariantMap query{{QStringLiteral("title"), stripProviderPrefix(title)},
                      {QStringLiteral("seasons"), numbers.join(QLatin1Char(','))},
                      {QStringLiteral("language"), language()}};
    // An unknown id is left out altogether, not sent as an empty value.
    if (id)
        query.insert(QStringLiteral("tmdb_id"), QString::number(*id));
    const std::optional<QJsonValue> answer = co_await request(QStringLiteral("/series-bundle"), query);
    if (!self)
        co_return std::nullopt;
    if (!answer || !answer->isObject()) {
        Log::warning(lcVod(), QStringLiteral("TMDB getSeriesBundle error: Invalid data format"));
        co_return std::nullopt;
    }
    const QJsonObject bundle = answer->toObject();
    // Only an explicit false counts as a failure; a bundle without the "success" field is
    // accepted. The nullopt makes the caller fall back to separate requests.
    if (bundle.value(QLatin1String("success")) == QJsonValue(false)) {
        Log::info(lcVod(), QStringLiteral("Backend returned failure, forcing fallback"));
        co_return std::nullopt;
    }
    co_return bundle;
}

QString normalizeTmdbImageUrl(const QString &url, const QString &imageBase)
{
    if (url.isEmpty())
        return url;
    if (url.startsWith(QLatin1Char('/')))
        return imageBase + QStringLiteral("/t/p/w500") + url;
    const QString host = hostOf(imageBase);
    // An empty host would be found in any address and would let the rewrites below touch foreign
    // URLs, so the address is returned unchanged.
    if (host.isEmpty())
        return url;
    // An address on the image host that lacks the image path gets it right after the host:
    // "image.tmdb.org/w500/a.jpg" becomes "image.tmdb.org/t/p/w500/a.jpg".
    if (url.contains(host) && !url.contains(QLatin1String("/t/p/"))) {
        QString fixed = url;
        return fixed.replace(host + QLatin1Char('/'), host + QStringLiteral("/t/p/"));
    }
    if (url.startsWith(QStringLiteral("http://") + host)) {
        QString fixed = url;
        return fixed.replace(0, 7, QStringLiteral("https://"));
    }
    return url;
}
