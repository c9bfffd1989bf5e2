/*
 * Builds request URLs and sorts out answers that may arrive as an object, a list, a JSON string or
 * plain text. An undefined json in the response marks a body that was not read as JSON;
 * answerTypeName and answerText both rest on that mark. A caller that wants an object hidden in a
 * text passes the result of answerText on to decodeObjectText.
 */
#include "accounts/xtream/xtream_answer.h"

#include "accounts/models/json_list_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

QString withQuery(const QString &base, const QueryPairs &pairs)
{
    // Encoded here rather than through QUrlQuery, which leaves "+" alone: PHP servers read it as a blank.
    QString url = base;
    // A base that already has a query is continued: "x?a=1" with the pair b, 2 becomes
    // "x?a=1&b=2", while plain "x" becomes "x?b=2". Without pairs the base comes back unchanged.
    QChar separator = base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    for (const auto &[key, value] : pairs) {
        url += separator + QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
               + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = QLatin1Char('&');
    }
    return url;
}

QString answerTypeName(const ApiResponse &response)
{
    return response.json.isUndefined() ? QStringLiteral("text") : jsonTypeName(response.json.type());
}

std::optional<QString> answerText(const ApiResponse &response)
{
    if (!response.json.isUndefined())
        return std::nullopt;
    if (response.body.trimmed().startsWith('"')) {
        // A JSON string: wrapped in a list because QJsonDocument reads only lists and objects at the top.
        const QJsonDocument wrapped = QJsonDocument::fromJson('[' + response.body + ']');
        // A body such as "a","b" also starts with a quote but gives two elements once wrapped, so
        // it is no single string and is returned as it came.
        if (wrapped.isArray() && wrapped.array().size() == 1 && wrapped.array().first().isString())
            return wrapped.array().first().toString();
    }
    return QString::fromUtf8(response.body);
}

Result<QJsonObject> decodeObjectText(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return Result<QJsonObject>::failure(error.errorString());
    // After a parse without error the top level is either an object or a list, so the type named
    // in the message is fixed.
    if (!document.isObject())
        return Result<QJsonObject>::failure(QStringLiteral("Expected Map, got ") + jsonTypeName(QJsonValue::Array));
    return Result<QJsonObject>::success(document.object());
}

bool isAccountDataAnswer(const QJsonValue &value)
{
    return value.isObject() && value.toObject().contains(QLatin1String("user_info"));
}

QString compactJson(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // QJsonDocument writes only objects and lists, so a plain value travels in a list and loses
    // the brackets again: 5 becomes "[5]", then "5".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}
