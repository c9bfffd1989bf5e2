#pragma once

#include "accounts/models/category_rules.h"
#include "accounts/models/epg_entry.h"
#include "accounts/models/live_channel.h"
#include "accounts/models/live_channel_list.h"
#include "accounts/models/playlist_entry.h"
#include "accounts/user.h"
#include "core/qml/qml_singleton.h"
#include "core/result.h"
#include "live/channel_name_index.h"
#include "live/channel_view.h"
#include "live/live_category_model.h"
#include "live/live_channel_model.h"

#include <QCoroTask>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqml.h>

#include <chrono>
#include <functional>
#include <optional>

class ApiClient;
class BoxStore;
class CredentialsReadySignal;
class PlaybackEngine;
class PlayerController;
class Preferences;
class SecureStorageService;
class XtreamApiService;

/** @brief Everything LiveChannelsController works with; each must outlive it. */
struct LiveChannelsServices
{
    XtreamApiService &xtream;
    PlayerController &player;
    ApiClient &client;
    Preferences &preferences;
    const SecureStorageService &secure;
    const BoxStore &boxes;
    CredentialsReadySignal &credentialsReady;
    CategoryRules categoryRules;
    /** @brief The free-content account's channels at start and in the category lists. */
    std::function<QList<PlaylistEntry>()> builtInChannels;
    /** @brief The free-content account's public list, which falls back to the built-in channels by itself. */
    std::function<QCoro::Task<QList<PlaylistEntry>>()> publicLiveContent;
    std::chrono::milliseconds credentialsWait{std::chrono::seconds(5)};
};

/**
 * @brief The live catalogue of the current account (Xtream, M3U or free content): its categories,
 * the channels of the open sidebar entry, the channel that plays with its guide, favourites and
 * recents, and zapping. Locked categories stay out of every list until unlocked with the PIN.
 *
 * Every load carries the account's and the list's generation: an answer that arrives after an
 * account switch or after another list was opened is dropped. UI thread only.
 */
class LiveChannelsController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LiveCategoryModel *categories READ categoriesModel CONSTANT)
    /** @brief The channels of the open sidebar entry. */
    Q_PROPERTY(LiveChannelModel *channels READ channelsModel CONSTANT)
    /** @brief The channels whose name holds channelSearchQuery, in list order. */
    Q_PROPERTY(LiveChannelModel *searchResults READ searchResultsModel CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString channelSearchQuery READ channelSearchQuery WRITE setChannelSearchQuery NOTIFY
                   channelSearchQueryChanged)
    Q_PROPERTY(QString categorySearchQuery READ categorySearchQuery WRITE setCategorySearchQuery NOTIFY
                   categorySearchQueryChanged)
    /** @brief Empty when no category is open (also for All Channels, favourites and recents). */
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryIdText NOTIFY selectedCategoryIdChanged)
    /** @brief The sidebar row of the open entry: 0 favourites, 1 recents, 2 All Channels, then the categories. */
    Q_PROPERTY(int selectedCategoryIndex READ selectedCategoryIndex WRITE setSelectedCategoryIndex NOTIFY
                   selectedCategoryIndexChanged)
    Q_PROPERTY(int selectedChannelIndex READ selectedChannelIndex NOTIFY selectedChannelIndexChanged)
    /** @brief streamId, name, logo and categoryId of the channel that plays; empty when none. */
    Q_PROPERTY(QVariantMap currentChannel READ currentChannelMap NOTIFY currentChannelChanged)
    Q_PROPERTY(QStringList favoriteIds READ favoriteIds NOTIFY favoriteIdsChanged)
    Q_PROPERTY(QStringList recentIds READ recentIds NOTIFY recentIdsChanged)
    /** @brief Programmes of the channel that plays: title, description, start, end. */
    Q_PROPERTY(QVariantList epgEntries READ epgEntriesList NOTIFY epgEntriesChanged)
    Q_PROPERTY(bool isEpgLoading READ isEpgLoading NOTIFY isEpgLoadingChanged)

public:
    static constexpr auto favoritesKey = "xtream_favorites";
    static constexpr auto recentKey = "xtream_recently_watched";
    static constexpr int maxRecent = 50;
    static constexpr auto noChannelsMessage = "No channels found or connection timed out";

    explicit LiveChannelsController(LiveChannelsServices services, QObject *parent = nullptr);

    /** @brief The start hook: _initData without waiting. */
    void onInit();
    /** @brief The first load: after the credentials (or their time-out), the account's lists. */
    QCoro::Task<> _initData();
    QCoro::Task<> loadCurrentSourceFlags();

    QCoro::Task<> fetchCategories();
    QCoro::Task<> fetchAllLiveChannels();
    QCoro::Task<> fetchChannelsByCategory(QString categoryId, bool forceRefresh = false);
    /** @brief Fails only when the live address cannot be built (the selection has changed by then). */
    QCoro::Task<Result<void>> playChannel(LiveChannel channel, int index);
    QCoro::Task<> loadEpg(LiveChannel channel);
    Q_INVOKABLE void nextChannel();
    Q_INVOKABLE void previousChannel();
    /** @brief Empties everything of the account and loads it again; asked during a load, it runs when that ends. */
    QCoro::Task<> refreshAllData();

    QCoro::Task<> loadFavoriteIds();
    QCoro::Task<> loadRecentlyWatchedIds();
    QCoro::Task<> toggleFavorite(LiveChannel channel);
    QCoro::Task<> saveFavoriteIds();
    void addToRecentlyWatched(const QString &id);
    QCoro::Task<> saveRecentlyWatchedIds();
    QCoro::Task<> clearRecentlyWatched();
    QCoro::Task<> loadFavoriteChannels();
    QCoro::Task<> loadRecentlyWatchedChannels();

    /** @brief Opens @p categoryId for the rest of the run (until the account changes) when @p pin is the app PIN. */
    QCoro::Task<bool> unlockCategory(QString categoryId, QString pin);
    /** @brief Whether opening @p categoryId asks for the app PIN; never for the free-content account. */
    Q_INVOKABLE bool isCategoryLocked(const QString &categoryId) const;
    /** @brief Reads the locks now (every list follows a change) and answers with categoryLocked or categoryOpenable. */
    Q_INVOKABLE void requestCategoryAccess(const QString &categoryId);
    /** @brief Reads the locked ids; when they changed, every list is shown again without the locked channels. */
    QCoro::Task<> readCategoryLocks();
    /** @brief The count a sidebar entry shows; -1 for none (favourites, recents, nothing loaded). */
    int channelCountForCategory(const QString &categoryId) const;

    /** @brief The live screen's full-screen toggle, for the global key handler; null or undefined clears it. */
    Q_INVOKABLE void setFullscreenToggle(const QJSValue &toggle);
    /** @brief Answers with sidebarToggleAllowed when no parental PIN is set, else sidebarPinRequired. */
    Q_INVOKABLE void requestSidebarToggle();
    /** @brief Answers with sidebarPinChecked; a PIN that cannot be read refuses every entry. */
    Q_INVOKABLE void checkSidebarPin(const QString &entered);

    // The screen's entry points: each starts the operation of the same meaning without waiting.
    Q_INVOKABLE void requestCategories();
    Q_INVOKABLE void openCategory(const QString &categoryId);
    Q_INVOKABLE void openAllChannels();
    Q_INVOKABLE void openFavorites();
    Q_INVOKABLE void openRecents();
    /** @brief Plays row @p index of channels. */
    Q_INVOKABLE void playChannelAt(int index);
    /** @brief Toggles the favourite mark of row @p index of channels. */
    Q_INVOKABLE void toggleFavoriteAt(int index);
    /** @brief Toggles the favourite mark of the channel that plays; nothing when none does. */
    Q_INVOKABLE void toggleFavoriteOfCurrent();
    /** @brief Closes the open entry: no selection, no current channel, no rows; playback goes on. */
    Q_INVOKABLE void clearSelection();
    /** @brief Loads @p categoryId again from the server, past its cache. */
    Q_INVOKABLE void retryCategory(const QString &categoryId);
    /** @brief Answers with categoryUnlocked or categoryUnlockRefused. */
    Q_INVOKABLE void requestUnlock(const QString &categoryId, const QString &pin);

    /** @brief The decimal text of the stable hash of a playlist group's name. */
    static QString categoryIdForName(const QString &name);

    const std::function<void()> &fullscreenToggleCallback() const { return m_fullscreenToggle; }

    LiveCategoryModel *categoriesModel() { return &m_categoryModel; }
    LiveChannelModel *channelsModel() { return &m_channelModel; }
    LiveChannelModel *searchResultsModel() { return &m_searchModel; }
    const QList<LiveCategory> &categories() const { return m_categoryModel.categories(); }
    const ChannelView &channels() const { return m_channelModel.view(); }
    const ChannelView &searchResults() const { return m_searchModel.view(); }
    bool isLoading() const { return m_loads > 0; }
    const QString &errorMessage() const { return m_errorMessage; }
    const QString &channelSearchQuery() const { return m_channelSearchQuery; }
    void setChannelSearchQuery(const QString &query);
    const QString &categorySearchQuery() const { return m_categorySearchQuery; }
    void setCategorySearchQuery(const QString &query);
    const std::optional<QString> &selectedCategoryId() const { return m_selectedCategoryId; }
    QString selectedCategoryIdText() const { return m_selectedCategoryId.value_or(QString()); }
    int selectedCategoryIndex() const { return m_selectedCategoryIndex; }
    void setSelectedCategoryIndex(int index);
    int selectedChannelIndex() const { return m_selectedChannelIndex; }
    const std::optional<LiveChannel> &currentChannel() const { return m_currentChannel; }
    QVariantMap currentChannelMap() const;
    const QStringList &favoriteIds() const { return m_favoriteIds; }
    const QStringList &recentIds() const { return m_recentIds; }
    const QList<EpgEntry> &epgEntries() const { return m_epgEntries; }
    QVariantList epgEntriesList() const;
    bool isEpgLoading() const { return m_isEpgLoading; }
    bool isXtream() const { return m_isXtream; }

Q_SIGNALS:
    void isLoadingChanged();
    void errorMessageChanged();
    void channelSearchQueryChanged();
    void categorySearchQueryChanged();
    void selectedCategoryIdChanged();
    void selectedCategoryIndexChanged();
    void selectedChannelIndexChanged();
    void currentChannelChanged();
    void favoriteIdsChanged();
    void recentIdsChanged();
    void epgEntriesChanged();
    void isEpgLoadingChanged();
    /** @brief A locked category was asked for; the screen asks for the PIN. */
    void categoryLocked(const QString &categoryId);
    /** @brief requestCategoryAccess found @p categoryId open: the screen opens it. */
    void categoryOpenable(const QString &categoryId);
    void categoryUnlocked(const QString &categoryId);
    void categoryUnlockRefused(const QString &categoryId);
    void sidebarToggleAllowed();
    void sidebarPinRequired();
    void sidebarPinChecked(bool right);
    /** @brief The sidebar counts may have changed (a list loaded or was cached). */
    void channelCountsChanged();
    /** @brief No load runs and no refresh is under way. */
    void settled();

private:
    class LoadScope;
    /** @brief Which loads an answer belongs to. */
    struct Ticket
    {
        quint64 account{0};
        quint64 list{0};
    };

    Ticket accountTicket() const { return {m_account, m_list}; }
    /** @brief A new list is asked for: answers of lists asked before are dropped from now on. */
    Ticket newListTicket() { return {m_account, ++m_list}; }
    bool sameAccount(const Ticket &ticket) const { return ticket.account == m_account; }
    bool current(const Ticket &ticket) const { return ticket.account == m_account && ticket.list == m_list; }

    bool busy() const { return isLoading() || m_refreshRunning; }
    void endLoad();
    QCoro::Task<> runRefresh();

    QCoro::Task<std::optional<User>> readCurrentUser() const;
    /** @brief The playlist's live channels and groups (the built-in ones for free content), parsed once per account. */
    QCoro::Task<> loadPlaylistEntries(Ticket ticket);
    QCoro::Task<QStringList> readHiddenCategoryIds() const;
    void takePlaylistChannels(struct PlaylistChannels loaded);
    ChannelView playlistCategoryView(const QString &categoryId) const;
    QCoro::Task<> loadChannelsOfIds(QStringList ids, QString failurePrefix);
    void announceFavorites();

    /** @brief The list to show; locked channels are left out and the playing mark follows its channel. */
    void showChannels(ChannelView view);
    void reapplyLocks();
    void updateSearchResults();
    /** @brief Builds the name index of the list now shown off the UI thread; searches scan the names until it is ready. */
    void indexNames(const ChannelView &view);
    void updateChannelCounts();
    /** @brief The channels of the account in categories that are locked now. */
    int lockedChannelCount() const;
    void setCategoryList(QList<LiveCategory> categories);
    void setLoadCount(int loads);
    void setErrorMessage(const QString &message);
    void setSelectedCategoryId(std::optional<QString> id);
    void setSelectedChannelIndex(int index);
    void setCurrentChannel(std::optional<LiveChannel> channel);
    void setFavoriteIds(QStringList ids);
    void setRecentIds(QStringList ids);
    void setEpgEntries(QList<EpgEntry> entries);
    void setEpgLoading(bool loading);
    /** @brief The parental control PIN; nothing when the secure storage failed. */
    QCoro::Task<std::optional<QString>> readParentalPin() const;

    LiveChannelsServices m_services;
    LiveCategoryModel m_categoryModel{this};
    LiveChannelModel m_channelModel{this};
    LiveChannelModel m_searchModel{this};

    int m_loads{0};
    QString m_errorMessage;
    QString m_channelSearchQuery;
    QString m_categorySearchQuery;
    std::optional<QString> m_selectedCategoryId;
    int m_selectedCategoryIndex{-1};
    int m_selectedChannelIndex{-1};
    std::optional<LiveChannel> m_currentChannel;
    QStringList m_favoriteIds;
    QStringList m_recentIds;
    QList<EpgEntry> m_epgEntries;
    bool m_isEpgLoading{false};
    /** @brief A guide request was dropped while another ran. */
    bool m_epgWanted{false};
    std::function<void()> m_fullscreenToggle;

    bool m_isXtream{true};
    bool m_isFreeContent{false};
    std::optional<User> m_user;
    bool m_playlistLoaded{false};
    LiveChannelList m_playlistChannels;
    /** @brief The playlist's live groups in order of first appearance, hidden ones included. */
    QList<LiveCategory> m_playlistCategories;
    LiveChannelList m_allChannels;
    QHash<QString, ChannelView> m_categoryChannelCache;
    std::optional<QString> m_inFlightCategoryId;

    /** @brief The list of the open entry before the locks are applied. */
    ChannelView m_openView;
    std::optional<QStringList> m_lockedIds;
    QSet<QString> m_unlockedIds;
    ChannelNameIndex m_nameIndex;
    /** @brief The shown list m_nameIndex belongs to, counted by m_shown. */
    quint64 m_nameIndexOf{0};
    quint64 m_shown{0};

    quint64 m_account{0};
    quint64 m_list{0};
    quint64 m_play{0};
    bool m_refreshRunning{false};
    bool m_refreshQueued{false};
};

ZELTO_QML_SINGLETON(LiveChannelsController)
