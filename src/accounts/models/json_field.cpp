/*
 * Sorts a JSON value into one of six kinds and reads it back leniently as text or integer.
 * JsonField owns its text, while JsonFieldView only points at the caller's bytes; both settle
 * whole numbers through wholeNumber, so they classify a number alike. The JsonRead functions look
 * at the kind first and then at the one member that belongs to it. A value that does not suit the
 * wanted type comes out as absent or as the caller's fallback, never as an error.
 */
#include "accounts/models/json_field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <limits>

JsonField JsonField::from(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return fromBoolean(value.toBool());
    case QJsonValue::Double: {
        // toInteger is exact for integers beyond the 53 bits a double holds.
        constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
        // toInteger returns the default for a fraction such as 2.5. A genuine value equal to that
        // default also takes the fromNumber path, where wholeNumber still makes it an integer.
        const qint64 whole = value.toInteger(notWhole);
        return whole != notWhole ? fromInteger(whole) : fromNumber(value.toDouble());
    }
    case QJsonValue::String:
        return fromText(value.toString());
    case QJsonValue::Array:
        return fromComposite(QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)));
    case QJsonValue::Object:
        return fromComposite(QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // Null and undefined both end here as a default field, whose kind is absent.
    return {};
}

JsonField JsonField::fromText(QString text)
{
    JsonField field;
    field.kind = Kind::text;
    field.text = std::move(text);
    return field;
}

std::optional<qint64> JsonField::wholeNumber(double number)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The upper bound is exclusive because 2^63 itself does not fit, and the largest qint64 has no
    // exact double. The range must be tested before the cast, which is undefined for a value
    // outside it. 3.0 gives 3; 2.5, infinity and NaN give nothing.
    if (std::isfinite(number) && number == std::trunc(number) && number >= -limit && number < limit)
        return qint64(number);
    return std::nullopt;
}

JsonField JsonField::fromNumber(double number)
{
    // Keeps the rule that a real field never holds a whole number that fits: 7.0 becomes the
    // integer 7 and so has the text form "7".
    if (const std::optional<qint64> whole = wholeNumber(number))
        return fromInteger(*whole);
    JsonField field;
    field.kind = Kind::real;
    field.real = number;
    return field;
}

JsonField JsonField::fromInteger(qint64 number)
{
    JsonField field;
    field.kind = Kind::integer;
    field.integer = number;
    return field;
}

JsonField JsonField::fromBoolean(bool value)
{
    JsonField field;
    field.kind = Kind::boolean;
    field.boolean = value;
    return field;
}

JsonField JsonField::fromComposite(QString compactJson)
{
    JsonField field;
    field.kind = Kind::composite;
    field.text = std::move(compactJson);
    return field;
}

// Stores the view without copying, so the bytes must outlive the returned field.
JsonFieldView JsonFieldView::ofText(QByteArrayView utf8)
{
    JsonFieldView field;
    field.kind = JsonField::Kind::text;
    field.text = utf8;
    return field;
}

JsonFieldView JsonFieldView::ofNumber(double number)
{
    if (const std::optional<qint64> whole = JsonField::wholeNumber(number))
        return ofInteger(*whole);
    JsonFieldView field;
    field.kind = JsonField::Kind::real;
    field.real = number;
    return field;
}

JsonFieldView JsonFieldView::ofInteger(qint64 number)
{
    JsonFieldView field;
    field.kind = JsonField::Kind::integer;
    field.integer = number;
    return field;
}

JsonFieldView JsonFieldView::ofBoolean(bool value)
{
    JsonFieldView field;
    field.kind = JsonField::Kind::boolean;
    field.boolean = value;
    return field;
}

// As with ofText, the caller keeps the JSON bytes alive while the field is in use.
JsonFieldView JsonFieldView::ofComposite(QByteArrayView compactJson)
{
    JsonFieldView field;
    field.kind = JsonField::Kind::composite;
    field.text = compactJson;
    return field;
}

namespace JsonRead {
std::optional<QString> text(const JsonField &field)
{
    if (field.kind == JsonField::Kind::text)
        return field.text;
    return std::nullopt;
}

QString textOr(const JsonField &field, const QString &fallback)
{
    // Only the text kind counts: the number 5 gives the fallback here, but "5" from textFormOr.
    return field.kind == JsonField::Kind::text ? field.text : fallback;
}

std::optional<QString> textForm(const JsonField &field)
{
    switch (field.kind) {
    case JsonField::Kind::text:
    case JsonField::Kind::composite:
        return field.text;
    case JsonField::Kind::integer:
        return QString::number(field.integer);
    case JsonField::Kind::real:
        // The shortest digits that read back as the same double: 0.1 gives "0.1", without a tail
        // of rounding digits.
        return QString::number(field.real, 'g', QLocale::FloatingPointShortest);
    case JsonField::Kind::boolean:
        return field.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case JsonField::Kind::absent:
        break;
    }
    return std::nullopt;
}

QString textFormOr(const JsonField &field, const QString &fallback)
{
    // The fallback replaces only an absent field; an empty text is a value and is kept.
    return textForm(field).value_or(fallback);
}

std::optional<qint64> integer(const JsonField &field)
{
    if (field.kind == JsonField::Kind::integer)
        return field.integer;
    if (field.kind == JsonField::Kind::text) {
        bool ok = false;
        // " 42 " gives 42, while "4.5", an empty text and a number beyond 64 bits clear ok and
        // count as absent.
        const qint64 number = QStringView(field.text).trimmed().toLongLong(&ok, 10);
        if (ok)
            return number;
    }
    return std::nullopt;
}

qint64 integerOr(const JsonField &field, qint64 fallback)
{
    return integer(field).value_or(fallback);
}
} // namespace JsonRead
