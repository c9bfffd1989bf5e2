#pragma once

#include "accounts/models/live_channel_list.h"
#include "accounts/models/playlist_entry.h"
#include "core/async/alive_flag.h"
#include "live/channel_view.h"
#include "live/live_account.h"
#include "live/live_category_model.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>

class ApiClient;
class FreeLiveChannels;
struct PlaylistChannels;

/**
 * @brief The live channels and groups of an M3U account's playlist, or the free-content account's
 * channels: parsed once per account. UI thread only.
 */
class LivePlaylist : public QObject
{
    Q_OBJECT

public:
    /** @brief No @p freeChannels: the free-content account has none. */
    LivePlaylist(ApiClient &client, const LiveAccount &account, const FreeLiveChannels *freeChannels,
                 QObject *parent = nullptr);

    /** @brief Parses the account's playlist (the built-in channels for free content) unless it is loaded. */
    QCoro::Task<> load(LoadTicket ticket);
    /** @brief For free content: the public list, unless the channels are loaded. */
    QCoro::Task<> loadPublicList(LoadTicket ticket);
    /** @brief The built-in channels of the free-content account, at once. */
    void takeBuiltIn();
    void clear();

    bool isLoaded() const { return m_loaded; }
    const LiveChannelList &channels() const { return m_channels; }
    /** @brief The live groups in order of first appearance, hidden ones included. */
    const QList<LiveCategory> &categories() const { return m_categories; }
    /** @brief The channels of the group with that id text; none for an id that is not a number's text. */
    ChannelView categoryView(const QString &categoryId) const;

Q_SIGNALS:
    /** @brief A playlist was taken, with its channels per category id. */
    void loaded(const QHash<qint64, int> &counts);

private:
    void take(PlaylistChannels channels);

    ApiClient &m_client;
    const LiveAccount &m_account;
    const FreeLiveChannels *m_freeChannels;
    bool m_loaded{false};
    LiveChannelList m_channels;
    QList<LiveCategory> m_categories;
    AliveFlag m_alive;
};
