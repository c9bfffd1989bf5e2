#pragma once

#include "accounts/models/live_channel_list.h"
#include "core/async/alive_flag.h"
#include "core/result.h"
#include "live/channel_view.h"
#include "live/live_account.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

class LiveCategoryLocks;
class LiveCategoryModel;
class LivePlaylist;
class XtreamApiService;

/**
 * @brief The account's channels: the panel's full list or the playlist's, the lists of the
 * categories opened so far, and the channel count of each sidebar entry. UI thread only.
 */
class LiveCatalogue : public QObject
{
    Q_OBJECT

public:
    LiveCatalogue(XtreamApiService &xtream, LivePlaylist &playlist, const LiveAccount &account,
                  const LiveCategoryLocks &locks, LiveCategoryModel &counts, QObject *parent = nullptr);

    /** @brief Every channel of the account; fails with the panel's error. */
    QCoro::Task<Result<ChannelView>> allChannels(LoadTicket ticket);
    /** @brief The channels of a category; empty when the panel has none or does not answer. */
    QCoro::Task<Result<ChannelView>> categoryChannels(QString categoryId, LoadTicket ticket);
    /** @brief The channels with these id texts, in their order; ids of no channel are left out. */
    QCoro::Task<Result<ChannelView>> channelsOfIds(QStringList ids, LoadTicket ticket);

    /** @brief The stored list of a category; empty when none is. */
    ChannelView cached(const QString &categoryId) const { return m_byCategory.value(categoryId); }
    void store(const QString &categoryId, const ChannelView &view);
    /** @brief Stores every group of the playlist already taken. */
    void storePlaylistGroups();
    /** @brief Everything of the account is forgotten. */
    void clear();

    /** @brief The count a sidebar entry shows; -1 for none (favourites, recents, nothing loaded). */
    int channelCount(const QString &categoryId) const;

Q_SIGNALS:
    /** @brief The sidebar counts may have changed (a list loaded or was stored). */
    void channelCountsChanged();

private:
    const LiveChannelList &pool() const;
    /** @brief The list the ids are looked up in; the free-content account loads its public one. */
    QCoro::Task<Result<LiveChannelList>> poolForIds(LoadTicket ticket);
    void countChannels();

    XtreamApiService &m_xtream;
    LivePlaylist &m_playlist;
    const LiveAccount &m_account;
    const LiveCategoryLocks &m_locks;
    LiveCategoryModel &m_counts;
    LiveChannelList m_allChannels;
    QHash<QString, ChannelView> m_byCategory;
    AliveFlag m_alive;
};
