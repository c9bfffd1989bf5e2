/*
 * Packs the texts of many channels into one UTF-8 buffer and keeps a row per channel, with its
 * numbers inline and each text as an offset and length into that buffer. Rows come from a
 * LiveChannel, from another list, or member by member through Builder. Builder::read appends texts
 * at once but holds its row back until commit adds it, while discard cuts the buffer back to the
 * last commit. at() builds a full LiveChannel from a row on demand. Because rows hold offsets,
 * bytes that a stored row refers to must stay where they are.
 */
#include "accounts/models/live_channel_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Plain digits (the usual case) are read in place; anything else goes through QString's reading,
// so spaces of every kind and signs count as they do everywhere else.
std::optional<qint64> integerOfText(QByteArrayView utf8)
{
    const qsizetype digitsFrom = utf8.startsWith('-') ? 1 : 0;
    const qsizetype digits = utf8.size() - digitsFrom;
    // Any 18 digits fit a qint64, whose largest value has 19, so from_chars cannot overflow and
    // its result needs no check. A lone "-" has no digits and takes the slower path, where it
    // fails.
    if (digits > 0 && digits <= 18 && std::all_of(utf8.begin() + digitsFrom, utf8.end(), isDigit)) {
        qint64 number = 0;
        std::from_chars(utf8.begin(), utf8.end(), number);
        return number;
    }
    bool ok = false;
    const qint64 number = QString::fromUtf8(utf8).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<qint64> integerOf(const JsonFieldView &value)
{
    if (value.kind == JsonField::Kind::integer)
        return value.integer;
    if (value.kind == JsonField::Kind::text)
        return integerOfText(value.text);
    return std::nullopt;
}

QByteArray compactJsonOf(const QJsonValue &value)
{
    // Expects an array or an object; whatever is not an array is taken as an object.
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}
} // namespace

std::optional<qint64> LiveChannelList::Row::number(NumberField field) const
{
    // Each number has its own bit, so a sent 0 differs from a missing number. Field 2, for
    // example, is tested with the mask 4.
    return numbersSet & (1u << field) ? std::optional(numbers[field]) : std::nullopt;
}

void LiveChannelList::Row::setNumber(NumberField field, std::optional<qint64> value)
{
    // An absent number is stored as 0, which lets at() read the stream and category ids straight
    // from the array. The masks below are cut to quint8, so a field value above 7 would be lost.
    numbers[field] = value.value_or(0);
    if (value)
        numbersSet |= quint8(1u << field);
    else
        numbersSet &= quint8(~(1u << field));
}

TextSpan LiveChannelList::appendUtf8(QByteArrayView utf8)
{
    // Unreachable with any real list (the decoder refuses bodies near this); a full buffer never
    // gets a span that points past its end.
    if (m_text.size() + utf8.size() > TextSpan::maxBufferSize)
        return {};
    // The offset must be taken before the append: with 10 bytes held, a 4-byte text gets offset 10
    // and length 4, and the buffer grows to 14. An offset stays right when the buffer is
    // reallocated, unlike a pointer.
    const TextSpan span{quint32(m_text.size()), quint32(utf8.size())};
    m_text.append(utf8);
    return span;
}

TextSpan LiveChannelList::appendText(const std::optional<QString> &text)
{
    // An absent text adds no bytes and gets the default span.
    return text ? appendUtf8(text->toUtf8()) : TextSpan{};
}

LiveChannel LiveChannelList::at(qsizetype index) const
{
    const Row &row = m_rows.at(index);
    const auto text = [&](TextField field) { return row.texts[field].textIn(m_text); };
    const auto optionalText = [&](TextField field) { return row.texts[field].optionalTextIn(m_text); };
    LiveChannel channel;
    // The ids are not optional in LiveChannel, so a missing one becomes 0 here, while the optional
    // numbers go through number(), which can answer with nothing.
    channel.stream_id = row.numbers[streamIdNumber];
    channel.name = text(nameText);
    channel.container_extension = text(containerExtensionText);
    channel.episode_id = row.number(episodeIdNumber);
    channel.stream_type = optionalText(streamTypeText);
    channel.is_adaptive = row.number(isAdaptiveNumber);
    channel.is_adult = row.number(isAdultNumber);
    // Only this text has a default other than empty, the same "0" that LiveChannel starts with.
    channel.direct_time_shift = row.texts[directTimeShiftText].textOr(m_text, QStringLiteral("0"));
    channel.stream_title = optionalText(streamTitleText);
    channel.category_id = row.numbers[categoryIdNumber];
    channel.custom_rating = optionalText(customRatingText);
    channel.stream_display_icon = optionalText(streamDisplayIconText);
    channel.stream_url = text(streamUrlText);
    channel.added = optionalText(addedText);
    channel.category_info = optionalText(categoryInfoText);
    channel.direct_source = optionalText(directSourceText);
    channel.stream_icon = text(streamIconText);
    channel.userAgent = optionalText(userAgentText);
    channel.referrer = optionalText(referrerText);
    return channel;
}

void LiveChannelList::append(const LiveChannel &channel)
{
    // Each field set here needs its counterpart in at(), or it would be lost when the channel is
    // read back.
    Row row;
    row.setNumber(streamIdNumber, channel.stream_id);
    row.setNumber(categoryIdNumber, channel.category_id);
    row.setNumber(episodeIdNumber, channel.episode_id);
    row.setNumber(isAdaptiveNumber, channel.is_adaptive);
    row.setNumber(isAdultNumber, channel.is_adult);
    row.texts[nameText] = appendText(channel.name);
    row.texts[containerExtensionText] = appendText(channel.container_extension);
    row.texts[streamTypeText] = appendText(channel.stream_type);
    row.texts[directTimeShiftText] = appendText(channel.direct_time_shift);
    row.texts[streamTitleText] = appendText(channel.stream_title);
    row.texts[customRatingText] = appendText(channel.custom_rating);
    row.texts[streamDisplayIconText] = appendText(channel.stream_display_icon);
    row.texts[streamUrlText] = appendText(channel.stream_url);
    row.texts[addedText] = appendText(channel.added);
    row.texts[categoryInfoText] = appendText(channel.category_info);
    row.texts[directSourceText] = appendText(channel.direct_source);
    row.texts[streamIconText] = appendText(channel.stream_icon);
    row.texts[userAgentText] = appendText(channel.userAgent);
    row.texts[referrerText] = appendText(channel.referrer);
    m_rows.append(row);
}

void LiveChannelList::append(const LiveChannelList &other)
{
    // Past the buffer's limit each text is appended on its own, so only those that do not fit are left out.
    if (m_text.size() + other.m_text.size() > TextSpan::maxBufferSize) {
        for (qsizetype index = 0; index < other.size(); ++index)
            append(other.at(index));
        return;
    }
    // Must be read before the buffers are joined. If this list holds 100 bytes, a text at offset 5
    // of the other list is found at 105 afterwards.
    const quint32 shift = quint32(m_text.size());
    m_text.append(other.m_text);
    // No exact reserve: a join appends list after list, and each exact one would copy every row again.
    for (Row row : other.m_rows) {
        for (TextSpan &text : row.texts) {
            // An absent text has no bytes in the buffer, so its span is left alone.
            if (!text.isAbsent())
                text.offset += shift;
        }
        m_rows.append(row);
    }
}

std::span<const LiveChannelList::Member> LiveChannelList::members()
{
    // The one table of JSON keys, used by both read() and readObject(). The rule decides how the
    // third value is taken: as a NumberField under Rule::integer, otherwise as a text field, so
    // the two must match. The user agent and referrer have no entry; no JSON member fills them.
    // The table is static because callers keep spans and pointers into it.
    static constexpr std::array<Member, 17> members{{
        {"stream_id", Rule::integer, streamIdNumber},
        {"name", Rule::text, nameText},
        {"container_extension", Rule::text, containerExtensionText},
        {"episode_id", Rule::integer, episodeIdNumber},
        {"stream_type", Rule::text, streamTypeText},
        {"is_adaptive", Rule::integer, isAdaptiveNumber},
        {"is_adult", Rule::integer, isAdultNumber},
        {"direct_time_shift", Rule::textForm, directTimeShiftText},
        {"stream_title", Rule::textForm, streamTitleText},
        {"category_id", Rule::integer, categoryIdNumber},
        {"custom_rating", Rule::textForm, customRatingText},
        {"stream_display_icon", Rule::textForm, streamDisplayIconText},
        {"stream_url", Rule::textForm, streamUrlText},
        {"added", Rule::textForm, addedText},
        {"category_info", Rule::textForm, categoryInfoText},
        {"direct_source", Rule::textForm, directSourceText},
        {"stream_icon", Rule::textForm, streamIconText},
    }};
    return members;
}

const LiveChannelList::Member *LiveChannelList::memberOf(QByteArrayView key)
{
    const std::string_view wanted(key.data(), size_t(key.size()));
    const std::span<const Member> all = members();
    // Length and first letter first: most keys differ there, and every member is looked up per channel.
    const auto member = std::find_if(all.begin(), all.end(), [&](const Member &m) {
        // The size test also protects front(): no key in the table is empty, so an empty wanted
        // key is refused before its first letter is read.
        return m.key.size() == wanted.size() && m.key.front() == wanted.front() && m.key == wanted;
    });
    return member == all.end() ? nullptr : &*member;
}

void LiveChannelList::squeeze()
{
    // Gives back spare capacity, which is worth doing once the list is filled; a later append has
    // to allocate again.
    m_text.squeeze();
    m_rows.squeeze();
}

bool LiveChannelList::Builder::keeps(QByteArrayView key)
{
    // Uses the same lookup as read(), so a key refused here is one that read() would ignore.
    return memberOf(key) != nullptr;
}

void LiveChannelList::Builder::read(QByteArrayView key, const JsonFieldView &value)
{
    // A key that comes twice in one object keeps its last value. The bytes of an earlier text stay
    // in the buffer with no span pointing at them.
    const Member *member = memberOf(key);
    if (!member)
        return;
    if (member->rule == Rule::integer) {
        // A value that is no integer, such as 4.5 or true, clears the number, so an earlier value
        // under the same key does not survive.
        m_row.setNumber(NumberField(member->field), integerOf(value));
        return;
    }
    TextSpan &span = m_row.texts[size_t(member->field)];
    switch (value.kind) {
    case JsonField::Kind::text:
        span = m_list.appendUtf8(value.text);
        return;
    case JsonField::Kind::absent:
        // JSON null clears the text, just as a missing member leaves it unset.
        span = {};
        return;
    default:
        break;
    }
    // From here on the value is a number, a boolean or compact JSON. Rule::text drops it, while
    // Rule::textForm writes it out: a name of 5 is absent, but a stream_title of 5 becomes "5".
    if (member->rule == Rule::text) {
        span = {};
        return;
    }
    switch (value.kind) {
    case JsonField::Kind::integer: {
        // The longest qint64 takes 20 characters with its sign, so to_chars always has room and
        // its error code needs no check.
        std::array<char, 24> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value.integer);
        span = m_list.appendUtf8(QByteArrayView(digits.data(), written.ptr));
        return;
    }
    case JsonField::Kind::real:
        // The same format as in JsonRead::textForm; both must change together, or a number would
        // read differently in the two readers.
        span = m_list.appendUtf8(QString::number(value.real, 'g', QLocale::FloatingPointShortest).toUtf8());
        return;
    case JsonField::Kind::boolean:
        span = m_list.appendUtf8(value.boolean ? QByteArrayView("true") : QByteArrayView("false"));
        return;
    case JsonField::Kind::composite:
        span = m_list.appendUtf8(value.text);
        return;
    // Both kinds have returned above; they are listed so that the switch names every kind.
    case JsonField::Kind::text:
    case JsonField::Kind::absent:
        break;
    }
}

void LiveChannelList::Builder::readObject(const QJsonObject &object)
{
    // Walks the table and not the object, so unknown members cost nothing and a missing one is
    // read as absent.
    for (const Member &member : members()) {
        const QByteArrayView key(member.key.data(), qsizetype(member.key.size()));
        const QJsonValue value = object.value(QLatin1String(key));
        // Holds the bytes that the view points at, so it must live until read() has copied them;
        // declared inside a case, it would be gone by then.
        QByteArray bytes;
        JsonFieldView view;
        switch (value.type()) {
        case QJsonValue::String:
            bytes = value.toString().toUtf8();
            view = JsonFieldView::ofText(bytes);
            break;
        case QJsonValue::Double: {
            // toInteger is exact for integers beyond the 53 bits a double holds.
            constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
            // The smallest qint64 doubles as the "not whole" mark; a real value equal to it goes
            // through ofNumber and still ends as an integer.
            const qint64 whole = value.toInteger(notWhole);
            view = whole != notWhole ? JsonFieldView::ofInteger(whole) : JsonFieldView::ofNumber(value.toDouble());
            break;
        }
        case QJsonValue::Bool:
            view = JsonFieldView::ofBoolean(value.toBool());
            break;
        case QJsonValue::Array:
        case QJsonValue::Object:
            bytes = compactJsonOf(value);
            view = JsonFieldView::ofComposite(bytes);
            break;
        // The view keeps its default kind, absent, and read() then clears the field.
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
        }
        read(key, view);
    }
}

void LiveChannelList::Builder::commit()
{
    m_list.m_rows.append(m_row);
    // Starts the next channel from an empty row, so members it lacks do not take over this
    // channel's values.
    m_row = {};
    // Moves the mark past this channel's texts, so that a later discard cannot cut them off.
    m_textMark = m_list.m_text.size();
}

void LiveChannelList::Builder::discard()
{
    // Drops the texts of an entry given up halfway: with the mark at 200 and 260 bytes held, the
    // last 60 go. No other append to the list may come between a commit and this call, as its
    // texts would lie past the mark and be cut while its row stayed.
    m_list.m_text.truncate(m_textMark);
    m_row = {};
}
