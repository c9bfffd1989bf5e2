#pragma once

#include "accounts/models/live_channel_list.h"
#include "accounts/models/playlist_entry.h"
#include "live/live_category_model.h"

#include <QHash>
#include <QList>
#include <QString>

class PlaylistEntryList;

/**
 * @brief A playlist's live channels as the live page shows them: the playable ones, their groups in
 * the playlist's order and each group's channel count. Made on the worker that parses the playlist,
 * so the UI thread only takes the result.
 */
struct PlaylistChannels
{
    LiveChannelList channels;
    QList<LiveCategory> categories;
    /** @brief Channels per category id. */
    QHash<qint64, int> counts;

    static PlaylistChannels fromPlaylist(const PlaylistEntryList &entries);
    static PlaylistChannels fromEntries(const QList<PlaylistEntry> &entries);
};

/** @brief The category id of a playlist group: a stable hash of its name, as text. */
QString playlistCategoryId(const QString &groupName);
