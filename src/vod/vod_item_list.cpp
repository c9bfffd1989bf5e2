/*
 * Packs catalogue items into rows of plain numbers and text spans, each span being an offset and a
 * length in one UTF-8 buffer, and unpacks a row into a VodItem on request. New text only goes to
 * the end of the buffer, so the spans of earlier rows stay right. Picking or cutting a list copies
 * rows and shares the buffer, while appending another list copies its texts and moves their
 * offsets.
 */
#include "vod/vod_item_list.h"

VodItem VodItemList::at(qsizetype index) const
{
    const Row &row = m_rows.at(index);
    // Fields that are plain strings in VodItem turn an absent text into an empty one; the optional
    // fields keep the difference.
    const auto text = [this, &row](TextField field) { return row.texts[field].textOr(m_text, QString()); };
    const auto optional = [this, &row](TextField field) { return row.texts[field].optionalTextIn(m_text); };
    VodItem item;
    item.id = row.id;
    item.catId = row.catId;
    item.isMovie = row.isMovie;
    item.name = text(nameText);
    item.ext = text(extText);
    item.rating = optional(ratingText);
    item.img = optional(imgText);
    item.plot = optional(plotText);
    item.year = optional(yearText);
    item.dur = text(durText);
    item.dir = text(dirText);
    item.cast = text(castText);
    item.genre = text(genreText);
    return item;
}

TextSpan VodItemList::appendText(const QString &text)
{
    const qsizetype start = m_text.size();
    m_text.append(text.toUtf8());
    // Offset and length count bytes, not characters: "Amélie" added at 100 gives 100 and 7. Both
    // are 32-bit, so the buffer has to stay below 4 GiB.
    return {quint32(start), quint32(m_text.size() - start)};
}

TextSpan VodItemList::appendText(const std::optional<QString> &text)
{
    // A default span marks an absent text; an empty text gets a real span of length 0.
    return text ? appendText(*text) : TextSpan{};
}

void VodItemList::append(const VodItem &item)
{
    Row row;
    row.id = item.id;
    row.catId = item.catId;
    row.isMovie = item.isMovie;
    row.texts[nameText] = appendText(item.name);
    row.texts[extText] = appendText(item.ext);
    row.texts[ratingText] = appendText(item.rating);
    row.texts[imgText] = appendText(item.img);
    row.texts[plotText] = appendText(item.plot);
    row.texts[yearText] = appendText(item.year);
    row.texts[durText] = appendText(item.dur);
    row.texts[dirText] = appendText(item.dir);
    row.texts[castText] = appendText(item.cast);
    row.texts[genreText] = appendText(item.genre);
    m_rows.append(row);
}

void VodItemList::appendUtf8(qint64 id, qint64 catId, bool isMovie,
                             const std::array<std::optional<QByteArrayView>, textFieldCount> &texts)
{
    Row row;
    row.id = id;
    row.catId = catId;
    row.isMovie = isMovie;
    for (int field = 0; field < textFieldCount; ++field) {
        // The row's span keeps its default value, which reads back as absent.
        if (!texts[field])
            continue;
        const qsizetype start = m_text.size();
        m_text.append(*texts[field]);
        row.texts[field] = {quint32(start), quint32(m_text.size() - start)};
    }
    m_rows.append(row);
}

void VodItemList::append(const VodItemList &other)
{
    // With nothing of its own to keep, the list takes over the other's rows and shares its buffer,
    // copying no text.
    if (m_rows.isEmpty() && m_text.isEmpty()) {
        *this = other;
        return;
    }
    // Text by text: a picked list shares a far larger buffer than its rows use.
    m_rows.reserve(m_rows.size() + other.m_rows.size());
    // The row is a copy, so the other list keeps its own offsets. A span at 900 of length 12,
    // added to a buffer of 40 bytes, becomes 40 with the same length.
    for (Row row : other.m_rows) {
        for (TextSpan &span : row.texts) {
            if (span.isAbsent())
                continue;
            const qsizetype start = m_text.size();
            m_text.append(span.bytesIn(other.m_text));
            span.offset = quint32(start);
        }
        m_rows.append(row);
    }
}

VodItemList VodItemList::pick(const QList<qsizetype> &indexes) const
{
    // The picked rows keep pointing into the same shared buffer.
    VodItemList picked;
    // Implicit sharing makes this cheap, but the whole buffer lives as long as a picked list does.
    picked.m_text = m_text;
    picked.m_rows.reserve(indexes.size());
    for (qsizetype index : indexes)
        picked.m_rows.append(m_rows.at(index));
    return picked;
}

VodItemList VodItemList::first(qsizetype count) const
{
    VodItemList list;
    list.m_text = m_text;
    // Out-of-range counts are clamped: of 20 rows, -3 gives none and 50 gives all 20.
    list.m_rows = m_rows.first(std::clamp<qsizetype>(count, 0, m_rows.size()));
    return list;
}
