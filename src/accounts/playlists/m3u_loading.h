#pragma once

#include "accounts/playlists/playlist_entry_list.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class ApiClient;

namespace M3uParser {

/**
 * @brief The entries of the playlist file at @p path; empty when there is no such file or on any
 * failure ("Error parsing M3U from file: " in the log). Reading and parsing run on a worker
 * thread. Start it on the UI thread.
 */
QCoro::Task<PlaylistEntryList> parseM3uFile(QString path);

/**
 * @brief The entries of the playlist at @p url, fetched through ApiClient (its headers and
 * time-outs apply) and parsed on a worker thread. Empty unless the answer is 200 with a whole body;
 * a failed request also logs "Error parsing M3U from URL: ", a body the server gave no length logs
 * that the list may be incomplete. Start it on the UI thread.
 */
QCoro::Task<PlaylistEntryList> parseM3uUrl(ApiClient &client, QString url);

} // namespace M3uParser
