#pragma once

#include "accounts/models/category.h"
#include "core/async/fire_and_forget.h"
#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "core/result.h"
#include "core/async/alive_flag.h"
#include "vod/catalogue_filters.h"
#include "vod/catalogue_locks.h"
#include "vod/detail/media_detail.h"
#include "vod/detail/playback_launcher.h"
#include "vod/detail/title_detail.h"
#include "vod/detail/title_watch_state.h"
#include "vod/vod_account.h"
#include "vod/vod_catalogue.h"
#include "vod/vod_catalogue_cache.h"
#include "vod/vod_item_list.h"
#include "vod/vod_item_model.h"
#include "vod/vod_load_status.h"
#include "vod/vod_playlist.h"
#include "vod/vod_services.h"
#include "vod/xtream_vod_lists.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <memory>
#include <optional>

/**
 * @brief The movie and series catalogues of the active account (Xtream, M3U or free content) and
 * the open title, as the screens see them: the browser's filters and the reload after an account
 * change are its own; the catalogues, the title detail, the playback launcher and the watch
 * entries' view do the work. Locked categories stay out of every list until unlocked with the
 * PIN, until the account changes. UI thread only.
 */
class VodController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList movieCategories READ movieCategoryMaps NOTIFY movieCategoriesChanged)
    Q_PROPERTY(QVariantList seriesCategories READ seriesCategoryMaps NOTIFY seriesCategoriesChanged)
    /** @brief "All" and the categories that are not hidden, as the browser's column lists them. */
    Q_PROPERTY(QVariantList movieCategoriesWithAll READ movieCategoriesWithAllMaps NOTIFY movieCategoriesChanged)
    Q_PROPERTY(QVariantList seriesCategoriesWithAll READ seriesCategoriesWithAllMaps NOTIFY seriesCategoriesChanged)
    Q_PROPERTY(VodItemModel *movies READ movies CONSTANT)
    Q_PROPERTY(VodItemModel *series READ series CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool movieCategoriesFailed READ movieCategoriesFailed NOTIFY movieCategoriesChanged)
    Q_PROPERTY(bool seriesCategoriesFailed READ seriesCategoriesFailed NOTIFY seriesCategoriesChanged)
    Q_PROPERTY(int selectedMovieCategoryIndex READ selectedMovieCategoryIndex NOTIFY selectionChanged)
    Q_PROPERTY(int selectedSeriesCategoryIndex READ selectedSeriesCategoryIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedMovieCategoryId READ selectedMovieCategoryId NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedSeriesCategoryId READ selectedSeriesCategoryId NOTIFY selectionChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedGenre READ selectedGenre WRITE setSelectedGenre NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedYear READ selectedYear WRITE setSelectedYear NOTIFY filtersChanged)
    Q_PROPERTY(double minRating READ minRating WRITE setMinRating NOTIFY filtersChanged)
    Q_PROPERTY(int itemsVersion READ itemsVersion NOTIFY itemsVersionChanged)
    /** @brief Changes with the locks and once they are read for the open title; what leaves locked titles out reads it. */
    Q_PROPERTY(int lockRevision READ lockRevision NOTIFY locksChanged)
    Q_PROPERTY(bool isXtream READ isXtream NOTIFY selectionChanged)
    /** @brief The open movie's detail as a map; null when none is held. */
    Q_PROPERTY(QVariant movieDetail READ movieDetailValue NOTIFY detailChanged)
    Q_PROPERTY(QVariant seriesDetail READ seriesDetailValue NOTIFY detailChanged)
    /** @brief The id of the title whose detail is held, as text; "-1" when none. */
    Q_PROPERTY(QString selectedMediaId READ selectedMediaIdText NOTIFY detailChanged)
    Q_PROPERTY(QString movieDescription READ movieDescription NOTIFY detailChanged)
    Q_PROPERTY(QString seriesDescription READ seriesDescription NOTIFY detailChanged)
    Q_PROPERTY(QStringList genres READ genres NOTIFY detailChanged)
    Q_PROPERTY(QVariantList cast READ castMaps NOTIFY castChanged)
    Q_PROPERTY(QVariantList seasons READ seasonMaps NOTIFY seasonsChanged)
    Q_PROPERTY(int selectedSeasonIndex READ selectedSeasonIndex WRITE setSelectedSeasonIndex NOTIFY selectedSeasonIndexChanged)

public:
    explicit VodController(VodServices services, QObject *parent = nullptr);

    /** @brief The start hook: the first set-up, not awaited. */
    void onInit() { Async::fireAndForget(initData()); }
    QCoro::Task<> initData();
    QCoro::Task<> detectSourceKind() { return m_account.detectSourceKind(); }
    QCoro::Task<> loadHiddenCategoryIds();
    QCoro::Task<> fetchVodCategories() { return m_movies.fetchCategories(); }
    QCoro::Task<> fetchSeriesCategories() { return m_series.fetchCategories(); }
    QCoro::Task<> fetchMoviesForCategory(QString categoryId);
    QCoro::Task<> fetchSeriesForCategory(QString categoryId);
    /** @brief Empties and reloads everything of the account; asked during a load, it runs after it. */
    QCoro::Task<> refreshAllData();
    /** @brief Loads up to 150 items of a category for the similar row, once per category and account. */
    QCoro::Task<> ensureSimilarItemsLoaded(bool isMovie, qint64 categoryId);
    QCoro::Task<bool> unlockCategory(QString categoryId, QString pin);

    QList<Category> movieCategoriesWithAll() const { return m_movies.categoriesWithAll(); }
    QList<Category> seriesCategoriesWithAll() const { return m_series.categoriesWithAll(); }
    Q_INVOKABLE QVariantList movieCategoriesWithAllMaps() const;
    Q_INVOKABLE QVariantList seriesCategoriesWithAllMaps() const;
    Q_INVOKABLE void selectMovieCategoryAt(int index) { m_movies.selectAt(index); }
    Q_INVOKABLE void selectSeriesCategoryAt(int index) { m_series.selectAt(index); }
    Q_INVOKABLE void selectMovieCategory(const QString &categoryId) { m_movies.selectCategory(categoryId); }
    Q_INVOKABLE void selectSeriesCategory(const QString &categoryId) { m_series.selectCategory(categoryId); }
    Q_INVOKABLE void reload() { Async::fireAndForget(refreshAllData()); }
    /** @brief Answers with categoryUnlocked or categoryUnlockRefused. */
    Q_INVOKABLE void requestUnlock(const QString &categoryId, const QString &pin);
    Q_INVOKABLE bool isCategoryLocked(const QString &categoryId) const;
    /** @brief Reads the locks now (every list follows a change) and answers with categoryLocked or categoryOpenable. */
    Q_INVOKABLE void requestCategoryAccess(const QString &categoryId);
    /** @brief Reads the locked ids; when they changed, the lists are shown again without the locked titles. */
    QCoro::Task<> readCategoryLocks() { return m_locks.read(); }

    /** @brief The shown movies that pass the filters, in order; a new list each call. */
    VodItemList filteredItems() const { return m_movies.shown()->items().pick(filteredIndexes(true)); }

    /** @brief The full list of every category loaded so far. */
    const QHash<QString, VodItemList> &moviesByCategory() const { return m_movies.byCategory(); }
    const QList<Category> &movieCategories() const { return m_movies.categories(); }
    const QList<Category> &seriesCategories() const { return m_series.categories(); }
    bool isXtream() const { return m_account.isXtream(); }

    VodItemModel *movies() const { return m_movies.shown(); }
    VodItemModel *series() const { return m_series.shown(); }
    bool isLoading() const { return m_status.isLoading(); }
    const QString &errorMessage() const { return m_status.errorMessage(); }
    bool movieCategoriesFailed() const { return m_movies.categoriesFailed(); }
    bool seriesCategoriesFailed() const { return m_series.categoriesFailed(); }
    int selectedMovieCategoryIndex() const { return m_movies.selectedIndex(); }
    int selectedSeriesCategoryIndex() const { return m_series.selectedIndex(); }
    const QString &selectedMovieCategoryId() const { return m_movies.selectedId(); }
    const QString &selectedSeriesCategoryId() const { return m_series.selectedId(); }
    const QString &searchQuery() const { return m_filters.searchQuery; }
    const QString &selectedGenre() const { return m_filters.selectedGenre; }
    const QString &selectedYear() const { return m_filters.selectedYear; }
    double minRating() const { return m_filters.minRating; }
    int itemsVersion() const { return m_itemsVersion; }
    int lockRevision() const { return m_locks.revision(); }
    void setSearchQuery(const QString &query);
    void setSelectedGenre(const QString &genre);
    void setSelectedYear(const QString &year);
    void setMinRating(double rating);

    // The title detail: one movie or series at a time, keyed by kind and id.
    /** @brief Clears the held detail; @p id becomes the selected title. */
    Q_INVOKABLE void resetDetail(qint64 id) { m_detail.resetDetail(id); }
    QCoro::Task<> fetchMovieDetails(QString movieId);
    QCoro::Task<> fetchFullSeriesDetails(QString seriesId, QString seriesTitle);
    /** @brief Starts the load of a movie or series detail without waiting for it. */
    Q_INVOKABLE void openMovieDetails(const QString &movieId);
    Q_INVOKABLE void openSeriesDetails(const QString &seriesId, const QString &seriesTitle);
    /** @brief The seasons of a series answer, in the order of their numbers. */
    void buildSeasons(const QJsonObject &answer) { m_detail.buildSeasons(answer); }
    /**
     * @brief Up to 15 titles like the open one: same category and a shared genre first, then the
     * category, then a genre, then the rest; never the title itself nor a locked category's titles.
     */
    VodItemList similarItems(bool isMovie, std::optional<qint64> id) const;
    /** @brief similarItems as maps for QML; an id that is not a number means the selected title. */
    Q_INVOKABLE QVariantList similarItemMaps(bool isMovie, const QString &id) const;
    /** @brief Starts ensureSimilarItemsLoaded without waiting; @p categoryId is the decimal text. */
    Q_INVOKABLE void loadSimilarItems(bool isMovie, const QString &categoryId);
    /**
     * @brief What an episode card of the open series lacks, looked up in turn: the panel's episode
     * info, the metadata service, the series cover. Answers with episodeArtworkFound after each
     * step that found something, until nothing is missing.
     */
    Q_INVOKABLE void loadMissingArtwork(const QString &episodeId, const QString &seriesName, int seasonNumber);
    QCoro::Task<> findMissingArtwork(QString episodeId, QString seriesName, int seasonNumber);
    /** @brief Whether the detail held is that of this title, of this kind. */
    Q_INVOKABLE bool holdsDetailOf(bool isMovie, const QString &id) const;

    const std::optional<MediaDetail> &movieDetail() const { return m_detail.movie(); }
    const std::optional<MediaDetail> &seriesDetail() const { return m_detail.series(); }
    qint64 selectedMediaId() const { return m_detail.selectedMediaId(); }
    QString selectedMediaIdText() const { return QString::number(m_detail.selectedMediaId()); }
    const QString &movieDescription() const { return m_detail.movieDescription(); }
    const QString &seriesDescription() const { return m_detail.seriesDescription(); }
    const QStringList &genres() const { return m_detail.genres(); }
    const QList<CastMember> &cast() const { return m_detail.cast(); }
    const QList<Season> &seasons() const { return m_detail.seasons(); }
    int selectedSeasonIndex() const { return m_detail.selectedSeasonIndex(); }
    /** @brief Ignored outside the season list. */
    void setSelectedSeasonIndex(int index) { m_detail.setSelectedSeasonIndex(index); }

    // Playing titles and episodes.
    /** @brief The item's own address for playlist sources, else the account's movie address. */
    Result<QString> movieStreamUrl(const VodItem &item) const { return m_launcher.movieStreamUrl(item); }
    /** @brief "" when the address cannot be built. */
    QString episodeStreamUrl(const Episode &episode) const { return m_launcher.episodeStreamUrl(episode); }
    /** @brief movieStreamUrl of the detail page's title; "" when the address cannot be built. */
    Q_INVOKABLE QString movieStreamUrlOf(const QString &id, const QString &name) const;
    /** @brief episodeStreamUrl of the open series' episode with that id; "" when there is none. */
    Q_INVOKABLE QString episodeStreamUrlOf(const QString &episodeId) const;
    /** @brief Stops the player and opens "/player" for the movie; fails when no address can be built. */
    Result<void> playMovie(const VodItem &item, bool isMovie) { return m_launcher.playMovie(item, isMovie); }
    /** @brief The title of a detail page: its item in the shown list, else one made from what the page knows. */
    VodItem listItemFor(bool isMovie, const QString &id, const QString &name, const QString &image) const;
    /** @brief playMovie of listItemFor; false (with a message shown) when it cannot play. */
    Q_INVOKABLE bool playTitle(bool isMovie, const QString &id, const QString &name, const QString &image);
    /** @brief The resume position of a film's, else an episode's, watch entry of that id; 0 when none. */
    Q_INVOKABLE qint64 resumePositionOf(bool isMovie, const QString &id) const;
    /** @brief How far an episode was watched, 0 to 1: of the length its entry recorded, else of @p lengthSeconds. */
    Q_INVOKABLE double episodeWatchedShare(const QString &episodeId, qint64 lengthSeconds) const;
    /** @brief Whether the watch entries hold this title, of this kind. */
    Q_INVOKABLE bool isInWatchlist(bool isMovie, const QString &id) const;
    /** @brief Removes the title from the watch entries, or adds it with its list item's name, image and container. */
    Q_INVOKABLE void toggleWatchlist(bool isMovie, const QString &id, const QString &name, const QString &image);
    /** @brief The episode of the open series to resume ({id, seasonNumber, episodeNum}); empty when none. */
    Q_INVOKABLE QVariantMap resumeEpisodeOf(const QString &seriesId) const;
    /**
     * @brief Opening an episode from its card: the series goes into the watch entries and, with the
     * smart preview resume setting on, a preview position above 3 s is kept; then the player opens.
     */
    QCoro::Task<> openEpisode(QString episodeId, QString seriesName, qint64 previewSecond);
    Q_INVOKABLE void openEpisodeFromCard(const QString &episodeId, const QString &seriesName, qint64 previewSecond);
    void playEpisode(const Episode &episode, const QString &seriesName, bool replace = false);
    /** @brief playEpisode of the episode with that id in the open series; nothing when it is not there. */
    Q_INVOKABLE void playEpisodeWithId(const QString &episodeId, const QString &seriesName, bool replace = false);
    Q_INVOKABLE void playNextEpisode(const QString &episodeId, const QString &seriesName);
    Q_INVOKABLE void playPreviousEpisode(const QString &episodeId, const QString &seriesName);
    Q_INVOKABLE bool hasNextEpisode(const QString &episodeId, const QString &seriesName) const;
    /** @brief "S" season " E" number of the following episode; "" when there is none. */
    Q_INVOKABLE QString nextEpisodeLabel(const QString &episodeId, const QString &seriesName) const;

    /** @brief The active account's server address for image paths; none before its first request. */
    std::optional<QString> accountServerBase() const;
    /** @brief An image reference of the content source as a URL of the active account. */
    Q_INVOKABLE QString resolveImageUrl(const QString &reference) const;
    /** @brief resolveImageUrl as an address a poster may be fetched from (http and https only), else empty. */
    Q_INVOKABLE QUrl posterUrl(const QString &reference) const;
    /** @brief Where in the shown list the items that pass the filters stand, in order. */
    QList<qsizetype> filteredIndexes(bool isMovie) const;
    /** @brief The browser's first load: the categories, else a first real category, else the selected one's items. */
    Q_INVOKABLE void loadInitialContent(bool isMovie) { catalogue(isMovie).loadInitialContent(); }
    /** @brief The items known for a category: the grid's while it shows that one, else the stored list's; 0 for none. */
    Q_INVOKABLE int categoryItemCount(bool isMovie, const QString &categoryId) const;

    static constexpr auto cacheBoxName = "vod_cache_box";

Q_SIGNALS:
    void movieCategoriesChanged();
    void seriesCategoriesChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void selectionChanged();
    void filtersChanged();
    void itemsVersionChanged();
    /** @brief A locked category was asked for; the screen asks for the PIN. */
    void categoryLocked(const QString &categoryId);
    /** @brief requestCategoryAccess found @p categoryId open: the screen opens it. */
    void categoryOpenable(const QString &categoryId);
    void locksChanged();
    void categoryUnlocked(const QString &categoryId);
    void categoryUnlockRefused(const QString &categoryId);
    void detailChanged();
    void castChanged();
    void seasonsChanged();
    void selectedSeasonIndexChanged();
    /** @brief Open "/player" with these arguments, in place of the top route when @p replace is set. */
    void playerRouteRequested(const QVariantMap &arguments, bool replace);
    void showMessage(const UiMessage &message);
    /** @brief An episode's missing picture or description found; an empty one is still missing. */
    void episodeArtworkFound(const QString &episodeId, const QString &artwork, const QString &plot);

private:
    /** @brief Shows the stored lists again under the locks as they are now. */
    void reapplyLocks();
    VodCatalogue &catalogue(bool isMovie) { return isMovie ? m_movies : m_series; }
    const VodCatalogue &catalogue(bool isMovie) const { return isMovie ? m_movies : m_series; }
    static QVariantList categoryMaps(const QList<Category> &categories);
    QVariantList movieCategoryMaps() const { return categoryMaps(m_movies.categories()); }
    QVariantList seriesCategoryMaps() const { return categoryMaps(m_series.categories()); }
    QVariant movieDetailValue() const { return m_detail.movieValue(); }
    QVariant seriesDetailValue() const { return m_detail.seriesValue(); }
    QVariantList castMaps() const { return m_detail.castMaps(); }
    QVariantList seasonMaps() const { return m_detail.seasonMaps(); }

    VodServices m_services;
    VodAccount m_account;
    VodLoadStatus m_status;
    CatalogueLocks m_locks;
    VodPlaylist m_playlist;
    XtreamVodLists m_lists;
    std::unique_ptr<VodCatalogueCache> m_cache;
    VodCatalogue m_movies;
    VodCatalogue m_series;
    TitleDetail m_detail;
    PlaybackLauncher m_launcher;
    TitleWatchState m_watch;
    CatalogueFilters m_filters;
    int m_itemsVersion{0};
    bool m_refreshPending{false};
    AliveFlag m_alive;
};

ZELTO_QML_SINGLETON(VodController)
