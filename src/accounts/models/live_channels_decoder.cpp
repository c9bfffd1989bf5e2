#include "accounts/models/live_channels_decoder.h"

#include "accounts/models/json_list_reader.h"
#include "accounts/models/simdjson_type_name.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent>

#include <simdjson.h>

namespace {
using Channels = Result<LiveChannelList>;
using simdjson::dom::element_type;
using simdjson::ondemand::json_type;
namespace ondemand = simdjson::ondemand;

const QString listName = QStringLiteral("get_live_streams");
// The list's texts come from the body; this keeps them within the list's 32-bit offsets.
constexpr qsizetype largestBody = TextSpan::maxBufferSize / 4;

QString typeName(json_type type)
{
    switch (type) {
    case json_type::array:
        return jsonTypeName(QJsonValue::Array);
    case json_type::object:
        return jsonTypeName(QJsonValue::Object);
    case json_type::number:
        return jsonTypeName(QJsonValue::Double);
    case json_type::string:
        return jsonTypeName(QJsonValue::String);
    case json_type::boolean:
        return jsonTypeName(QJsonValue::Bool);
    case json_type::null:
        break;
    }
    return jsonTypeName(QJsonValue::Null);
}

QByteArrayView bytesOf(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

/** @brief A fault found mid-list: the body is decided by the Qt reader. */
struct Fault
{
};

template <class T>
T valueOf(simdjson::simdjson_result<T> result)
{
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS)
        throw Fault{};
    return value;
}

// Reads through a value the list does not keep, checking every byte of it as a full parse would,
// so a body with a fault anywhere is refused as before. Nothing is allocated.
void checkValue(ondemand::value value)
{
    switch (valueOf(value.type())) {
    case json_type::array:
        for (auto item : valueOf(value.get_array()))
            checkValue(valueOf(std::move(item)));
        return;
    case json_type::object:
        for (auto member : valueOf(value.get_object())) {
            ondemand::field field = valueOf(std::move(member));
            valueOf(field.unescaped_key());
            checkValue(field.value());
        }
        return;
    case json_type::number:
        valueOf(value.get_number());
        return;
    case json_type::string:
        valueOf(value.get_string());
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

// Rare in channel fields; going through QJsonDocument gives the same text as the other reader.
QByteArray compactJsonOf(std::string_view rawJson)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(rawJson.data(), qsizetype(rawJson.size())), &error);
    if (error.error != QJsonParseError::NoError)
        throw Fault{};
    return document.toJson(QJsonDocument::Compact);
}

/** @brief @p value as the list builder reads it; @p storage holds the text of an object or array. */
JsonFieldView viewOf(ondemand::value value, QByteArray &storage)
{
    switch (valueOf(value.type())) {
    case json_type::string:
        return JsonFieldView::ofText(bytesOf(valueOf(value.get_string())));
    case json_type::number: {
        const ondemand::number number = valueOf(value.get_number());
        switch (number.get_number_type()) {
        case ondemand::number_type::signed_integer:
            return JsonFieldView::ofInteger(number.get_int64());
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

Channels decodeWithQt(const QByteArray &body, const ListItemFilter &keep)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return Channels::failure(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        return Channels::failure(QStringLiteral("Expected List, got ") + jsonTypeName(QJsonValue::Object));
    const QJsonArray list = document.array();
    LiveChannelList channels;
    channels.reserve(list.size());
    LiveChannelList::Builder builder(channels);
    for (qsizetype index = 0; index < list.size(); ++index) {
        const QJsonValue element = list.at(index);
        if (!element.isObject()) {
            logSkippedListElement(listName, index, jsonTypeName(element.type()));
            continue;
        }
        const QJsonObject object = element.toObject();
        if (keep && !keep(JsonField::from(object.value(QLatin1String("category_name"))),
                          JsonField::from(object.value(QLatin1String("is_adult")))))
            continue;
        builder.readObject(object);
        builder.commit();
    }
    return Channels::success(std::move(channels));
}

// A body whose root is no list: only its type is told, or the error of a body that does not parse.
Channels refuseRoot(const QByteArray &body, const ListItemFilter &keep)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(body.constData(), size_t(body.size())).get(root) != simdjson::SUCCESS)
        return decodeWithQt(body, keep);
    return Channels::failure(QStringLiteral("Expected List, got ") + simdjsonTypeName(root.type()));
}

// Straight from the body into the list: each member is read in place from simdjson's scan, its
// text copied once into the list's buffer. Throws Fault where the body is not what simdjson reads.
LiveChannelList decodeList(ondemand::array list, const ListItemFilter &keep, QList<std::pair<qsizetype, QString>> &skipped)
{
    LiveChannelList channels;
    LiveChannelList::Builder builder(channels);
    QByteArray composite;
    qsizetype index = -1;
    for (auto item : list) {
        ++index;
        ondemand::value element = valueOf(std::move(item));
        const json_type type = valueOf(element.type());
        if (type != json_type::object) {
            skipped.append({index, typeName(type)});
            checkValue(element);
            continue;
        }
        JsonField categoryName;
        JsonField isAdult;
        for (auto member : valueOf(element.get_object())) {
            ondemand::field field = valueOf(std::move(member));
            const QByteArrayView key = bytesOf(valueOf(field.unescaped_key()));
            const bool forFilter = keep && (key == QByteArrayView("category_name") || key == QByteArrayView("is_adult"));
            if (!forFilter && !LiveChannelList::Builder::keeps(key)) {
                checkValue(field.value());
                continue;
            }
            const JsonFieldView value = viewOf(field.value(), composite);
            if (forFilter)
                (key == QByteArrayView("is_adult") ? isAdult : categoryName) = fieldOf(value);
            builder.read(key, value);
        }
        if (!keep || keep(categoryName, isAdult))
            builder.commit();
        else
            builder.discard();
    }
    channels.squeeze();
    return channels;
}

Channels decode(QByteArray body, const ListItemFilter &keep)
{
    if (body.size() > largestBody)
        return Channels::failure(QStringLiteral("List too large: %1 bytes").arg(body.size()));
    // simdjson reads a few bytes past the end; a body handed over alone grows in place.
    body.reserve(body.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    ondemand::parser parser;
    ondemand::document document;
    ondemand::array list;
    // simdjson refuses a few valid documents (integers beyond 64 bits); QJsonDocument decides those
    // and gives the error text of a body that is not JSON.
    if (parser.iterate(body.constData(), size_t(body.size()), size_t(body.capacity())).get(document) != simdjson::SUCCESS)
        return decodeWithQt(body, keep);
    if (document.get_array().get(list) != simdjson::SUCCESS)
        return refuseRoot(body, keep);
    try {
        QList<std::pair<qsizetype, QString>> skipped;
        LiveChannelList channels = decodeList(list, keep, skipped);
        // Nothing may follow the list.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            throw Fault{};
        for (const auto &[index, type] : skipped)
            logSkippedListElement(listName, index, type);
        return Channels::success(std::move(channels));
    } catch (const Fault &) {
        return decodeWithQt(body, keep);
    }
}
} // namespace

QFuture<Result<LiveChannelList>> decodeLiveChannels(QByteArray body, ListItemFilter keep)
{
    return QtConcurrent::run([body = std::move(body), keep = std::move(keep)]() mutable { return decode(std::move(body), keep); });
}
