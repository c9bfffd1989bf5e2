#pragma once

#include "accounts/models/media_type.h"

#include <QJsonObject>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <optional>

/**
 * @brief The two hashes a playlist entry's id is made of: "<identity>_<title>". Compact lists keep
 * these 16 bytes and write the id text only when it is asked for.
 */
struct PlaylistEntryKey
{
    /** @brief Of the address, title and group together. */
    qint64 identity{0};
    /** @brief Of the title alone. */
    qint64 title{0};

    QString text() const;
    /** @brief stableHash64 of text(), without making the text. */
    qint64 textHash() const;
    static PlaylistEntryKey of(QStringView streamUrl, QStringView title, QStringView category);
    /** @brief The same key from UTF-8 pieces, which hash as the text they decode to (malformed bytes replaced). */
    static PlaylistEntryKey ofUtf8(QByteArrayView streamUrl, QByteArrayView title, QByteArrayView category);
};

/** @brief One M3U or demo entry. Two entries are equal when their ids are; nothing else counts. */
struct PlaylistEntry
{
    QString id;
    QString title;
    QString streamUrl;
    std::optional<QString> logo;
    /** @brief The group name. */
    QString category;
    MediaType type{MediaType::live};
    std::optional<QString> description;
    /** @brief Length in seconds; demo movies only. */
    std::optional<qint64> durationSecs;
    /** @brief Every attribute of the playlist line; empty for built-in entries. */
    QMap<QString, QString> rawData;
    /** @brief The User-Agent this entry's stream asks for (#EXTVLCOPT:http-user-agent or a user-agent attribute). */
    std::optional<QString> userAgent;
    /** @brief The Referer this entry's stream asks for (#EXTVLCOPT:http-referrer). */
    std::optional<QString> referrer;

    bool operator==(const PlaylistEntry &other) const { return id == other.id; }

    /**
     * @brief An entry whose id comes from its address, title and group, so parsing the same
     * playlist again gives the same ids and favourites and resume positions stay attached.
     */
    static PlaylistEntry create(QString category, std::optional<QString> description, std::optional<QString> logo,
                                QMap<QString, QString> rawData, QString streamUrl, QString title, MediaType type);

    /** @brief "id" .. "rawData" in field order, absent values as null, the type by name. */
    QJsonObject toJson() const;
};
