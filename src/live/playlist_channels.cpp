#include "live/playlist_channels.h"

#include "accounts/playlists/playlist_entry_list.h"
#include "core/stable_hash.h"
#include "live/channel_logo.h"
#include "live/live_log.h"
#include "player/engine/media_source_policy.h"

#include <QSet>

namespace {
/** @brief Gathers the channels and groups in the playlist's order. */
class PlaylistChannelsBuilder
{
public:
    explicit PlaylistChannelsBuilder(qsizetype expected) { m_result.channels.reserve(expected); }

    void addGroup(const QString &name)
    {
        if (m_seen.contains(name))
            return;
        m_seen.insert(name);
        m_result.categories.append(LiveCategory{playlistCategoryId(name), name});
    }

    void addChannel(LiveChannel channel)
    {
        // Playlist addresses reach the player only with the schemes it may open.
        if (!m_policy.mpvTarget(channel.stream_url).ok()) {
            Log::debug(lcLive(), QStringLiteral("[LiveChannelsController] skipped channel \"%1\": its address cannot be played")
                                     .arg(channel.name));
            return;
        }
        channel.stream_icon = webLogo(channel.stream_icon);
        ++m_result.counts[channel.category_id];
        m_result.channels.append(channel);
    }

    PlaylistChannels take() { return std::move(m_result); }

private:
    const MediaSourcePolicy m_policy;
    QSet<QString> m_seen;
    PlaylistChannels m_result;
};
} // namespace

PlaylistChannels PlaylistChannels::fromPlaylist(const PlaylistEntryList &entries)
{
    PlaylistChannelsBuilder builder(entries.size());
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries.type(index) != MediaType::live)
            continue;
        const QString category = entries.category(index);
        builder.addGroup(category);
        LiveChannel channel;
        channel.stream_id = stableHash64(QStringView(entries.id(index)));
        channel.name = entries.title(index);
        channel.category_id = stableHash64(QStringView(category));
        channel.stream_url = entries.streamUrl(index);
        channel.stream_icon = entries.logo(index).value_or(QString());
        channel.userAgent = entries.userAgent(index);
        channel.referrer = entries.referrer(index);
        builder.addChannel(std::move(channel));
    }
    return builder.take();
}

PlaylistChannels PlaylistChannels::fromEntries(const QList<PlaylistEntry> &entries)
{
    PlaylistChannelsBuilder builder(entries.size());
    for (const PlaylistEntry &entry : entries) {
        if (entry.type != MediaType::live)
            continue;
        builder.addGroup(entry.category);
        builder.addChannel(channelFromPlaylistEntry(entry));
    }
    return builder.take();
}

QString playlistCategoryId(const QString &groupName)
{
    return QString::number(stableHash64(QStringView(groupName)));
}
