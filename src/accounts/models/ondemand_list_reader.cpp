/*
 * Reads keys and values from simdjson's forward-only scan and hands them on as views, with
 * valueOf() turning each simdjson error into a Fault. Texts without escapes point into the body
 * and others into the parser's buffer, while objects and arrays are rendered into storage the
 * caller lends. A value can be consumed once, so a member goes through either viewOf() or
 * checkValue(), in the order of the body.
 */
#include "accounts/models/ondemand_list_reader.h"

#include "accounts/models/simdjson_type_name.h"

#include <QJsonDocument>

#include <cstring>

namespace OndemandListReader {
namespace {
using ondemand::json_type;

// Rare in list members; going through QJsonDocument gives the same text as the Qt reader.
QByteArray compactJsonOf(std::string_view rawJson)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(rawJson.data(), qsizetype(rawJson.size())), &error);
    if (error.error != QJsonParseError::NoError)
        throw Fault{};
    return document.toJson(QJsonDocument::Compact);
}

// What lies between a string's quotes, when it holds no escape: its text as it stands in the body.
std::optional<std::string_view> plainInside(const char *afterQuote, const char *limit)
{
    // The first quote may itself be escaped, but then a backslash stands before it: for a\"b the
    // search stops at the inner quote, finds the backslash and returns none, which sends the
    // caller to the unescaping path.
    const auto *quote = static_cast<const char *>(std::memchr(afterQuote, '"', size_t(limit - afterQuote)));
    if (!quote || std::memchr(afterQuote, '\\', size_t(quote - afterQuote)))
        return std::nullopt;
    return std::string_view(afterQuote, size_t(quote - afterQuote));
}

// Most texts hold no escape: those are read in place rather than copied into the parser's buffer.
std::string_view stringOf(ondemand::value &value)
{
    // Looking at the raw token does not consume the value. The get_raw_json_string() call below
    // does, and its result is dropped because it only moves the scan past the string.
    const std::string_view token = value.raw_json_token();
    if (const std::optional<std::string_view> plain = plainInside(token.data() + 1, token.data() + token.size())) {
        valueOf(value.get_raw_json_string());
        return *plain;
    }
    return valueOf(value.get_string());
}
} // namespace

std::string_view keyOf(ondemand::field &field)
{
    // The start of the value's token bounds the search, since the key's closing quote must lie
    // before it.
    if (const std::optional<std::string_view> plain = plainInside(field.key().raw(), field.value().raw_json_token().data()))
        return *plain;
    return valueOf(field.unescaped_key());
}

// Nothing is allocated: the body is only walked, so a fault anywhere in it is refused as before.
void checkValue(ondemand::value value)
{
    // On-demand parsing validates a value only when it is read, so each type is fetched even
    // though the result is thrown away; containers recurse into their items and members.
    switch (valueOf(value.type())) {
    case json_type::array:
        for (auto item : valueOf(value.get_array()))
            checkValue(valueOf(std::move(item)));
        return;
    case json_type::object:
        for (auto member : valueOf(value.get_object())) {
            ondemand::field field = valueOf(std::move(member));
            keyOf(field);
            checkValue(field.value());
        }
        return;
    case json_type::number:
        valueOf(value.get_number());
        return;
    case json_type::string:
        stringOf(value);
        return;
    case json_type::boolean:
        valueOf(value.get_bool());
        return;
    case json_type::null:
        if (!valueOf(value.is_null()))
            throw Fault{};
        return;
    }
}

JsonFieldView viewOf(ondemand::value value, QByteArray &storage)
{
    switch (valueOf(value.type())) {
    case json_type::string:
        return JsonFieldView::ofText(bytesOf(stringOf(value)));
    case json_type::number: {
        const ondemand::number number = valueOf(value.get_number());
        switch (number.get_number_type()) {
        case ondemand::number_type::signed_integer:
            return JsonFieldView::ofInteger(number.get_int64());
        // simdjson reports this type only for integers above the signed 64-bit range, so
        // 9223372036854775808 becomes a double, while 9223372036854775807 still takes the integer
        // case above.
        case ondemand::number_type::unsigned_integer:
            return JsonFieldView::ofNumber(double(number.get_uint64()));
        case ondemand::number_type::floating_point_number:
            break;
        }
        return JsonFieldView::ofNumber(number.get_double());
    }
    case json_type::boolean:
        return JsonFieldView::ofBoolean(valueOf(value.get_bool()));
    case json_type::array:
        // raw_json() consumes the whole array and yields its source text. The previous content of
        // storage is replaced, so a composite view made earlier with the same storage must no
        // longer be used.
        storage = compactJsonOf(valueOf(valueOf(value.get_array()).raw_json()));
        return JsonFieldView::ofComposite(storage);
    case json_type::object:
        storage = compactJsonOf(valueOf(valueOf(value.get_object()).raw_json()));
        return JsonFieldView::ofComposite(storage);
    case json_type::null:
        if (!valueOf(value.is_null()))
            throw Fault{};
        break;
    }
    return {};
}

// Copies the texts into QStrings, so the field outlives the body, the parser's buffer and the
// composite storage its view pointed into.
JsonField fieldOf(const JsonFieldView &view)
{
    switch (view.kind) {
    case JsonField::Kind::text:
        return JsonField::fromText(QString::fromUtf8(view.text));
    case JsonField::Kind::integer:
        return JsonField::fromInteger(view.integer);
    case JsonField::Kind::real:
        return JsonField::fromNumber(view.real);
    case JsonField::Kind::boolean:
        return JsonField::fromBoolean(view.boolean);
    case JsonField::Kind::composite:
        return JsonField::fromComposite(QString::fromUtf8(view.text));
    case JsonField::Kind::absent:
        break;
    }
    return {};
}

std::optional<QString> rootError(const QByteArray &body)
{
    // A full DOM parse checks the entire body, so a root type is named only for a document that is
    // valid to its end.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(body.constData(), size_t(body.size())).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    return QStringLiteral("Expected List, got ") + simdjsonTypeName(root.type());
}
} // namespace OndemandListReader
