/*
 * Fills the channel list of one account from its M3U address, its M3U file or the free channels,
 * and holds it until clear(). The two loads look at m_loaded before and after they wait, so the
 * first result to arrive stays. Results go through take(), which replaces the lists and announces
 * the counts.
 */
#include "live/live_playlist.h"

#include "accounts/playlists/m3u_loading.h"
#include "live/free_live_channels.h"
#include "live/live_account.h"
#include "live/playlist_channels.h"
#include "live/stream_id_text.h"

LivePlaylist::LivePlaylist(ApiClient &client, const LiveAccount &account,
                           const FreeLiveChannels *freeChannels, QObject *parent)
    : QObject(parent), m_client(client), m_account(account), m_freeChannels(freeChannels)
{
}

QCoro::Task<> LivePlaylist::load(LoadTicket ticket)
{
    if (m_loaded)
        co_return;
    if (m_account.isFreeContent()) {
        takeBuiltIn();
        co_return;
    }
    // Held in the coroutine's own frame, so it can still be read if this object is destroyed
    // during a co_await.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const std::optional<User> user = m_account.user();
    PlaylistChannels loaded;
    if (user && user->sourceType == SourceType::m3uUrl) {
        loaded = co_await M3uParser::parseM3uUrlInto(m_client, user->url, &PlaylistChannels::fromPlaylist);
    } else if (user && user->sourceType == SourceType::m3uFile) {
        // The address stands in only when no file path is set; a path that is set but empty skips
        // parsing, and the empty result is still taken as loaded.
        const QString path = user->m3uFilePath.value_or(user->url);
        if (!path.isEmpty())
            loaded = co_await M3uParser::parseM3uFileInto(path, &PlaylistChannels::fromPlaylist);
    }
    if (!*alive)
        co_return;
    // The playlist of an account switched away from meanwhile is not this account's.
    if (m_account.sameAccount(ticket) && !m_loaded)
        take(std::move(loaded));
}

QCoro::Task<> LivePlaylist::loadPublicList(LoadTicket ticket)
{
    if (m_loaded)
        co_return;
    const std::shared_ptr<const bool> alive = m_alive.watch();
    QList<PlaylistEntry> entries;
    if (m_freeChannels)
        entries = co_await m_freeChannels->publicLiveContent();
    // The alive test comes first: the short circuit keeps members from being read once this object
    // is gone.
    if (*alive && m_account.sameAccount(ticket) && !m_loaded)
        take(PlaylistChannels::fromEntries(entries));
}

void LivePlaylist::takeBuiltIn()
{
    take(PlaylistChannels::fromEntries(m_freeChannels ? m_freeChannels->builtInChannels()
                                                      : QList<PlaylistEntry>()));
}

void LivePlaylist::clear()
{
    m_loaded = false;
    m_channels = {};
    m_categories.clear();
}

ChannelView LivePlaylist::categoryView(const QString &categoryId) const
{
    return StreamIdText::categoryView(m_channels, categoryId);
}

void LivePlaylist::take(PlaylistChannels channels)
{
    m_channels = std::move(channels.channels);
    m_categories = std::move(channels.categories);
    // Set before the signal, so a slot finds isLoaded() true and the new lists in place.
    m_loaded = true;
    Q_EMIT loaded(channels.counts);
}
