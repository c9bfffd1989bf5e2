#pragma once

#include "accounts/models/category.h"
#include "core/async/alive_flag.h"
#include "vod/catalogue_context.h"
#include "vod/catalogue_filters.h"
#include "vod/catalogue_item_loader.h"
#include "vod/detail/similar_titles.h"
#include "vod/vod_item_list.h"
#include "vod/vod_item_model.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

/**
 * @brief The movie or the series catalogue of the active account: its categories, the items the
 * browser shows for the selected one, the full list of every category loaded so far, and the index
 * of similar titles over them. Movies and series work alike. UI thread only.
 */
class VodCatalogue : public QObject
{
    Q_OBJECT

public:
    VodCatalogue(bool isMovie, const CatalogueContext &context, QObject *parent = nullptr);

    static constexpr qsizetype similarItemsLoaded = 150;

    /** @brief Loads the categories (cached first, then the panel's) and selects a first one. */
    QCoro::Task<> fetchCategories();
    /** @brief Loads a category's items onto the grid. */
    QCoro::Task<> fetchItems(QString categoryId) { return m_items.fetch(std::move(categoryId)); }
    /** @brief Loads up to 150 items of a category for the similar row, once per category and account. */
    QCoro::Task<> ensureSimilarItemsLoaded(qint64 categoryId);
    /** @brief The browser's first load: the categories, else a first real category, else the selected one's items. */
    void loadInitialContent();
    /** @brief A reload: everything of the account is forgotten. */
    void clear();
    void setHiddenIds(const QSet<QString> &ids);
    /** @brief Shows the selected category's stored list again under the locks as they are now. */
    void reapplyLocks();

    /** @brief "All" and the categories that are not hidden, as the browser's column lists them. */
    QList<Category> categoriesWithAll() const;
    /** @brief Selects entry @p index of categoriesWithAll and starts loading its items. */
    void selectAt(int index);
    /** @brief selectAt of the entry with that id text; nothing when none has it. */
    void selectCategory(const QString &categoryId);

    /** @brief Where in the shown list the items that pass the filters stand, in order. */
    QList<qsizetype> filteredIndexes(const CatalogueFilters &filters) const;
    /** @brief The items known for a category: the grid's while it shows that one, else the stored list's; 0 for none. */
    int itemCount(const QString &categoryId) const;
    /** @brief The title of that id among the shown items, the playlist's and every category loaded. */
    std::optional<VodItem> listItem(qint64 id) const;
    /** @brief The title of a detail page: its item in the shown list, else one made from what the page knows. */
    VodItem listItemFor(const QString &id, const QString &name, const QString &image) const;

    /** @brief Keeps a category's full list and indexes the similar titles anew. */
    void storeList(const QString &categoryId, const VodItemList &items);
    void removeStored(const QString &categoryId) { m_byCategory.remove(categoryId); }

    bool isMovie() const { return m_isMovie; }
    const QList<Category> &categories() const { return m_categories; }
    VodItemModel *shown() const { return m_shown; }
    const QHash<QString, VodItemList> &byCategory() const { return m_byCategory; }
    int selectedIndex() const { return m_selectedIndex; }
    const QString &selectedId() const { return m_selectedId; }
    /** @brief Raised by every selection, so a late result knows whether it still owns the grid. */
    quint64 selection() const { return m_selection; }
    bool categoriesFailed() const { return m_categoriesFailed; }
    /** @brief The shown and stored titles, indexed anew after every load. */
    const SimilarTitles &similar() const { return m_similar; }

Q_SIGNALS:
    void categoriesChanged();
    void selectionChanged();
    /** @brief A locked category was asked for; the screen asks for the PIN. */
    void categoryLocked(const QString &categoryId);
    /** @brief ensureSimilarItemsLoaded stored a list. */
    void similarItemsStored();

private:
    QCoro::Task<> indexSimilarTitles();
    /** @brief The page's first load once the locks are read: the first category, or the selected one again. */
    QCoro::Task<> showInitialContent();

    const bool m_isMovie;
    const CatalogueContext m_context;
    QList<Category> m_categories;
    VodItemModel *m_shown;
    QHash<QString, VodItemList> m_byCategory;
    int m_selectedIndex{-1};
    QString m_selectedId;
    quint64 m_selection{0};
    bool m_categoriesFailed{false};
    QSet<QString> m_hiddenIds;
    QSet<QString> m_similarTried;
    SimilarTitles m_similar;
    /** @brief Raised by every index build, so that only the latest one is kept. */
    quint64 m_similarBuild{0};
    CatalogueItemLoader m_items;
    AliveFlag m_alive;
};

/** @brief The movie and the series catalogue, as the title detail and the player reach them. */
struct VodCatalogues
{
    VodCatalogue &movies;
    VodCatalogue &series;

    VodCatalogue &of(bool isMovie) const { return isMovie ? movies : series; }
};
