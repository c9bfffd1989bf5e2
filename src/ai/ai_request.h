#pragma once

#include "ai/ai_provider_model.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class AppTranslations;

/** @brief One chat message: "role" ("user" or "model"), "text", "image" (Base64 JPEG) and "modelName". */
using ChatMessage = QVariantMap;

/** @brief The answer: its text and the model that gave it ("System" for answers made here). */
struct AIReply
{
    QString text;
    QString model;
};

/** @brief What one request asks, whatever the wire format. */
struct AIRequest
{
    QList<ChatMessage> history{};
    bool jsonMode{false};
    QString systemPrompt{};
    std::optional<QString> userPrompt{};
};

/** @brief The text form of an error raised by the assistant itself. */
QString serviceError(const QString &message);

namespace AIWire {
/** @brief The body of an OpenAI-compatible chat completion. */
QJsonObject chatCompletionsBody(const QString &model, const AIRequest &request);
/** @brief The body of a Gemini content generation. */
QJsonObject generateContentBody(const AIRequest &request);

/**
 * @brief The reply text of a 200 answer; fails with the text form of the error (the blocked-response
 * text is @p blockedMessage).
 */
Result<QString> replyText(bool geminiFormat, const QByteArray &body, const QString &blockedMessage);

/** @brief The text form of the error for a non-200 answer. */
QString statusError(int status, const QByteArray &body, const AppTranslations &translations);

/** @brief Whether a backend-proxy 404 body says the proxy has no key: {"error": "missing_api_key"}. */
Result<bool> isMissingKeyAnswer(const QByteArray &body);
} // namespace AIWire
