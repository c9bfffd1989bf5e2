#pragma once

#include "accounts/models/playlist_entry.h"
#include "core/net/api_client.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>

#include <chrono>
#include <optional>

/**
 * @brief The entry of one item of the backend's public content list, or none when it has no title or
 * no stream URL. Without an id of its own the entry's id is "public_" and the stable hash of its URL,
 * so the same item keeps its id (and its favourites and resume position) across loads.
 */
std::optional<PlaylistEntry> playlistEntryFromPublicContentJson(const QJsonObject &item, MediaType defaultKind);

/** @brief The five built-in open films that stand in when the backend cannot give any. */
QList<PlaylistEntry> builtInFilms();

/**
 * @brief The free content account's live channels and films from the backend's "/api/public-content",
 * with the built-in lists when the backend fails, is late or gives nothing usable. UI thread only.
 */
class PublicContentClient
{
public:
    struct Fallbacks
    {
        QList<PlaylistEntry> live;
        QList<PlaylistEntry> movies;
    };

    static constexpr std::chrono::milliseconds defaultLimit{4000};

    /** @brief The demo live channels and the built-in films. */
    static Fallbacks builtInFallbacks();

    explicit PublicContentClient(BackendConfig backend, Fallbacks fallbacks = builtInFallbacks(),
                                 std::chrono::milliseconds limit = defaultLimit);

    /** @brief Never empty. */
    QCoro::Task<QList<PlaylistEntry>> fetchPublicLiveContent();
    /** @brief Never empty. */
    QCoro::Task<QList<PlaylistEntry>> fetchPublicMovieContent();

private:
    QCoro::Task<QList<PlaylistEntry>> fetch(QString type, MediaType defaultKind, QList<PlaylistEntry> fallback);

    // The whole request, connection included, ends at the limit.
    ApiClient m_client;
    Fallbacks m_fallbacks;
};
