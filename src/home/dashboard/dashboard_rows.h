#pragma once

#include "accounts/watch/resume_entry.h"
#include "core/qml/qml_singleton.h"
#include "home/dashboard/dashboard_card_model.h"
#include "home/dashboard/dashboard_titles_source.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class ContinueWatchingPlayer;
class DashboardCategoryList;
class WatchlistController;

/** @brief Where the rows come from and what plays a card; each must outlive DashboardRows. */
struct DashboardRowSources
{
    /** @brief Null when the watch entries did not start: no continue-watching row. */
    const WatchlistController *watchlist;
    /** @brief Null without a catalogue: no recommendations row. */
    const DashboardTitlesSource *titles{nullptr};
    /** @brief A null list counts no categories. */
    const DashboardCategoryList *liveCategories{nullptr};
    const DashboardCategoryList *movieCategories{nullptr};
    const DashboardCategoryList *seriesCategories{nullptr};
    /** @brief Null when nothing can play: a movie's card then does nothing. */
    ContinueWatchingPlayer *player{nullptr};
};

/** @brief Not an episode, and with a name or an image to show. */
bool isContinueWatchingEntry(const ResumeEntry &entry);
/** @brief 0 below one second watched, else the watched part of one hour, at most 1. */
double watchProgress(qint64 positionSeconds);
/** @brief The first 16 characters and "..." when the title is longer. */
QString shortCardTitle(const QString &title);
/** @brief The address given in the entry itself, when it is a complete http(s) address. */
std::optional<QString> completeMovieAddress(const ResumeEntry &entry);

/**
 * @brief The dashboard's content: the category counts of the three main cards, the continue-watching
 * row from the watch entries and the recommendations row (15 movies and 15 series at most), and
 * what opening one of their cards does. The rows follow their sources on every change; nothing of
 * the catalogue is copied beyond the cards. UI thread only.
 */
class DashboardRows : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DashboardCardModel *continueWatching READ continueWatching CONSTANT)
    Q_PROPERTY(DashboardCardModel *recommendations READ recommendations CONSTANT)
    Q_PROPERTY(int liveCategoryCount READ liveCategoryCount NOTIFY categoryCountsChanged)
    Q_PROPERTY(int movieCategoryCount READ movieCategoryCount NOTIFY categoryCountsChanged)
    Q_PROPERTY(int seriesCategoryCount READ seriesCategoryCount NOTIFY categoryCountsChanged)

public:
    static constexpr qsizetype recommendationsPerKind = 15;

    explicit DashboardRows(DashboardRowSources sources, QObject *parent = nullptr);

    DashboardCardModel *continueWatching() { return &m_continueWatching; }
    DashboardCardModel *recommendations() { return &m_recommendations; }
    int liveCategoryCount() const { return countOf(m_sources.liveCategories); }
    int movieCategoryCount() const { return countOf(m_sources.movieCategories); }
    int seriesCategoryCount() const { return countOf(m_sources.seriesCategories); }

    /** @brief Rebuilds the continue-watching row from the watch entries. */
    Q_INVOKABLE void rebuildContinueWatching();
    /** @brief Rebuilds the recommendations row from the loaded movies and series. */
    Q_INVOKABLE void rebuildRecommendations();
    /** @brief A category list changed. */
    void refreshCategoryCounts() { Q_EMIT categoryCountsChanged(); }

    /** @brief A series opens its detail page; a movie plays from where it was left. */
    Q_INVOKABLE void openContinueWatchingItem(int row);
    /** @brief Opens the title's detail page. */
    Q_INVOKABLE void openRecommendation(int row);

Q_SIGNALS:
    void categoryCountsChanged();
    /** @brief A card asks for its page; the composition root pushes it. */
    void routeRequested(const QString &route, const QVariantMap &arguments);

private:
    static int countOf(const DashboardCategoryList *list);

    DashboardRowSources m_sources;
    DashboardCardModel m_continueWatching{this};
    DashboardCardModel m_recommendations{this};
    QList<ResumeEntry> m_entries;
    /** @brief The titles behind the recommendation cards, with their movie flag. */
    QList<std::pair<DashboardTitle, bool>> m_titles;
};

ZELTO_QML_SINGLETON(DashboardRows)
