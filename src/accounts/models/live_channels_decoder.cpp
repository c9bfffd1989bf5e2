#include "accounts/models/live_channels_decoder.h"

#include "accounts/models/json_field.h"
#include "accounts/models/json_list_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent>

#include <simdjson.h>

namespace {
using Channels = Result<QList<LiveChannel>>;
using simdjson::dom::element_type;

const QString listName = QStringLiteral("get_live_streams");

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

JsonField fieldOf(simdjson::dom::element value)
{
    switch (value.type()) {
    case element_type::STRING: {
        const std::string_view text = value.get_string().value_unsafe();
        return JsonField::fromText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    case element_type::INT64:
        return JsonField::fromInteger(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return JsonField::fromNumber(double(value.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
        return JsonField::fromNumber(value.get_double().value_unsafe());
    case element_type::BOOL:
        return JsonField::fromBoolean(value.get_bool().value_unsafe());
    case element_type::ARRAY:
    case element_type::OBJECT: {
        // Rare in channel fields; going through QJsonDocument gives the same text as the other reader.
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(simdjson::minify(value)));
        return JsonField::from(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    }
    case element_type::NULL_VALUE:
        break;
    }
    return {};
}

Channels decodeWithQt(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return Channels::failure(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        return Channels::failure(QStringLiteral("Expected List, got ") + jsonTypeName(QJsonValue::Object));
    return Channels::success(readObjectList(document.array(), listName, LiveChannel::fromJson));
}

Channels decode(const QByteArray &body)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // simdjson refuses a few valid documents (integers beyond 64 bits); QJsonDocument decides those
    // and gives the error text of a body that is not JSON.
    if (parser.parse(body.constData(), size_t(body.size())).get(root) != simdjson::SUCCESS)
        return decodeWithQt(body);
    simdjson::dom::array list;
    if (root.get(list) != simdjson::SUCCESS)
        return Channels::failure(QStringLiteral("Expected List, got ") + typeName(root.type()));

    QList<LiveChannel> channels;
    channels.reserve(qsizetype(list.size()));
    qsizetype index = -1;
    for (simdjson::dom::element element : list) {
        ++index;
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS) {
            logSkippedListElement(listName, index, typeName(element.type()));
            continue;
        }
        LiveChannel channel;
        for (const simdjson::dom::key_value_pair member : object) {
            if (const LiveChannel::MemberReader read = LiveChannel::memberReader(member.key))
                read(channel, fieldOf(member.value));
        }
        channels.append(std::move(channel));
    }
    return Channels::success(std::move(channels));
}
} // namespace

QFuture<Result<QList<LiveChannel>>> decodeLiveChannels(QByteArray body)
{
    return QtConcurrent::run([body = std::move(body)] { return decode(body); });
}
