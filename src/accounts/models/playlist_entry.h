#pragma once

#include "accounts/models/media_type.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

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
