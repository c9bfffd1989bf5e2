#pragma once

#include "accounts/models/media_type.h"
#include "accounts/models/playlist_entry.h"
#include "accounts/playlists/playlist_entry_list.h"

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>

/**
 * @brief Turns M3U playlist bytes into playlist entries. Keeps no state: every function is safe
 * on any thread.
 */
namespace M3uParser {

/**
 * @brief The entries of a playlist, in playlist order; never fails on any input.
 *
 * Reads the UTF-8 bytes line by line (LF or CRLF, a leading BOM, no header needed); malformed
 * UTF-8 is replaced, not refused. An "#EXTINF:" line takes the next stream line before another
 * "#EXTINF:" line; without one it gives no entry. The "#EXTVLCOPT:http-user-agent=" and
 * "#EXTVLCOPT:http-referrer=" lines between them go with the entry. Entries whose stream scheme
 * is not playable are dropped and counted in one log line. The list shares @p utf8, not a copy.
 */
PlaylistEntryList parseM3u(QByteArray utf8);

/**
 * @brief The name="value" attributes of an "#EXTINF:" line after its duration, plus "title": the
 * trimmed text after the first comma outside double quotes, when there is any.
 */
QMap<QString, QString> parseExtinfAttributes(QByteArrayView line);

/** @brief live, movie or series from the address's file extension, "group-title" and "tvg-id". */
MediaType classifyMediaType(const QMap<QString, QString> &attributes, QStringView streamUrl);

/** @brief http, https, rtmp, rtmps, rtsp, udp and rtp, in any case: the only schemes handed to the player. */
bool isPlayableStreamScheme(QByteArrayView streamUrl);

} // namespace M3uParser
