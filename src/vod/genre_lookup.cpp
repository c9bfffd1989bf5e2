/*
 * Finds the genres of a title by turning it into a key for the map; an empty map or key gives
 * nothing.
 */
#include "vod/genre_lookup.h"

#include "vod/tmdb_genres_service.h"

std::optional<QString> GenreLookup::genresOf(const QString &title) const
{
    if (m_map.isEmpty())
        return std::nullopt;
    const QString key = TmdbGenresService::genreKey(title);
    if (key.isEmpty())
        return std::nullopt;
    const auto found = m_map.constFind(key);
    return found == m_map.constEnd() ? std::nullopt : std::optional(*found);
}
