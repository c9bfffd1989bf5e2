#pragma once

#include "core/async/alive_flag.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class TitleDetail;
class TmdbApiService;
class VodAccount;
struct VodServices;

/**
 * @brief What the metadata service adds to the held title detail: cast pictures, episode stills and
 * overviews, and an episode card's missing artwork. Each answer for a title left behind is dropped.
 */
class TitleEnrichment : public QObject
{
    Q_OBJECT

public:
    TitleEnrichment(TitleDetail &detail, const VodServices &services, const VodAccount &account);

    QCoro::Task<> enrichCastWithImages(QString title, bool isSeries, std::optional<qint64> tmdbId, quint64 generation);
    QCoro::Task<> enrichEpisodesWithTmdbImages(QString title, std::optional<qint64> tmdbId, quint64 generation);
    QCoro::Task<> enrichSeriesWithBundle(QString title, quint64 generation);
    /**
     * @brief What an episode card of the open series lacks, looked up in turn: the panel's episode
     * info, the metadata service, the series cover. Answers with episodeArtworkFound after each
     * step that found something, until nothing is missing.
     */
    QCoro::Task<> findMissingArtwork(QString episodeId, QString seriesName, int seasonNumber);

Q_SIGNALS:
    /** @brief An episode's missing picture or description found; an empty one is still missing. */
    void episodeArtworkFound(const QString &episodeId, const QString &artwork, const QString &plot);

private:
    /** @brief The metadata service; null when there is none. */
    TmdbApiService *metadataService() const;

    TitleDetail &m_detail;
    const VodServices &m_services;
    const VodAccount &m_account;
    AliveFlag m_alive;
};
