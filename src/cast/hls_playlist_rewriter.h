#pragma once

#include "cast/stream_url_signer.h"

#include <QString>
#include <QUrl>

namespace HlsPlaylist {
/** @brief Whether a body is a playlist: by its content type, or by the "#EXTM3U" it starts with. */
bool isPlaylist(const QByteArray &mimeType, const QByteArray &start);

/**
 * @brief Every entry line (not empty, not a tag) resolved against @p base and pointed back at the
 * proxy on @p host as a signed URL; tags, comments and empty lines stay as they are. Lines are
 * joined with single line feeds. Runs on any thread.
 */
QString rewrite(const QString &playlist, const QUrl &base, const QString &host, const StreamUrlSigner &signer);

/** @brief "/stream?url=" and the signed, URI-component-encoded @p url. */
QString streamPath(const QString &url, const StreamUrlSigner &signer);
} // namespace HlsPlaylist
