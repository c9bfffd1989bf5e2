#pragma once

#include "accounts/models/live_channel_list.h"

#include <QList>
#include <QString>

#include <optional>

/**
 * @brief An ordered selection of the channels of one compact list: a category, all channels,
 * favourites or search results over the same pool, without copying a single record. A plain
 * value; the pool is implicitly shared.
 */
class ChannelView
{
public:
    ChannelView() = default;
    /** @brief Every channel of @p pool, in order. */
    static ChannelView all(LiveChannelList pool);
    ChannelView(LiveChannelList pool, QList<qsizetype> rows) : m_pool(std::move(pool)), m_rows(std::move(rows)) {}

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const LiveChannelList &pool() const { return m_pool; }
    /** @brief Where each channel of the view stands in its pool. */
    const QList<qsizetype> &poolRows() const { return m_rows; }

    LiveChannel at(qsizetype index) const { return m_pool.at(m_rows.at(index)); }
    qint64 streamId(qsizetype index) const { return m_pool.streamId(m_rows.at(index)); }
    qint64 categoryId(qsizetype index) const { return m_pool.categoryId(m_rows.at(index)); }
    QString name(qsizetype index) const { return m_pool.name(m_rows.at(index)); }
    QString streamIcon(qsizetype index) const { return m_pool.streamIcon(m_rows.at(index)); }

    /** @brief The position of the first channel with @p streamId; -1 when none has it. */
    qsizetype indexOfStreamId(qint64 streamId) const;

    /** @brief The channels at @p positions of this view, in that order. */
    ChannelView select(const QList<qsizetype> &positions) const;

    /** @brief The channels of this view that @p keep (given a position in the view) accepts, in order. */
    template <class Keep>
    ChannelView where(Keep keep) const
    {
        QList<qsizetype> kept;
        for (qsizetype index = 0; index < m_rows.size(); ++index) {
            if (keep(index))
                kept.append(m_rows.at(index));
        }
        return ChannelView(m_pool, std::move(kept));
    }

private:
    LiveChannelList m_pool;
    QList<qsizetype> m_rows;
};
