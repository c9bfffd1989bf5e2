#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <limits>

/** @brief What a recording needs of an HLS playlist: its variants or its segments. */
struct HlsPlaylist
{
    /** @brief A media sequence from the server is clamped to this, so counting segments on from it cannot overflow. */
    static constexpr qint64 maxMediaSequence = std::numeric_limits<qint64>::max() / 2;

    struct Segment
    {
        qint64 sequence{0};
        QUrl url;
    };

    /** @brief A master playlist's variant streams, in the order listed. */
    QList<QUrl> variants;
    QList<Segment> segments;
    /** @brief The playlist is complete (#EXT-X-ENDLIST): no reload brings more. */
    bool ended{false};
    int targetDurationSeconds{6};

    /** @brief Relative URIs resolve against @p base (the playlist's own address after redirects). */
    static HlsPlaylist parse(const QByteArray &text, const QUrl &base);
    /** @brief The body starts like an HLS playlist. */
    static bool looksLikePlaylist(const QByteArray &start);
};
