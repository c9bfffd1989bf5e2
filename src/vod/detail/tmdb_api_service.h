#pragma once

#include "vod/detail/media_detail.h"
#include "vod/detail/metadata_image_urls.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <optional>

class ApiClient;
class AppLanguage;

/**
 * @brief Cast pictures, episode stills and overviews from the movie metadata service, reached
 * through the backend's metadata proxy. Answers are kept per request for the process, every request
 * is bounded in time, and no operation fails: a failure gives the empty result and a log line.
 * UI thread only.
 */
class TmdbApiService : public QObject, public MetadataImageUrls
{
    Q_OBJECT

public:
    struct Options
    {
        /** @brief The backend's address followed by "/api/tmdb". */
        QString baseUrl;
        /** @brief The interface language; "en" when null or empty. */
        const AppLanguage *language{nullptr};
        /** @brief The image host with its scheme. */
        QString imageBase{QString::fromLatin1(defaultImageBase)};
        std::chrono::milliseconds requestLimit{std::chrono::seconds(15)};
    };

    static constexpr auto defaultImageBase = "https://image.tmdb.org";

    TmdbApiService(ApiClient &client, Options options, QObject *parent = nullptr);

    /** @brief The backend's metadata proxy: its address followed by "/api/tmdb". */
    static QString proxyBaseOf(const QString &backendUrl);

    /** @brief The metadata id of the first match, asked once more with the year of the title when it has one. */
    QCoro::Task<std::optional<qint64>> searchContent(QString title, QString kind);
    /** @brief One episode, its empty overview and name filled from English. */
    QCoro::Task<std::optional<QJsonObject>> getEpisodeDetails(qint64 id, qint64 season, qint64 episode);
    QCoro::Task<QList<QJsonObject>> getSeasonEpisodes(qint64 id, qint64 season);
    QCoro::Task<QList<TmdbCastMember>> getCastMembers(qint64 id, QString kind);
    /** @brief The backend's bundle of cast and season episodes; none when it reports a failure. */
    QCoro::Task<std::optional<QJsonObject>> getSeriesBundle(QString title, QList<qint64> seasons, std::optional<qint64> id);

    static bool containsArabic(const QString &text);
    const QString &imageBase() const { return m_options.imageBase; }
    /** @brief The image base, "/t/p/w500" and @p path. */
    QString imageUrl(const QString &path) const override;
    QString language() const;

private:
    /** @brief The JSON answer of a GET, a cached one when the same request succeeded before. */
    QCoro::Task<std::optional<QJsonValue>> request(QString path, QVariantMap query);

    ApiClient &m_client;
    Options m_options;
    QHash<QString, QJsonValue> m_cache;
};

/** @brief Image-host URLs get their "/t/p/" path and https; a bare still path is made absolute. */
QString normalizeTmdbImageUrl(const QString &url, const QString &imageBase = QString::fromLatin1(TmdbApiService::defaultImageBase));
