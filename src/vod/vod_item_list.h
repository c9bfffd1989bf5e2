#pragma once

#include "accounts/models/text_span.h"
#include "vod/vod_item.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

/**
 * @brief Many catalogue items in a few allocations: the texts of all items in one UTF-8 buffer,
 * the numbers inline. A plain value, implicitly shared; a VodItem record is made on demand with at().
 */
class VodItemList
{
public:
    enum TextField { nameText, extText, ratingText, imgText, plotText, yearText, durText, dirText, castText, genreText, textFieldCount };

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void reserve(qsizetype items) { m_rows.reserve(items); }
    /** @brief Room for this many bytes of text, so a large list is filled without moving its buffer. */
    void reserveText(qsizetype bytes) { m_text.reserve(bytes); }

    VodItem at(qsizetype index) const;
    void append(const VodItem &item);
    /** @brief Appends an item whose texts are UTF-8 pieces; an absent piece is an absent text. */
    void appendUtf8(qint64 id, qint64 catId, bool isMovie, const std::array<std::optional<QByteArrayView>, textFieldCount> &texts);
    /** @brief Appends copies of every item of @p other. */
    void append(const VodItemList &other);
    /** @brief The first @p count items, sharing this list's texts. */
    VodItemList first(qsizetype count) const;
    /** @brief A new list of the items at @p indexes, in that order. */
    VodItemList pick(const QList<qsizetype> &indexes) const;

    qint64 id(qsizetype index) const { return m_rows.at(index).id; }
    qint64 categoryId(qsizetype index) const { return m_rows.at(index).catId; }
    bool isMovie(qsizetype index) const { return m_rows.at(index).isMovie; }
    QString text(qsizetype index, TextField field) const { return m_rows.at(index).texts[field].textIn(m_text); }
    /** @brief UTF-8, without making a text; empty for an absent one. */
    QByteArrayView bytes(qsizetype index, TextField field) const { return m_rows.at(index).texts[field].bytesIn(m_text); }
    /** @brief False for an absent text, which an empty one is not. */
    bool hasText(qsizetype index, TextField field) const { return !m_rows.at(index).texts[field].isAbsent(); }

private:
    struct Row
    {
        qint64 id{0};
        qint64 catId{0};
        std::array<TextSpan, textFieldCount> texts{};
        bool isMovie{true};
    };

    TextSpan appendText(const QString &text);
    TextSpan appendText(const std::optional<QString> &text);

    QByteArray m_text;
    QList<Row> m_rows;
};
