/*
 * Converts a single channel from and to JSON, and makes one from a playlist entry. Reading goes
 * through a temporary LiveChannelList, so a channel read alone follows the same member rules as
 * one in a whole list. Writing uses the same keys, so a field added to one side must be added to
 * the other.
 */
#include "accounts/models/live_channel.h"

#include "accounts/models/live_channel_list.h"
#include "core/stable_hash.h"

namespace {
template <class T>
void insertIfSet(QJsonObject &object, QLatin1String key, const std::optional<T> &value)
{
    // Tests for presence, not for the value: an is_adult of 0 is written, an unset one gets no
    // key.
    if (value)
        object.insert(key, *value);
}
} // namespace

LiveChannel LiveChannel::fromJson(const QJsonObject &object)
{
    // One reader of the fields for single channels and whole lists.
    LiveChannelList list;
    LiveChannelList::Builder builder(list);
    builder.readObject(object);
    // The row enters the list only here, so at(0) must come after it. An empty object still yields
    // a row, with every field at its default.
    builder.commit();
    return list.at(0);
}

QJsonObject LiveChannel::toJson() const
{
    QJsonObject object;
    object.insert(QLatin1String("stream_id"), stream_id);
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("container_extension"), container_extension);
    insertIfSet(object, QLatin1String("episode_id"), episode_id);
    insertIfSet(object, QLatin1String("stream_type"), stream_type);
    insertIfSet(object, QLatin1String("is_adaptive"), is_adaptive);
    insertIfSet(object, QLatin1String("is_adult"), is_adult);
    object.insert(QLatin1String("direct_time_shift"), direct_time_shift);
    insertIfSet(object, QLatin1String("stream_title"), stream_title);
    object.insert(QLatin1String("category_id"), category_id);
    insertIfSet(object, QLatin1String("custom_rating"), custom_rating);
    insertIfSet(object, QLatin1String("stream_display_icon"), stream_display_icon);
    object.insert(QLatin1String("stream_url"), stream_url);
    insertIfSet(object, QLatin1String("added"), added);
    insertIfSet(object, QLatin1String("category_info"), category_info);
    insertIfSet(object, QLatin1String("direct_source"), direct_source);
    object.insert(QLatin1String("stream_icon"), stream_icon);
    // userAgent and referrer are not written, as they come from playlists and have no server key.
    return object;
}

LiveChannel channelFromPlaylistEntry(const PlaylistEntry &entry)
{
    LiveChannel channel;
    channel.stream_id = stableHash64(QStringView(entry.id));
    channel.name = entry.title;
    // Must stay the same hash as the one used for playlist categories, or channels would no longer
    // match their category.
    channel.category_id = stableHash64(QStringView(entry.category));
    channel.stream_url = entry.streamUrl;
    channel.stream_icon = entry.logo.value_or(QString());
    channel.userAgent = entry.userAgent;
    channel.referrer = entry.referrer;
    return channel;
}
