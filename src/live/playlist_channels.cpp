#include "live/playlist_channels.h"

#include "accounts/playlists/playlist_entry_list.h"
#include "core/async/run_in_chunks.h"
#include "core/stable_hash.h"
#include "live/channel_logo.h"
#include "live/live_log.h"
#include "player/engine/media_source_policy.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace {
// Below this a chunk costs more to hand to a thread than to convert.
constexpr qsizetype minimumChunkEntries = 10000;

/** @brief Gathers the channels and groups in the playlist's order. */
class PlaylistChannelsBuilder
{
public:
    explicit PlaylistChannelsBuilder(qsizetype expected) { m_result.channels.reserve(expected); }
    /** @brief Goes on from what a builder of the first entries gathered. */
    explicit PlaylistChannelsBuilder(PlaylistChannels first) : m_result(std::move(first))
    {
        for (const LiveCategory &category : std::as_const(m_result.categories))
            m_groupIds.insert(category.name, category.id.toLongLong());
    }

    /** @brief The category id of group @p name, which joins the groups the first time it is seen. */
    qint64 addGroup(const QString &name)
    {
        if (const auto known = m_groupIds.constFind(name); known != m_groupIds.constEnd())
            return *known;
        const qint64 id = stableHash64(QStringView(name));
        m_groupIds.insert(name, id);
        m_result.categories.append(LiveCategory{QString::number(id), name});
        return id;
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

    /** @brief Appends what a builder of the entries that follow this one's gathered. */
    void addLater(const PlaylistChannels &later)
    {
        for (const LiveCategory &category : later.categories) {
            if (!m_groupIds.contains(category.name)) {
                m_groupIds.insert(category.name, category.id.toLongLong());
                m_result.categories.append(category);
            }
        }
        for (auto count = later.counts.constBegin(); count != later.counts.constEnd(); ++count)
            m_result.counts[count.key()] += count.value();
        m_result.channels.append(later.channels);
    }

    PlaylistChannels take() { return std::move(m_result); }

private:
    const MediaSourcePolicy m_policy;
    QHash<QString, qint64> m_groupIds;
    PlaylistChannels m_result;
};

PlaylistChannels convertLive(const PlaylistEntryList &entries, qsizetype from, qsizetype to)
{
    PlaylistChannelsBuilder builder(to - from);
    for (qsizetype index = from; index < to; ++index) {
        if (entries.type(index) != MediaType::live)
            continue;
        LiveChannel channel;
        channel.category_id = builder.addGroup(entries.category(index));
        channel.stream_id = entries.key(index).textHash();
        channel.name = entries.title(index);
        channel.stream_url = entries.streamUrl(index);
        channel.stream_icon = entries.logo(index).value_or(QString());
        channel.userAgent = entries.userAgent(index);
        channel.referrer = entries.referrer(index);
        builder.addChannel(std::move(channel));
    }
    return builder.take();
}
} // namespace

PlaylistChannels PlaylistChannels::fromPlaylist(const PlaylistEntryList &entries)
{
    // A large playlist is converted in chunks on several threads, then joined in its order.
    const qsizetype chunks = std::clamp<qsizetype>(entries.size() / minimumChunkEntries, 1, QThread::idealThreadCount());
    QList<PlaylistChannels> converted(chunks);
    PlaylistChannels *const out = converted.data();
    Async::runInChunks(chunks, [&entries, out, chunks](qsizetype chunk) {
        out[chunk] = convertLive(entries, entries.size() * chunk / chunks, entries.size() * (chunk + 1) / chunks);
    });
    PlaylistChannelsBuilder joined(std::move(out[0]));
    for (qsizetype chunk = 1; chunk < chunks; ++chunk)
        joined.addLater(std::exchange(out[chunk], {}));
    return joined.take();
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
