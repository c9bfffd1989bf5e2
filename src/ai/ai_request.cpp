/*
 * Translates between the assistant's requests and the two wire formats, chat completions and
 * Gemini's generateContent, without sending anything itself. Two functions build the JSON body
 * from the same request, and one reads the answer's text back for either format. The others turn a
 * failed status into a message for the user and recognise the answer that reports a missing key.
 * Failures travel as Result values or as ready texts, and no state is kept between calls.
 */
#include "ai/ai_request.h"

#include "core/translations/app_translations.h"

#include <QJsonArray>
#include <QJsonDocument>

QString serviceError(const QString &message)
{
    return QStringLiteral("Exception: ") + message;
}

namespace {
// A missing member reads as an empty text, which the callers treat as "not there".
QString textOf(const ChatMessage &message, const char *key)
{
    return message.value(QLatin1String(key)).toString();
}

// Any role other than "user", a missing one included, counts as the model's side.
bool isUser(const ChatMessage &message)
{
    return textOf(message, "role") == QLatin1String("user");
}

// An empty body is a parse error too, so it fails here and never reaches the callers as an empty
// document.
Result<QJsonDocument> parse(const QByteArray &body)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return Result<QJsonDocument>::failure(QStringLiteral("FormatException: ") + error.errorString());
    return Result<QJsonDocument>::success(std::move(document));
}

// A value that is no object, a missing member and an empty list all end in a null value. Calls can
// therefore be nested without checks between them, and only the final result needs testing.
QJsonValue firstOf(const QJsonValue &value, const char *member)
{
    const QJsonArray list = value.toObject().value(QLatin1String(member)).toArray();
    return list.isEmpty() ? QJsonValue() : list.first();
}
} // namespace

namespace AIWire {
// Only the text of a history message goes into this format. With the history user "A", user "B",
// assistant "C", the body holds the system prompt, "B" and "C": "B" replaces "A" because both have
// the same role.
QJsonObject chatCompletionsBody(const QString &model, const AIRequest &request)
{
    QJsonArray messages{QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                                    {QStringLiteral("content"), request.systemPrompt}}};
    if (request.userPrompt)
        messages.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                    {QStringLiteral("content"), *request.userPrompt}});
    // No history message maps to this role, so the first one kept never removes the system prompt.
    QString previousRole = QStringLiteral("system");
    for (const ChatMessage &message : request.history) {
        const QString text = textOf(message, "text");
        // Skipping before the role is compared leaves previousRole alone. In user "A", assistant
        // "", user "B", the two user texts become neighbours and only "B" is sent.
        if (text.isEmpty())
            continue;
        const QString role = isUser(message) ? QStringLiteral("user") : QStringLiteral("assistant");
        // These services want turns to alternate: of a run of one role only the last is kept.
        if (role == previousRole)
            messages.removeLast();
        messages.append(QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("content"), text}});
        previousRole = role;
    }
    QJsonObject body{{QStringLiteral("model"), model}, {QStringLiteral("messages"), messages}};
    if (request.jsonMode) {
        body.insert(QStringLiteral("response_format"), QJsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}});
        // A low temperature makes the answer vary less, which suits a fixed JSON shape.
        body.insert(QStringLiteral("temperature"), 0.2);
    }
    return body;
}

// Here the system prompt travels as the first user turn, and history messages of the same role are
// kept side by side instead of being reduced to the last.
QJsonObject generateContentBody(const AIRequest &request)
{
    const auto userTurn = [](const QString &text) {
        return QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                           {QStringLiteral("parts"), QJsonArray{QJsonObject{{QStringLiteral("text"), text}}}}};
    };
    QJsonArray contents{userTurn(request.systemPrompt)};
    if (request.userPrompt)
        contents.append(userTurn(*request.userPrompt));
    for (const ChatMessage &message : request.history) {
        QJsonArray parts;
        if (const QString text = textOf(message, "text"); !text.isEmpty())
            parts.append(QJsonObject{{QStringLiteral("text"), text}});
        // A message with both text and image becomes one turn of two parts, text first. The type
        // is fixed because the assistant attaches its pictures as Base64 JPEG.
        if (const QString image = textOf(message, "image"); !image.isEmpty())
            parts.append(QJsonObject{{QStringLiteral("inline_data"),
                                      QJsonObject{{QStringLiteral("mime_type"), QStringLiteral("image/jpeg")},
                                                  {QStringLiteral("data"), image}}}});
        // Gemini calls its own side "model", where the chat completions format says "assistant".
        contents.append(QJsonObject{{QStringLiteral("role"), isUser(message) ? QStringLiteral("user") : QStringLiteral("model")},
                                    {QStringLiteral("parts"), parts}});
    }
    QJsonObject body{{QStringLiteral("contents"), contents}};
    if (request.jsonMode)
        body.insert(QStringLiteral("generationConfig"),
                    QJsonObject{{QStringLiteral("temperature"), 0.2},
                                {QStringLiteral("responseMimeType"), QStringLiteral("application/json")}});
    return body;
}

// Reads candidates[0].content.parts[0].text for Gemini and choices[0].message.content otherwise.
// The text is returned untrimmed; trimming only serves the emptiness test.
Result<QString> replyText(bool geminiFormat, const QByteArray &body, const QString &blockedMessage)
{
    const Result<QJsonDocument> document = parse(body);
    if (!document)
        return Result<QString>::failure(document.error());
    // Has to come before object(), which gives an empty object for a list; the user would then see
    // the blocked message instead of the real cause.
    if (document.value().isArray())
        return Result<QString>::failure(serviceError(
            QStringLiteral("Received an unexpected JSON Array from the API instead of an Object. Response: ")
            + QString::fromUtf8(body)));
    const QJsonValue root(document.value().object());
    const QJsonValue content =
        geminiFormat ? firstOf(firstOf(root, "candidates").toObject().value(QLatin1String("content")), "parts")
                           .toObject()
                           .value(QLatin1String("text"))
                     : firstOf(root, "choices").toObject().value(QLatin1String("message")).toObject().value(
                           QLatin1String("content"));
    // Any step missing on the path above arrives here as a value that is no string, so an absent
    // answer and a blank one both give blockedMessage.
    if (!content.isString() || content.toString().trimmed().isEmpty())
        return Result<QString>::failure(serviceError(blockedMessage));
    return Result<QString>::success(content.toString());
}

// The order of the tests decides the wording. Signs of a timeout win over an HTML page, and an
// HTML page is replaced by a short explanation, so its markup is not shown. A 403 with a page
// gives the firewall text and a 502 the busy proxy text, each with its code filled in; any other
// body is shown trimmed.
QString statusError(int status, const QByteArray &body, const AppTranslations &translations)
{
    const auto withCode = [&](const char *key) {
        return translations.translate(QLatin1String(key)).replace(QStringLiteral("@code"), QString::number(status));
    };
    const QString text = QString::fromUtf8(body);
    QString detail = text.trimmed();
    if (text.contains(QLatin1String("Request Timeout")) || status == 504 || status == 408)
        detail = translations.translate(QStringLiteral("ai_error_slow_server"));
    else if (text.contains(QLatin1String("<html")) || text.contains(QLatin1String("<!DOCTYPE")))
        detail = withCode(status < 500 ? "ai_error_firewall" : "ai_error_proxy_busy");
    // Returns before the details are added, so a 503 shows only the busy message, whatever its
    // body held.
    if (status == 503)
        return serviceError(translations.translate(QStringLiteral("ai_error_provider_busy")));
    const QString details = QStringLiteral("\n\n") + translations.translate(QStringLiteral("ai_error_details"))
                            + QLatin1Char('\n') + detail;
    if (status == 404)
        return serviceError(translations.translate(QStringLiteral("ai_error_model_unavailable")) + details);
    return serviceError(withCode("ai_error_status") + details);
}

// True only when "error" is exactly the string "missing_api_key". An "error" that is an object
// reads as an empty string and gives false. A body that cannot be parsed is a failure, not a
// false.
Result<bool> isMissingKeyAnswer(const QByteArray &body)
{
    const Result<QJsonDocument> document = parse(body);
    if (!document)
        return Result<bool>::failure(document.error());
    // A list stands for its first element, an empty list for an empty object.
    const QJsonArray list = document.value().array();
    // For example, [{"error":"missing_api_key"}] gives true, while [] gives false.
    const QJsonValue value = !document.value().isArray() ? QJsonValue(document.value().object())
                             : list.isEmpty()            ? QJsonValue(QJsonObject())
                                                         : list.first();
    return Result<bool>::success(value.toObject().value(QLatin1String("error")).toString()
                                 == QLatin1String("missing_api_key"));
}
} // namespace AIWire
