/*
 * Decodes the body of a catalogue listing into a VodItemList on a worker thread. The main path
 * walks the JSON with simdjson, gathers the wanted members of each item as views in Members, and
 * lets Decoder apply the rules of VodItem::fromXtreamJson and append the UTF-8 pieces without
 * building a record. A second path parses the body with Qt and goes through fromXtreamJson itself.
 * Both must give the same items, so a rule changed in one has to be changed in the other.
 */
#include "vod/vod_items_decoder.h"

#include "accounts/models/json_list_reader.h"
#include "accounts/models/ondemand_list_reader.h"
#include "vod/vod_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent>

namespace {
using Items = Result<VodItemList>;
namespace ondemand = simdjson::ondemand;
namespace reader = OndemandListReader;

const QString listName = QStringLiteral("get_vod_streams");

// Decides between the byte routines below, where one byte is one character, and the slower regular
// expressions on QString.
bool allAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isTagChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// The ASCII characters that both \s and QString::trimmed take as blank, so the byte version cuts
// where the other does.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// stripProviderPrefix over ASCII bytes: one tag, the blanks after it, then both ends trimmed.
QByteArrayView strippedAscii(QByteArrayView name)
{
    qsizetype end = 0;
    const char open = name.isEmpty() ? 0 : name.front();
    // The first character chooses the form of the tag; 0 means no opening mark, which leaves only
    // the form that ends in a colon.
    const char close = open == '[' ? ']' : open == '(' ? ')' : open == '|' ? '|' : 0;
    if (close) {
        qsizetype at = 1;
        while (at < name.size() && isTagChar(name[at]))
            ++at;
        // Needs at least one character between the marks, so "[]" is no tag. In "[EN] Heat" the
        // scan stops at 3 on the closing bracket and end becomes 4.
        if (at > 1 && at < name.size() && name[at] == close)
            end = at + 1;
    } else {
        qsizetype at = 0;
        while (at < name.size() && isTagChar(name[at]))
            ++at;
        // For "NF: Dark" the scan stops at 2 on the colon, end becomes 3, and trimming leaves
        // "Dark".
        if (at > 0 && at < name.size() && name[at] == ':')
            end = at + 1;
    }
    // Without a tag end is still 0, so the name is only trimmed.
    name = name.sliced(end);
    while (!name.isEmpty() && isBlank(name.front()))
        name = name.sliced(1);
    while (!name.isEmpty() && isBlank(name.back()))
        name.chop(1);
    return name;
}

// What \b treats as part of a word in ASCII: letters, digits and the underscore, but not the
// hyphen that a tag may hold.
bool isWordChar(char c)
{
    return isTagChar(c) ? c != '-' : c == '_';
}

// extractYearFromTitle over ASCII bytes.
std::optional<QByteArrayView> asciiYear(QByteArrayView name)
{
    // The bound also covers names shorter than four bytes, for which the loop does not run.
    for (qsizetype at = 0; at + 4 <= name.size(); ++at) {
        const QByteArrayView four = name.sliced(at, 4);
        const bool century = four.startsWith("19") || four.startsWith("20");
        // The neighbours take the place of \b: "12019" fails because a digit comes before 2019,
        // while "2001-2010" gives 2001.
        if (century && std::all_of(four.begin() + 2, four.end(), [](char c) { return c >= '0' && c <= '9'; })
            && (at == 0 || !isWordChar(name[at - 1])) && (at + 4 == name.size() || !isWordChar(name[at + 4])))
            return four;
    }
    return std::nullopt;
}

/** @brief Members of one map read as they pass, by name; absent and null are alike. */
template <std::size_t count>
class MemberViews
{
public:
    explicit MemberViews(const std::array<std::string_view, count> &keys) : m_keys(keys) {}

    const JsonFieldView &operator[](std::size_t key) const { return m_views[key]; }

    /** @brief Reads the value of @p key when it is one of the keys; a later one of the same name wins. */
    bool read(std::string_view key, ondemand::value value)
    {
        // An unknown key returns before the value is touched, so the caller can still consume it.
        const auto found = std::find(m_keys.begin(), m_keys.end(), key);
        if (found == m_keys.end())
            return false;
        const std::size_t at = std::size_t(found - m_keys.begin());
        // The view of an object or list needs text of its own, so each key has a buffer that lives
        // as long as this reader.
        m_views[at] = reader::viewOf(value, m_composites[at]);
        return true;
    }
    void clear() { m_views.fill({}); }

private:
    // Held by reference, so the key array must outlive the object; Members passes static arrays.
    const std::array<std::string_view, count> &m_keys;
    std::array<JsonFieldView, count> m_views{};
    // The compact JSON of a member that is an object or a list.
    std::array<QByteArray, count> m_composites;
};

/** @brief The members of one item that its record reads, and those of its "info" map. */
struct Members
{
    // The order must match the keys array below, because the position found there is used as the
    // index here. A name added to only one of them would shift the members after it.
    enum Key { name, genre, streamId, movieId, seriesId, extension, categoryId, rating, streamIcon, cover, movieImage,
               plot, plotOutline, year, releaseDate, runTime, director, cast, categoryName, isAdult, keyCount };
    static constexpr std::array<std::string_view, keyCount> keys{
        "name", "genre", "stream_id", "movie_id", "series_id", "container_extension", "category_id", "rating",
        "stream_icon", "cover", "movie_image", "plot", "plot_outline", "year", "releaseDate", "episode_run_time",
        "director", "cast", "category_name", "is_adult"};
    // Tied by position to infoKeys in the same way.
    enum InfoKey { infoGenre, infoPlotOutline, infoYear, infoDuration, infoRunTime, infoDirector, infoCast, infoKeyCount };
    static constexpr std::array<std::string_view, infoKeyCount> infoKeys{
        "genre", "plot_outline", "year", "duration", "episode_run_time", "director", "cast"};

    MemberViews<keyCount> values{keys};
    MemberViews<infoKeyCount> info{infoKeys};

    // On-demand values can only be read while the parser passes them, and the JSON may hold its
    // members in any order. So all wanted ones are collected first, and Decoder settles which
    // takes precedence afterwards.
    explicit Members(ondemand::object object)
    {
        for (auto member : object) {
            ondemand::field field = reader::valueOf(std::move(member));
            const std::string_view key = reader::keyOf(field);
            if (key == "info")
                readInfo(field.value());
            else if (!values.read(key, field.value()))
                reader::checkValue(field.value());
        }
    }

private:
    // An info that is no map has no members, as in the record reader.
    void readInfo(ondemand::value value)
    {
        // If info occurs twice the last one counts as a whole: a genre from the first does not
        // survive when the second has none.
        info.clear();
        if (reader::valueOf(value.type()) != ondemand::json_type::object) {
            reader::checkValue(value);
            return;
        }
        for (auto member : reader::valueOf(value.get_object())) {
            ondemand::field field = reader::valueOf(std::move(member));
            const std::string_view key = reader::keyOf(field);
            if (!info.read(key, field.value()))
                reader::checkValue(field.value());
        }
    }
};

/** @brief Reads the members of one item by the rules of VodItem::fromXtreamJson, into UTF-8 pieces. */
class ItemReader
{
public:
    bool failed() const { return m_failed; }

    /** @brief A member that must be text: absent is none, another kind fails the item. */
    std::optional<QByteArrayView> text(const JsonFieldView &value)
    {
        if (value.kind == JsonField::Kind::text)
            return value.text;
        // Remembered until the end of the item, so that one test covers all the texts read.
        m_failed = m_failed || value.kind != JsonField::Kind::absent;
        return std::nullopt;
    }

    /** @brief Any value as text, as JsonRead::textForm gives it; @p storage keeps a made text. */
    static std::optional<QByteArrayView> textForm(const JsonFieldView &value, QByteArray &storage)
    {
        // Texts and composites are handed on as views without a copy. Numbers and booleans are
        // written into the storage, which must therefore outlive the returned view.
        switch (value.kind) {
        case JsonField::Kind::text:
        case JsonField::Kind::composite:
            return value.text;
        case JsonField::Kind::absent:
            return std::nullopt;
        case JsonField::Kind::integer:
        case JsonField::Kind::real:
        case JsonField::Kind::boolean:
            break;
        }
        storage = JsonRead::textForm(reader::fieldOf(value)).value_or(QString()).toUtf8();
        return QByteArrayView(storage);
    }

    /** @brief The integer of a value's text form, 0 when there is none. */
    static qint64 integerOf(const JsonFieldView &value)
    {
        // Saves the way through text for the usual case; other kinds are parsed from their text
        // form and give 0 if that fails.
        if (value.kind == JsonField::Kind::integer)
            return value.integer;
        QByteArray storage;
        const std::optional<QByteArrayView> form = textForm(value, storage);
        return form ? JsonRead::integerOr(JsonField::fromText(QString::fromUtf8(*form)), 0) : 0;
    }

private:
    bool m_failed{false};
};

// Lazily, as the record reader does: a member after the first present one is not read, so its kind cannot fail the item.
template <class... Reads>
std::optional<QByteArrayView> firstPresent(Reads... reads)
{
    // The fold runs from left to right and calls a read only while there is no result. An empty
    // text is a result too, so it ends the search.
    std::optional<QByteArrayView> result;
    ((result = result ? result : reads()), ...);
    return result;
}

// Collects the items of one decoding run and counts those given up. The filter and the genre
// lookup are held by reference and must outlive it.
struct Decoder
{
    bool isMovie;
    const ListItemFilter &keep;
    const GenreLookup &genres;
    VodItemList items;
    qsizetype skipped{0};

    VodItemList finish()
    {
        // One warning carries the total, so a listing with many bad items does not flood the log.
        if (skipped > 0)
            Log::warning(lcVod(), QStringLiteral("[VodController] skipped %1 unreadable items").arg(skipped));
        // Moves the items out, so it is meant as the last call on a decoder.
        return std::move(items);
    }

    void add(const QJsonObject &object)
    {
        // An empty filter keeps everything. An item it turns away is dropped before being read and
        // does not count as skipped.
        if (keep && !keep(JsonField::from(object.value(QLatin1String("category_name"))),
                          JsonField::from(object.value(QLatin1String("is_adult")))))
            return;
        if (std::optional<VodItem> item = VodItem::fromXtreamJson(object, isMovie, genres))
            items.append(*item);
        else
            ++skipped;
    }

    // The counterpart of the overload above for members read by simdjson; the choices and their
    // order follow fromXtreamJson.
    void add(const Members &members)
    {
        using M = Members;
        const auto &values = members.values;
        const auto &info = members.info;
        if (keep && !keep(reader::fieldOf(values[M::categoryName]), reader::fieldOf(values[M::isAdult])))
            return;
        ItemReader read;
        std::array<std::optional<QByteArrayView>, VodItemList::textFieldCount> texts;
        // Texts made here rather than taken from the body; they live until the row is appended.
        QByteArray madeName, madeGenre, madeYear, madeRating, yearForm, releaseForm, infoYearForm;

        // A missing name becomes an empty text rather than an absent one, as in the record.
        const QByteArrayView rawName = read.text(values[M::name]).value_or(QByteArrayView(""));
        QByteArrayView name;
        // ASCII names are cut in place, as a view into the bytes already read; others are
        // converted for the regular expression and need a buffer of their own.
        if (allAscii(rawName)) {
            name = strippedAscii(rawName);
        } else {
            madeName = stripProviderPrefix(QString::fromUtf8(rawName)).toUtf8();
            name = madeName;
        }
        texts[VodItemList::nameText] = name;

        std::optional<QByteArrayView> genre = firstPresent([&] { return read.text(values[M::genre]); }, [&] { return read.text(info[M::infoGenre]); });
        // Asking isEmpty first spares each item the conversion to QString when there is nothing to
        // look up.
        if (!genre && !genres.isEmpty()) {
            if (const std::optional<QString> found = genres.genresOf(QString::fromUtf8(name))) {
                madeGenre = found->toUtf8();
                genre = QByteArrayView(madeGenre);
            }
        }
        texts[VodItemList::genreText] = genre.value_or(QByteArrayView(""));

        const auto present = [](const JsonFieldView &value) { return value.kind != JsonField::Kind::absent; };
        // Presence decides, not whether the value is a usable number: an unreadable stream_id
        // gives 0 even if movie_id is good.
        const JsonFieldView &idValue = present(values[M::streamId]) ? values[M::streamId]
                                     : present(values[M::movieId])  ? values[M::movieId]
                                                                 : values[M::seriesId];
        const qint64 id = ItemReader::integerOf(idValue);
        const qint64 catId = ItemReader::integerOf(values[M::categoryId]);
        texts[VodItemList::extText] = read.text(values[M::extension]).value_or(QByteArrayView(""));
        texts[VodItemList::ratingText] = ItemReader::textForm(values[M::rating], madeRating);
        texts[VodItemList::imgText] = firstPresent([&] { return read.text(values[M::streamIcon]); }, [&] { return read.text(values[M::cover]); }, [&] { return read.text(values[M::movieImage]); });
        texts[VodItemList::plotText] = firstPresent([&] { return read.text(values[M::plot]); }, [&] { return read.text(info[M::infoPlotOutline]); }, [&] { return read.text(values[M::plotOutline]); });

        // Every candidate has its own storage, so a view never points into a buffer that another
        // read has overwritten.
        std::optional<QByteArrayView> year = firstPresent([&] { return ItemReader::textForm(values[M::year], yearForm); }, [&] { return ItemReader::textForm(values[M::releaseDate], releaseForm); }, [&] { return ItemReader::textForm(info[M::infoYear], infoYearForm); });
        // An empty year is replaced from the cleaned name, as yearOrFromName does.
        if (!year || year->isEmpty()) {
            if (allAscii(name)) {
                year = asciiYear(name);
            } else if (const std::optional<QString> found = extractYearFromTitle(QString::fromUtf8(name))) {
                madeYear = found->toUtf8();
                year = QByteArrayView(madeYear);
            } else {
                // The year may be present but empty here. Resetting it makes it absent, which
                // asciiYear also does when it finds none.
                year.reset();
            }
        }
        texts[VodItemList::yearText] = year;

        // Declared outside the lambdas because the chosen view must stay valid until appendUtf8.
        QByteArray runTime, infoDuration, infoRunTime;
        texts[VodItemList::durText] = firstPresent([&] { return ItemReader::textForm(values[M::runTime], runTime); }, [&] { return ItemReader::textForm(info[M::infoDuration], infoDuration); }, [&] { return ItemReader::textForm(info[M::infoRunTime], infoRunTime); })
                                          .value_or(QByteArrayView(""));
        texts[VodItemList::dirText] = firstPresent([&] { return read.text(values[M::director]); }, [&] { return read.text(info[M::infoDirector]); }).value_or(QByteArrayView(""));
        texts[VodItemList::castText] = firstPresent([&] { return read.text(values[M::cast]); }, [&] { return read.text(info[M::infoCast]); }).value_or(QByteArrayView(""));
        // Comes after the last text read and before the append, so a failed item leaves nothing in
        // the list.
        if (read.failed()) {
            ++skipped;
            return;
        }
        // Copies the bytes into the list's buffer, after which the local texts may go.
        items.appendUtf8(id, catId, isMovie, texts);
    }
};

Items decodeWithQt(const QByteArray &body, Decoder &decoder)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Broken JSON fails the whole listing, with the parser's message and the byte offset.
    if (error.error != QJsonParseError::NoError)
        return Items::failure(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    // A parsed document is either an array or an object, so the type in the message can be fixed.
    if (!document.isArray())
        return Items::failure(QStringLiteral("Expected List, got ") + jsonTypeName(QJsonValue::Object));
    const QJsonArray list = document.array();
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list.at(index).isObject())
            decoder.add(list.at(index).toObject());
        else
            logSkippedListElement(listName, index, jsonTypeName(list.at(index).type()));
    }
    return Items::success(decoder.finish());
}

Items decode(QByteArray body, bool isMovie, const ListItemFilter &keep, const GenreLookup &genres)
{
    Decoder decoder{isMovie, keep, genres, {}};
    // The kept texts are a part of the body: most of a listing is keys, numbers and members not kept.
    decoder.items.reserveText(body.size() / 2);
    // The three callbacks add one item, deliver the finished list, and decode the body again with
    // Qt.
    return reader::readList(
        body, listName, [&](ondemand::object object) { decoder.add(Members(object)); },
        [&] { return decoder.finish(); },
        [&] {
            // Starts with an empty decoder, so items already added by the first pass do not appear
            // twice and its skipped count is not carried over.
            Decoder fresh{isMovie, keep, genres, {}};
            return decodeWithQt(body, fresh);
        });
}
} // namespace

QFuture<Result<VodItemList>> decodeVodItems(QByteArray body, bool isMovie, ListItemFilter keep, GenreLookup genres)
{
    // The job owns the body, filter and lookup, so the references handed to decode stay valid
    // while it runs on Qt's thread pool, whatever the caller does. The lambda is mutable because
    // the body is moved out of it.
    return QtConcurrent::run([body = std::move(body), isMovie, keep = std::move(keep), genres = std::move(genres)]() mutable {
        return decode(std::move(body), isMovie, keep, genres);
    });
}
