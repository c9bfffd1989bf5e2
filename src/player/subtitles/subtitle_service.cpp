/*
 * Searches for subtitles and downloads them, going from the OpenSubtitles API to sources that need
 * no account. A search asks the API when all three credentials are stored and turns to the YTS
 * site if nothing relevant came back; a download tries up to four ways in turn and stops at the
 * first saved file. The successful ways all end in saveBody, which unpacks a ZIP if needed and
 * hands the bytes to the file store. The login token is the state shared between calls. After a
 * wait, a coroutine checks its QPointer before it touches members again, because the service may
 * be gone.
 */
#include "player/subtitles/subtitle_service.h"

#include "player/player_log.h"
#include "player/subtitles/subtitle_archive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
// The first name goes with requests to the OpenSubtitles API, the second with web pages and files.
const QByteArray apiUserAgent = QByteArrayLiteral("ZeltoIP-TV Player v1.0");
const QByteArray browserUserAgent = QByteArrayLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
// Longest stretch of one film page row that the row pattern looks at.
constexpr qsizetype maxRowLength = 16 * 1024;

void logLine(const QString &line)
{
    Log::info(lcPlayer(), line);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Signed links carry their signature in the path or the query: only where they point is logged.
QString linkForLog(const QUrl &url)
{
    return url.scheme() + QStringLiteral("://") + url.host() + QStringLiteral("/...");
}

SubtitleRequest fileRequest(QUrl url, std::chrono::milliseconds timeout)
{
    // Carries neither key nor token, so SubtitleHttp lets it follow redirects to any host, which
    // file links often need.
    return SubtitleRequest{.method = "GET",
                           .url = std::move(url),
                           .headers = {{"User-Agent", browserUserAgent}, {"Accept", "*/*"}},
                           .timeout = timeout,
                           .maxBytes = SubtitleService::maxFileBytes};
}

QString answerError(const SubtitleAnswer &answer)
{
    return answer.error.isEmpty() ? QStringLiteral("HTTP %1").arg(answer.status) : answer.error;
}

// An answer that never came (no status): logged after @p prefix.
bool transferFailed(const SubtitleAnswer &answer, const QString &prefix)
{
    // Any HTTP status, even 500, counts as an answer here; the caller deals with it.
    if (answer.status != 0)
        return false;
    Log::warning(lcPlayer(), prefix + answer.error);
    return true;
}

// The site's older YIFY address serves no files any more.
bool isOldYifyAddress(const QString &url)
{
    return url.contains(QLatin1String("yifysubtitles"), Qt::CaseInsensitive);
}

QList<SubtitleSearchResult> uniqueByRating(const QList<SubtitleSearchResult> &results)
{
    QList<SubtitleSearchResult> unique;
    QSet<SubtitleSearchResult> seen;
    // The first of equal results is kept, even when a later one has a higher rating, because
    // equality looks at the ids alone.
    for (const SubtitleSearchResult &result : results) {
        if (seen.contains(result))
            continue;
        seen.insert(result);
        unique.append(result);
    }
    // The stable sort keeps the source's order among equal ratings: A 5, B 8, C 5 becomes B, A, C.
    std::stable_sort(unique.begin(), unique.end(),
                     [](const SubtitleSearchResult &a, const SubtitleSearchResult &b) { return a.rating > b.rating; });
    return unique;
}
} // namespace

SubtitleService::SubtitleService(ApiClient &client, Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_http(client)
{
}

QUrl SubtitleService::apiUrl(const QString &path) const
{
    QUrl url = m_options.hosts.openSubtitlesApi;
    // Drops one slash at the end of the base path, since the given path brings its own: "/" and
    // "/api/v1/login" join to "/api/v1/login", not "//api/v1/login".
    url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) + path);
    return url;
}

QUrl SubtitleService::ytsZipUrl(const QString &fileId) const
{
    QString base = m_options.hosts.ytsDownload.toString();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // A YTS file id is a path; an OpenSubtitles one is a bare number.
    const QString path = fileId.startsWith(QLatin1Char('/')) ? fileId : QLatin1Char('/') + fileId;
    // Both kinds of id fit: "/subtitles/film" ends the address with "/subtitles/film.zip", and
    // "123" with "/123.zip".
    return QUrl(base + path + QStringLiteral(".zip"));
}

QCoro::QmlTask SubtitleService::searchForQml(const QString &language, const QString &query)
{
    // The lambda captures nothing and takes all it needs as parameters. Parameters are kept in the
    // coroutine's frame, while captures would belong to the lambda object, which is gone once this
    // function returns.
    return [](QPointer<SubtitleService> self, QString language, QString query) -> QCoro::Task<QVariantList> {
        if (!self)
            co_return {};
        const QList<SubtitleSearchResult> results = co_await self->search(std::move(language), std::move(query));
        // From here on only local values are used, so self needs no second check.
        QVariantList rows;
        for (const SubtitleSearchResult &result : results)
            rows.append(result.toVariantMap());
        co_return rows;
    }(this, language, query);
}

QCoro::Task<std::optional<OpenSubtitlesAccount>> SubtitleService::readAccount() const
{
    const OpenSubtitlesCredentialStore &store = m_options.credentials;
    const OpenSubtitlesCredentialStore::Value apiKey = co_await store.readApiKey();
    const OpenSubtitlesCredentialStore::Value username = co_await store.readUsername();
    const OpenSubtitlesCredentialStore::Value password = co_await store.readPassword();
    // All three values must be readable and non-empty, or there is no account and callers go
    // straight to the free sources. A failed read is logged; an absent value is normal for a user
    // without an account and passes silently.
    for (const OpenSubtitlesCredentialStore::Value *value : {&apiKey, &username, &password}) {
        if (!*value) {
            Log::warning(lcPlayer(), QStringLiteral("⚠️ Could not read the OpenSubtitles credentials: ") + value->error());
            co_return std::nullopt;
        }
        if (!value->value() || value->value()->isEmpty())
            co_return std::nullopt;
    }
    co_return OpenSubtitlesAccount{*apiKey.value(), *username.value(), *password.value()};
}

QCoro::Task<QList<SubtitleSearchResult>> SubtitleService::search(QString language, QString query)
{
    // Trimmed before the test, so a query of blanks alone is refused before any credential is read
    // or request sent.
    query = query.trimmed();
    if (query.isEmpty()) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Please enter a search term")));
        co_return {};
    }
    const QPointer self(this);
    QList<SubtitleSearchResult> results;
    const std::optional<OpenSubtitlesAccount> account = co_await readAccount();
    if (!self)
        co_return {};
    if (account) {
        logLine(QStringLiteral("🔍 Searching OpenSubtitles API for: ") + quoted(query));
        // Language and query are passed as copies, because the YTS search below may still need
        // them.
        const Result<QList<SubtitleSearchResult>> found = co_await searchOpenSubtitles(account->apiKey, language, query);
        if (!self)
            co_return {};
        // An API failure is only logged, not shown: results stays empty and the free source gets
        // its turn.
        if (!found) {
            Log::warning(lcPlayer(), QStringLiteral("⚠️ OpenSubtitles search failed: ") + found.error());
        } else if (const QList<SubtitleSearchResult> relevant = filterRelevant(found.value(), query); !relevant.isEmpty()) {
            logLine(QStringLiteral("✅ Found %1 relevant subtitles (OpenSubtitles)").arg(relevant.size()));
            results = relevant;
        }
    }
    // Reached with no account, after a failed API search, or when the relevance filter kept
    // nothing. Results of the two sources are therefore never mixed.
    if (results.isEmpty()) {
        logLine(QStringLiteral("🔍 Searching free subtitle source (YIFY/YTS) for: ") + quoted(query));
        results = co_await searchYtsSubs(language, query);
        if (!self)
            co_return {};
        if (!results.isEmpty())
            logLine(QStringLiteral("✅ Found %1 subtitles (YIFY - Free)").arg(results.size()));
    }
    results = uniqueByRating(results);
    // The message accompanies the empty list; it does not replace it, and the caller still gets
    // its answer.
    if (results.isEmpty()) {
        Q_EMIT showMessage(UiMessage{QStringLiteral("⚠️ Info"),
                                     QStringLiteral("No subtitles found. Try different search terms or add API key."),
                                     UiMessage::Kind::warning});
    }
    logLine(QStringLiteral("📊 Total: %1 unique subtitles").arg(results.size()));
    co_return results;
}

QCoro::Task<Result<QList<SubtitleSearchResult>>> SubtitleService::searchOpenSubtitles(QString apiKey, QString language,
                                                                                      QString query)
{
    using Found = Result<QList<SubtitleSearchResult>>;
    QUrl url = apiUrl(QStringLiteral("/api/v1/subtitles"));
    // The values are encoded by hand and set in strict mode, so a character with a meaning in a
    // query stays part of the text: "tom & jerry" is sent as "tom%20%26%20jerry" and does not
    // start a new parameter.
    url.setQuery(QStringLiteral("query=") + QString::fromLatin1(QUrl::toPercentEncoding(query.trimmed())) +
                     QStringLiteral("&languages=") + QString::fromLatin1(QUrl::toPercentEncoding(language)) +
                     QStringLiteral("&limit=10"),
                 QUrl::StrictMode);
    // The Api-Key header also makes SubtitleHttp refuse redirects to another origin, so the key
    // stays with the API host.
    const SubtitleRequest answerRequest{
        .method = "GET",
        .url = url,
        .headers = {{"Accept", "*/*"}, {"Api-Key", apiKey.toUtf8()}, {"User-Agent", apiUserAgent},
                    {"Content-Type", "application/json"}},
        .timeout = m_options.timeouts.search,
        .maxBytes = maxPageBytes};
    const SubtitleAnswer answer = co_await m_http.send(answerRequest);
    if (answer.status != 200)
        co_return Found::failure(answer.status == 0 ? answer.error
                                                    : QStringLiteral("OpenSubtitles API error: %1").arg(answer.status));
    QJsonParseError error;
    // fromJson reads UTF-8 only, so the body is first decoded by its declared charset and then
    // encoded again.
    const QJsonDocument document = QJsonDocument::fromJson(answer.text(true).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        co_return Found::failure(error.errorString());
    QList<SubtitleSearchResult> results;
    const QJsonValue data = document.object().value(QLatin1String("data"));
    for (const QJsonValue &item : data.toArray()) {
        if (!item.isObject())
            continue;
        Result<SubtitleSearchResult> parsed = SubtitleSearchResult::fromOpenSubtitlesJson(item.toObject());
        // One malformed item costs only itself; the rest of the list is kept.
        if (!parsed) {
            Log::warning(lcPlayer(), QStringLiteral("❌ Error parsing result: ") + parsed.error());
            continue;
        }
        results.append(std::move(parsed).value());
    }
    co_return Found::success(results);
}

QList<SubtitleSearchResult> SubtitleService::filterRelevant(const QList<SubtitleSearchResult> &results, const QString &query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().split(blanks, Qt::SkipEmptyParts);
    // Half of the words, rounded up, must occur: 1 of 1, 1 of 2, 2 of 3. Words under three letters
    // count towards this number but never as a match, so "up in the air" needs 2 and has to get
    // them from "the" and "air".
    const int needed = int(std::ceil(double(words.size()) * 0.5));
    QList<SubtitleSearchResult> relevant;
    for (const SubtitleSearchResult &result : results) {
        const QString name = result.fileName.toLower();
        const QString id = result.id.toLower();
        int matches = 0;
        for (const QString &word : words) {
            // Plain substring search in either the file name or the id; a word found in both
            // counts once.
            if (word.size() >= 3 && (name.contains(word) || id.contains(word)))
                ++matches;
        }
        if (matches >= needed)
            relevant.append(result);
    }
    return relevant;
}

QString SubtitleService::ytsLanguageName(const QString &code)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("en"), QStringLiteral("English")},    {QStringLiteral("fr"), QStringLiteral("French")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},    {QStringLiteral("de"), QStringLiteral("German")},
        {QStringLiteral("tr"), QStringLiteral("Turkish")},    {QStringLiteral("ru"), QStringLiteral("Russian")},
        {QStringLiteral("it"), QStringLiteral("Italian")},    {QStringLiteral("pt"), QStringLiteral("Portuguese")},
        {QStringLiteral("ar"), QStringLiteral("Arabic")},
    };
    // The site labels its rows with English language names, so the code has to be translated
    // before rows can be compared. Case is ignored, and a code outside the table gives the default
    // name, never an empty one.
    return names.value(code.toLower(), QStringLiteral("Arabic"));
}

QCoro::Task<std::optional<QString>> SubtitleService::fetchYtsPage(SubtitleRequest request)
{
    const SubtitleAnswer page = co_await m_http.send(request);
    // Just a 200 gives a page. A missing answer is logged, any other status ends in nullopt
    // without a log line, and the search treats both as nothing found.
    if (page.status == 200)
        co_return page.text();
    if (page.status == 0)
        Log::warning(lcPlayer(), QStringLiteral("❌ YIFY search error: ") + answerError(page));
    co_return std::nullopt;
}

QCoro::Task<QList<SubtitleSearchResult>> SubtitleService::searchYtsSubs(QString language, QString query)
{
    // Captures the film page's path and the title from the poster's alt text. Only a path starting
    // with "/movie-imdb/" matches, so the next request, built from the site address and this path,
    // stays on the site.
    static const QRegularExpression filmLink(
        QStringLiteral("href=\"(/movie-imdb/[^\"]+)\"[^>]*>\\s*<img[^>]+alt=\"([^\"]+)\""));
    // The groups are the row's id, rating label, language, subtitle page path and release name, in
    // that order; the code below reads them by number, so a new group would shift them. The dot
    // has to match line breaks too, because a row spans several lines of HTML.
    static const QRegularExpression row(
        QStringLiteral("<tr data-id=\"(\\d+)\".*?<span class=\"label[^>]*>([^<]+)</span>.*?<span class=\"sub-lang\">"
                       "([^<]+)</span>.*?<a href=\"(/subtitles/[^\"]+)\".*?text-muted\">subtitle</span>\\s*([^<]+)<"),
        QRegularExpression::DotMatchesEverythingOption);
    const QPointer self(this);
    // The paths added below start with a slash, so one at the end of the site address is dropped.
    const QString site = m_options.hosts.ytsSite.toString().endsWith(QLatin1Char('/'))
                             ? m_options.hosts.ytsSite.toString().chopped(1)
                             : m_options.hosts.ytsSite.toString();

    const SubtitleRequest searchPageRequest{
        .method = "GET",
        .url = QUrl(site + QStringLiteral("/search/") + QString::fromLatin1(QUrl::toPercentEncoding(query))),
        .headers = {{"User-Agent", browserUserAgent}, {"Accept", "text/html,application/xhtml+xml"}},
        .timeout = m_options.timeouts.search,
        .maxBytes = maxPageBytes};

    const std::optional<QString> searchPage = co_await fetchYtsPage(searchPageRequest);
    if (!self || !searchPage)
        co_return {};
    // Only the first film on the search page is followed; its subtitles are the whole answer.
    const QRegularExpressionMatch film = filmLink.match(*searchPage);
    if (!film.hasMatch())
        co_return {};

    const SubtitleRequest filmPageRequest{.method = "GET",
                                                                         .url = QUrl(site + film.captured(1)),
                                                                         .headers = {{"User-Agent", browserUserAgent}},
                                                                         .timeout = m_options.timeouts.search,
                                                                         .maxBytes = maxPageBytes};

    const std::optional<QString> filmPage = co_await fetchYtsPage(filmPageRequest);
    if (!self || !filmPage)
        co_return {};

    // Each row is matched on its own stretch of the page, so no match reaches into the next row and a
    // hostile page cannot make the pattern's lazy runs scan it over and over.
    const QString page = *filmPage;
    const QString wanted = ytsLanguageName(language).toLower();
    const QString rowStart = QStringLiteral("<tr data-id=\"");
    QList<SubtitleSearchResult> results;
    qsizetype start = page.indexOf(rowStart);
    // Stops at the last row or once maxYtsResults rows were accepted. Rows in other languages do
    // not count towards that limit.
    while (start >= 0 && results.size() < maxYtsResults) {
        const qsizetype next = page.indexOf(rowStart, start + rowStart.size());
        // The last row has no successor, so its stretch runs to the end of the page, still capped
        // by maxRowLength.
        const qsizetype end = next < 0 ? page.size() : next;
        const QStringView stretch = QStringView(page).mid(start, std::min(end - start, maxRowLength));
        // Moved on before the row is tested, so the continue below cannot loop on the same row.
        // After the last row this is -1, which ends the loop.
        start = next;
        // Anchored, because each stretch begins exactly at a row start: a row that does not fit
        // fails at once instead of being searched from every later position.
        const QRegularExpressionMatch match = row.match(stretch, 0, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch() || match.captured(3).trimmed().toLower() != wanted)
            continue;
        bool isNumber = false;
        const double rating = match.captured(2).trimmed().toDouble(&isNumber);
        // The group needs at least one character but that may be a blank, so the trimmed name can
        // be empty and then becomes "subtitle".
        const QString name = match.captured(5).trimmed();
        results.append(SubtitleSearchResult{
            .id = match.captured(1),
            .fileId = match.captured(4),
            .fileName = name.isEmpty() ? QStringLiteral("subtitle") : name,
            .language = language,
            .downloadCount = 0,
            .rating = isNumber && std::isfinite(rating) ? rating : 0.0,
            .downloadUrl = ytsZipUrl(match.captured(4)).toString(),
        });
    }
    co_return results;
}

QCoro::Task<std::optional<QString>> SubtitleService::downloadSubtitle(std::optional<QString> downloadUrl, QString fileId,
                                                                     QString fileName)
{
    // The ways are tried in a fixed order: API, direct URL, YTS archive, OpenSubtitles web page.
    // Each returns a path or nullopt, and a failure just leads to the next. The arguments are
    // passed on as copies, so later ways still have them.
    logLine(QStringLiteral("📥 Starting download process for fileId: ") + fileId);
    const QPointer self(this);
    const std::optional<OpenSubtitlesAccount> account = co_await readAccount();
    if (!self)
        co_return std::nullopt;
    if (account) {
        std::optional<QString> path = co_await downloadViaOpenSubtitlesApi(*account, fileId, fileName);
        if (!self)
            co_return std::nullopt;
        if (path) {
            logLine(QStringLiteral("✅ Download successful via OpenSubtitles API"));
            co_return path;
        }
    }
    // An empty URL means the same as none, which matters because toVariantMap hands QML an empty
    // text when a result has no URL.
    const bool hasDownloadUrl = downloadUrl && !downloadUrl->isEmpty();
    if (hasDownloadUrl && !isOldYifyAddress(*downloadUrl)) {
        logLine(QStringLiteral("🔄 Trying direct URL download..."));
        const QUrl direct(*downloadUrl);
        std::optional<QString> path = co_await downloadFromUrl(fileName, fileId, direct);
        if (!self)
            co_return std::nullopt;
        if (path) {
            logLine(QStringLiteral("✅ Download successful via direct URL"));
            co_return path;
        }
    }
    // The id becomes part of a path in ytsZipUrl, so an empty one or one that is itself a web
    // address is left out.
    if (!fileId.isEmpty() && !fileId.startsWith(QLatin1String("http"))) {
        logLine(QStringLiteral("🔄 Trying YIFY download..."));
        const std::optional<QString> ytsUrl = hasDownloadUrl ? downloadUrl : std::nullopt;
        std::optional<QString> path = co_await downloadFromYts(ytsUrl, fileId, fileName);
        if (!self)
            co_return std::nullopt;
        if (path) {
            logLine(QStringLiteral("✅ Download successful via YIFY"));
            co_return path;
        }
    }
    logLine(QStringLiteral("🔄 Trying alternative OpenSubtitles URL..."));
    std::optional<QString> path = co_await downloadFromAlternativePage(fileId, fileName);
    if (!self)
        co_return std::nullopt;
    if (path) {
        logLine(QStringLiteral("✅ Download successful via alternative source"));
        co_return path;
    }
    // Shown only after the last way has failed; failures on the way here are mostly just logged.
    Q_EMIT showMessage(UiMessage::error(QStringLiteral("❌ Error"),
                                        QStringLiteral("All download methods failed. Please try another subtitle.")));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SubtitleService::downloadViaOpenSubtitlesApi(OpenSubtitlesAccount account, QString fileId,
                                                                                QString fileName)
{
    const QPointer self(this);
    // authToken gives the cached token or logs in first. Without a token there is no API download,
    // and the caller goes on with the other ways.
    const std::optional<QString> token = co_await authToken(account);
    if (!self || !token)
        co_return std::nullopt;
    bool isNumber = false;
    const qint64 numericId = fileId.toLongLong(&isNumber);
    // The API knows files by number. A YTS id such as "/subtitles/film" fails here, which is the
    // normal way for such a result to move on to the sources that can serve it.
    if (!isNumber) {
        Log::warning(lcPlayer(), QStringLiteral("❌ Invalid file_id format: ") + fileId);
        co_return std::nullopt;
    }
    logLine(QStringLiteral("📥 Requesting download from OpenSubtitles (file_id: %1)").arg(numericId));
    // Sent as a JSON number, {"file_id":123}, and not as the text the id is kept in.
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("file_id"), numericId}}).toJson(QJsonDocument::Compact);
    const SubtitleRequest answerRequest{
        .method = "POST",
        .url = apiUrl(QStringLiteral("/api/v1/download")),
        .headers = {{"Accept", "application/json"}, {"Api-Key", account.apiKey.toUtf8()},
                    {"Authorization", "Bearer " + token->toUtf8()}, {"User-Agent", apiUserAgent},
                    {"Content-Type", "application/json"}},
        .body = body,
        .timeout = m_options.timeouts.downloadRequest,
        .maxBytes = maxPageBytes};
    const SubtitleAnswer answer = co_await m_http.send(answerRequest);
    if (!self)
        co_return std::nullopt;
    if (transferFailed(answer, QStringLiteral("❌ OpenSubtitles download error: ")))
        co_return std::nullopt;
    logLine(QStringLiteral("📥 Download Response: %1").arg(answer.status));
    // A 200 does not bring the file itself but a link to it. Malformed JSON and a missing link
    // both end up as an empty text.
    if (answer.status == 200) {
        const QString link = QJsonDocument::fromJson(answer.text(true).toUtf8()).object().value(QLatin1String("link")).toString();
        if (link.isEmpty())
            co_return std::nullopt;
        logLine(QStringLiteral("📥 Got download link: ") + linkForLog(QUrl(link)));
        const QUrl linkUrl(link);
        // The file is fetched with a fresh request without key or token, as the link may point to
        // another host.
        std::optional<QString> path = co_await downloadFromUrl(fileName, fileId, linkUrl);
        co_return path;
    }
    switch (answer.status) {
    // The user is told about this case at once, but the nullopt still lets downloadSubtitle try
    // the remaining ways.
    case 404:
        Log::warning(lcPlayer(), QStringLiteral("⚠️ File not found (404) - this file may be unavailable"));
        Q_EMIT showMessage(UiMessage{QStringLiteral("⚠️ Warning"),
                                     QStringLiteral("This subtitle file is unavailable. Please try another one."),
                                     UiMessage::Kind::warning});
        co_return std::nullopt;
    case 401:
        Log::warning(lcPlayer(), QStringLiteral("❌ Authentication failed. Clearing token..."));
        // Dropping the token makes the next authToken call log in again. This download is not
        // repeated with a new token.
        m_cachedToken.reset();
        co_return std::nullopt;
    default:
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> SubtitleService::authToken(OpenSubtitlesAccount account)
{
    // Token and expiry must both be set, and the expiry moment itself counts as expired. The clock
    // comes from the options, so it can be replaced.
    if (m_cachedToken && m_tokenExpiry && m_options.now() < *m_tokenExpiry) {
        logLine(QStringLiteral("✅ Using cached auth token"));
        // Copies: GCC 12 moves a member named by co_return, which would empty the cache.
        co_return std::optional<QString>(m_cachedToken);
    }
    const QPointer self(this);
    // login answers only whether it worked and leaves the token in m_cachedToken, which is why the
    // member may be read only after self was checked.
    const bool loggedIn = co_await login(std::move(account));
    if (!self || !loggedIn)
        co_return std::nullopt;
    co_return std::optional<QString>(m_cachedToken);
}

QCoro::Task<bool> SubtitleService::login(OpenSubtitlesAccount account)
{
    if (account.username.isEmpty() || account.password.isEmpty()) {
        Log::warning(lcPlayer(), QStringLiteral("❌ Missing username or password"));
        co_return false;
    }
    logLine(QStringLiteral("🔐 Logging in to OpenSubtitles..."));
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("username"), account.username},
                                                      {QStringLiteral("password"), account.password}})
                                .toJson(QJsonDocument::Compact);
    const QPointer self(this);
    const SubtitleRequest answerRequest{
        .method = "POST",
        .url = apiUrl(QStringLiteral("/api/v1/login")),
        .headers = {{"Api-Key", account.apiKey.toUtf8()}, {"Content-Type", "application/json"}, {"User-Agent", apiUserAgent}},
        .body = body,
        .timeout = m_options.timeouts.search,
        .maxBytes = maxPageBytes};
    const SubtitleAnswer answer = co_await m_http.send(answerRequest);
    if (!self)
        co_return false;
    if (transferFailed(answer, QStringLiteral("❌ Login error: ")))
        co_return false;
    logLine(QStringLiteral("🔐 Login Response: %1").arg(answer.status));
    if (answer.status != 200) {
        Log::warning(lcPlayer(), QStringLiteral("❌ Login failed: %1").arg(answer.status));
        co_return false;
    }
    const QJsonValue token = QJsonDocument::fromJson(answer.text(true).toUtf8()).object().value(QLatin1String("token"));
    // A 200 without a text token empties the cache. login still returns true then, but authToken
    // passes the empty value on, and its callers take that as no token.
    m_cachedToken = token.isString() ? std::optional(token.toString()) : std::nullopt;
    // The lifetime is counted from now, after the answer, and is set here, not read from the
    // answer: a login at 10:00 serves until 10:00 the next day unless a 401 ends it sooner.
    m_tokenExpiry = m_options.now().addSecs(24 * 60 * 60);
    logLine(QStringLiteral("✅ Login successful!"));
    co_return true;
}

QCoro::Task<std::optional<QString>> SubtitleService::downloadFromUrl(QString fileName, QString fileId, QUrl url)
{
    logLine(QStringLiteral("📥 Downloading from URL: ") + linkForLog(url));
    const QPointer self(this);
    const SubtitleRequest request = fileRequest(url, m_options.timeouts.file);
    // The request went out with a time-out and a size cap, so a file over maxFileBytes comes back
    // as status 0 and is handled as a failed transfer.
    const SubtitleAnswer answer = co_await m_http.send(request);
    if (!self)
        co_return std::nullopt;
    if (transferFailed(answer, QStringLiteral("❌ URL Download error: ")))
        co_return std::nullopt;
    if (answer.status != 200) {
        Log::warning(lcPlayer(), QStringLiteral("❌ Download failed with status: %1").arg(answer.status));
        co_return std::nullopt;
    }
    logLine(QStringLiteral("📦 Downloaded %1 bytes").arg(answer.body.size()));
    // The prefix goes along so that a failure while unpacking or saving is logged under the way
    // that was being tried.
    co_return saveBody(fileName, fileId, answer.body, QStringLiteral("❌ URL Download error: "));
}

std::optional<QString> SubtitleService::saveBody(const QString &fileName, const QString &fileId, const QByteArray &body,
                                                 const QString &errorPrefix)
{
    QByteArray bytes = body;
    QString extension = QStringLiteral(".srt");
    // Decided by the bytes, not by the address or the Content-Type, so a ZIP behind a direct link
    // is unpacked as well. A body that is no ZIP is saved as it came, with the extension ".srt".
    if (SubtitleArchive::looksLikeZip(body)) {
        logLine(QStringLiteral("📦 Extracting ZIP..."));
        Result<SubtitleArchiveEntry> entry = SubtitleArchive::firstSubtitle(body, maxFileBytes);
        if (!entry) {
            Log::warning(lcPlayer(), errorPrefix + entry.error());
            return std::nullopt;
        }
        // Has to come before the move below, which takes the entry apart.
        if (entry.value().name.endsWith(QLatin1String(".vtt")))
            extension = QStringLiteral(".vtt");
        bytes = std::move(entry).value().bytes;
    }
    // The id serves as the name when fileName holds nothing usable. A file of the same name and
    // extension is replaced.
    const Result<QString> saved = m_options.files.save(fileName, fileId, extension, bytes);
    if (!saved) {
        Log::warning(lcPlayer(), errorPrefix + saved.error());
        return std::nullopt;
    }
    logLine(QStringLiteral("✅ Subtitle saved to: ") + saved.value());
    return saved.value();
}

QCoro::Task<std::optional<QString>> SubtitleService::downloadFromYts(std::optional<QString> downloadUrl, QString fileId,
                                                                    QString fileName)
{
    // A given URL wins; otherwise the archive's address is built from the id. The rest is an
    // ordinary URL download.
    const QUrl url = downloadUrl ? QUrl(*downloadUrl) : ytsZipUrl(fileId);
    logLine(QStringLiteral("📥 Downloading from YIFY: ") + linkForLog(url));
    std::optional<QString> path = co_await downloadFromUrl(fileName, fileId, url);
    co_return path;
}

QCoro::Task<std::optional<QString>> SubtitleService::downloadFromAlternativePage(QString fileId, QString fileName)
{
    QString web = m_options.hosts.openSubtitlesWeb.toString();
    if (web.endsWith(QLatin1Char('/')))
        web.chop(1);
    // Encoding turns the slashes of a path id into "%2F", so "/subtitles/film" stays one segment:
    // "file_id-%2Fsubtitles%2Ffilm".
    const QUrl url(web + QStringLiteral("/en/download/file_id-") + QString::fromLatin1(QUrl::toPercentEncoding(fileId)));
    logLine(QStringLiteral("🔄 Trying alternative URL: ") + url.toString());
    const QPointer self(this);
    const SubtitleRequest request = fileRequest(url, m_options.timeouts.file);
    const SubtitleAnswer answer = co_await m_http.send(request);
    if (!self)
        co_return std::nullopt;
    if (transferFailed(answer, QStringLiteral("❌ Alternative download error: ")))
        co_return std::nullopt;
    logLine(QStringLiteral("📥 Alternative download response status: %1").arg(answer.status));
    // An empty body with status 200 counts as a failure here, so no empty file is stored and
    // reported as a success.
    if (answer.status != 200 || answer.body.isEmpty())
        co_return std::nullopt;
    logLine(QStringLiteral("📦 Downloaded %1 bytes from alternative source").arg(answer.body.size()));
    co_return saveBody(fileName, fileId, answer.body, QStringLiteral("❌ Alternative download error: "));
}
