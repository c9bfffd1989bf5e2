#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

#include <optional>

/**
 * @brief One member value of an outside JSON object, as the lenient readers see it.
 *
 * Both readers of server lists (QJsonObject and the fast list decoder) turn a member into this first,
 * so a field reads the same whichever path decoded it. JSON null is absent; whole numbers that fit
 * 64 bits are integers, every other number is real.
 */
struct JsonField
{
    enum class Kind { absent, text, integer, real, boolean, composite };

    Kind kind{Kind::absent};
    /** @brief The text, or the compact JSON of an object or array. */
    QString text;
    qint64 integer{0};
    double real{0};
    bool boolean{false};

    static JsonField from(const QJsonValue &value);
    static JsonField fromText(QString text);
    static JsonField fromNumber(double number);
    static JsonField fromInteger(qint64 number);
    static JsonField fromBoolean(bool value);
    /** @brief @p compactJson is written by QJsonDocument, so both readers give the same text. */
    static JsonField fromComposite(QString compactJson);
    /** @brief @p number as a 64-bit integer when it is whole and fits, the way every reader counts it. */
    static std::optional<qint64> wholeNumber(double number);
};

/**
 * @brief A member value whose text stays in the caller's UTF-8 bytes: the compact lists read members
 * through this, so a field costs no allocation of its own. The same kinds and rules as JsonField.
 */
struct JsonFieldView
{
    JsonField::Kind kind{JsonField::Kind::absent};
    /** @brief UTF-8: the text, or the compact JSON of an object or array. */
    QByteArrayView text;
    qint64 integer{0};
    double real{0};
    bool boolean{false};

    static JsonFieldView ofText(QByteArrayView utf8);
    static JsonFieldView ofNumber(double number);
    static JsonFieldView ofInteger(qint64 number);
    static JsonFieldView ofBoolean(bool value);
    static JsonFieldView ofComposite(QByteArrayView compactJson);
};

namespace JsonRead {
/** @brief The value when it is a text; anything else is absent. */
std::optional<QString> text(const JsonField &field);
QString textOr(const JsonField &field, const QString &fallback);
/** @brief Any value as text: numbers in decimal, true/false, objects and arrays as compact JSON. */
std::optional<QString> textForm(const JsonField &field);
QString textFormOr(const JsonField &field, const QString &fallback);
/** @brief A whole number, or a text holding a decimal integer; anything else is absent. */
std::optional<qint64> integer(const JsonField &field);
qint64 integerOr(const JsonField &field, qint64 fallback);
} // namespace JsonRead
