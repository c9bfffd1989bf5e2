#pragma once

#include "accounts/models/json_field.h"
#include "accounts/models/live_channel.h"
#include "accounts/models/row_filter.h"
#include "accounts/models/text_span.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QList>

#include <array>
#include <optional>
#include <span>
#include <string_view>

/**
 * @brief Many live channels in a few allocations: the texts of all channels in one UTF-8 buffer,
 * the numbers inline. Dropping a list of 50,000 channels frees two blocks. A plain value,
 * implicitly shared; a LiveChannel record is made on demand with at().
 */
class LiveChannelList
{
public:
    class Builder;

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    /** @brief True when both hold the same rows, shared rather than copied. */
    bool isSameListAs(const LiveChannelList &other) const { return m_rows.constData() == other.m_rows.constData() && m_text.constData() == other.m_text.constData(); }
    void reserve(qsizetype channels) { m_rows.reserve(channels); }
    /** @brief Gives back the room that growing left unused. */
    void squeeze();

    LiveChannel at(qsizetype index) const;
    /** @brief Appends a copy of @p channel. */
    void append(const LiveChannel &channel);
    /** @brief Appends the channels of @p other, as appending each of them would. */
    void append(const LiveChannelList &other);

    // What a list row shows, without making the whole record.
    qint64 streamId(qsizetype index) const { return m_rows.at(index).numbers[streamIdNumber]; }
    qint64 categoryId(qsizetype index) const { return m_rows.at(index).numbers[categoryIdNumber]; }
    QString name(qsizetype index) const { return m_rows.at(index).texts[nameText].textIn(m_text); }
    QString streamIcon(qsizetype index) const { return m_rows.at(index).texts[streamIconText].textIn(m_text); }

private:
    enum NumberField { streamIdNumber, categoryIdNumber, episodeIdNumber, isAdaptiveNumber, isAdultNumber, numberFieldCount };
    enum TextField {
        nameText,
        containerExtensionText,
        streamTypeText,
        directTimeShiftText,
        streamTitleText,
        customRatingText,
        streamDisplayIconText,
        streamUrlText,
        addedText,
        categoryInfoText,
        directSourceText,
        streamIconText,
        userAgentText,
        referrerText,
        textFieldCount
    };

    struct Row
    {
        std::array<qint64, numberFieldCount> numbers{};
        /** @brief One bit per number field that holds a value. */
        quint8 numbersSet{0};
        std::array<TextSpan, textFieldCount> texts{};

        std::optional<qint64> number(NumberField field) const;
        void setNumber(NumberField field, std::optional<qint64> value);
    };

    enum class Rule {
        /** @brief A whole number, or a text holding a decimal integer. */
        integer,
        /** @brief A text; any other type is absent. */
        text,
        /** @brief Any value as text: numbers in decimal, true/false, objects and arrays as compact JSON. */
        textForm,
    };
    struct Member
    {
        std::string_view key;
        Rule rule;
        /** @brief A NumberField for integer members, else a TextField. */
        int field;
    };
    /** @brief The server's keys in field order, with the rule each field reads by. */
    static std::span<const Member> members();
    static const Member *memberOf(QByteArrayView key);

    TextSpan appendUtf8(QByteArrayView utf8);
    TextSpan appendText(const std::optional<QString> &text);

    QByteArray m_text;
    QList<Row> m_rows;
};

/**
 * @brief Fills a list one channel at a time, member by member, by the same rules as
 * LiveChannel::fromJson: a text where the field wants a text, any value's text form where it
 * takes one, a whole number (or decimal text) for numbers; anything else leaves the default.
 */
class LiveChannelList::Builder
{
public:
    explicit Builder(LiveChannelList &list) : m_list(list), m_textMark(list.m_text.size()) {}

    /** @brief Whether a channel keeps member @p key (UTF-8): read() ignores every other. */
    static bool keeps(QByteArrayView key);
    /** @brief Reads member @p key (UTF-8) of the channel being built; keys a channel does not keep are ignored. */
    void read(QByteArrayView key, const JsonFieldView &value);
    /** @brief Reads every member of @p object that a channel keeps. */
    void readObject(const QJsonObject &object);
    /** @brief Appends the channel read so far and starts the next. */
    void commit();
    /** @brief Forgets the channel read so far, texts included, and starts the next. */
    void discard();

private:
    LiveChannelList &m_list;
    Row m_row;
    qsizetype m_textMark{0};
};
