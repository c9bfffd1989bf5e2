#pragma once

#include "live/channel_name_index.h"
#include "live/channel_view.h"
#include "live/live_channel_model.h"

#include <QObject>
#include <QSet>
#include <QString>

class ChannelZapper;
class LiveCategoryLocks;

/**
 * @brief The channel list on screen and its search results: the open entry's channels without the
 * locked ones, the playing mark following its channel, and a name index built off the UI thread
 * for the search. UI thread only.
 */
class ShownChannelList : public QObject
{
    Q_OBJECT

public:
    ShownChannelList(const LiveCategoryLocks &locks, ChannelZapper &zapper, QObject *parent = nullptr);

    /** @brief Shows @p view under the locks as they are now. */
    void show(ChannelView view);
    /** @brief Shows the open entry's list again under the locks as they are now. */
    void reapplyLocks();
    void setSearchQuery(const QString &query);
    void markFavorites(const QSet<qint64> &streamIds);

    LiveChannelModel *channels() { return &m_channels; }
    LiveChannelModel *searchResults() { return &m_searchResults; }
    const ChannelView &view() const { return m_channels.view(); }
    const ChannelView &searchView() const { return m_searchResults.view(); }

private:
    void updateSearchResults();
    /** @brief Builds the name index of the list now shown; searches scan the names until it is ready. */
    void indexNames(const ChannelView &view);

    const LiveCategoryLocks &m_locks;
    ChannelZapper &m_zapper;
    LiveChannelModel m_channels{this};
    LiveChannelModel m_searchResults{this};
    /** @brief The list of the open entry before the locks are applied. */
    ChannelView m_open;
    QString m_query;
    ChannelNameIndex m_nameIndex;
    /** @brief The shown list m_nameIndex belongs to, counted by m_shown. */
    quint64 m_nameIndexOf{0};
    quint64 m_shown{0};
};
