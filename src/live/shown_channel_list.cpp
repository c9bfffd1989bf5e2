/*
 * Puts the open entry's channels on screen in two steps: the unlocked list is kept, and the locks
 * are applied to it anew on each change. From the visible list follow the zapper's view, the name
 * index built on a worker thread and the search results.
 */
#include "live/shown_channel_list.h"

#include "live/channel_zapper.h"
#include "live/live_category_locks.h"

#include <QFutureWatcher>
#include <QtConcurrent>

ShownChannelList::ShownChannelList(const LiveCategoryLocks &locks, ChannelZapper &zapper, QObject *parent)
    : QObject(parent), m_locks(locks), m_zapper(zapper)
{
}

void ShownChannelList::show(ChannelView view)
{
    m_open = std::move(view);
    reapplyLocks();
}

void ShownChannelList::reapplyLocks()
{
    const ChannelView visible = m_locks.visible(m_open);
    m_channels.setView(visible);
    indexNames(visible);
    // Comes after setView, because view() reads the list that the channel model now holds.
    m_zapper.follow(view());
    updateSearchResults();
}

void ShownChannelList::setSearchQuery(const QString &query)
{
    m_query = query;
    updateSearchResults();
}

void ShownChannelList::markFavorites(const QSet<qint64> &streamIds)
{
    m_channels.setFavoriteIds(streamIds);
    m_searchResults.setFavoriteIds(streamIds);
}

void ShownChannelList::updateSearchResults()
{
    const QString query = m_query.trimmed();
    if (query.isEmpty()) {
        m_searchResults.setView({});
        return;
    }
    const ChannelView &all = view();
    QList<qsizetype> positions;
    // The index gives positions in the list it was built from, so it serves only while both
    // numbers agree; otherwise the names are scanned.
    if (m_nameIndexOf == m_shown) {
        positions = m_nameIndex.positionsMatching(query);
    } else {
        for (qsizetype index = 0; index < all.size(); ++index) {
            if (all.name(index).contains(query, Qt::CaseInsensitive))
                positions.append(index);
        }
    }
    // Each result keeps its row of the full list, which plays and marks it.
    m_searchResults.setView(all.select(positions), positions);
}

void ShownChannelList::indexNames(const ChannelView &view)
{
    const quint64 shown = ++m_shown;
    // A child: it goes with the list, and the build's late result with it.
    auto *watcher = new QFutureWatcher<ChannelNameIndex>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, shown] {
        // A build for list 3 that ends when list 4 is shown is dropped, since its positions would
        // point at wrong rows.
        if (shown == m_shown) {
            m_nameIndex = watcher->result();
            m_nameIndexOf = shown;
        }
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([view] { return ChannelNameIndex::of(view); }));
}
