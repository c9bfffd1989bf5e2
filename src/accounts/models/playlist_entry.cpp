/*
 * Builds playlist entries, their ids and their JSON form. An id joins two hashes, one over stream
 * URL, title and category and one over the title alone. of() takes UTF-16 texts and ofUtf8() raw
 * bytes, and both feed the fields in the same order with the same separators. Changing that order
 * or the separator changes the ids create() gives.
 */
#include "accounts/models/playlist_entry.h"

#include "core/stable_hash.h"

#include <simdjson.h>

#include <array>
#include <charconv>

namespace {
// A missing text becomes an explicit null, so its key still appears in the object.
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// The unit separator keeps ("ab", "c") and ("a", "bc") apart.
constexpr QByteArrayView separator("\x1f");

// Valid UTF-8 hashes as it is; malformed bytes as the text they decode to, so they count as
// the replacement character the entry's texts show.
bool isAscii(QByteArrayView bytes)
{
    // OR-ing the bytes keeps any high bit: C3 and A9 give EB, which is not below 80 hex. An empty
    // text leaves 0 and counts as ASCII.
    unsigned char seen = 0;
    for (char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

void addUtf8(StableHasher &hasher, QByteArrayView utf8)
{
    // Most fields are short and ASCII: checked here without the validator's set-up per call.
    if (isAscii(utf8) || simdjson::validate_utf8(utf8.data(), size_t(utf8.size())))
        hasher.add(utf8);
    else
        hasher.add(QString::fromUtf8(utf8));
}
} // namespace

QString PlaylistEntryKey::text() const
{
    // Identity -5 and title 12 give "-5_12".
    return QString::number(identity) + QLatin1Char('_') + QString::number(title);
}

// Feeds the hasher the same characters text() would produce, in the same order, without building a
// QString; a change to the format of one has to be made in the other.
qint64 PlaylistEntryKey::textHash() const
{
    StableHasher hash;
    const auto addNumber = [&hash](qint64 number) {
        // The longest value, -9223372036854775808, takes exactly 20 characters, and to_chars()
        // writes no terminator, so the conversion cannot run out of room.
        std::array<char, 20> digits{};
        const char *const end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        hash.add(QByteArrayView(digits.data(), end - digits.data()));
    };
    addNumber(identity);
    hash.add(QByteArrayView("_"));
    addNumber(title);
    return hash.value();
}

PlaylistEntryKey PlaylistEntryKey::of(QStringView streamUrl, QStringView title, QStringView category)
{
    StableHasher identity;
    identity.add(streamUrl);
    identity.add(separator);
    identity.add(title);
    identity.add(separator);
    identity.add(category);
    return {identity.value(), stableHash64(title)};
}

PlaylistEntryKey PlaylistEntryKey::ofUtf8(QByteArrayView streamUrl, QByteArrayView title, QByteArrayView category)
{
    StableHasher identity;
    addUtf8(identity, streamUrl);
    identity.add(separator);
    addUtf8(identity, title);
    identity.add(separator);
    addUtf8(identity, category);
    // The title needs a second hasher because the first already mixes it with the URL and
    // category.
    StableHasher titleHash;
    addUtf8(titleHash, title);
    return {identity.value(), titleHash.value()};
}

PlaylistEntry PlaylistEntry::create(QString category, std::optional<QString> description, std::optional<QString> logo,
                                    QMap<QString, QString> rawData, QString streamUrl, QString title, MediaType type)
{
    PlaylistEntry entry;
    // The id is made first, while the three texts are still intact; the moves below empty them.
    entry.id = PlaylistEntryKey::of(streamUrl, title, category).text();
    entry.title = std::move(title);
    entry.streamUrl = std::move(streamUrl);
    entry.logo = std::move(logo);
    entry.category = std::move(category);
    entry.type = type;
    entry.description = std::move(description);
    entry.rawData = std::move(rawData);
    return entry;
}

QJsonObject PlaylistEntry::toJson() const
{
    QJsonObject raw;
    for (auto it = rawData.cbegin(); it != rawData.cend(); ++it)
        raw.insert(it.key(), it.value());
    QJsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("title"), title);
    object.insert(QLatin1String("streamUrl"), streamUrl);
    object.insert(QLatin1String("logo"), orNull(logo));
    object.insert(QLatin1String("category"), category);
    object.insert(QLatin1String("type"), mediaTypeName(type));
    object.insert(QLatin1String("description"), orNull(description));
    // create() does not set the duration, so unless it is filled in elsewhere this writes the
    // field's default.
    object.insert(QLatin1String("durationSecs"), durationSecs ? QJsonValue(*durationSecs) : QJsonValue(QJsonValue::Null));
    object.insert(QLatin1String("rawData"), raw);
    return object;
}
