#include "accounts/models/live_channels_decoder.h"

#include "accounts/models/json_list_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent>

#include <simdjson.h>

namespace {
using Channels = Result<LiveChannelList>;
using simdjson::dom::element_type;

const QString listName = QStringLiteral("get_live_streams");
// The list's texts come from the body; this keeps them within the list's 32-bit offsets.
constexpr qsizetype largestBody = TextSpan::maxBufferSize / 4;

QString typeName(element_type type)
{
    switch (type) {
    case element_type::ARRAY:
        return jsonTypeName(QJsonValue::Array);
    case element_type::OBJECT:
        return jsonTypeName(QJsonValue::Object);
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
        return jsonTypeName(QJsonValue::Double);
    case element_type::STRING:
        return jsonTypeName(QJsonValue::String);
    case element_type::BOOL:
        return jsonTypeName(QJsonValue::Bool);
    case element_type::NULL_VALUE:
        break;
    }
    return jsonTypeName(QJsonValue::Null);
}

QByteArrayView bytesOf(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// Rare in channel fields; going through QJsonDocument gives the same text as the other reader.
QByteArray compactJsonOf(simdjson::dom::element value)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(simdjson::minify(value)));
    return document.toJson(QJsonDocument::Compact);
}

/** @brief @p value as the list builder reads it; @p storage holds the text of an object or array. */
JsonFieldView viewOf(simdjson::dom::element value, QByteArray &storage)
{
    switch (value.type()) {
    case element_type::STRING:
        return JsonFieldView::ofText(bytesOf(value.get_string().value_unsafe()));
    case element_type::INT64:
        return JsonFieldView::ofInteger(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return JsonFieldView::ofNumber(double(value.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
        return JsonFieldView::ofNumber(value.get_double().value_unsafe());
    case element_type::BOOL:
        return JsonFieldView::ofBoolean(value.get_bool().value_unsafe());
    case element_type::ARRAY:
    case element_type::OBJECT:
        storage = compactJsonOf(value);
        return JsonFieldView::ofComposite(storage);
    case element_type::NULL_VALUE:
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

Channels decode(const QByteArray &body, const ListItemFilter &keep)
{
    if (body.size() > largestBody)
        return Channels::failure(QStringLiteral("List too large: %1 bytes").arg(body.size()));
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // simdjson refuses a few valid documents (integers beyond 64 bits); QJsonDocument decides those
    // and gives the error text of a body that is not JSON.
    if (parser.parse(body.constData(), size_t(body.size())).get(root) != simdjson::SUCCESS)
        return decodeWithQt(body, keep);
    simdjson::dom::array list;
    if (root.get(list) != simdjson::SUCCESS)
        return Channels::failure(QStringLiteral("Expected List, got ") + typeName(root.type()));

    LiveChannelList channels;
    channels.reserve(qsizetype(list.size()));
    LiveChannelList::Builder builder(channels);
    QByteArray composite;
    qsizetype index = -1;
    for (simdjson::dom::element element : list) {
        ++index;
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS) {
            logSkippedListElement(listName, index, typeName(element.type()));
            continue;
        }
        JsonField categoryName;
        JsonField isAdult;
        for (const simdjson::dom::key_value_pair member : object) {
            const QByteArrayView key = bytesOf(member.key);
            const JsonFieldView value = viewOf(member.value, composite);
            if (key == QByteArrayView("category_name"))
                categoryName = fieldOf(value);
            else if (key == QByteArrayView("is_adult"))
                isAdult = fieldOf(value);
            builder.read(key, value);
        }
        if (!keep || keep(categoryName, isAdult))
            builder.commit();
        else
            builder.discard();
    }
    return Channels::success(std::move(channels));
}
} // namespace

QFuture<Result<LiveChannelList>> decodeLiveChannels(QByteArray body, ListItemFilter keep)
{
    return QtConcurrent::run([body = std::move(body), keep = std::move(keep)] { return decode(body, keep); });
}
