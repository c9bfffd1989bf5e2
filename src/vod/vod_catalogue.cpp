/*
 * Holds one account's categories, the list on the grid and the lists loaded so far, for movies or
 * for series. fetchCategories fills the categories and leads to selectAt, which either reports a
 * lock or starts loading items; storeList keeps a full list and sets off a new index of similar
 * titles. Much can change during an await, so the coroutines first check the alive flag and then
 * compare the account generation or build number they started with. The locks are read again
 * before the categories load and before the page is first shown.
 */
#include "vod/vod_catalogue.h"

#include "accounts/models/category_cache.h"
#include "core/async/fire_and_forget.h"
#include "vod/catalogue_support.h"
#include "vod/catalogue_locks.h"
#include "vod/vod_account.h"
#include "vod/vod_load_status.h"
#include "vod/vod_log.h"
#include "vod/vod_playlist.h"
#include "vod/vod_services.h"
#include "vod/xtream_vod_lists.h"

#include <QCoroFuture>

#include <array>

using namespace CatalogueSupport;

VodCatalogue::VodCatalogue(bool isMovie, const CatalogueContext &context, QObject *parent)
    : QObject(parent), m_isMovie(isMovie), m_context(context), m_shown(new VodItemModel(this)), m_items(*this, context)
{
    // A playlist account's categories are its playlist's, whichever catalogue asked for the read.
    connect(&m_context.playlist, &VodPlaylist::loaded, this, [this] {
        // An Xtream account's categories come from fetchCategories, so a playlist load must not
        // overwrite them.
        if (!m_context.account.isXtream())
            m_categories = m_context.playlist.categories(m_isMovie);
    });
}

void VodCatalogue::clear()
{
    m_selectedId.clear();
    m_selectedIndex = -1;
    // The new number tells item loads still under way that the grid is no longer theirs.
    ++m_selection;
    m_categories.clear();
    m_byCategory.clear();
    m_items.clear();
    m_similarTried.clear();
    m_similar = {};
    // An index build still running holds titles of the old account; the raised number makes
    // indexSimilarTitles drop its result.
    ++m_similarBuild;
    m_shown->clear();
    Q_EMIT categoriesChanged();
}

void VodCatalogue::setHiddenIds(const QSet<QString> &ids)
{
    m_hiddenIds = ids;
    Q_EMIT categoriesChanged();
}

void VodCatalogue::reapplyLocks()
{
    // The filter runs over the stored list rather than the shown one, so items left out earlier
    // can come back. If nothing is stored for the selection, the grid stays as it is.
    const auto stored = m_byCategory.constFind(m_selectedId);
    if (stored != m_byCategory.constEnd())
        m_shown->setItems(m_context.locks.visible(*stored));
}

QCoro::Task<> VodCatalogue::fetchCategories()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const VodAccount &user = m_context.account;
    const quint64 account = user.generation();
    const QString kind = m_isMovie ? QStringLiteral("vod") : QStringLiteral("series");
    Log::debug(lcVod(), m_isMovie ? QStringLiteral("DEBUG-TRACE: Starting fetchVodCategories")
                                  : QStringLiteral("DEBUG-TRACE: Starting fetchSeriesCategories"));
    // Paired with endLoad at the end. The early returns in between happen only when the catalogue
    // is gone; a load overtaken by another account still reaches endLoad.
    m_context.status.beginLoad();
    // The categories are fetched anew when their rules may have changed (the settings closed).
    co_await m_context.locks.read();
    if (!*alive)
        co_return;
    std::optional<QString> failure;
    if (!user.isXtream()) {
        // Nothing is assigned here: the handler connected in the constructor fills m_categories
        // when the playlist reports that it is loaded.
        co_await m_context.playlist.ensureLoaded();
    } else {
        // The cached categories only bridge the wait for the panel, so they are not read when a
        // list is already there.
        if (user.id() && m_categories.isEmpty()) {
            const QList<Category> cached = co_await getUserCategories(m_context.services.secure, *user.id(), kind);
            // m_categories is tested again after the await, because another run may have filled it
            // meanwhile and the older cache must not replace that.
            if (*alive && account == user.generation() && !cached.isEmpty() && m_categories.isEmpty()) {
                m_categories = cached;
                Q_EMIT categoriesChanged();
                Log::info(lcVod(), logTag + QStringLiteral("Loaded %1 %2 categories from local storage cache").arg(cached.size()).arg(kind));
            }
        }
        if (*alive && account == user.generation()) {
            QCoro::Task<Result<QList<Category>>> request = m_context.lists.fetchCategories(m_isMovie, m_context.services.categoryLimit);
            const Result<QList<Category>> answer = co_await std::move(request);
            // The deadline can pass after the catalogue has gone.
            if (!*alive)
                co_return;
            // On failure m_categories is left alone, so cached or earlier categories stay usable.
            if (!answer)
                failure = answer.error();
            else if (account == user.generation())
                m_categories = answer.value();
        }
    }
    if (!*alive)
        co_return;
    // If the account changed meanwhile, its predecessor's result is not reported, announced or
    // saved.
    if (account == user.generation()) {
        if (failure) {
            Log::warning(lcVod(), logTag + QStringLiteral("fetch %1 categories FAILED with error: ").arg(kind) + *failure);
            m_context.status.setError(*failure);
            m_categoriesFailed = true;
        } else {
            m_categoriesFailed = false;
            Log::info(lcVod(), logTag + QStringLiteral("fetch %1 categories: successfully loaded %2 categories").arg(kind).arg(m_categories.size()));
            if (user.id())
                Async::fireAndForget(saveUserCategories(m_context.services.secure, *user.id(), kind, m_categories));
        }
        Q_EMIT categoriesChanged();
        // Only a catalogue without a selection gets one here, so a refresh does not move the user
        // away from a category.
        if (!m_categories.isEmpty() && m_selectedId.isEmpty()) {
            const QList<Category> withAll = categoriesWithAll();
            // Entry 0 is "All", so 1 is the first real category. If every category is hidden, only
            // "All" is left and is selected.
            selectAt(withAll.size() >= 2 ? 1 : 0);
        }
    }
    m_context.status.endLoad();
}

// Positions in this list are what selectAt and m_selectedIndex mean, not positions in
// m_categories: categories 5, 8 and 9 with 8 hidden give All, 5, 9, so index 2 is category 9.
QList<Category> VodCatalogue::categoriesWithAll() const
{
    QList<Category> categories{allCategory()};
    for (const Category &category : m_categories) {
        if (!m_hiddenIds.contains(QString::number(category.id)))
            categories.append(category);
    }
    return categories;
}

void VodCatalogue::selectAt(int index)
{
    const QList<Category> categories = categoriesWithAll();
    if (index < 0 || index >= categories.size())
        return;
    const QString id = QString::number(categories.at(index).id);
    m_selectedIndex = index;
    m_selectedId = id;
    // Raised before the signal and the load, so an older load still running has already lost the
    // grid.
    ++m_selection;
    Q_EMIT selectionChanged();
    // A locked category stays selected but its items are not loaded; the grid is emptied so that
    // the previous category's titles do not stand under it.
    if (m_context.locks.isLocked(id)) {
        m_shown->clear();
        Q_EMIT categoryLocked(id);
        return;
    }
    Async::fireAndForget(fetchItems(id));
}

void VodCatalogue::selectCategory(const QString &categoryId)
{
    const QList<Category> categories = categoriesWithAll();
    for (int index = 0; index < categories.size(); ++index) {
        if (QString::number(categories.at(index).id) == categoryId)
            return selectAt(index);
    }
}

void VodCatalogue::storeList(const QString &categoryId, const VodItemList &items)
{
    m_byCategory.insert(categoryId, items);
    Async::fireAndForget(indexSimilarTitles());
}

QCoro::Task<> VodCatalogue::indexSimilarTitles()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    // Each build takes a new number. When two overlap, only the one whose number is still current
    // may set m_similar, whichever finishes first.
    const quint64 build = ++m_similarBuild;
    QList<VodItemList> lists{m_shown->items()};
    for (const VodItemList &items : std::as_const(m_byCategory))
        lists.append(items);
    QFuture<SimilarTitles> building = SimilarTitles::build(std::move(lists));
    SimilarTitles titles = co_await building;
    if (*alive && build == m_similarBuild)
        m_similar = std::move(titles);
}

QCoro::Task<> VodCatalogue::ensureSimilarItemsLoaded(qint64 categoryId)
{
    // An id below 1, as "All" has, names no real category, so the first visible one with a
    // positive id stands in for it.
    if (categoryId < 1) {
        const QList<Category> withAll = categoriesWithAll();
        const auto first = std::find_if(withAll.begin(), withAll.end(), [](const Category &category) { return category.id > 0; });
        if (first == withAll.end())
            co_return;
        categoryId = first->id;
    }
    const QString id = QString::number(categoryId);
    if (!m_byCategory.value(id).isEmpty() || m_similarTried.contains(id) || !m_context.account.isXtream()
        || m_context.locks.isLocked(id))
        co_return;
    // Marked before the request, so a second call during the wait does not ask again. A failed try
    // is not repeated either, until clear empties the set.
    m_similarTried.insert(id);
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const quint64 account = m_context.account.generation();
    QCoro::Task<Result<VodItemList>> request = m_context.lists.fetchFirst(m_isMovie, id, similarItemsLoaded);
    const Result<VodItemList> answer = co_await std::move(request);
    if (!*alive || account != m_context.account.generation())
        co_return;
    if (!answer) {
        Log::warning(lcVod(), logTag + QStringLiteral("ensureSimilarItemsLoaded error: ") + answer.error());
        co_return;
    }
    const VodItemList &items = answer.value();
    // A full list may have been stored during the await; the short one of at most 150 items must
    // not replace it.
    if (items.isEmpty() || !m_byCategory.value(id).isEmpty())
        co_return;
    // Inserted directly rather than through storeList, so that the index build can be awaited and
    // the signal sent after it.
    m_byCategory.insert(id, items);
    co_await indexSimilarTitles();
    if (!*alive)
        co_return;
    Q_EMIT similarItemsStored();
}

QList<qsizetype> VodCatalogue::filteredIndexes(const CatalogueFilters &filters) const
{
    // Movies are filtered with an empty lookup; only series draw on the extra genre table.
    const GenreLookup genres = m_isMovie ? GenreLookup() : m_context.lists.genreLookup();
    return CatalogueFilter(filters, m_categories, m_isMovie, genres).passingIndexes(m_shown->items());
}

void VodCatalogue::loadInitialContent()
{
    if (m_categories.isEmpty()) {
        // The categories' load selects the first real category itself.
        Async::fireAndForget(fetchCategories());
        return;
    }
    Async::fireAndForget(showInitialContent());
}

QCoro::Task<> VodCatalogue::showInitialContent()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const quint64 account = m_context.account.generation();
    // Opening the page is a use of the locks: the first category may have been locked meanwhile.
    co_await m_context.locks.read();
    if (!*alive || account != m_context.account.generation())
        co_return;
    // Three cases need work: no selection yet, a selection that is now locked, and an empty grid.
    // A grid that already has items is left as it is.
    if (m_selectedId.isEmpty()) {
        const QList<Category> withAll = categoriesWithAll();
        selectAt(withAll.size() >= 2 && withAll.first().id == -1 ? 1 : 0);
    } else if (m_context.locks.isLocked(m_selectedId)) {
        m_shown->clear();
        Q_EMIT categoryLocked(m_selectedId);
    } else if (m_shown->rowCount() == 0) {
        Async::fireAndForget(fetchItems(m_selectedId));
    }
}

int VodCatalogue::itemCount(const QString &categoryId) const
{
    // An empty grid does not count as an answer: after a lock has cleared it, the stored list
    // still gives the number.
    if (categoryId == m_selectedId && m_shown->rowCount() > 0)
        return m_shown->rowCount();
    return int(m_byCategory.value(categoryId).size());
}

std::optional<VodItem> VodCatalogue::listItem(qint64 id) const
{
    // The order sets which copy wins: the shown list first, then the playlist, then the stored
    // lists. Pointers are used so that the lists are not copied into the array.
    for (const VodItemList *items : std::array<const VodItemList *, 2>{&m_shown->items(), &m_context.playlist.items(m_isMovie)}) {
        if (const std::optional<qsizetype> index = indexOfId(*items, id))
            return items->at(*index);
    }
    // A QHash has no fixed order, so for an id held by several categories any of their copies may
    // be returned.
    for (const VodItemList &items : m_byCategory) {
        if (const std::optional<qsizetype> index = indexOfId(items, id))
            return items.at(*index);
    }
    return std::nullopt;
}

VodItem VodCatalogue::listItemFor(const QString &id, const QString &name, const QString &image) const
{
    const VodItemList &shown = m_shown->items();
    bool ok = false;
    // " 42 " gives 42 and is looked up in the shown list; "abc" is no number, so the lookup is
    // skipped and the item made below gets id 0.
    const qint64 number = id.trimmed().toLongLong(&ok);
    if (ok) {
        if (const std::optional<qsizetype> index = indexOfId(shown, number))
            return shown.at(*index);
    }
    VodItem item;
    item.id = ok ? number : 0;
    item.name = name;
    item.ext = QStringLiteral("mp4");
    item.isMovie = m_isMovie;
    // The image stays unset when the page knows none, instead of being set to an empty text.
    if (!image.isEmpty())
        item.img = image;
    return item;
}
