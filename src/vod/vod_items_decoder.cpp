#include "vod/vod_items_decoder.h"

#include "accounts/models/json_list_reader.h"
#include "vod/vod_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent>

#include <simdjson.h>

namespace {
using Items = Result<VodItemList>;
using simdjson::dom::element;
using simdjson::dom::element_type;

const QString listName = QStringLiteral("get_vod_streams");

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

QJsonValue qtValue(element value)
{
    switch (value.type()) {
    case element_type::STRING: {
        const std::string_view text = value.get_string().value_unsafe();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case element_type::INT64:
        return qint64(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(value.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return value.get_double().value_unsafe();
    case element_type::BOOL:
        return value.get_bool().value_unsafe();
    case element_type::NULL_VALUE:
        return QJsonValue::Null;
    case element_type::ARRAY:
    case element_type::OBJECT:
        break;
    }
    // Rare in list items ("info" of a series); the Qt reader gives the value the record reader expects.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(simdjson::minify(value)));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The members an item reads, so the rest of a listing's many members cost nothing.
bool isReadMember(std::string_view key)
{
    static constexpr std::string_view keys[] = {
        "name",     "genre", "info",   "stream_id", "movie_id", "series_id", "container_extension", "category_id",
        "rating",   "stream_icon", "cover", "movie_image", "plot", "plot_outline", "year", "releaseDate",
        "episode_run_time", "director", "cast", "category_name", "is_adult"};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

struct Decoder
{
    bool isMovie;
    const ListItemFilter &keep;
    const GenreLookup &genres;
    VodItemList items;
    qsizetype skipped{0};

    void add(const QJsonObject &object)
    {
        if (keep && !keep(JsonField::from(object.value(QLatin1String("category_name"))),
                          JsonField::from(object.value(QLatin1String("is_adult")))))
            return;
        if (std::optional<VodItem> item = VodItem::fromXtreamJson(object, isMovie, genres))
            items.append(*item);
        else
            ++skipped;
    }
};

Items decodeWithQt(const QByteArray &body, Decoder &decoder)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return Items::failure(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        return Items::failure(QStringLiteral("Expected List, got ") + jsonTypeName(QJsonValue::Object));
    const QJsonArray list = document.array();
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list.at(index).isObject())
            decoder.add(list.at(index).toObject());
        else
            logSkippedListElement(listName, index, jsonTypeName(list.at(index).type()));
    }
    return Items::success(std::move(decoder.items));
}

Items decode(const QByteArray &body, bool isMovie, const ListItemFilter &keep, const GenreLookup &genres)
{
    Decoder decoder{isMovie, keep, genres, {}};
    simdjson::dom::parser parser;
    element root;
    // simdjson refuses a few valid documents (integers beyond 64 bits); QJsonDocument decides those.
    if (parser.parse(body.constData(), size_t(body.size())).get(root) != simdjson::SUCCESS)
        return decodeWithQt(body, decoder);
    simdjson::dom::array list;
    if (root.get(list) != simdjson::SUCCESS)
        return Items::failure(QStringLiteral("Expected List, got ") + typeName(root.type()));
    decoder.items.reserve(qsizetype(list.size()));
    qsizetype index = -1;
    for (element value : list) {
        ++index;
        simdjson::dom::object object;
        if (value.get(object) != simdjson::SUCCESS) {
            logSkippedListElement(listName, index, typeName(value.type()));
            continue;
        }
        // Only the members an item reads become Qt values; one record reader keeps both paths alike.
        QJsonObject members;
        for (const simdjson::dom::key_value_pair member : object) {
            if (isReadMember(member.key))
                members.insert(QString::fromUtf8(member.key.data(), qsizetype(member.key.size())), qtValue(member.value));
        }
        decoder.add(members);
    }
    if (decoder.skipped > 0)
        Log::warning(lcVod(), QStringLiteral("[VodController] skipped %1 unreadable items").arg(decoder.skipped));
    return Items::success(std::move(decoder.items));
}
} // namespace

QFuture<Result<VodItemList>> decodeVodItems(QByteArray body, bool isMovie, ListItemFilter keep, GenreLookup genres)
{
    return QtConcurrent::run([body = std::move(body), isMovie, keep = std::move(keep), genres = std::move(genres)] {
        return decode(body, isMovie, keep, genres);
    });
}
