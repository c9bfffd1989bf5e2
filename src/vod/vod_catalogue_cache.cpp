/*
 * Keeps each account's movie and series lists as CBOR in a box and reads them back. Reads and
 * writes are queued as jobs on a pool with a single thread, and the box is opened and used there.
 * write stores one map per item through encode; read gives two futures, one for the first items as
 * soon as decode has them and one for the whole list. While decoding, memberOf identifies each key
 * and CachedItem collects one item's values, fills in defaults and adds the item to the list.
 */
#include "vod/vod_catalogue_cache.h"

#include "accounts/models/json_field.h"
#include "core/storage/box.h"
#include "vod/vod_log.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QPromise>
#include <QtConcurrent>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {
const QString cacheLogTag = QStringLiteral("[VodController] ");

QString cachedKindName(bool isMovie)
{
    return isMovie ? QStringLiteral("movies") : QStringLiteral("series");
}

void writeText(QCborStreamWriter &writer, const char *key, const VodItemList &items, qsizetype index, VodItemList::TextField field,
                bool nullable)
{
    writer.append(QLatin1StringView(key));
    // An absent text is written as null, which keeps it distinct from an empty one when it is read
    // back. Fields that are not nullable skip this test and are written as text.
    if (nullable && !items.hasText(index, field)) {
        writer.append(nullptr);
        return;
    }
    const QByteArrayView text = items.bytes(index, field);
    writer.appendTextString(text.data(), text.size());
}
// The keys of a cached item: its two numbers, then its texts in the order of VodItemList's fields.
constexpr std::array<QByteArrayView, 2 + VodItemList::textFieldCount> memberKeys{
    "id", "catId", "name", "ext", "rating", "img", "plot", "year", "dur", "dir", "cast", "genre"};
constexpr int idMember = 0;
constexpr int catIdMember = 1;
// The text members start here, so a member's index minus 2 is its VodItemList field: "year" is
// member 7 and field 5. A new key must keep both orders in step.
constexpr int firstTextMember = 2;

// One cached item as it is read: its texts as UTF-8 in one scratch buffer.
class CachedItem
{
public:
    // Needed before every item, since a member missing from the next map would otherwise keep the
    // previous item's value.
    void clear()
    {
        m_scratch.clear();
        m_texts.fill(std::nullopt);
        m_id = 0;
        m_catId = 0;
    }

    // Reads the value of one member (an index of memberKeys); the reader stands on it and moves past it.
    void read(QCborStreamReader &reader, int member)
    {
        // If a key occurs twice in one map, the later value replaces the earlier one.
        if (member == idMember || member == catIdMember)
            (member == idMember ? m_id : m_catId) = readNumber(reader);
        else
            m_texts[member - firstTextMember] = readText(reader);
    }

    // The item by the rules of a cached element: defaults for what is absent, the year from the name.
    void appendTo(VodItemList &items, bool isMovie)
    {
        const auto orEmpty = [this](VodItemList::TextField field, QByteArrayView fallback) {
            if (!m_texts[field])
                m_texts[field] = store(fallback);
        };
        orEmpty(VodItemList::nameText, {});
        // An item cached without an extension is taken to be an mp4.
        orEmpty(VodItemList::extText, "mp4");
        for (const VodItemList::TextField field : {VodItemList::durText, VodItemList::dirText, VodItemList::castText, VodItemList::genreText})
            orEmpty(field, {});
        // Comes after the name has its default, because the name is read here. A year that is
        // present but empty is derived anew too, and one that cannot be found stays absent.
        if (!m_texts[VodItemList::yearText] || m_texts[VodItemList::yearText]->second == 0) {
            const std::optional<QString> year = extractYearFromTitle(QString::fromUtf8(view(VodItemList::nameText)));
            m_texts[VodItemList::yearText] = year ? std::optional(store(year->toUtf8())) : std::nullopt;
        }
        // Views are taken only now that nothing more is stored: appending to m_scratch may move
        // its buffer and leave earlier views dangling.
        std::array<std::optional<QByteArrayView>, VodItemList::textFieldCount> texts;
        for (int field = 0; field < VodItemList::textFieldCount; ++field) {
            if (m_texts[field])
                texts[field] = view(VodItemList::TextField(field));
        }
        items.appendUtf8(m_id, m_catId, isMovie, texts);
    }

private:
    using Span = std::pair<qsizetype, qsizetype>;

    // A span is a start and a length, not a pointer, so it stays valid when the buffer grows.
    // "Dune" followed by "mp4" gives {0, 4} and {4, 3}.
    Span store(QByteArrayView utf8)
    {
        const qsizetype start = m_scratch.size();
        m_scratch.append(utf8);
        return {start, utf8.size()};
    }
    QByteArrayView view(VodItemList::TextField field) const
    {
        return QByteArrayView(m_scratch).sliced(m_texts[field]->first, m_texts[field]->second);
    }

    // A text string's UTF-8 as it stands; any other value by its text form, null as absent.
    std::optional<Span> readText(QCborStreamReader &reader)
    {
        if (reader.isString()) {
            // A CBOR string may come in several chunks; each is read straight onto the end of the
            // scratch buffer, and the span covers them all.
            const qsizetype start = m_scratch.size();
            QCborStreamReader::StringResult<qsizetype> chunk;
            do {
                const qsizetype at = m_scratch.size();
                m_scratch.resize(at + reader.currentStringChunkSize());
                chunk = reader.readStringChunk(m_scratch.data() + at, m_scratch.size() - at);
                // Cuts the buffer back to what was really read. After an error the partial text is
                // still returned, but the reader keeps the error and decode then refuses the whole
                // list.
                m_scratch.resize(chunk.status == QCborStreamReader::Ok ? at + chunk.data : at);
            } while (chunk.status == QCborStreamReader::Ok);
            return Span{start, m_scratch.size() - start};
        }
        const std::optional<QString> text = JsonRead::textForm(otherMember(reader));
        return text ? std::optional(store(text->toUtf8())) : std::nullopt;
    }

    static qint64 readNumber(QCborStreamReader &reader)
    {
        // CBOR integers reach beyond qint64, and toInteger wraps them round. 42 is unsigned and
        // not negative, -1 is neither, so both pass; 2^63 is unsigned but comes out negative, so
        // it takes the slower path below.
        if (reader.isInteger() && reader.isUnsignedInteger() == (reader.toInteger() >= 0)) {
            const qint64 number = reader.toInteger();
            reader.next();
            return number;
        }
        const JsonField field = otherMember(reader);
        if (field.kind == JsonField::Kind::integer)
            return field.integer;
        const std::optional<QString> text = JsonRead::textForm(field);
        // A number held as text is converted; a value with no usable number gives 0.
        return text ? JsonRead::integerOr(JsonField::fromText(*text), 0) : 0;
    }

    // A value of another kind, read as the cache's JSON form reads it.
    static JsonField otherMember(QCborStreamReader &reader)
    {
        // fromCbor consumes the whole value, nested content included, so the reader then stands on
        // the next key.
        return JsonField::from(QCborValue::fromCbor(reader).toJsonValue());
    }

    QByteArray m_scratch;
    std::array<std::optional<Span>, VodItemList::textFieldCount> m_texts;
    qint64 m_id{0};
    qint64 m_catId{0};
};

// The member a map key names, an index of memberKeys; none for any other key, which is read past.
std::optional<int> memberOf(QCborStreamReader &reader)
{
    if (!reader.isString()) {
        // Only the key is passed here; decode skips the value that belongs to it, as it does for
        // every key without a match.
        reader.next();
        return std::nullopt;
    }
    // Read as bytes into a small buffer: a list of 100,000 items has 1.2 million keys.
    std::array<char, 8> key{};
    qsizetype length = 0;
    bool fits = true;
    QCborStreamReader::StringResult<qsizetype> chunk;
    do {
        const qsizetype size = reader.currentStringChunkSize();
        // The longest known key, "rating", has 6 bytes, so a key that overflows the 8 bytes cannot
        // match. Its chunks are still read, because the reader has to get past it.
        const bool room = fits && size >= 0 && length + size <= qsizetype(key.size());
        chunk = reader.readStringChunk(room ? key.data() + length : nullptr, room ? size : 0);
        if (chunk.status == QCborStreamReader::Ok) {
            length += room ? chunk.data : 0;
            fits = room;
        }
    } while (chunk.status == QCborStreamReader::Ok);
    if (!fits || chunk.status != QCborStreamReader::EndOfString)
        return std::nullopt;
    const auto found = std::find(memberKeys.begin(), memberKeys.end(), QByteArrayView(key.data(), length));
    return found == memberKeys.end() ? std::nullopt : std::optional(int(found - memberKeys.begin()));
}
} // namespace

VodCatalogueCache::VodCatalogueCache(QString boxName, QString filePath)
    : m_boxName(std::move(boxName)), m_filePath(std::move(filePath))
{
    // One thread: the connection is used by one job at a time, and jobs keep the order they were asked in.
    m_worker.setMaxThreadCount(1);
    // With an expiry of -1 the thread stays alive between jobs, so the box is used on the thread
    // that opened it.
    m_worker.setExpiryTimeout(-1);
}

VodCatalogueCache::~VodCatalogueCache()
{
    // Queued jobs use this object, so they must all finish before its members are destroyed.
    // Writes already asked for are completed as well.
    m_worker.waitForDone();
}

QString VodCatalogueCache::key(qint64 account, bool isMovie)
{
    // Account 7 gives "user_7_all_movies" or "user_7_all_series". Entries stored under another
    // form of key would no longer be found.
    return QStringLiteral("user_%1_all_").arg(account) + cachedKindName(isMovie);
}

// Called from the jobs only, so it needs no lock. Opening is tried once; after a failure each call
// returns null, which read treats as nothing cached and write as a failure.
Box *VodCatalogueCache::box()
{
    if (!m_openTried) {
        m_openTried = true;
        Box::Opening opening = Box::open(m_boxName, m_filePath, std::nullopt);
        if (!opening.box)
            Log::warning(lcVod(), cacheLogTag + QStringLiteral("the catalogue cache cannot open: ") + opening.error);
        m_box = std::move(opening.box);
    }
    return m_box.get();
}

VodCatalogueCache::Reading VodCatalogueCache::read(qint64 account, bool isMovie, qsizetype headSize)
{
    // The promises are shared because a QPromise can only be moved, while the job handed to the
    // pool must be copyable.
    auto head = std::make_shared<QPromise<std::optional<VodItemList>>>();
    auto whole = std::make_shared<QPromise<std::optional<VodItemList>>>();
    Reading reading{head->future(), whole->future()};
    head->start();
    whole->start();
    m_worker.start([this, account, isMovie, headSize, head, whole] {
        bool headGiven = false;
        const auto giveHead = [&](const std::optional<VodItemList> &items) {
            // The head is delivered once: by decode when enough items are there, or after it for a
            // short, missing or unreadable list.
            if (std::exchange(headGiven, true))
                return;
            head->addResult(items);
            head->finish();
        };
        Box *cache = box();
        const std::optional<QByteArray> stored = cache ? cache->getEncoded(key(account, isMovie)) : std::nullopt;
        std::optional<VodItemList> items;
        if (stored) {
            // The data may prove broken after the head was given. The head then holds items while
            // the whole result is nullopt, so callers should not take the head as proof of a
            // readable list.
            items = decode(*stored, isMovie, headSize, [&](const VodItemList &first) { giveHead(first); });
            if (!items)
                Log::warning(lcVod(), cacheLogTag + QStringLiteral("cache read of %1 failed: the stored value is not a readable list").arg(cachedKindName(isMovie)));
        }
        // A list shorter than the head, or none.
        giveHead(items);
        // Moved out only here, because giveHead may still need the list before this point.
        whole->addResult(std::move(items));
        whole->finish();
    });
    return reading;
}

QFuture<bool> VodCatalogueCache::write(qint64 account, bool isMovie, VodItemList items)
{
    return QtConcurrent::run(&m_worker, [this, account, isMovie, items = std::move(items)] {
        Box *cache = box();
        if (!cache) {
            Log::warning(lcVod(), cacheLogTag + QStringLiteral("cache write of %1 failed: the box is not open").arg(cachedKindName(isMovie)));
            return false;
        }
        const QString entry = key(account, isMovie);
        // An empty list removes the entry instead of storing an empty array, so a later read finds
        // nothing cached.
        const bool written = items.isEmpty() ? cache->remove(entry) : cache->putEncoded(entry, encode(items));
        if (!written)
            Log::warning(lcVod(), cacheLogTag + QStringLiteral("cache write of %1 failed: ").arg(cachedKindName(isMovie)) + cache->lastError());
        else if (items.isEmpty())
            Log::info(lcVod(), cacheLogTag + QStringLiteral("removed the cached %1").arg(cachedKindName(isMovie)));
        else
            Log::info(lcVod(), cacheLogTag + QStringLiteral("cached %1 %2").arg(items.size()).arg(cachedKindName(isMovie)));
        return written;
    });
}

QByteArray VodCatalogueCache::encode(const VodItemList &items)
{
    QByteArray cbor;
    QCborStreamWriter writer(&cbor);
    writer.startArray(quint64(items.size()));
    for (qsizetype index = 0; index < items.size(); ++index) {
        // Must equal the number of pairs written below: 2 numbers and 10 texts. A new member needs
        // this count, memberKeys and the field order changed together.
        writer.startMap(12);
        writer.append(QLatin1StringView("id"));
        writer.append(items.id(index));
        writeText(writer, "name", items, index, VodItemList::nameText, false);
        writeText(writer, "ext", items, index, VodItemList::extText, false);
        writer.append(QLatin1StringView("catId"));
        writer.append(items.categoryId(index));
        // Rating, image, plot and year may be null. On reading, the first three then stay absent
        // and the year is sought in the name.
        writeText(writer, "rating", items, index, VodItemList::ratingText, true);
        writeText(writer, "img", items, index, VodItemList::imgText, true);
        writeText(writer, "plot", items, index, VodItemList::plotText, true);
        writeText(writer, "year", items, index, VodItemList::yearText, true);
        writeText(writer, "dur", items, index, VodItemList::durText, false);
        writeText(writer, "dir", items, index, VodItemList::dirText, false);
        writeText(writer, "cast", items, index, VodItemList::castText, false);
        writeText(writer, "genre", items, index, VodItemList::genreText, false);
        writer.endMap();
    }
    writer.endArray();
    return cbor;
}

std::optional<VodItemList> VodCatalogueCache::decode(const QByteArray &cbor, bool isMovie, qsizetype headSize,
                                                     const std::function<void(const VodItemList &)> &onHead)
{
    QCborStreamReader reader(cbor);
    // Tags in front of the array carry nothing needed here and are passed over.
    while (reader.isTag())
        reader.next();
    if (!reader.isArray() || !reader.enterContainer())
        return std::nullopt;
    VodItemList items;
    if (reader.isLengthKnown()) {
        items.reserve(qsizetype(reader.length()));
        // The size of the whole CBOR serves as an estimate for the texts inside it, which spares
        // repeated growing.
        items.reserveText(cbor.size());
    }
    CachedItem item;
    while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
        // An element that is not a map is skipped without failing the list, and it does not count
        // towards the head.
        if (!reader.isMap()) {
            reader.next();
            continue;
        }
        item.clear();
        reader.enterContainer();
        // The error is tested in both loops, so a damaged stream ends them instead of being read
        // further.
        while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
            if (const std::optional<int> member = memberOf(reader))
                item.read(reader, *member);
            else
                reader.next();
        }
        reader.leaveContainer();
        item.appendTo(items, isMovie);
        // The size passes headSize once, so with 200 items and a head of 50 the call comes after
        // the 50th. The error test keeps back a head whose last item was cut short.
        if (onHead && items.size() == headSize && reader.lastError() == QCborError::NoError)
            onHead(items.first(headSize));
    }
    // Any stream error discards all items, including those read well before it, so a partial list
    // is not taken for the full catalogue.
    if (reader.lastError() != QCborError::NoError)
        return std::nullopt;
    return items;
}
