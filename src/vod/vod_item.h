#pragma once

#include "accounts/models/playlist_entry.h"
#include "vod/genre_lookup.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

/** @brief The text without one leading provider tag such as "[EN]", "(US)", "|AR|" or "NF:", trimmed. */
QString stripProviderPrefix(const QString &title);
/** @brief The first year from 1900 to 2099 standing as a word of its own, or none. */
std::optional<QString> extractYearFromTitle(const QString &title);

/** @brief One movie or series of a catalogue list, before its full detail is loaded. */
struct VodItem
{
    /** @brief Stream id of a movie, series id of a series; for a playlist entry the hash of its id. */
    qint64 id{0};
    QString name;
    /** @brief Container extension; for a playlist entry its whole stream URL. */
    QString ext;
    qint64 catId{0};
    std::optional<QString> rating;
    std::optional<QString> img;
    std::optional<QString> plot;
    std::optional<QString> year;
    QString dur;
    QString dir;
    QString cast;
    QString genre;
    bool isMovie{true};

    bool operator==(const VodItem &) const = default;

    /** @brief None when a member that must be text holds another kind of value. */
    static std::optional<VodItem> fromXtreamJson(const QJsonObject &map, bool isMovie, const GenreLookup &genres = {});
    static VodItem fromPlaylistEntry(const PlaylistEntry &entry, bool isMovie);
    /** @brief None when the element is not a map. */
    static std::optional<VodItem> fromCacheJson(const QJsonValue &element, bool isMovie);
    QJsonObject toCacheJson() const;
    QJsonObject toJson() const;
};
