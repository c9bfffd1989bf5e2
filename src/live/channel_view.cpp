/*
 * Builds and searches views, which are lists of row numbers into a shared channel pool.
 */
#include "live/channel_view.h"

#include <numeric>

ChannelView ChannelView::all(LiveChannelList pool)
{
    // Sized before the pool is moved away below.
    QList<qsizetype> rows(pool.size());
    std::iota(rows.begin(), rows.end(), qsizetype(0));
    return ChannelView(std::move(pool), std::move(rows));
}

qsizetype ChannelView::indexOfStreamId(qint64 streamId) const
{
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        if (m_pool.streamId(m_rows.at(index)) == streamId)
            return index;
    }
    return -1;
}

ChannelView ChannelView::select(const QList<qsizetype> &positions) const
{
    QList<qsizetype> rows;
    rows.reserve(positions.size());
    // Positions are translated to pool rows: from rows 4, 7, 9 the positions 2, 0 give rows 9, 4.
    // A position must lie inside this view.
    for (const qsizetype position : positions)
        rows.append(m_rows.at(position));
    return ChannelView(m_pool, std::move(rows));
}
