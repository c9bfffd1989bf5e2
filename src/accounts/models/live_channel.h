#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <string_view>

struct JsonField;

/** @brief One live stream entry; the field names are the server's JSON keys. */
struct LiveChannel
{
    qint64 stream_id{0};
    QString name;
    QString container_extension;
    std::optional<qint64> episode_id;
    std::optional<QString> stream_type;
    std::optional<qint64> is_adaptive;
    std::optional<qint64> is_adult;
    QString direct_time_shift{QStringLiteral("0")};
    std::optional<QString> stream_title;
    qint64 category_id{0};
    std::optional<QString> custom_rating;
    std::optional<QString> stream_display_icon;
    QString stream_url;
    std::optional<QString> added;
    std::optional<QString> category_info;
    std::optional<QString> direct_source;
    QString stream_icon;

    bool operator==(const LiveChannel &) const = default;

    /** @brief Never fails: a member of the wrong type leaves its field at the default. */
    static LiveChannel fromJson(const QJsonObject &object);
    /** @brief Every field under its own key; optional fields that are absent are left out. */
    QJsonObject toJson() const;

    using MemberReader = void (*)(LiveChannel &, const JsonField &);
    /**
     * @brief The reader of the field named @p key (a JSON key in UTF-8), or null for keys the channel
     * does not keep. The fast list decoder reads through these, so both readers share one set of rules.
     */
    static MemberReader memberReader(std::string_view key);
};
