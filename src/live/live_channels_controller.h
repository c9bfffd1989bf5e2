#pragma once

#include "accounts/models/category_rules.h"
#include "accounts/models/epg_entry.h"
#include "accounts/models/live_channel.h"
#include "core/async/alive_flag.h"
#include "core/qml/qml_singleton.h"
#include "core/result.h"
#include "live/channel_guide.h"
#include "live/channel_list_loader.h"
#include "live/channel_view.h"
#include "live/channel_zapper.h"
#include "live/favorite_and_recent_ids.h"
#include "live/free_live_channels.h"
#include "live/live_account.h"
#include "live/live_catalogue.h"
#include "live/live_categories.h"
#include "live/live_category_locks.h"
#include "live/live_category_model.h"
#include "live/live_channel_model.h"
#include "live/live_playlist.h"
#include "live/live_selection.h"
#include "live/load_activity.h"
#include "live/shown_channel_list.h"
#include "live/sidebar_pin.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqml.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ApiClient;
class BoxStore;
class CredentialsReadySignal;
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
    /** @brief None: nothing is hidden or locked, and no PIN is right. */
    std::shared_ptr<const CategoryRules> categoryRules{};
    /** @brief None: the free-content account has no channels. */
    std::shared_ptr<const FreeLiveChannels> freeChannels{};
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
    /** @brief The sidebar row of the open entry: 0 favourites, 1 recents, 2 All Channels, then the
     * categories. */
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
    static constexpr auto favoritesKey = FavoriteAndRecentIds::favoritesKey;
    static constexpr auto recentKey = FavoriteAndRecentIds::recentKey;
    static constexpr int maxRecent = FavoriteAndRecentIds::maxRecent;
    static constexpr auto noChannelsMessage = ChannelListLoader::noChannelsMessage;

    explicit LiveChannelsController(LiveChannelsServices services, QObject *parent = nullptr);

    /** @brief The start hook: _initData without waiting. */
    void onInit();
    /** @brief The first load: after the credentials (or their time-out), the account's lists. */
    QCoro::Task<> _initData();
    QCoro::Task<> loadCurrentSourceFlags();

    QCoro::Task<> fetchCategories();
    QCoro::Task<> fetchAllLiveChannels() { return m_lists.openAll(); }
    QCoro::Task<> fetchChannelsByCategory(QString categoryId, bool forceRefresh = false)
    {
        return m_lists.openCategory(std::move(categoryId), forceRefresh);
    }
    /** @brief Fails only when the live address cannot be built (the selection has changed by then). */
    QCoro::Task<Result<void>> playChannel(LiveChannel channel, int index)
    {
        return m_zapper.play(std::move(channel), index);
    }
    Q_INVOKABLE void nextChannel();
    Q_INVOKABLE void previousChannel();
    /** @brief Empties everything of the account and loads it again; asked during a load, it runs when that
     * ends. */
    QCoro::Task<> refreshAllData();

    QCoro::Task<> loadFavoriteIds();
    QCoro::Task<> toggleFavorite(LiveChannel channel);
    void addToRecentlyWatched(const QString &id) { m_marks.addRecent(id); }
    QCoro::Task<> clearRecentlyWatched();
    QCoro::Task<> loadFavoriteChannels();
    QCoro::Task<> loadRecentlyWatchedChannels();

    /** @brief Opens @p categoryId for the rest of the run (until the account changes) when @p pin is the app
     * PIN. */
    QCoro::Task<bool> unlockCategory(QString categoryId, QString pin)
    {
        return m_locks.unlock(std::move(categoryId), std::move(pin));
    }
    /** @brief Whether opening @p categoryId asks for the app PIN; never for the free-content account. */
    Q_INVOKABLE bool isCategoryLocked(const QString &categoryId) const
    {
        return m_locks.isLocked(categoryId);
    }
    /** @brief Reads the locks now (every list follows a change) and answers with categoryLocked or
     * categoryOpenable. */
    Q_INVOKABLE void requestCategoryAccess(const QString &categoryId);
    /** @brief Reads the locked ids; when they changed, every list is shown again without the locked channels.
     */
    QCoro::Task<> readCategoryLocks() { return m_locks.read(); }
    /** @brief The count a sidebar entry shows; -1 for none (favourites, recents, nothing loaded). */
    int channelCountForCategory(const QString &categoryId) const
    {
        return m_catalogue.channelCount(categoryId);
    }

    /** @brief The live screen's full-screen toggle, for the global key handler; null or undefined clears it.
     */
    Q_INVOKABLE void setFullscreenToggle(const QJSValue &toggle);
    /** @brief Answers with sidebarToggleAllowed when no parental PIN is set, else sidebarPinRequired. */
    Q_INVOKABLE void requestSidebarToggle() { m_sidebarPin.requestToggle(); }
    /** @brief Answers with sidebarPinChecked; a PIN that cannot be read refuses every entry. */
    Q_INVOKABLE void checkSidebarPin(const QString &entered) { m_sidebarPin.check(entered); }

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

    const std::function<void()> &fullscreenToggleCallback() const { return m_fullscreenToggle; }

    LiveCategoryModel *categoriesModel() { return &m_categories.model(); }
    LiveChannelModel *channelsModel() { return m_shown.channels(); }
    LiveChannelModel *searchResultsModel() { return m_shown.searchResults(); }
    const QList<LiveCategory> &categories() const { return m_categories.categories(); }
    const ChannelView &channels() const { return m_shown.view(); }
    const ChannelView &searchResults() const { return m_shown.searchView(); }
    bool isLoading() const { return m_activity.isLoading(); }
    const QString &errorMessage() const { return m_selection.errorMessage(); }
    const QString &channelSearchQuery() const { return m_channelSearchQuery; }
    void setChannelSearchQuery(const QString &query);
    const QString &categorySearchQuery() const { return m_categorySearchQuery; }
    void setCategorySearchQuery(const QString &query);
    const std::optional<QString> &selectedCategoryId() const { return m_selection.categoryId(); }
    QString selectedCategoryIdText() const { return selectedCategoryId().value_or(QString()); }
    int selectedCategoryIndex() const { return m_selection.categoryIndex(); }
    void setSelectedCategoryIndex(int index) { m_selection.setCategoryIndex(index); }
    int selectedChannelIndex() const { return m_zapper.row(); }
    const std::optional<LiveChannel> &currentChannel() const { return m_zapper.current(); }
    QVariantMap currentChannelMap() const { return m_zapper.currentMap(); }
    const QStringList &favoriteIds() const { return m_marks.favoriteIds(); }
    const QStringList &recentIds() const { return m_marks.recentIds(); }
    const QList<EpgEntry> &epgEntries() const { return m_guide.entries(); }
    QVariantList epgEntriesList() const { return m_guide.entriesList(); }
    bool isEpgLoading() const { return m_guide.isLoading(); }
    bool isXtream() const { return m_account.isXtream(); }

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
    QCoro::Task<> runRefresh();
    /** @brief Opens the free-content account's first category at once, without a request. */
    void showFreeContent();
    void connectParts();

    LiveChannelsServices m_services;
    LiveAccount m_account;
    LoadActivity m_activity;
    LiveCategoryLocks m_locks;
    LivePlaylist m_playlist;
    LiveCategories m_categories;
    LiveCatalogue m_catalogue;
    ChannelZapper m_zapper;
    ChannelGuide m_guide;
    ShownChannelList m_shown;
    FavoriteAndRecentIds m_marks;
    SidebarPin m_sidebarPin;
    LiveSelection m_selection;
    ChannelListLoader m_lists;

    QString m_channelSearchQuery;
    QString m_categorySearchQuery;
    std::function<void()> m_fullscreenToggle;
    AliveFlag m_alive;
};

ZELTO_QML_SINGLETON(LiveChannelsController)
