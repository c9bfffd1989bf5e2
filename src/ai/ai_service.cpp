/*
 * Sends chat, safety and connection-test prompts to an AI service over HTTP and turns the answers
 * into text, JSON reports or readable errors. A chat message or safety analysis first picks a
 * provider entry, then goes through executeRequest() to attempt(), which builds the body for the
 * entry's wire format, posts it with send() and judges the status. A rate-limited or busy remote
 * service sends the request round once more with the proxy's entry. Safety reports are looked up
 * in the cache box first and stored there afterwards. Requests are coroutines, so the service can
 * be destroyed while one is waiting.
 */
#include "ai/ai_service.h"

#include "ai/ai_log.h"
#include "ai/ai_prompts.h"
#include "core/net/backend_config.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/translations/app_translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

#ifndef ZELTO_AI_PROXY_ACCESS_TEXT
// Used when the preferences give no access text; a build may define its own value instead.
#define ZELTO_AI_PROXY_ACCESS_TEXT "zelto_player_ai_proxy"
#endif

namespace {
const QString systemModel = QStringLiteral("System");

// A free function, because it is called after the service has been destroyed, when no member may
// be touched.
QString closedMessage()
{
    return QStringLiteral("the AI service was closed");
}

// Qt's transfer errors name the request URL; the user sees and logs only what went wrong.
QString withoutAddresses(QString text)
{
    // The match runs from the scheme to the next blank, so the words around an address survive.
    static const QRegularExpression address(QStringLiteral(R"(\b[a-zA-Z][a-zA-Z0-9+.-]*://\S+)"));
    return text.replace(address, QStringLiteral("(AI service)"));
}

// A JSON array parses without an error, which is why the object check is needed as well.
Result<QJsonObject> parseObject(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return Result<QJsonObject>::failure(QStringLiteral("FormatException: ") + error.errorString());
    if (!document.isObject())
        return Result<QJsonObject>::failure(QStringLiteral("FormatException: the reply is not a JSON object"));
    return Result<QJsonObject>::success(document.object());
}

// A reply fenced as json loses seven characters at the front (three backticks and "json") and
// three at the end; a plain fence loses three and three. A reply that is nothing but a fence
// becomes empty, which parseObject() then refuses.
QString withoutCodeFence(QString text)
{
    const QString fence = QStringLiteral("```");
    text = text.trimmed();
    if (text.startsWith(fence + QStringLiteral("json")))
        text.remove(0, 7);
    if (text.startsWith(fence))
        text.remove(0, 3);
    if (text.endsWith(fence))
        text.chop(3);
    return text.trimmed();
}

// Such an object is returned but never cached, so the next analysis of the same title asks again.
QJsonObject errorResult(const QString &message)
{
    return QJsonObject{{QStringLiteral("error"), message}};
}
} // namespace

// The client is built from m_options, as the parameter has been moved from by then; this relies on
// m_options being declared before m_client. The boxes and translations are kept as references and
// must outlive the service.
AIService::AIService(Preferences &preferences, const SecureStorageService &storage, BoxStore &boxes,
                     const AppTranslations &translations, AIServiceOptions options, QObject *parent)
    : QObject(parent), m_store(preferences, storage), m_boxes(boxes), m_translations(translations),
      m_options(std::move(options)), m_client(BackendConfig(QUrl(m_options.backendBaseUrl), {}))
{
}

AIServiceOptions AIService::optionsFromSettings(const Preferences &preferences)
{
    // The request bound is left out here and so keeps its default of 45 seconds.
    return {BackendConfig::fromSettings(preferences).baseUrl().toString(),
            preferences.getString(proxyAccessTextKey).value_or(QStringLiteral(ZELTO_AI_PROXY_ACCESS_TEXT))};
}

// Gives the entry as saved, even without a key; effectiveProvider() is where such an entry gives
// way to the proxy.
QCoro::Task<std::optional<AIProviderModel>> AIService::loadSavedProvider() const
{
    std::optional<AIProviderModel> saved = co_await m_store.load();
    co_return saved;
}

QCoro::Task<Result<void>> AIService::saveProviderSettings(AIProviderModel entry) const
{
    Result<void> saved = co_await m_store.save(std::move(entry));
    co_return saved;
}

QCoro::Task<> AIService::clearProviderSettings() const
{
    co_await m_store.clear();
}

// A saved remote entry with an empty key yields the proxy. One with a three-character key is still
// returned here, and hasUsableKey() then turns it down in the callers.
QCoro::Task<AIProviderModel> AIService::effectiveProvider() const
{
    // QPointer becomes null when the service is deleted during the await; past that point
    // m_options must not be read.
    const QPointer self(this);
    const std::optional<AIProviderModel> saved = co_await m_store.load();
    if (!self)
        co_return {};
    if (saved && (!saved->apiKey.isEmpty() || saved->isLocal()))
        co_return *saved;
    co_return backendProxy();
}

// Only the length is checked: five characters are refused, six pass. A local server needs no key
// at all.
bool AIService::hasUsableKey(const AIProviderModel &entry)
{
    return entry.isLocal() || entry.apiKey.size() >= 6;
}

AIProviderModel AIService::backendProxy() const
{
    return AIProviderModel::backendProxy(m_options.backendBaseUrl, m_options.proxyAccessText);
}

// Hides QObject::tr(): inside this class the argument is a key of the app's own translations, not
// a Qt source text.
QString AIService::tr(const QString &key) const
{
    return m_translations.translate(key);
}

// A status such as 404 or 429 still counts as success here and is left to the caller to judge;
// failure means that no usable answer arrived. Both parameters are taken by value, so they live in
// the coroutine's frame while it waits.
QCoro::Task<Result<AIService::HttpAnswer>> AIService::send(AIProviderModel entry, QByteArray body)
{
    const bool gemini = entry.usesGeminiFormat();
    // An address typed or saved with a trailing slash would double the path's first slash.
    const QString base = AIProviderModel::withoutTrailingSlashes(entry.baseUrl);
    // Gemini names the model in the path, the chat format in the body, which is why only
    // chatCompletionsBody() is given the model.
    const QUrl url(gemini ? base + QLatin1Char('/') + entry.selectedModel + QStringLiteral(":generateContent")
                          : base + QStringLiteral("/chat/completions"));
    // The Gemini key goes in its header, never in the URL, which servers and proxies write to their logs.
    const std::pair<QByteArray, QByteArray> key =
        gemini ? std::pair(QByteArrayLiteral("x-goog-api-key"), entry.apiKey.toUtf8())
               : std::pair(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + entry.apiKey.toUtf8());
    // The key stays with the service it is for: a redirect to another host is not followed.
    ApiRequest request{.method = "POST",
                       .url = url,
                       .headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}, key},
                       .body = std::move(body),
                       .maxBodyBytes = maxReplyBytes,
                       .total = m_options.requestBound,
                       .deadlineError = serviceError(tr(QStringLiteral("ai_error_timeout"))),
                       .redirects = ApiRedirects::sameOrigin};
    const QPointer self(this);
    Result<ApiResponse> sent = co_await m_client.send(std::move(request));
    if (!self)
        co_return Result<HttpAnswer>::failure(closedMessage());
    if (!sent)
        co_return Result<HttpAnswer>::failure(withoutAddresses(sent.error()));
    // Braced initialisers run from left to right, so the status is read before the body is moved
    // out.
    co_return Result<HttpAnswer>::success({sent.value().statusCode, std::move(sent).value().body});
}

// Calls attempt(), which calls back here at most once, for the fallback. Nothing after the await
// uses a member, so no check for a destroyed service is needed.
QCoro::Task<Result<AIReply>> AIService::executeRequest(AIRequest request, AIProviderModel entry, bool isFallback)
{
    Result<AIReply> result = co_await attempt(std::move(request), std::move(entry), isFallback);
    if (!result)
        Log::warning(lcAi(), QStringLiteral("Exception in _executeAIRequest: ") + result.error());
    co_return result;
}

// Judges one answer in a fixed order: 200, the proxy's missing key, the fallback, then the general
// error. The request is only read, never moved from, because the fallback builds a new body from
// it in the proxy's format.
QCoro::Task<Result<AIReply>> AIService::attempt(AIRequest request, AIProviderModel entry, bool isFallback)
{
    const bool gemini = entry.usesGeminiFormat();
    const QJsonObject body = gemini ? AIWire::generateContentBody(request)
                                    : AIWire::chatCompletionsBody(entry.selectedModel, request);
    const QPointer self(this);
    const Result<HttpAnswer> answer = co_await send(entry, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (!self)
        co_return Result<AIReply>::failure(closedMessage());
    if (!answer)
        co_return Result<AIReply>::failure(answer.error());
    const int status = answer.value().status;
    const QByteArray replyBody = answer.value().body;

    if (status == 200) {
        // A 200 answer with a blocked or unreadable reply fails right here; the fallback depends
        // on the status alone.
        const Result<QString> text = AIWire::replyText(gemini, replyBody, tr(QStringLiteral("ai_response_blocked")));
        if (!text)
            co_return Result<AIReply>::failure(text.error());
        co_return Result<AIReply>::success({text.value(), entry.selectedModel});
    }

    const bool proxy = entry.providerName == AIProviderModel::backendProxyName;
    // Only a 404 that reports the missing key becomes a normal "System" reply; a 404 for another
    // reason goes on to the general error below.
    if (proxy && status == 404) {
        const Result<bool> missingKey = AIWire::isMissingKeyAnswer(replyBody);
        if (!missingKey)
            co_return Result<AIReply>::failure(missingKey.error());
        if (missingKey.value())
            co_return Result<AIReply>::success({tr(QStringLiteral("ai_key_missing")), systemModel});
    }
    // A server on this machine has no quota to run out of: its failure is shown, never covered by the proxy.
    if (!isFallback && !proxy && !entry.isLocal() && (status == 429 || status == 503)) {
        Log::info(lcAi(), QStringLiteral("Error or Rate limit reached for custom key. Triggering Automated Fallback to "
                                         "Backend Proxy..."));
        // Only a used-up quota is announced; after a 503 the switch to the proxy is silent.
        if (status == 429)
            Q_EMIT showMessage(UiMessage{QStringLiteral("ai_quota_title"), QStringLiteral("ai_quota_message"),
                                         UiMessage::Kind::info, std::chrono::seconds(5)});
        // With the flag set, a 429 from the proxy too ends as an error instead of another round.
        // The reply carries the proxy's model name, since the inner call fills it in.
        Result<AIReply> fallback = co_await executeRequest(request, backendProxy(), true);
        co_return fallback;
    }
    Log::warning(lcAi(), entry.providerName + QStringLiteral(" API Error: ") + QString::fromUtf8(replyBody));
    co_return Result<AIReply>::failure(AIWire::statusError(status, replyBody, m_translations));
}

QCoro::Task<AIReply> AIService::sendChatMessage(QList<ChatMessage> history)
{
    const QPointer self(this);
    const AIProviderModel entry = co_await effectiveProvider();
    if (!self)
        co_return {};
    // Reached, for example, with a saved key of one to five characters; the answer is given
    // without any request.
    if (!hasUsableKey(entry))
        co_return AIReply{tr(QStringLiteral("ai_key_missing")), systemModel};
    // The user prompt stays unset, as the conversation travels in the history alone.
    AIRequest request;
    request.history = std::move(history);
    request.systemPrompt = AIPrompts::chatSystemPrompt();
    const Result<AIReply> reply = co_await executeRequest(std::move(request), entry);
    if (reply)
        co_return reply.value();
    Log::warning(lcAi(), QStringLiteral("Error in sendChatMessage: ") + reply.error());
    co_return AIReply{tr(QStringLiteral("ai_chat_error")) + QStringLiteral("\n```text\n") + reply.error()
                          + QStringLiteral("\n```"),
                      QStringLiteral("System Error")};
}

// The kind is part of the key because a movie and a series can share an id: "42" gives
// "safety_movie_42" or "safety_series_42".
QString AIService::safetyCacheKey(bool isMovie, const QString &id)
{
    return QStringLiteral("safety_") + (isMovie ? QStringLiteral("movie") : QStringLiteral("series"))
           + QLatin1Char('_') + id;
}

// A readable cached report is returned before any provider is looked up. A fresh one is returned
// only once it has been stored, so a closed box or a failed write ends in the error object.
QCoro::Task<QJsonObject> AIService::analyzeMovieSafety(bool isMovie, QString id, QString title, QString description)
{
    const QString cacheKey = safetyCacheKey(isMovie, id);
    // The arguments are filled in by a single call, so a "%2" inside a title is left as it is.
    Log::info(lcAi(), QStringLiteral("Analyzing safety for: %1 (ID: %2, isMovie: %3)")
                          .arg(title, id, isMovie ? QStringLiteral("true") : QStringLiteral("false")));
    const QPointer self(this);
    Box *cache = m_boxes.box(cacheBoxName);
    if (cache) {
        if (const std::optional<QVariant> cached = cache->get(cacheKey)) {
            const Result<QJsonObject> report = parseObject(cached->toString());
            if (report)
                co_return report.value();
            // An unreadable entry is not fatal: the analysis goes on, and a new report overwrites
            // it under the same key.
            Log::warning(lcAi(), QStringLiteral("Cache parsing error: ") + report.error());
        }
    }

    const AIProviderModel entry = co_await effectiveProvider();
    if (!self)
        co_return {};
    if (!hasUsableKey(entry))
        co_return errorResult(tr(QStringLiteral("ai_key_missing")));
    Log::info(lcAi(), QStringLiteral("Using AI provider: ") + entry.providerName);

    // Keeps only the language part: "pt_BR" becomes "pt", and "en" stays "en".
    const QString language = m_translations.language().section(QLatin1Char('_'), 0, 0);
    AIRequest request;
    request.jsonMode = true;
    request.systemPrompt = AIPrompts::safetySystemPrompt(isMovie);
    request.userPrompt = AIPrompts::safetyUserPrompt(isMovie, title, description, AIPrompts::safetyLanguageName(language));
    const Result<AIReply> reply = co_await executeRequest(std::move(request), entry);
    if (!self)
        co_return {};
    // The box may have been closed while the answer was awaited.
    cache = m_boxes.box(cacheBoxName);
    // The chain tests reply, JSON, open box and write in that order, and the first to fail
    // supplies the text. The report declared in the second condition stays in scope for the later
    // branches.
    QString failure;
    if (!reply) {
        failure = reply.error();
    } else if (const Result<QJsonObject> report = parseObject(withoutCodeFence(reply.value().text)); !report) {
        failure = report.error();
    } else if (!cache) {
        failure = QStringLiteral("the AI cache is not open");
    } else if (!cache->put(cacheKey, QString::fromUtf8(QJsonDocument(report.value()).toJson(QJsonDocument::Compact)))) {
        failure = cache->lastError();
    } else {
        co_return report.value();
    }

    Log::warning(lcAi(), QStringLiteral("Exception in AI Service analyzeMovieSafety: ") + failure);
    // Errors arrive here only as text, so running out of memory is recognised by its wording and
    // gets its own message.
    if (failure.contains(QLatin1String("out-of-memory")) || failure.contains(QLatin1String("failed to allocate buffer")))
        co_return errorResult(tr(QStringLiteral("ai_model_too_large")));
    // The prefix is 11 characters long, so "Exception: busy" becomes "busy"; "FormatException:
    // ..." does not start with it and stays whole.
    if (failure.startsWith(QLatin1String("Exception: ")))
        failure = failure.mid(11).trimmed();
    co_return errorResult(tr(QStringLiteral("ai_safety_error")) + QStringLiteral(":\n") + failure);
}

// Bypasses attempt(), so a 429 is reported as it is and the entry under test never gives way to
// the proxy.
QCoro::Task<Result<QString>> AIService::testConnection(AIProviderModel entry)
{
    const bool gemini = entry.usesGeminiFormat();
    // The chat format takes the text directly as "content"; Gemini wants it wrapped in a list of
    // "parts".
    const QJsonArray ping{QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                      {gemini ? QStringLiteral("parts") : QStringLiteral("content"),
                                       gemini ? QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("Ping")}}})
                                              : QJsonValue(QStringLiteral("Ping"))}}};
    const QJsonObject body = gemini ? QJsonObject{{QStringLiteral("contents"), ping}}
                                    : QJsonObject{{QStringLiteral("model"), entry.selectedModel},
                                                  {QStringLiteral("messages"), ping}};
    const QPointer self(this);
    const Result<HttpAnswer> answer = co_await send(entry, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (!self)
        co_return Result<QString>::failure(closedMessage());
    if (!answer)
        co_return Result<QString>::failure(answer.error());
    // The body is inserted last, so percent signs in it are not taken for placeholders.
    if (answer.value().status != 200)
        co_return Result<QString>::failure(QStringLiteral("Error %1: %2").arg(answer.value().status)
                                               .arg(QString::fromUtf8(answer.value().body)));
    co_return AIWire::replyText(gemini, answer.value().body, tr(QStringLiteral("ai_response_blocked")));
}

// Failure is only logged; the caller is not told. The text distinguishes a box that is not open
// from one that could not be emptied.
void AIService::clearCache()
{
    Box *cache = m_boxes.box(cacheBoxName);
    if (!cache || !cache->clear())
        Log::warning(lcAi(), QStringLiteral("Error clearing AI cache: ")
                                 + (cache ? cache->lastError() : QStringLiteral("the box is not open")));
}
