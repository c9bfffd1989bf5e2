#pragma once

#include "core/net/api_client.h"
#include "core/result.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Reading Xtream answers whose shape the server does not promise.

using QueryPairs = QList<std::pair<QString, QString>>;

/** @brief @p base followed by the pairs in the order given, every key and value percent-encoded. */
QString withQuery(const QString &base, const QueryPairs &pairs);

/** @brief The answer's shape for log lines: a JSON type name, or "text" for a body that is not JSON. */
QString answerTypeName(const ApiResponse &response);

/** @brief The text of an answer that is a text: a JSON string, or a body that is not JSON. */
std::optional<QString> answerText(const ApiResponse &response);

/** @brief @p text decoded as one JSON object; fails with the JSON error or "Expected Map, got <type>". */
Result<QJsonObject> decodeObjectText(const QString &text);

/**
 * @brief Whether @p value is the account data ("user_info") that servers send for an action they do
 * not know. It holds the account's password.
 */
bool isAccountDataAnswer(const QJsonValue &value);

/** @brief Compact JSON of @p value, for debug log lines. */
QString compactJson(const QJsonValue &value);
