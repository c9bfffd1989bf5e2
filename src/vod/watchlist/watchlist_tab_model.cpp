/*
 * Filters the watch list down to one kind of title and adds two computed roles, minutes watched
 * and progress, to those of the source model. Rows, order and live changes come from the proxy
 * base class; the code here decides which rows pass and keeps the count property in step with
 * them. Removal goes to the controller, and the row disappears once the source model reports it.
 */
#include "vod/watchlist/watchlist_tab_model.h"

#include "accounts/watch/watchlist_controller.h"
#include "core/async/fire_and_forget.h"

#include <algorithm>

WatchlistTabModel::WatchlistTabModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // The count is rowCount() itself, so bindings to it refresh only if the model's own change
    // signals are passed on.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &WatchlistTabModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &WatchlistTabModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &WatchlistTabModel::countChanged);
}

void WatchlistTabModel::setWatchlist(WatchlistController *watchlist)
{
    if (watchlist == m_watchlist)
        return;
    m_watchlist = watchlist;
    setSourceModel(watchlist ? watchlist->entriesModel() : nullptr);
    Q_EMIT watchlistChanged();
    Q_EMIT countChanged();
}

void WatchlistTabModel::setMovies(bool movies)
{
    if (movies == m_movies)
        return;
    m_movies = movies;
    // The filter reads m_movies, so the new value must be set before the rows are tested again.
    invalidateRowsFilter();
    Q_EMIT moviesChanged();
    Q_EMIT countChanged();
}

bool WatchlistTabModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Episodes are refused first; one that is not marked as a movie would otherwise pass as a
    // series.
    const QModelIndex entry = sourceModel()->index(sourceRow, 0, sourceParent);
    if (entry.data(WatchEntriesModel::IsEpisodeRole).toBool())
        return false;
    return entry.data(WatchEntriesModel::IsMovieRole).toBool() == m_movies;
}

QVariant WatchlistTabModel::data(const QModelIndex &index, int role) const
{
    // The nested index.data() calls enter this method again with a source role and fall through to
    // the base class.
    if (role == watchedMinutesRole)
        return watchedMinutes(index.data(WatchEntriesModel::PositionSecondsRole).toLongLong());
    if (role == progressRole)
        return progress(index.data(WatchEntriesModel::PositionSecondsRole).toLongLong(),
                        index.data(WatchEntriesModel::DurationSecondsRole).toLongLong());
    return QSortFilterProxyModel::data(index, role);
}

QHash<int, QByteArray> WatchlistTabModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(watchedMinutesRole, "watchedMinutes");
    names.insert(progressRole, "progress");
    return names;
}

void WatchlistTabModel::removeAt(int row)
{
    if (!m_watchlist || row < 0 || row >= rowCount())
        return;
    // The row counts within this tab, not within the whole list, so kind and id are read through
    // the proxy's index and the entry is removed by id.
    const QModelIndex entry = index(row, 0);
    const WatchKind kind = watchKindOf(entry.data(WatchEntriesModel::IsMovieRole).toBool(),
                                       entry.data(WatchEntriesModel::IsEpisodeRole).toBool());
    Async::fireAndForget(m_watchlist->removeEntry(kind, entry.data(WatchEntriesModel::MediaIdRole).toString()));
}

int WatchlistTabModel::watchedMinutes(qint64 positionSeconds)
{
    // Clamped before narrowing to int: 90 seconds give 1, and 10000 seconds give 166, cut to 120.
    return int(std::clamp<qint64>(positionSeconds / 60, 0, 120));
}

double WatchlistTabModel::progress(qint64 positionSeconds, qint64 durationSeconds)
{
    // The fallback also avoids a division by zero: 1800 seconds watched of an unknown duration
    // give 0.25.
    const double duration = durationSeconds > 0 ? double(durationSeconds) : 7200.0;
    return std::clamp(double(positionSeconds) / duration, 0.0, 1.0);
}

int WatchlistTabModel::columnsForWidth(qreal width)
{
    // Each limit belongs to the wider layout: 599 gives 2 columns, 600 gives 3, and 1200 or more
    // gives 5.
    if (width < 600)
        return 2;
    if (width < 900)
        return 3;
    if (width < 1200)
        return 4;
    return 5;
}
