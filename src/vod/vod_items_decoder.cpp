#include "vod/vod_items_decoder.h"

#include "accounts/models/json_list_reader.h"
#include "accounts/models/simdjson_type_name.h"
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

bool allAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isTagChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// stripProviderPrefix over ASCII bytes: one tag, the blanks after it, then both ends trimmed.
QByteArrayView strippedAscii(QByteArrayView name)
{
    qsizetype end = 0;
    const char open = name.isEmpty() ? 0 : name.front();
    const char close = open == '[' ? ']' : open == '(' ? ')' : open == '|' ? '|' : 0;
    if (close) {
        qsizetype at = 1;
        while (at < name.size() && isTagChar(name[at]))
            ++at;
        if (at > 1 && at < name.size() && name[at] == close)
            end = at + 1;
    } else {
        qsizetype at = 0;
        while (at < name.size() && isTagChar(name[at]))
            ++at;
        if (at > 0 && at < name.size() && name[at] == ':')
            end = at + 1;
    }
    name = name.sliced(end);
    while (!name.isEmpty() && isBlank(name.front()))
        name = name.sliced(1);
    while (!name.isEmpty() && isBlank(name.back()))
        name.chop(1);
    return name;
}

bool isWordChar(char c)
{
    return isTagChar(c) ? c != '-' : c == '_';
}

// extractYearFromTitle over ASCII bytes.
std::optional<QByteArrayView> asciiYear(QByteArrayView name)
{
    for (qsizetype at = 0; at + 4 <= name.size(); ++at) {
        const QByteArrayView four = name.sliced(at, 4);
        const bool century = four.startsWith("19") || four.startsWith("20");
        if (century && std::all_of(four.begin() + 2, four.end(), [](char c) { return c >= '0' && c <= '9'; })
            && (at == 0 || !isWordChar(name[at - 1])) && (at + 4 == name.size() || !isWordChar(name[at + 4])))
            return four;
    }
    return std::nullopt;
}

/** @brief The members of one item that its record reads, as simdjson handles (absent: none). */
struct Members
{
    enum Key { name, genre, info, streamId, movieId, seriesId, extension, categoryId, rating, streamIcon, cover, movieImage,
               plot, plotOutline, year, releaseDate, runTime, director, cast, categoryName, isAdult, keyCount };
    std::array<std::optional<element>, keyCount> values;

    static std::optional<Key> keyOf(std::string_view key)
    {
        static constexpr std::string_view keys[keyCount] = {
            "name", "genre", "info", "stream_id", "movie_id", "series_id", "container_extension", "category_id", "rating",
            "stream_icon", "cover", "movie_image", "plot", "plot_outline", "year", "releaseDate", "episode_run_time",
            "director", "cast", "category_name", "is_adult"};
        const auto found = std::find(std::begin(keys), std::end(keys), key);
        return found == std::end(keys) ? std::nullopt : std::optional(Key(found - std::begin(keys)));
    }
};

/** @brief Reads one item by the rules of VodItem::fromXtreamJson, into UTF-8 pieces. */
class ItemReader
{
public:
    explicit ItemReader(const Members &members) : m_members(members)
    {
        m_hasInfo = members.values[Members::info] && members.values[Members::info]->get(m_info) == simdjson::SUCCESS;
    }

    bool failed() const { return m_failed; }

    /** @brief A member that must be text: null or absent is none, another kind fails the item. */
    std::optional<QByteArrayView> text(std::optional<element> value)
    {
        if (!value || value->is_null())
            return std::nullopt;
        std::string_view piece;
        if (value->get(piece) != simdjson::SUCCESS) {
            m_failed = true;
            return std::nullopt;
        }
        return QByteArrayView(piece.data(), qsizetype(piece.size()));
    }
    std::optional<QByteArrayView> text(Members::Key key) { return text(m_members.values[key]); }
    std::optional<QByteArrayView> infoText(const char *key) { return text(infoMember(key)); }

    /** @brief Any value as text, as JsonRead::textForm gives it; @p storage keeps a made text. */
    std::optional<QByteArrayView> textForm(std::optional<element> value, QByteArray &storage) const
    {
        if (!value)
            return std::nullopt;
        switch (value->type()) {
        case element_type::STRING: {
            const std::string_view piece = value->get_string().value_unsafe();
            return QByteArrayView(piece.data(), qsizetype(piece.size()));
        }
        case element_type::NULL_VALUE:
            return std::nullopt;
        default:
            storage = JsonRead::textForm(JsonField::from(qtValue(*value))).value_or(QString()).toUtf8();
            return QByteArrayView(storage);
        }
    }
    std::optional<QByteArrayView> textForm(Members::Key key, QByteArray &storage) const
    {
        return textForm(m_members.values[key], storage);
    }

    std::optional<element> infoMember(const char *key) const
    {
        element value;
        if (m_hasInfo && m_info.at_key(key).get(value) == simdjson::SUCCESS)
            return value;
        return std::nullopt;
    }

    /** @brief The integer of a value's text form, 0 when there is none. */
    static qint64 integerOf(std::optional<element> value)
    {
        if (!value)
            return 0;
        if (value->type() == element_type::INT64)
            return value->get_int64().value_unsafe();
        QByteArray storage;
        const std::optional<QByteArrayView> form = ItemReader(Members{}).textForm(value, storage);
        return form ? JsonRead::integerOr(JsonField::fromText(QString::fromUtf8(*form)), 0) : 0;
    }

private:
    const Members &m_members;
    simdjson::dom::object m_info{};
    bool m_hasInfo{false};
    bool m_failed{false};
};

// Lazily, as the record reader does: a member after the first present one is not read, so its kind cannot fail the item.
template <class... Reads>
std::optional<QByteArrayView> firstPresent(Reads... reads)
{
    std::optional<QByteArrayView> result;
    ((result = result ? result : reads()), ...);
    return result;
}

struct Decoder
{
    bool isMovie;
    const ListItemFilter &keep;
    const GenreLookup &genres;
    VodItemList items;
    qsizetype skipped{0};

    JsonField fieldOf(std::optional<element> value) const
    {
        return value ? JsonField::from(qtValue(*value)) : JsonField();
    }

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

    void add(const Members &members)
    {
        using M = Members;
        const auto &values = members.values;
        if (keep && !keep(fieldOf(values[M::categoryName]), fieldOf(values[M::isAdult])))
            return;
        ItemReader read(members);
        std::array<std::optional<QByteArrayView>, VodItemList::textFieldCount> texts;
        // Texts made here rather than taken from the body; they live until the row is appended.
        QByteArray madeName, madeGenre, madeYear, madeRating, madeDuration, yearForm, releaseForm, infoYearForm;

        const QByteArrayView rawName = read.text(M::name).value_or(QByteArrayView(""));
        QByteArrayView name;
        if (allAscii(rawName)) {
            name = strippedAscii(rawName);
        } else {
            madeName = stripProviderPrefix(QString::fromUtf8(rawName)).toUtf8();
            name = madeName;
        }
        texts[VodItemList::nameText] = name;

        std::optional<QByteArrayView> genre = firstPresent([&] { return read.text(M::genre); }, [&] { return read.infoText("genre"); });
        if (!genre && genres) {
            if (const std::optional<QString> found = genres(QString::fromUtf8(name))) {
                madeGenre = found->toUtf8();
                genre = QByteArrayView(madeGenre);
            }
        }
        texts[VodItemList::genreText] = genre.value_or(QByteArrayView(""));

        const std::optional<element> idValue = values[M::streamId] && !values[M::streamId]->is_null() ? values[M::streamId]
                                             : values[M::movieId] && !values[M::movieId]->is_null()   ? values[M::movieId]
                                                                                                      : values[M::seriesId];
        const qint64 id = idValue && !idValue->is_null() ? ItemReader::integerOf(idValue) : 0;
        const qint64 catId = values[M::categoryId] && !values[M::categoryId]->is_null() ? ItemReader::integerOf(values[M::categoryId]) : 0;
        texts[VodItemList::extText] = read.text(M::extension).value_or(QByteArrayView(""));
        texts[VodItemList::ratingText] = read.textForm(M::rating, madeRating);
        texts[VodItemList::imgText] = firstPresent([&] { return read.text(M::streamIcon); }, [&] { return read.text(M::cover); }, [&] { return read.text(M::movieImage); });
        texts[VodItemList::plotText] = firstPresent([&] { return read.text(M::plot); }, [&] { return read.infoText("plot_outline"); }, [&] { return read.text(M::plotOutline); });

        std::optional<QByteArrayView> year = firstPresent([&] { return read.textForm(M::year, yearForm); }, [&] { return read.textForm(M::releaseDate, releaseForm); }, [&] { return read.textForm(read.infoMember("year"), infoYearForm); });
        if (!year || year->isEmpty()) {
            if (allAscii(name)) {
                year = asciiYear(name);
            } else if (const std::optional<QString> found = extractYearFromTitle(QString::fromUtf8(name))) {
                madeYear = found->toUtf8();
                year = QByteArrayView(madeYear);
            } else {
                year.reset();
            }
        }
        texts[VodItemList::yearText] = year;

        QByteArray runTime, infoDuration, infoRunTime;
        texts[VodItemList::durText] = firstPresent([&] { return read.textForm(M::runTime, runTime); }, [&] { return read.textForm(read.infoMember("duration"), infoDuration); }, [&] { return read.textForm(read.infoMember("episode_run_time"), infoRunTime); })
                                          .value_or(QByteArrayView(""));
        texts[VodItemList::dirText] = firstPresent([&] { return read.text(M::director); }, [&] { return read.infoText("director"); }).value_or(QByteArrayView(""));
        texts[VodItemList::castText] = firstPresent([&] { return read.text(M::cast); }, [&] { return read.infoText("cast"); }).value_or(QByteArrayView(""));
        if (read.failed()) {
            ++skipped;
            return;
        }
        items.appendUtf8(id, catId, isMovie, texts);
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
        return Items::failure(QStringLiteral("Expected List, got ") + simdjsonTypeName(root.type()));
    decoder.items.reserve(qsizetype(list.size()));
    // The kept texts are a part of the body: most of a listing is keys, numbers and members not kept.
    decoder.items.reserveText(body.size() / 2);
    qsizetype index = -1;
    for (element value : list) {
        ++index;
        simdjson::dom::object object;
        if (value.get(object) != simdjson::SUCCESS) {
            logSkippedListElement(listName, index, simdjsonTypeName(value.type()));
            continue;
        }
        Members members;
        for (const simdjson::dom::key_value_pair member : object) {
            if (const std::optional<Members::Key> key = Members::keyOf(member.key))
                members.values[*key] = member.value;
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
