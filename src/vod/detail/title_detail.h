#pragma once

#include "core/navigation/ui_message.h"
#include "core/async/alive_flag.h"
#include "vod/detail/media_detail.h"
#include "vod/detail/title_enrichment.h"
#include "vod/vod_catalogue.h"
#include "vod/vod_item_list.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class CatalogueLocks;
class VodAccount;
class VodPlaylist;
struct VodServices;

/**
 * @brief The one title whose detail is held, a movie or a series: its detail, description,
 * genres, cast and seasons, loaded from the panel or the playlist, and the titles like it. The
 * answers of a title left behind are dropped. UI thread only.
 */
class TitleDetail : public QObject
{
    Q_OBJECT

public:
    TitleDetail(const VodServices &services, const VodAccount &account, CatalogueLocks &locks, VodPlaylist &playlist,
                VodCatalogues catalogues, QObject *parent = nullptr);

    /** @brief Clears the held detail; @p id becomes the selected title. */
    void resetDetail(qint64 id);
    QCoro::Task<> fetchMovieDetails(QString movieId);
    QCoro::Task<> fetchFullSeriesDetails(QString seriesId, QString seriesTitle);
    /** @brief The seasons of a series answer, in the order of their numbers. */
    void buildSeasons(const QJsonObject &answer);
    /** @brief Whether the detail held is that of this title, of this kind. */
    bool holdsDetailOf(bool isMovie, const QString &id) const;
    /**
     * @brief Up to 15 titles like the open one: same category and a shared genre first, then the
     * category, then a genre, then the rest; never the title itself nor a locked category's titles.
     */
    VodItemList similarItems(bool isMovie, std::optional<qint64> id) const;
    /** @brief Ignored outside the season list. */
    void setSelectedSeasonIndex(int index);
    /** @brief What the metadata service adds to the held detail. */
    TitleEnrichment &enrichment() { return m_enrichment; }

    const std::optional<MediaDetail> &movie() const { return m_state.movie; }
    const std::optional<MediaDetail> &series() const { return m_state.series; }
    qint64 selectedMediaId() const { return m_state.selectedMediaId; }
    const QString &movieDescription() const { return m_state.movieDescription; }
    const QString &seriesDescription() const { return m_state.seriesDescription; }
    const QStringList &genres() const { return m_state.genres; }
    const QList<CastMember> &cast() const { return m_state.cast; }
    const QList<Season> &seasons() const { return m_state.seasons; }
    int selectedSeasonIndex() const { return m_state.selectedSeasonIndex; }
    /** @brief The held series' episode with that id (the last one, should two share it); none when there is none. */
    std::optional<Episode> episodeWithId(const QString &episodeId) const;
    /** @brief Raised by every reset, so the answers of a title left behind are dropped. */
    quint64 generation() const { return m_state.generation; }

    /** @brief The enrichment's results. */
    void setCast(QList<CastMember> cast);
    void setSeasons(QList<Season> seasons);
    void setSeasonEpisodes(qsizetype season, QList<Episode> episodes);

    QVariant movieValue() const;
    QVariant seriesValue() const;
    QVariantList castMaps() const;
    QVariantList seasonMaps() const;

Q_SIGNALS:
    void detailChanged();
    void castChanged();
    void seasonsChanged();
    void selectedSeasonIndexChanged();
    void showMessage(const UiMessage &message);

private:
    struct State
    {
        std::optional<MediaDetail> movie;
        std::optional<MediaDetail> series;
        qint64 selectedMediaId{-1};
        QString movieDescription;
        QString seriesDescription;
        QStringList genres;
        QList<CastMember> cast;
        QList<Season> seasons;
        int selectedSeasonIndex{0};
        quint64 generation{0};
        /** @brief The locks were read since the title opened: only then may similar titles show. */
        bool locksRead{false};
    };

    /** @brief The open title's similar row waits for this read of the locks. */
    QCoro::Task<> readLocksForDetail(quint64 generation);

    const VodServices &m_services;
    const VodAccount &m_account;
    CatalogueLocks &m_locks;
    VodPlaylist &m_playlist;
    const VodCatalogues m_catalogues;
    State m_state;
    TitleEnrichment m_enrichment;
    AliveFlag m_alive;
};
