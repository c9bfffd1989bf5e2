#pragma once

#include "accounts/models/playlist_entry.h"
#include "vod/detail/media_detail.h"
#include "vod/vod_item_list.h"

#include <QHash>
#include <QList>

/**
 * @brief The series of a playlist. A playlist lists episodes, one entry each; entries of one group
 * whose titles name the same show ("Show S01E02", "Show S01 E03") make one series, and an entry
 * without an episode code is a series of its own. Series ids come from the group and the show's
 * name, episode ids from the entry's id, so both survive a re-parse.
 */
class PlaylistSeries
{
public:
    /** @brief The show and the episode code a title names; season and episode 0 without a code. */
    struct TitleParts
    {
        QString show;
        qint64 season{0};
        qint64 episode{0};
    };
    static TitleParts partsOf(const QString &title);

    void add(const PlaylistEntry &entry);
    /** @brief One item per series, in the order of their first episodes. */
    const VodItemList &items() const { return m_items; }
    /** @brief The seasons of a series, in the order of their numbers; empty for an unknown id. */
    QList<Season> seasonsOf(qint64 seriesId) const { return m_seasons.value(seriesId); }

private:
    VodItemList m_items;
    QHash<qint64, QList<Season>> m_seasons;
};
