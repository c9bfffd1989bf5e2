/*
 * Talks to an Xtream server: it adds the stored credentials to each request, sends it through
 * m_client and turns answers of uncertain shape into categories, channels, guide entries or plain
 * JSON. Most public getters just pick an action, a status message and a log tag for one of the
 * fetch helpers, which go through sendExpectingOk and send. send waits for ensureCredentials, and
 * loads are shared through m_loadPending and the credentialsLoadSettled signal. m_credentials and
 * m_baseUrl are set and cleared together. A list request answered with another shape usually ends
 * as an empty success plus a warning, while a request for one object fails.
 */
#include "accounts/xtream/xtream_api_service.h"

#include "accounts/accounts_log.h"
#include "accounts/models/json_field.h"
#include "accounts/models/live_channels_decoder.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QPointer>

namespace {
// The leading ": " joins it to a tag. fetchLiveChannels cuts those two characters off to recognise
// the decoder's own message, so the wording here has to match the decoder's.
const QString expectedList = QStringLiteral(": Expected List, got ");
const QString closedMessage = QStringLiteral("The Xtream service was closed");

// The tag goes into the log alone; the caller gets the bare error. An empty tag, as getEpisodeInfo
// passes, leaves out the ": " as well.
template <class T>
Result<T> loggedFailure(const QString &tag, const QString &error)
{
    Log::warning(lcAccounts(), tag.isEmpty() ? error : tag + QStringLiteral(": ") + error);
    return Result<T>::failure(error);
}

/** @brief The objects of @p list that @p filter keeps, in one pass; other elements are logged. */
QList<QJsonObject> keptObjects(const QJsonArray &list, const QString &listName, const ContentFilter &filter)
{
    QList<QJsonObject> kept;
    for (qsizetype index = 0; index < list.size(); ++index) {
        const QJsonValue item = list.at(index);
        // keepListItem would reject a non-object too, but silently. Testing first lets a malformed
        // element be logged with its index, while an item dropped by the filter leaves no trace.
        if (!item.isObject())
            logSkippedListElement(listName, index, jsonTypeName(item.type()));
        else if (filter.keepListItem(item))
            kept.append(item.toObject());
    }
    return kept;
}

QString dashes(qsizetype count)
{
    return QString(count, QLatin1Char('-'));
}

void logDebugBlock(const QString &title, const QString &content)
{
    Log::debug(lcAccounts(), title);
    Log::debug(lcAccounts(), content);
    // The closing line is as long as the title: the 30 characters of "--- DEBUG: EPG DATA FORMAT
    // ---" are followed by 30 dashes.
    Log::debug(lcAccounts(), dashes(title.size()));
}

/** @brief The programme list of a guide answer: "epg_listings", else the first list of an object, else the answer. */
QJsonValue guideIn(const QJsonValue &json)
{
    if (!json.isObject())
        return json;
    const QJsonObject object = json.toObject();
    // The member is returned whatever its type, so a null or an object under this name reaches
    // getEpgInfo, which decides what to make of it.
    if (object.contains(QLatin1String("epg_listings")))
        return object.value(QLatin1String("epg_listings"));
    // QJsonObject iterates in key order, not in the order the server sent: of {"b":[1],"a":[2]}
    // the list under "a" is taken.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.value().isArray())
            return it.value();
    }
    // An object without any list comes back whole, which is how getEpgInfo can recognise the
    // account data or an empty object.
    return json;
}

// Lets a stored empty text count as absent, so loadCredentials has a single case to test.
std::optional<QString> nonEmpty(std::optional<QString> text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}
} // namespace

XtreamApiService::XtreamApiService(ApiClient &client, const SecureStorageService &storage, XtreamContext context,
                                   XtreamTimings timings, QObject *parent)
    : QObject(parent), m_client(client), m_storage(storage), m_context(context), m_timings(timings)
{
}

QCoro::Task<> XtreamApiService::loadApiConfiguration()
{
    QPointer<XtreamApiService> self(this);
    // The two loads run one after the other, and the object may be gone after the first, so the
    // second starts only after the check.
    co_await loadContentFilterKeywords();
    if (self)
        co_await loadCredentials();
}

QCoro::Task<> XtreamApiService::loadContentFilterKeywords()
{
    QPointer<XtreamApiService> self(this);
    const std::optional<QString> userText = co_await m_storage.readContentFilter();
    // The filter is replaced as a whole once the text is there; lists that arrive before that are
    // judged by the previous one.
    if (self)
        m_filter = ContentFilter::fromUserText(userText);
}

QCoro::Task<> XtreamApiService::loadCredentials()
{
    // Credentials with a user name are kept as they are, so changed storage is picked up only
    // after resetCredentials has cleared them.
    if (hasCredentials() && !m_credentials->username.isEmpty())
        co_return;
    if (m_loadPending) {
        // A second caller waits for the running load instead of reading the storage again. The
        // wait says nothing about the outcome, so callers test hasCredentials afterwards.
        co_await qCoro(this, &XtreamApiService::credentialsLoadSettled);
        co_return;
    }
    m_loadPending = true;
    // Tells this load whether it is still the current one. If it runs as 4 and a reset comes, the
    // reset raises the counter to 5 and the reload takes 6; the old read then resumes, finds 4 is
    // not 6 and leaves the members alone.
    const quint64 generation = ++m_loadGeneration;
    QPointer<XtreamApiService> self(this);
    Log::debug(lcAccounts(), QStringLiteral("[XtreamApiService] Reading the stored credentials"));
    const StoredCredentials stored = co_await readStoredCredentials(m_storage);
    const std::optional<QString> serverUrl = nonEmpty(stored.serverUrl);
    const std::optional<QString> username = nonEmpty(stored.username);
    // A reset in the meantime let this load's waiters go and started a newer load.
    if (!self || generation != m_loadGeneration)
        co_return;
    // Cleared before the signal, so a waiter that resumes and still finds no credentials can start
    // a load of its own.
    m_loadPending = false;
    if (serverUrl && username) {
        // Server and user name are required; a missing password or playlist name becomes an empty
        // text and does not stop the load.
        m_credentials = XtreamCredentials{*serverUrl, *username, stored.password.value_or(QString()),
                                          stored.playlistName.value_or(QString())};
        m_baseUrl = playerApiUrl(*serverUrl);
    } else {
        // With either of the two missing, both members are emptied, so no URL is left without the
        // user it belongs to.
        m_credentials.reset();
        m_baseUrl.clear();
    }
    // Emitted when nothing was found as well, since callers waiting in loadCredentials would
    // otherwise not resume.
    Q_EMIT credentialsLoadSettled();
}

// Makes at most two attempts, with the pause from m_timings between them, so a request sent
// shortly before the credentials are stored can still succeed. Only after a success may the caller
// dereference m_credentials.
QCoro::Task<Result<void>> XtreamApiService::ensureCredentials()
{
    QPointer<XtreamApiService> self(this);
    if (!hasCredentials()) {
        co_await loadCredentials();
        if (self && !hasCredentials()) {
            co_await QCoro::sleepFor(m_timings.credentialsRetry);
            if (self)
                co_await loadCredentials();
        }
    }
    // A destroyed service gives the same failure as missing credentials. The pointer is tested
    // first because hasCredentials needs a living object.
    if (!self || !hasCredentials())
        co_return Result<void>::failure(QStringLiteral("Credentials not loaded"));
    co_return Result<void>::success();
}

void XtreamApiService::resetCredentials()
{
    m_credentials.reset();
    m_baseUrl.clear();
    // Gives up a running load. The cleared flag lets the reload below start its own read instead
    // of waiting for the old one, the raised generation makes the old result count for nothing,
    // and the signal releases the callers that waited for it.
    if (m_loadPending) {
        m_loadPending = false;
        ++m_loadGeneration;
        Q_EMIT credentialsLoadSettled();
    }
    // Each reset gets its own number. After two quick resets the first reload holds 1 while
    // m_resets is 2, so it leaves the fallback to the second.
    Async::fireAndForget(reloadAfterReset(++m_resets));
}

QCoro::Task<> XtreamApiService::reloadAfterReset(quint64 reset)
{
    QPointer<XtreamApiService> self(this);
    co_await loadCredentials();
    // The users box is consulted only when the secure storage gave nothing and no later reset has
    // taken over.
    if (self && reset == m_resets && !hasCredentials())
        loadCredentialsFromUsersBox();
}

void XtreamApiService::loadCredentialsFromUsersBox()
{
    const BoxStore *store = m_context.boxes;
    Box *box = store ? store->box(QString::fromLatin1(usersBoxName)) : nullptr;
    // Without a store, a box or any record the credentials stay unset, and requests fail in
    // ensureCredentials.
    if (!box || box->count() == 0)
        return;
    const QList<User> users = RecordBox<UserAdapter>(box).values();
    // Stricter than loadCredentials: here a record without a password does not qualify.
    auto usable = [](const User &user) {
        return !user.url.isEmpty() && !user.username.isEmpty() && !user.password.isEmpty();
    };
    auto chosen = std::find_if(users.begin(), users.end(), [&](const User &user) {
        return user.sourceType == SourceType::xtreamCodes && usable(user);
    });
    // A usable record of the Xtream type wins wherever it stands in the box; only when there is
    // none does the first usable record of another type serve.
    if (chosen == users.end())
        chosen = std::find_if(users.begin(), users.end(), usable);
    if (chosen == users.end())
        return;
    m_credentials = XtreamCredentials{cleanXtreamServerUrl(chosen->url), chosen->username, chosen->password,
                                      chosen->name};
    m_baseUrl = playerApiUrl(chosen->url);
}

// Returns the answer with whatever status it has. getSeriesInfo relies on this to log the body
// before it judges the status; the other callers go through sendExpectingOk.
QCoro::Task<Result<ApiResponse>> XtreamApiService::send(QString action, QueryPairs extra, ApiBody body)
{
    QPointer<XtreamApiService> self(this);
    const Result<void> ready = co_await ensureCredentials();
    if (!self || !ready)
        co_return Result<ApiResponse>::failure(ready.error());
    // withQuery keeps this order, so a film request ends in "&action=get_vod_info&vod_id=7". The
    // extra pairs come last and are encoded there, so callers pass them raw.
    QueryPairs query{{QStringLiteral("username"), m_credentials->username},
                     {QStringLiteral("password"), m_credentials->password},
                     {QStringLiteral("action"), action}};
    query.append(extra);
    co_return co_await m_client.get(withQuery(m_baseUrl, query), {}, body);
}

QCoro::Task<Result<ApiResponse>> XtreamApiService::sendExpectingOk(QString action, QueryPairs extra,
                                                                   QString statusMessage, ApiBody body)
{
    Result<ApiResponse> response = co_await send(std::move(action), std::move(extra), body);
    // A failed request keeps its own error; only an answer that did arrive with another status
    // gets the caller's message.
    if (response && response.value().statusCode != 200)
        co_return Result<ApiResponse>::failure(statusMessage);
    co_return response;
}

QCoro::Task<Result<QList<Category>>> XtreamApiService::fetchCategories(QString action, QString statusMessage,
                                                                      QString tag)
{
    QPointer<XtreamApiService> self(this);
    const Result<ApiResponse> response = co_await sendExpectingOk(action, {}, statusMessage);
    // Checked before anything else because m_filter is read further down.
    if (!self)
        co_return Result<QList<Category>>::failure(closedMessage);
    if (!response)
        co_return loggedFailure<QList<Category>>(tag, response.error());
    if (!response.value().json.isArray()) {
        Log::warning(lcAccounts(), tag + expectedList + answerTypeName(response.value()));
        // Another shape counts as "no categories", so the caller cannot tell it from an empty
        // list; the warning above is the only sign.
        co_return Result<QList<Category>>::success({});
    }
    QList<Category> categories;
    for (const QJsonObject &item : keptObjects(response.value().json.toArray(), action, m_filter))
        categories.append(Category::fromJson(item));
    co_return Result<QList<Category>>::success(std::move(categories));
}

QCoro::Task<Result<LiveChannelList>> XtreamApiService::fetchLiveChannels(QueryPairs extra, QString tag)
{
    using Channels = Result<LiveChannelList>;
    // The body goes to the fast decoder as it came: decoding it into a QJsonValue first would cost twice.
    const QString action = QStringLiteral("get_live_streams");
    const QString statusMessage = QStringLiteral("Failed to load live channels");
    const Result<ApiResponse> response = co_await sendExpectingOk(action, std::move(extra), statusMessage, ApiBody::raw);
    if (!response)
        co_return loggedFailure<LiveChannelList>(tag, response.error());
    // The filter is copied: the decoder runs on a worker while the user may change it. Named
    // locals, not temporaries, in the awaited expression: GCC 12 destroys those twice.
    ListItemFilter keep = [filter = m_filter](const JsonField &categoryName, const JsonField &isAdult) {
        return filter.keepListItem(categoryName, isAdult);
    };
    // The body is decoded apart from this coroutine, which resumes once the future is finished;
    // response is a local and lives across that wait.
    QFuture<Channels> decoding = decodeLiveChannels(response.value().body, std::move(keep));
    Channels decoded = co_await decoding;
    if (!decoded) {
        // The decoder names the shape it found; a body that is no JSON at all is a text.
        const bool shapeNamed = decoded.error().startsWith(expectedList.mid(2));
        // An error that starts with "Expected List, got " is logged as it is after the tag. Any
        // other error is replaced by the same phrase with "text", so both read alike in the log.
        Log::warning(lcAccounts(), tag + (shapeNamed ? QStringLiteral(": ") + decoded.error()
                                                     : expectedList + QStringLiteral("text")));
        co_return Channels::success({});
    }
    co_return decoded;
}

// Fetches a list and hands its objects on as plain JSON, leaving the conversion into films or
// series to the caller. A non-empty debugTitle asks for the first element to be logged as a sample
// of the format.
QCoro::Task<Result<QList<QJsonObject>>> XtreamApiService::fetchStreamItems(QString action, QueryPairs extra,
                                                                          QString statusMessage, QString tag,
                                                                          QString debugTitle)
{
    using Items = Result<QList<QJsonObject>>;
    QPointer<XtreamApiService> self(this);
    const Result<ApiResponse> response = co_await sendExpectingOk(action, std::move(extra), statusMessage);
    if (!self)
        co_return Items::failure(closedMessage);
    if (!response)
        co_return loggedFailure<QList<QJsonObject>>(tag, response.error());
    const QJsonValue &json = response.value().json;
    if (!json.isArray()) {
        Log::warning(lcAccounts(), tag + expectedList + answerTypeName(response.value()));
        co_return Items::success({});
    }
    const QJsonArray list = json.toArray();
    // The second test guards the call of first, which needs an element.
    if (!debugTitle.isEmpty() && !list.isEmpty())
        logDebugBlock(debugTitle, compactJson(list.first()));
    // The callback returns each object unchanged: what is wanted from the helper is its walk over
    // the list, not a conversion.
    co_return Items::success(
        co_await parseListInChunks(list, action, [](const QJsonObject &item) { return item; }));
}

QCoro::Task<Result<QJsonObject>> XtreamApiService::fetchObject(QString action, QueryPairs extra,
                                                              QString statusMessage, QString tag)
{
    const Result<ApiResponse> response = co_await sendExpectingOk(action, std::move(extra), statusMessage);
    if (!response)
        co_return loggedFailure<QJsonObject>(tag, response.error());
    if (!response.value().json.isObject())
        co_return loggedFailure<QJsonObject>(tag, QStringLiteral("Expected Map, got ") + answerTypeName(response.value()));
    co_return Result<QJsonObject>::success(response.value().json.toObject());
}

QCoro::Task<Result<QList<Category>>> XtreamApiService::getLiveCategories()
{
    return fetchCategories(QStringLiteral("get_live_categories"), QStringLiteral("Failed to load live categories"),
                           QStringLiteral("GetLiveCategoriesError"));
}

QCoro::Task<Result<LiveChannelList>> XtreamApiService::getLiveChannels()
{
    return fetchLiveChannels({}, QStringLiteral("GetLiveChannelsError"));
}

QCoro::Task<Result<LiveChannelList>> XtreamApiService::getLiveChannelsByCategoryId(QString categoryId)
{
    return fetchLiveChannels({{QStringLiteral("category_id"), categoryId}},
                             QStringLiteral("GetLiveChannelsByCategoryIdError"));
}

QCoro::Task<Result<QList<Category>>> XtreamApiService::getVodCategories()
{
    return fetchCategories(QStringLiteral("get_vod_categories"), QStringLiteral("Failed to load VOD categories"),
                           QStringLiteral("GetVodCategoriesError"));
}

QCoro::Task<Result<QList<QJsonObject>>> XtreamApiService::getVodStreams()
{
    return fetchStreamItems(QStringLiteral("get_vod_streams"), {}, QStringLiteral("Failed to load all VOD streams"),
                            QStringLiteral("GetVodStreamsError"), QStringLiteral("--- DEBUG: First VOD Format (All) ---"));
}

QCoro::Task<Result<QList<QJsonObject>>> XtreamApiService::getVodStreamsByCategoryId(QString categoryId)
{
    return fetchStreamItems(QStringLiteral("get_vod_streams"), {{QStringLiteral("category_id"), categoryId}},
                            QStringLiteral("Failed to load VOD streams"), QStringLiteral("GetVodStreamsByCategoryIdError"),
                            {});
}

QCoro::Task<Result<QList<Category>>> XtreamApiService::getSeriesCategories()
{
    return fetchCategories(QStringLiteral("get_series_categories"), QStringLiteral("Failed to load Series categories"),
                           QStringLiteral("GetSeriesCategoriesError"));
}

QCoro::Task<Result<QList<QJsonObject>>> XtreamApiService::getSeriesStreams()
{
    return fetchStreamItems(QStringLiteral("get_series"), {}, QStringLiteral("Failed to load all Series streams"),
                            QStringLiteral("GetSeriesStreamsError"),
                            QStringLiteral("--- DEBUG: First Series Format (All) ---"));
}

// Hands out the body undecoded, for callers that read the list themselves; the shape is not
// checked here, so a success promises no more than status 200.
QCoro::Task<Result<QByteArray>> XtreamApiService::getStreamListBody(QString action, QString categoryId)
{
    QueryPairs extra;
    // An empty id leaves the pair out, which asks for the whole list instead of a category with an
    // empty name.
    if (!categoryId.isEmpty())
        extra.append({QStringLiteral("category_id"), categoryId});
    // Affects the error text alone: every action other than "get_series" is reported as a VOD
    // request.
    const QString statusMessage = action == QLatin1String("get_series") ? QStringLiteral("Failed to load Series streams")
                                                                        : QStringLiteral("Failed to load VOD streams");
    const Result<ApiResponse> response = co_await sendExpectingOk(action, std::move(extra), statusMessage, ApiBody::raw);
    if (!response)
        co_return loggedFailure<QByteArray>(QStringLiteral("GetStreamListBodyError"), response.error());
    co_return Result<QByteArray>::success(response.value().body);
}

QCoro::Task<Result<QList<QJsonObject>>> XtreamApiService::getSeriesStreamsByCategoryId(QString categoryId)
{
    using Items = Result<QList<QJsonObject>>;
    const QString tag = QStringLiteral("GetSeriesStreamsByCategoryIdError");
    const QString action = QStringLiteral("get_series");
    const QueryPairs extra{{QStringLiteral("category_id"), categoryId}};
    const QString statusMessage = QStringLiteral("Failed to load Series streams");
    QPointer<XtreamApiService> self(this);
    const Result<ApiResponse> response = co_await sendExpectingOk(action, extra, statusMessage);
    if (!self)
        co_return Items::failure(closedMessage);
    if (!response)
        co_return loggedFailure<QList<QJsonObject>>(tag, response.error());
    if (response.value().json.isArray())
        co_return Items::success(keptObjects(response.value().json.toArray(), action, m_filter));

    Log::warning(
        lcAccounts(),
        QStringLiteral(
            "GetSeriesStreamsByCategoryIdWarning: Server returned Map instead of List for category ") +
            categoryId + QStringLiteral(". Falling back to getSeriesStreams + client-side filter."));
    // The whole series list is fetched and then cut down to the one category, so this path costs a
    // second and larger request.
    Items all = co_await getSeriesStreams();
    if (!all)
        co_return loggedFailure<QList<QJsonObject>>(tag, all.error());
    all.value().removeIf([&categoryId](const QJsonObject &item) {
        // Compared in text form because categoryId is a text. An item whose field gives no text
        // falls back to the empty one and is removed for any non-empty id.
        return JsonRead::textFormOr(JsonField::from(item.value(QLatin1String("category_id"))), {}) != categoryId;
    });
    co_return all;
}

QCoro::Task<Result<QJsonObject>> XtreamApiService::getVodInfo(QString vodId)
{
    return fetchObject(QStringLiteral("get_vod_info"), {{QStringLiteral("vod_id"), vodId}},
                       QStringLiteral("Failed to load VOD info"), QStringLiteral("GetVodInfoError"));
}

QCoro::Task<Result<QJsonObject>> XtreamApiService::getSeriesInfo(QString seriesId)
{
    const QString tag = QStringLiteral("GetSeriesInfo Exception");
    const QString invalid = QStringLiteral("Invalid data format for series info");
    const QString action = QStringLiteral("get_series_info");
    const QueryPairs extra{{QStringLiteral("series_id"), seriesId}};
    QPointer<XtreamApiService> self(this);
    // Uses send and not sendExpectingOk, so the answer can be logged below even when its status is
    // not 200.
    const Result<ApiResponse> response = co_await send(action, extra);
    if (!self)
        co_return Result<QJsonObject>::failure(closedMessage);
    if (!response)
        co_return loggedFailure<QJsonObject>(tag, response.error());
    const ApiResponse &answer = response.value();
    const std::optional<QString> text = answerText(answer);
    // The account data is no series, and its password has no place in a log, masked or not.
    const bool accountData = isAccountDataAnswer(answer.json);
    // The logged URL is rebuilt without the password instead of reusing the one that was sent. The
    // credentials are tested again because a reset may have cleared them during the request.
    logDebugBlock(QStringLiteral("--- DEBUG: GET SERIES INFO REQUEST URL ---"),
                  withQuery(m_baseUrl, {{QStringLiteral("username"), m_credentials ? m_credentials->username : QString()},
                                        {QStringLiteral("action"), action},
                                        {QStringLiteral("series_id"), seriesId}}));
    logDebugBlock(QStringLiteral("--- DEBUG: GET SERIES INFO RESPONSE DATA ---"),
                  accountData ? QStringLiteral("(the account data: the server does not know this request)")
                              : text ? *text : compactJson(answer.json));
    if (answer.statusCode != 200)
        co_return loggedFailure<QJsonObject>(tag, QStringLiteral("Failed to load series info"));
    if (answer.json.isObject() && !accountData)
        co_return Result<QJsonObject>::success(answer.json.toObject());
    // Some answers carry the object inside a string: "{\"info\":{}}" is unwrapped by answerText to
    // {"info":{}} and then decoded as if it had been sent directly.
    if (text) {
        Log::debug(lcAccounts(), QStringLiteral("GetSeriesInfoError String format: ") + *text);
        const Result<QJsonObject> decoded = decodeObjectText(*text);
        // The text may hold the account data too, so the test is repeated on the decoded object;
        // such an answer ends in the failure below.
        if (decoded && !isAccountDataAnswer(decoded.value()))
            co_return decoded;
        if (!decoded)
            Log::warning(lcAccounts(),
                         QStringLiteral("Failed to decode string response: ") + decoded.error());
    }
    // Reached by a list, by the account data and by a text that is no JSON object.
    co_return loggedFailure<QJsonObject>(tag, invalid);
}

QCoro::Task<Result<QList<EpgEntry>>> XtreamApiService::getEpgInfo(qint64 streamId)
{
    using Entries = Result<QList<EpgEntry>>;
    const QString tag = QStringLiteral("GetEpgInfoError");
    const QString statusMessage = QStringLiteral("Failed to load EPG info");
    const QString id = QString::number(streamId);
    // Named first: GCC 12 cannot keep string literals of a braced list inside a coroutine frame.
    const QString fullGuide = QStringLiteral("get_epg_info");
    const QString shortGuide = QStringLiteral("get_short_epg");
    const QueryPairs fullGuideQuery{{QStringLiteral("channel_id"), id}};
    const QueryPairs shortGuideQuery{{QStringLiteral("stream_id"), id}};
    QPointer<XtreamApiService> self(this);
    Result<ApiResponse> response = co_await sendExpectingOk(fullGuide, fullGuideQuery, statusMessage);
    if (!self)
        co_return Entries::failure(closedMessage);
    if (!response)
        co_return loggedFailure<QList<EpgEntry>>(tag, response.error());
    // The account data has no list at its top level in the expected case, so guideIn passes it
    // through whole and the next test can see it.
    QJsonValue guide = guideIn(response.value().json);
    if (isAccountDataAnswer(guide)) {
        // Servers without the full guide answer it with the account data; the short guide is the documented other way.
        Log::info(
            lcAccounts(),
            QStringLiteral("[XtreamApiService] The server does not know get_epg_info; asking get_short_epg"));
        // The same variable is reused on purpose: the type name and the body logged at the end
        // must belong to the answer the guide came from.
        response = co_await sendExpectingOk(shortGuide, shortGuideQuery, statusMessage);
        if (!self)
            co_return Entries::failure(closedMessage);
        if (!response)
            co_return loggedFailure<QList<EpgEntry>>(tag, response.error());
        guide = guideIn(response.value().json);
    }
    if (guide.isArray()) {
        // Read once for the whole list and copied into the callback, so all entries of one answer
        // are shifted by the same amount.
        const int shift = co_await m_storage.readEpgTimeShift();
        if (!self)
            co_return Entries::success({});
        co_return Entries::success(readObjectList(guide.toArray(), QStringLiteral("get_epg_info"),
                                                  [shift](const QJsonObject &item) {
                                                      return EpgEntry::fromXtream(item, shift);
                                                  }));
    }
    // No guide for this channel: nothing worth a warning.
    if (guide.isObject() && (guide.toObject().isEmpty() || isAccountDataAnswer(guide)))
        co_return Entries::success({});
    // An undefined guide means the body was not JSON, so the type comes from the answer ("text")
    // and the raw body is logged in place of compact JSON.
    const QString typeName = guide.isUndefined() ? answerTypeName(response.value()) : jsonTypeName(guide.type());
    Log::warning(lcAccounts(), tag + expectedList + typeName);
    logDebugBlock(QStringLiteral("--- DEBUG: EPG DATA FORMAT ---"),
                  guide.isUndefined() ? QString::fromUtf8(response.value().body) : compactJson(guide));
    // An unusable guide is an empty one for the caller; only a failed request or a bad status
    // becomes a failure.
    co_return Entries::success({});
}

QCoro::Task<Result<QJsonObject>> XtreamApiService::getEpisodeInfo(QString episodeId)
{
    const Result<void> ready = co_await ensureCredentials();
    if (!ready)
        co_return loggedFailure<QJsonObject>({}, ready.error());
    // This action carries its id inside the action value, as the server expects.
    const QString base = m_baseUrl + QStringLiteral("?action=get_episode/")
                         + QString::fromLatin1(QUrl::toPercentEncoding(episodeId));
    // send is not used because it would encode the slash of the action, turning "get_episode/7"
    // into "get_episode%2F7". The base already has its "?", so withQuery goes on with "&":
    // "?action=get_episode/7&username=...".
    const QString url = withQuery(base, {{QStringLiteral("username"), m_credentials->username},
                                         {QStringLiteral("password"), m_credentials->password}});
    const Result<ApiResponse> response = co_await m_client.get(url);
    if (!response)
        co_return loggedFailure<QJsonObject>({}, response.error());
    if (response.value().statusCode != 200)
        co_return loggedFailure<QJsonObject>({}, QStringLiteral("Failed to load episode info"));
    // The same demand as in fetchObject, repeated here because this request does not pass through
    // that helper.
    if (!response.value().json.isObject())
        co_return loggedFailure<QJsonObject>({}, QStringLiteral("Expected Map, got ") + answerTypeName(response.value()));
    co_return Result<QJsonObject>::success(response.value().json.toObject());
}
