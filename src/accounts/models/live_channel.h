#pragma once

#include "accounts/models/playlist_entry.h"

#include <QJsonObject>
#include <QString>

#include <optional>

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
    /** @brief The User-Agent of a playlist channel's stream; servers' channels have none. */
    std::optional<QString> userAgent;
    /** @brief The Referer of a playlist channel's stream; servers' channels have none. */
    std::optional<QString> referrer;

    bool operator==(const LiveChannel &) const = default;

    /** @brief Never fails: a member of the wrong type leaves its field at the default. */
    static LiveChannel fromJson(const QJsonObject &object);
    /** @brief Every server field under its own key; optional fields that are absent are left out. */
    QJsonObject toJson() const;
};

/**
 * @brief The channel of a live playlist entry: its title, address, logo and stream headers; the
 * stream id is the hash of the entry's id and the category id the hash of its group, the same hash
 * that names a playlist category, so a channel's category_id equals its category's id.
 */
LiveChannel channelFromPlaylistEntry(const PlaylistEntry &entry);
