#pragma once

#include <QHash>
#include <QString>

#include <optional>

/**
 * @brief The genre file's map as it was when taken, looked up by title. A plain value that shares
 * the map's data: safe to read on any thread, and a later reload of the file leaves it alone.
 */
class GenreLookup
{
public:
    GenreLookup() = default;
    /** @brief @p map goes from a title's genre key (TmdbGenresService::genreKey) to its genre text. */
    explicit GenreLookup(QHash<QString, QString> map) : m_map(std::move(map)) {}

    /** @brief The genres of a title, or none; always none when no genre file is loaded. */
    std::optional<QString> genresOf(const QString &title) const;
    bool isEmpty() const { return m_map.isEmpty(); }

private:
    QHash<QString, QString> m_map;
};
