#pragma once

#include "accounts/xtream/xtream_credentials.h"

#include <QString>

#include <optional>


/**
 * @brief The container extension to use: a full http(s) address passes through; of a comma list
 * the preferred of mp4, mkv, m4v, avi, mov, else the first; "mp4" for an empty text or a piece that
 * is not 1 to 8 letters or digits.
 */
QString chooseContainerExtension(const QString &text);

/** @brief server + "/live/" + user + "/" + password + "/" + id + ".m3u8" for "HLS", else ".ts". */
QString liveStreamUrl(const XtreamCredentials &credentials, qint64 streamId, const std::optional<QString> &streamFormat);
/** @brief A full http(s) address in place of the extension is returned as it is, less surrounding blanks. */
QString movieStreamUrl(const XtreamCredentials &credentials, qint64 streamId, const QString &extension);
QString episodeStreamUrl(const XtreamCredentials &credentials, qint64 episodeId, const QString &extension);

/** @brief Whether @p text, trimmed, starts with "http://" or "https://". */
bool isFullAddress(const QString &text);
