#pragma once

#include "core/net/api_client.h"
#include "vod/genre_lookup.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class AdvancedGenresSetting;
class Preferences;

/**
 * @brief The genres of titles whose listings carry none: a map from normalised title to genre text,
 * kept in a file downloaded from the backend and refreshed when the backend announces a newer version.
 * UI thread only; the file is decoded on a worker.
 */
class TmdbGenresService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)

public:
    struct Services
    {
        ApiClient &client;
        Preferences &preferences;
        /** @brief The advanced genre filter setting; null counts as off. */
        const AdvancedGenresSetting *enabled{nullptr};
        /** @brief The folder of the genre file. */
        QString directory;
    };

    static constexpr qint64 maxFileBytes = qint64(8) * 1024 * 1024;
    static constexpr auto versionKey = "tmdb_genres_version";

    explicit TmdbGenresService(Services services, QObject *parent = nullptr);

    /** @brief The application data folder, where the genre file lives. */
    static QString defaultDirectory();

    /** @brief Checks the version, downloads a newer file, then loads the file. */
    QCoro::Task<> refreshGenres();
    QCoro::Task<> reloadGenres();
    /** @brief Fills the map from the file; a missing or unreadable file changes nothing. */
    QCoro::Task<> loadGenresFile(QString path);
    QString genresFile() const;
    std::optional<QString> genresForTitle(const QString &title) const;
    /** @brief The map as it is now, to look up on any thread. */
    GenreLookup snapshot() const;

    bool isLoaded() const { return m_loaded; }

    /** @brief Lower case, without years, quality and language tags, blanks and punctuation. */
    static QString genreKey(const QString &title);

Q_SIGNALS:
    void loadedChanged();

private:
    /** @brief Downloads the file and replaces the stored one only once it parses; true on success. */
    QCoro::Task<bool> download(QString url);
    void setMap(QHash<QString, QString> map);
    void setLoaded(bool loaded);

    Services m_services;
    QHash<QString, QString> m_map;
    bool m_loaded{false};
};
