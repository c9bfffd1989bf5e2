#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

/** @brief One actor of a title: the provider's picture, and the metadata service's once merged. */
struct CastMember
{
    QString name;
    QString character;
    /** @brief The provider's picture URL; "" when none. */
    QString img;
    std::optional<QString> imageUrl;

    bool operator==(const CastMember &) const = default;

    /** @brief Absent or unreadable keys give "". */
    static CastMember fromJson(const QJsonObject &map);
    QVariantMap toVariantMap() const;
};

/** @brief One entry of the metadata service's credits. */
struct TmdbCastMember
{
    QString name;
    QString character;
    std::optional<QString> profileUrl;

    /** @brief @p imageBase is the image host with its scheme, such as "https://image.tmdb.org". */
    static TmdbCastMember fromJson(const QJsonObject &map, const QString &imageBase);
};

/** @brief One episode of a series answer; numbers may come as text, absent members take defaults. */
struct Episode
{
    qint64 id{0};
    qint64 episodeNum{0};
    qint64 season{0};
    QString title;
    QString description;
    QString image;
    double rating{0};
    std::optional<QString> infoDescription;
    std::optional<QString> guestStars;
    QJsonValue video;
    qint64 runtimeMinutes{0};
    QJsonObject info;
    std::optional<QString> subtitleUrl;
    QString airedDate;
    std::optional<QString> shortDescription;
    std::optional<QString> movieUrl;
    std::optional<QString> youtubeTrailer;
    QString overview;
    QString releaseDate;
    QString plot;
    std::optional<QString> tmdbStill;
    QString containerExtension{QStringLiteral("mp4")};

    bool operator==(const Episode &) const = default;

    static Episode fromJson(const QJsonObject &map);
    /** @brief A copy with the given fields replaced; the others keep their values. */
    Episode copyWith(std::optional<QString> newTitle, std::optional<QString> newDescription,
                     std::optional<QString> newImage, std::optional<QString> newOverview,
                     std::optional<QString> newTmdbStill) const;
    /** @brief The fields the detail screen shows, its length in seconds included. */
    QVariantMap toVariantMap() const;
};

/** @brief The length of an episode: info duration_secs, else its runtime in minutes; 0 when unknown. */
qint64 episodeDurationSeconds(const Episode &episode);

struct Season
{
    qint64 seasonNumber{0};
    QList<Episode> episodes;

    bool operator==(const Season &) const = default;
    QVariantMap toVariantMap() const;
};

/** @brief The detail of one movie or series. */
struct MediaDetail
{
    QString name;
    QString cover;
    QString backdrop;
    QString plot;
    QString genre;
    QString rating{QStringLiteral("0")};
    qint64 categoryId{0};
    QString releaseDate;
    QString director;
    QList<CastMember> cast;
    std::optional<qint64> tmdbId;

    bool operator==(const MediaDetail &) const = default;

    /** @brief Reads a movie or series answer; "info" that is not a map counts as empty. */
    static MediaDetail fromJson(const QJsonObject &answer);
    /** @brief The genre text split at commas, empty parts left out, blanks kept. */
    QStringList genreList() const;
    QVariantMap toVariantMap() const;
};
