/*
 * Presents a channel view as list rows and swaps in a new view with as few row changes as it can.
 * When old and new rows come from the same pool in ascending order, a merge of the two lists
 * yields runs of removals and insertions that are played back one by one; otherwise the model is
 * reset. Favourite marks are kept apart from the view, so they survive a change of list.
 */
#include "live/live_channel_model.h"

#include "live/channel_logo.h"

#include <algorithm>
#include <functional>
#include <optional>

LiveChannelModel::LiveChannelModel(QObject *parent) : QAbstractListModel(parent) {}

int LiveChannelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_view.size());
}

QVariant LiveChannelModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype row = index.row();
    switch (role) {
    case streamIdRole:
        return QString::number(m_view.streamId(row));
    case Qt::DisplayRole:
    case nameRole:
        return m_view.name(row);
    case logoRole: {
        // The second icon is read through at() only when the first is empty, which spares that
        // call for the other rows.
        const QString icon = m_view.streamIcon(row);
        return webLogo(icon.isEmpty() ? m_view.at(row).stream_display_icon.value_or(QString()) : icon);
    }
    case categoryIdRole:
        return QString::number(m_view.categoryId(row));
    case isFavoriteRole:
        return m_favoriteIds.contains(m_view.streamId(row));
    // Without indexes the row is its own place in the full list; the row is also the fallback for
    // an index list that is too short.
    case channelIndexRole:
        return int(m_channelIndexes.isEmpty() ? row : m_channelIndexes.value(row, row));
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveChannelModel::roleNames() const
{
    return {{streamIdRole, "streamId"},
            {nameRole, "name"},
            {logoRole, "logo"},
            {categoryIdRole, "categoryId"},
            {isFavoriteRole, "isFavorite"},
            {channelIndexRole, "channelIndex"}};
}

namespace {

// One step from the rows shown to the rows wanted: `count` rows at `row` leave, or the wanted
// rows from `from` on arrive there.
struct RowRun
{
    bool inserts;
    // Counted in the list as it stands once the earlier runs have been applied, so the runs must
    // be played in order.
    qsizetype row;
    qsizetype count;
    qsizetype from;
};

bool ascending(const QList<qsizetype> &rows)
{
    // Equal neighbours count as a break too, so rows such as 3, 3 are refused: the merge needs
    // strictly rising rows.
    return std::adjacent_find(rows.cbegin(), rows.cend(), std::greater_equal<>()) == rows.cend();
}

// The runs that turn @p shown into @p wanted, both ascending rows of one pool; none when a row
// kept would change its place in the full list, or when a reset is cheaper.
std::optional<QList<RowRun>> runsBetween(const QList<qsizetype> &shown, const QList<qsizetype> &shownIndexes,
                                         const QList<qsizetype> &wanted, const QList<qsizetype> &wantedIndexes)
{
    constexpr qsizetype mostRuns = 32;
    QList<RowRun> runs;
    // Here at walks the shown rows, next the wanted ones, and row is the position in the list
    // being built. Shown 2, 5, 6 and wanted 2, 6, 9 give two runs: remove one row at 1, then
    // insert one at 2 taken from wanted position 2.
    qsizetype at = 0, next = 0, row = 0;
    auto add = [&runs, &row](bool inserts, qsizetype from) {
        // Extends the last run where possible. Removals leave row unchanged, so neighbours share
        // the same row; insertions advance it, so the next one must start where the last run ends.
        if (!runs.isEmpty() && runs.last().inserts == inserts && runs.last().row + (inserts ? runs.last().count : 0) == row)
            ++runs.last().count;
        else
            runs.append({inserts, row, 1, from});
        if (inserts)
            ++row;
    };
    while (at < shown.size() || next < wanted.size()) {
        if (next == wanted.size() || (at < shown.size() && shown.at(at) < wanted.at(next))) {
            add(false, 0);
            ++at;
        } else if (at == shown.size() || wanted.at(next) < shown.at(at)) {
            add(true, next);
            ++next;
        } else {
            // A kept row gets no dataChanged, so a new channelIndex would go unnoticed by the
            // view; a reset is needed instead.
            if (shownIndexes.at(at) != wantedIndexes.at(next))
                return std::nullopt;
            ++at, ++next, ++row;
        }
        if (runs.size() > mostRuns)
            return std::nullopt;
    }
    return runs;
}

}

void LiveChannelModel::setView(ChannelView view, QList<qsizetype> channelIndexes)
{
    // Taken before the view changes, so that countChanged goes out only for a different size.
    const int before = count();
    std::optional<QList<RowRun>> runs;
    // A refined search keeps most of its rows: moving only the rows that differ keeps the
    // delegates that stay, where a reset would make every visible one again.
    if (!m_channelIndexes.isEmpty() && !channelIndexes.isEmpty() && view.pool().isSameListAs(m_view.pool())
        && ascending(view.poolRows()) && ascending(m_view.poolRows()))
        runs = runsBetween(m_view.poolRows(), m_channelIndexes, view.poolRows(), channelIndexes);
    if (!runs) {
        beginResetModel();
        m_view = std::move(view);
        m_channelIndexes = std::move(channelIndexes);
        endResetModel();
    } else {
        // Working copies hold the state between runs. If both views have the same rows there are
        // no runs, and the new view is taken over without row signals.
        QList<qsizetype> rows = m_view.poolRows();
        QList<qsizetype> indexes = m_channelIndexes;
        const LiveChannelList pool = view.pool();
        for (const RowRun &run : *runs) {
            const qsizetype last = run.row + run.count - 1;
            if (run.inserts) {
                beginInsertRows({}, int(run.row), int(last));
                rows = rows.first(run.row) + view.poolRows().mid(run.from, run.count) + rows.sliced(run.row);
                indexes = indexes.first(run.row) + channelIndexes.mid(run.from, run.count) + indexes.sliced(run.row);
            } else {
                beginRemoveRows({}, int(run.row), int(last));
                rows.remove(run.row, run.count);
                indexes.remove(run.row, run.count);
            }
            // The view must change between the begin and end calls, and by exactly the announced
            // rows, because rowCount reads it and Qt requires the two to agree.
            m_view = ChannelView(pool, rows);
            m_channelIndexes = indexes;
            if (run.inserts)
                endInsertRows();
            else
                endRemoveRows();
        }
        m_view = std::move(view);
        m_channelIndexes = std::move(channelIndexes);
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void LiveChannelModel::setFavoriteIds(QSet<qint64> ids)
{
    if (ids == m_favoriteIds)
        return;
    m_favoriteIds = std::move(ids);
    // Only the favourite role is announced, so views need not read names and logos again.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {isFavoriteRole});
}
