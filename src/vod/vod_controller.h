#pragma once

#include "accounts/models/category_rules.h"
#include "accounts/models/category.h"
#include "accounts/models/playlist_entry.h"
#include "accounts/user.h"
#include "core/qml/qml_singleton.h"
#include "vod/catalogue_filters.h"
#include "vod/vod_item_list.h"
#include "vod/vod_item_model.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <optional>

class ApiClient;
class BoxStore;
class CredentialsReadySignal;
class Preferences;
class SecureStorageService;
class XtreamApiService;

/** @brief Everything VodController works with; each must outlive it. */
struct VodServices
{
    XtreamApiService &xtream;
    ApiClient &client;
    BoxStore &boxes;
    const SecureStorageService &secure;
    Preferences &preferences;
    CredentialsReadySignal &credentialsReady;
    CategoryRules categoryRules;
    /** @brief The free-content account's films, which fall back to the built-in ones by themselves. */
    std::function<QCoro::Task<QList<PlaylistEntry>>()> publicMovieContent;
    /** @brief A lookup in the genre file as it is now, safe on any thread; empty while there is none. */
    std::function<GenreLookup()> genres;
    std::chrono::milliseconds credentialsWait{std::chrono::seconds(5)};
    std::chrono::milliseconds categoryLimit{std::chrono::seconds(15)};
    /** @brief Between two batches of a large category, so the interface keeps drawing. */
    std::chrono::milliseconds batchPause{15};
};

/**
 * @brief The movie and series catalogues of the active account (Xtream, M3U or free content): the
 * categories, the items of the selected category, every category loaded so far, the "All" lists
 * cached per account, and the browser's filters. Locked categories stay out of every list until
 * unlocked with the PIN, until the account changes. UI thread only.
 */
class VodController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList movieCategories READ movieCategoryMaps NOTIFY movieCategoriesChanged)
    Q_PROPERTY(QVariantList seriesCategories READ seriesCategoryMaps NOTIFY seriesCategoriesChanged)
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

public:
    explicit VodController(VodServices services, QObject *parent = nullptr);
    ~VodController() override;

    /** @brief The start hook: the first set-up, not awaited. */
    void onInit();
    QCoro::Task<> initData();
    QCoro::Task<> detectSourceKind();
    QCoro::Task<> loadHiddenCategoryIds();
    QCoro::Task<> fetchVodCategories();
    QCoro::Task<> fetchSeriesCategories();
    QCoro::Task<> fetchMoviesForCategory(QString categoryId);
    QCoro::Task<> fetchSeriesForCategory(QString categoryId);
    /** @brief Empties and reloads everything of the account; asked during a load, it runs after it. */
    QCoro::Task<> refreshAllData();
    /** @brief Loads up to 150 items of a category for the similar row, once per category and account. */
    QCoro::Task<> ensureSimilarItemsLoaded(bool isMovie, qint64 categoryId);
    QCoro::Task<bool> unlockCategory(QString categoryId, QString pin);

    QList<Category> movieCategoriesWithAll() const;
    QList<Category> seriesCategoriesWithAll() const;
    Q_INVOKABLE QVariantList movieCategoriesWithAllMaps() const;
    Q_INVOKABLE QVariantList seriesCategoriesWithAllMaps() const;
    Q_INVOKABLE void selectMovieCategoryAt(int index);
    Q_INVOKABLE void selectSeriesCategoryAt(int index);
    Q_INVOKABLE void selectMovieCategory(const QString &categoryId);
    Q_INVOKABLE void selectSeriesCategory(const QString &categoryId);
    Q_INVOKABLE void reload();
    /** @brief Answers with categoryUnlocked or categoryUnlockRefused. */
    Q_INVOKABLE void requestUnlock(const QString &categoryId, const QString &pin);
    Q_INVOKABLE bool isCategoryLocked(const QString &categoryId) const;

    /** @brief The shown movies that pass the filters, in order; a new list each call. */
    VodItemList filteredItems() const;
    VodItemList filteredSeriesItems() const;

    /** @brief The full list of every category loaded so far. */
    const QHash<QString, VodItemList> &moviesByCategory() const { return m_movies.byCategory; }
    const QHash<QString, VodItemList> &seriesByCategory() const { return m_series.byCategory; }
    const QList<Category> &movieCategories() const { return m_movies.categories; }
    const QList<Category> &seriesCategories() const { return m_series.categories; }
    bool isXtream() const { return m_isXtream; }

    VodItemModel *movies() const { return m_movies.shown; }
    VodItemModel *series() const { return m_series.shown; }
    bool isLoading() const { return m_loads > 0; }
    const QString &errorMessage() const { return m_errorMessage; }
    bool movieCategoriesFailed() const { return m_movies.categoriesFailed; }
    bool seriesCategoriesFailed() const { return m_series.categoriesFailed; }
    int selectedMovieCategoryIndex() const { return m_movies.selectedIndex; }
    int selectedSeriesCategoryIndex() const { return m_series.selectedIndex; }
    const QString &selectedMovieCategoryId() const { return m_movies.selectedId; }
    const QString &selectedSeriesCategoryId() const { return m_series.selectedId; }
    const QString &searchQuery() const { return m_filters.searchQuery; }
    const QString &selectedGenre() const { return m_filters.selectedGenre; }
    const QString &selectedYear() const { return m_filters.selectedYear; }
    double minRating() const { return m_filters.minRating; }
    int itemsVersion() const { return m_itemsVersion; }
    void setSearchQuery(const QString &query);
    void setSelectedGenre(const QString &genre);
    void setSelectedYear(const QString &year);
    void setMinRating(double rating);

    static constexpr qsizetype batchSize = 500;
    static constexpr qsizetype similarItems = 150;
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
    void categoryUnlocked(const QString &categoryId);
    void categoryUnlockRefused(const QString &categoryId);
    /** @brief The playlist of the account was read; loads that waited for it go on. */
    void playlistSettled();

private:
    /** @brief One of the two catalogues; movies and series work alike. */
    struct Catalogue
    {
        bool isMovie{true};
        QList<Category> categories;
        VodItemModel *shown{nullptr};
        QHash<QString, VodItemList> byCategory;
        int selectedIndex{-1};
        QString selectedId;
        /** @brief Raised by every selection, so a late result knows whether it still owns the grid. */
        quint64 selection{0};
        bool categoriesFailed{false};
        QSet<QString> hiddenIds;
        /** @brief Categories whose items are being fetched: a second ask joins the running load. */
        QSet<QString> loading;
        QSet<QString> similarTried;
        VodItemList playlistItems;
    };

    QCoro::Task<> fetchCategories(Catalogue &catalogue);
    QCoro::Task<> fetchItems(Catalogue &catalogue, QString categoryId);
    QCoro::Task<> fetchXtreamItems(Catalogue &catalogue, QString categoryId, quint64 account);
    QCoro::Task<> ensurePlaylistLoaded();
    QCoro::Task<> readCategoryLocks();
    QList<Category> categoriesWithAll(const Catalogue &catalogue) const;
    void selectAt(Catalogue &catalogue, int index);
    /** @brief Puts a stored list on the grid: its first batch now, the rest right after. */
    void showStored(Catalogue &catalogue, const QString &categoryId);
    /** @brief The items of @p items that an open category holds; locked ones stay out of "All". */
    VodItemList visible(const VodItemList &items) const;
    void reapplyLocks();
    void saveToCache(qint64 account, bool isMovie, const VodItemList &items);
    std::optional<VodItemList> loadFromCache(qint64 account, bool isMovie);
    void clearItemsCache(qint64 account);
    GenreLookup genreLookup() const;
    /** @brief Puts the items of a load on the grid in batches, while its category stays selected. */
    QCoro::Task<> showInBatches(Catalogue &catalogue, QString categoryId, VodItemList full, quint64 account);
    VodItemList convertMaps(const QList<QJsonObject> &maps, qsizetype from, qsizetype to, bool isMovie) const;
    void beginLoad();
    void endLoad();
    void setError(const QString &error);
    void notifyCategories(const Catalogue &catalogue);
    VodItemList filtered(const Catalogue &catalogue) const;
    QVariantList categoryMaps(const QList<Category> &categories) const;
    QVariantList movieCategoryMaps() const { return categoryMaps(m_movies.categories); }
    QVariantList seriesCategoryMaps() const { return categoryMaps(m_series.categories); }

    VodServices m_services;
    Catalogue m_movies;
    Catalogue m_series;
    bool m_isXtream{true};
    std::optional<User> m_user;
    std::optional<qint64> m_accountId;
    /** @brief Raised by every reload, so the results of the previous account are dropped. */
    quint64 m_account{0};
    int m_loads{0};
    bool m_refreshPending{false};
    QString m_errorMessage;
    CatalogueFilters m_filters;
    int m_itemsVersion{0};
    std::optional<QStringList> m_lockedIds;
    QSet<QString> m_unlockedIds;
    bool m_playlistLoaded{false};
    bool m_playlistLoading{false};
    std::shared_ptr<bool> m_alive{std::make_shared<bool>(true)};

public:
    /** @brief The active account's server address for image paths; none before its first request. */
    std::optional<QString> accountServerBase() const;
    /** @brief An image reference of the content source as a URL of the active account. */
    Q_INVOKABLE QString resolveImageUrl(const QString &reference) const;
    /** @brief resolveImageUrl as an address a poster may be fetched from (http and https only), else empty. */
    Q_INVOKABLE QUrl posterUrl(const QString &reference) const;
    /** @brief Where in the shown list the items that pass the filters stand, in order. */
    QList<qsizetype> filteredIndexes(bool isMovie) const;
    /** @brief The browser's first load: the categories, else a first real category, else the selected one's items. */
    Q_INVOKABLE void loadInitialContent(bool isMovie);
    /** @brief The items known for a category: the grid's while it shows that one, else the stored list's; 0 for none. */
    Q_INVOKABLE int categoryItemCount(bool isMovie, const QString &categoryId) const;
};

ZELTO_QML_SINGLETON(VodController)
