/*
 * Loads a category's items for one catalogue and puts them on its grid. fetch tries the stored
 * list, then for "All" on an Xtream account the cache, then the playlist or the panel. A cached
 * list is shown first and refreshInPlace replaces it in the background, while a list straight from
 * the panel goes through fetchXtreamItems to showInBatches. These coroutines share m_loading, and
 * after a wait they compare the alive flag and the account generation, and where rows are shown
 * the selection, with what they noted before, so that a late answer does not land on the wrong
 * grid.
 */
#include "vod/catalogue_item_loader.h"

#include "accounts/models/row_filter.h"
#include "core/async/fire_and_forget.h"
#include "vod/catalogue_support.h"
#include "vod/catalogue_locks.h"
#include "vod/vod_account.h"
#include "vod/vod_catalogue.h"
#include "vod/vod_catalogue_cache.h"
#include "vod/vod_load_status.h"
#include "vod/vod_log.h"
#include "vod/vod_playlist.h"
#include "vod/vod_services.h"
#include "vod/xtream_vod_lists.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QTimer>

using namespace CatalogueSupport;

namespace {
VodItemList itemsBetween(const VodItemList &items, qsizetype from, qsizetype to)
{
    // The range is half open and clipped to the list: with 1200 items, 1000 to 1500 gives
    // positions 1000 to 1199.
    QList<qsizetype> indexes;
    for (qsizetype index = from; index < std::min(to, items.size()); ++index)
        indexes.append(index);
    return items.pick(indexes);
}
} // namespace

CatalogueItemLoader::CatalogueItemLoader(VodCatalogue &catalogue, const CatalogueContext &context)
    : m_catalogue(catalogue), m_context(context)
{
}

void CatalogueItemLoader::showStored(const QString &categoryId)
{
    const VodItemList shown = m_context.locks.visible(m_catalogue.byCategory().value(categoryId));
    // Of 1200 visible items 500 go up now and the whole list follows from the event loop, so the
    // first rows need not wait for the rest.
    m_catalogue.shown()->setItems(shown.first(batchSize));
    if (shown.size() <= batchSize)
        return;
    const quint64 selection = m_catalogue.selection();
    const quint64 account = m_context.account.generation();
    // The list as it is then: a change of the locks may have put the whole list there meanwhile.
    QTimer::singleShot(0, &m_catalogue, [this, categoryId, selection, account] {
        if (m_catalogue.selection() == selection && account == m_context.account.generation())
            m_catalogue.shown()->growTo(m_context.locks.visible(m_catalogue.byCategory().value(categoryId)));
    });
}

QCoro::Task<> CatalogueItemLoader::fetch(QString categoryId)
{
    // The loader may be destroyed during a wait, so this flag is checked before a member is
    // touched again. The category id is taken by value so that the coroutine keeps its own copy.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const VodAccount &user = m_context.account;
    CatalogueLocks &locks = m_context.locks;
    VodItemModel *shown = m_catalogue.shown();
    const quint64 account = user.generation();
    // Until the locks are read every category counts as locked, which would empty "All".
    if (!locks.isRead()) {
        co_await locks.read();
        if (!*alive || account != user.generation())
            co_return;
    }
    if (!m_catalogue.byCategory().value(categoryId).isEmpty()) {
        showStored(categoryId);
        co_return;
    }
    if (m_loading.contains(categoryId))
        co_return;
    m_loading.insert(categoryId);
    // Each path below that ends with the loader still alive calls endLoad once for this call,
    // which keeps the two in balance.
    m_context.status.beginLoad();
    shown->clear();
    // The cache is the requesting account's: a read or a load that another account outlives is dropped.
    const std::optional<qint64> owner = user.id();
    if (categoryId == allId && owner && user.isXtream()) {
        const quint64 selection = m_catalogue.selection();
        VodCatalogueCache::Reading reading = m_context.cache.read(*owner, m_catalogue.isMovie(), batchSize);
        // The first rows show while the rest of a long list is still being decoded.
        const std::optional<VodItemList> head = co_await reading.head;
        if (!*alive)
            co_return;
        const bool headShown = head && !head->isEmpty() && account == user.generation() && user.id() == owner
                               && m_catalogue.selection() == selection;
        // Noted with the head: if the locks change before the rest arrives, the head's visible
        // rows may no longer be the start of the full visible list.
        const int headLocks = locks.revision();
        if (headShown)
            shown->setItems(locks.visible(*head));
        std::optional<VodItemList> cached = co_await reading.whole;
        if (!*alive)
            co_return;
        // A newer generation may have its own load of this category in m_loading, so the entry is
        // left alone.
        if (account != user.generation()) {
            m_context.status.endLoad();
            co_return;
        }
        if (user.id() != owner) {
            // Another account is current now: its own cache, then its own list.
            m_loading.remove(categoryId);
            // Entry and load are closed before the nested fetch: it would return at once on
            // finding the category in m_loading, and it begins a load of its own.
            m_context.status.endLoad();
            co_await fetch(categoryId);
            co_return;
        }
        const bool headStillShown = headShown && m_catalogue.selection() == selection;
        if (cached && !cached->isEmpty()) {
            m_loading.remove(categoryId);
            // Stored before anything is shown, because showStored reads the list back from the
            // catalogue.
            m_catalogue.storeList(categoryId, *cached);
            // The shown head grows into the whole list, keeping the row the user is on; under other
            // locks its rows change in place.
            if (headStillShown && headLocks == locks.revision())
                shown->growTo(locks.visible(*cached));
            else if (headStillShown)
                shown->replaceItems(locks.visible(*cached));
            else if (m_catalogue.selection() == selection)
                showStored(categoryId);
            m_context.status.endLoad();
            // Not awaited: the load is over once the cached list is in, and a failed refresh
            // leaves that list in place.
            Async::fireAndForget(refreshInPlace(account, *owner, selection));
            co_return;
        }
        // The rest could not be read: the panel's list comes in place of the head.
        if (headStillShown)
            shown->clear();
    }
    if (!user.isXtream()) {
        co_await m_context.playlist.ensureLoaded();
        if (!*alive)
            co_return;
        if (account == user.generation()) {
            const VodItemList &all = m_context.playlist.items(m_catalogue.isMovie());
            const VodItemList items = categoryId == allId ? all : all.pick(indexesWhere(all, [&](qsizetype index) {
                return QString::number(all.categoryId(index)) == categoryId;
            }));
            // An empty result is not stored, so picking the category again asks anew.
            if (!items.isEmpty())
                m_catalogue.storeList(categoryId, items);
            // The id is compared here, not the selection, so a category picked again during the
            // wait still gets its items.
            if (m_catalogue.selectedId() == categoryId)
                shown->setItems(locks.visible(items));
            m_loading.remove(categoryId);
        }
        m_context.status.endLoad();
        co_return;
    }
    co_await fetchXtreamItems(categoryId, account, owner);
}

QCoro::Task<> CatalogueItemLoader::fetchXtreamItems(QString categoryId, quint64 account, std::optional<qint64> owner)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    QCoro::Task<Result<VodItemList>> request = m_context.lists.fetchList(m_catalogue.isMovie(), categoryId);
    Result<VodItemList> items = co_await std::move(request);
    if (!*alive)
        co_return;
    if (!items) {
        // An error that belongs to an earlier generation is not shown, but its load is still ended
        // below.
        if (account == m_context.account.generation()) {
            m_context.status.setError(items.error());
            m_loading.remove(categoryId);
        }
        m_context.status.endLoad();
        co_return;
    }
    VodItemList full = std::move(items).value();
    co_await showInBatches(categoryId, std::move(full), account, owner);
}

QCoro::Task<> CatalogueItemLoader::refreshInPlace(quint64 account, qint64 owner, quint64 selection)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    QCoro::Task<Result<VodItemList>> request = m_context.lists.fetchList(m_catalogue.isMovie(), allId);
    Result<VodItemList> items = co_await std::move(request);
    if (!*alive || account != m_context.account.generation() || m_context.account.id() != owner)
        co_return;
    if (!items) {
        Log::warning(lcVod(), logTag + QStringLiteral("refresh of the cached %1 failed, the cached list stays: ").arg(kindName(m_catalogue.isMovie()))
                                  + items.error());
        co_return;
    }
    const VodItemList full = std::move(items).value();
    // An empty answer clears the stored list, the grid if "All" is on it and, through the write
    // below, the cache.
    if (full.isEmpty())
        m_catalogue.removeStored(allId);
    else
        m_catalogue.storeList(allId, full);
    if (m_catalogue.selection() == selection || m_catalogue.selectedId() == allId)
        m_catalogue.shown()->replaceItems(m_context.locks.visible(full));
    m_context.cache.write(owner, m_catalogue.isMovie(), full);
}

QCoro::Task<> CatalogueItemLoader::showInBatches(QString categoryId, VodItemList full, quint64 account, std::optional<qint64> owner)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const VodAccount &user = m_context.account;
    VodItemModel *shown = m_catalogue.shown();
    quint64 shownSelection = m_catalogue.selection();
    // With 1200 items the batches start at 0, 500 and 1000. The test for 0 lets an empty list
    // through once, so that the grid is emptied and the load is ended.
    for (qsizetype from = 0; from < full.size() || from == 0; from += batchSize) {
        if (account == user.generation() && m_catalogue.selectedId() == categoryId) {
            // Picked again while loading: the grid was emptied, so it gets everything shown so far.
            if (m_catalogue.selection() != shownSelection || from == 0)
                shown->setItems(m_context.locks.visible(full.first(from + batchSize)));
            else
                shown->appendItems(m_context.locks.visible(itemsBetween(full, from, from + batchSize)));
            // Updated only when rows went up: if the user was elsewhere for a batch and comes
            // back, the selection differs and the next batch sets the grid from the first row.
            shownSelection = m_catalogue.selection();
        }
        // The load counts as done with the first batch, but m_loading keeps the category until the
        // last one, so that a second fetch does not start alongside.
        if (from == 0)
            m_context.status.endLoad();
        if (from + batchSize >= full.size() || account != user.generation())
            break;
        co_await QCoro::sleepFor(m_context.services.batchPause);
        if (!*alive)
            co_return;
    }
    // A list loaded for an earlier generation is neither stored nor cached.
    if (account != user.generation())
        co_return;
    m_loading.remove(categoryId);
    if (!full.isEmpty())
        m_catalogue.storeList(categoryId, full);
    // Written on the cache's worker; an empty answer removes what was cached.
    if (categoryId == allId && owner && owner == user.id())
        m_context.cache.write(*owner, m_catalogue.isMovie(), full);
}
