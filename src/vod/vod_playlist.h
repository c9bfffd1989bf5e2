#pragma once

#include "accounts/models/category.h"
#include "core/async/alive_flag.h"
#include "vod/playlist_series.h"
#include "vod/vod_item_list.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

class VodAccount;
struct VodServices;

/**
 * @brief The films and series of a playlist account (M3U or free content), read once per account:
 * the items, their categories in order of first appearance, and the series with their episodes.
 * Empty for an Xtream account.
 */
class VodPlaylist : public QObject
{
    Q_OBJECT

public:
    VodPlaylist(const VodServices &services, const VodAccount &account, QObject *parent = nullptr);

    /** @brief Reads the account's playlist unless it is read; a second ask waits for the running read. */
    QCoro::Task<> ensureLoaded();
    /** @brief A reload: the next ask reads the playlist again. */
    void clear();

    const VodItemList &items(bool isMovie) const { return isMovie ? m_movies : m_series.items(); }
    const QList<Category> &categories(bool isMovie) const { return isMovie ? m_movieCategories : m_seriesCategories; }
    QList<Season> seasonsOf(qint64 seriesId) const { return m_series.seasonsOf(seriesId); }

Q_SIGNALS:
    /** @brief The read for the current account stored its lists. */
    void loaded();
    /** @brief The read ended; asks that waited for it go on. */
    void settled();

private:
    const VodServices &m_services;
    const VodAccount &m_account;
    VodItemList m_movies;
    PlaylistSeries m_series;
    QList<Category> m_movieCategories;
    QList<Category> m_seriesCategories;
    bool m_loaded{false};
    bool m_loading{false};
    AliveFlag m_alive;
};
