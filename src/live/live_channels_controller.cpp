/*
 * Joins the live TV parts into one object: it passes their signals on, starts the loads in the
 * needed order and turns user actions into coroutines. A start or refresh reads the account first,
 * then its locks, then favourites and recents, then categories and at last the full channel list;
 * the free-content account shows its built-in groups at start and stops there. Account tickets tie
 * these steps together: a reload raises the account number, and steps that hold an older ticket
 * give up. Opening a list, playing a channel and marking a favourite go to the parts that own that
 * state.
 */
#include "live/live_channels_controller.h"

#include "accounts/models/category_access.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "core/async/fire_and_forget.h"
#include "live/live_log.h"
#include "live/stream_id_text.h"

// The parts are built from m_services, not from the parameter, which has been moved from by then.
// Members are initialised in the order of their declaration, so m_services and m_account must be
// declared before the parts that use them.
LiveChannelsController::LiveChannelsController(LiveChannelsServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)),
      m_account(m_services.secure, m_services.preferences, m_services.boxes),
      m_locks(m_services.categoryRules.get(), m_account),
      m_playlist(m_services.client, m_account, m_services.freeChannels.get()),
      m_categories({m_services.xtream, m_services.secure, m_services.preferences,
                    m_services.categoryRules.get(), m_playlist},
                   m_account),
      m_catalogue(m_services.xtream, m_playlist, m_account, m_locks, m_categories.model()),
      m_zapper(m_services.xtream, m_services.player, m_account),
      m_guide(m_services.xtream, m_account, m_zapper), m_shown(m_locks, m_zapper),
      m_marks(m_services.preferences), m_sidebarPin(m_services.secure),
      m_lists({m_account, m_activity, m_locks, m_catalogue, m_shown, m_zapper, m_selection})
{
    connectParts();
}

void LiveChannelsController::connectParts()
{
    connect(&m_activity, &LoadActivity::isLoadingChanged, this, &LiveChannelsController::isLoadingChanged);
    connect(&m_activity, &LoadActivity::settled, this, &LiveChannelsController::settled);
    // The shown list is filtered again before the counts are announced, so a receiver that reads
    // both finds them in step.
    connect(&m_locks, &LiveCategoryLocks::changed, this, [this] {
        m_shown.reapplyLocks();
        // All Channels counts what its list holds: locked channels left out.
        Q_EMIT channelCountsChanged();
    });
    connect(&m_catalogue, &LiveCatalogue::channelCountsChanged, this,
            &LiveChannelsController::channelCountsChanged);
    connect(&m_zapper, &ChannelZapper::currentChanged, this, &LiveChannelsController::currentChannelChanged);
    connect(&m_zapper, &ChannelZapper::rowChanged, this,
            &LiveChannelsController::selectedChannelIndexChanged);
    // A channel enters the recents when the zapper reports it as started, not when it is asked
    // for. The guide is loaded for Xtream accounts only.
    connect(&m_zapper, &ChannelZapper::started, this, [this](const LiveChannel &channel) {
        addToRecentlyWatched(StreamIdText::of(channel.stream_id));
        if (m_account.isXtream())
            Async::fireAndForget(m_guide.load(channel));
    });
    connect(&m_guide, &ChannelGuide::entriesChanged, this, &LiveChannelsController::epgEntriesChanged);
    connect(&m_guide, &ChannelGuide::loadingChanged, this, &LiveChannelsController::isEpgLoadingChanged);
    connect(&m_guide, &ChannelGuide::failed, this, [this](const QString &error) {
        m_selection.setErrorMessage(QStringLiteral("Error loading EPG: ") + error);
    });
    // The rows get their marks first, so the list is already right when favoriteIdsChanged is
    // heard.
    connect(&m_marks, &FavoriteAndRecentIds::favoriteIdsChanged, this, [this] {
        m_shown.markFavorites(m_marks.favoriteStreamIds());
        Q_EMIT favoriteIdsChanged();
    });
    connect(&m_marks, &FavoriteAndRecentIds::recentIdsChanged, this,
            &LiveChannelsController::recentIdsChanged);
    connect(&m_sidebarPin, &SidebarPin::toggleAllowed, this, &LiveChannelsController::sidebarToggleAllowed);
    connect(&m_sidebarPin, &SidebarPin::pinRequired, this, &LiveChannelsController::sidebarPinRequired);
    connect(&m_sidebarPin, &SidebarPin::pinChecked, this, &LiveChannelsController::sidebarPinChecked);
    connect(&m_selection, &LiveSelection::errorMessageChanged, this,
            &LiveChannelsController::errorMessageChanged);
    connect(&m_selection, &LiveSelection::categoryIdChanged, this,
            &LiveChannelsController::selectedCategoryIdChanged);
    connect(&m_selection, &LiveSelection::categoryIndexChanged, this,
            &LiveChannelsController::selectedCategoryIndexChanged);
    connect(&m_lists, &ChannelListLoader::categoryLocked, this, &LiveChannelsController::categoryLocked);
}

void LiveChannelsController::onInit()
{
    Async::fireAndForget(_initData());
}

QCoro::Task<> LiveChannelsController::_initData()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    // Taken before the wait for the credentials: a refreshAllData during that wait raises the
    // account number, and this start then gives way to it.
    const LoadTicket ticket = m_account.ticket();
    const bool ready = co_await m_services.credentialsReady.credentialsReady(m_services.credentialsWait);
    if (!*alive)
        co_return;
    // A timeout is only logged; the start goes on with whatever account can be read.
    if (!ready)
        logLiveChannels(QStringLiteral("credentialsReady timeout"));
    if (!m_account.sameAccount(ticket))
        co_return;
    co_await loadCurrentSourceFlags();
    if (!*alive || !m_account.sameAccount(ticket))
        co_return;
    // Shown before favourites and recents are loaded, so the first list appears early.
    if (m_account.isFreeContent())
        showFreeContent();
    co_await loadFavoriteIds();
    m_marks.loadRecents();
    // The built-in groups already fill the sidebar, so neither categories nor the full list is
    // asked for.
    if (m_account.isFreeContent())
        co_return;
    co_await fetchCategories();
    if (*alive && m_account.sameAccount(ticket))
        co_await fetchAllLiveChannels();
}

void LiveChannelsController::showFreeContent()
{
    // The order matters: the groups are taken first, then stored in the catalogue, because
    // cached(first) below reads from that store.
    m_playlist.takeBuiltIn();
    m_catalogue.storePlaylistGroups();
    m_categories.showPlaylistGroups();
    if (!categories().isEmpty()) {
        const QString first = categories().first().id;
        m_selection.setCategoryId(first);
        // The sidebar row of the first category, after the three fixed rows.
        m_selection.setCategoryIndex(3);
        // Drops answers of lists asked for earlier, which could otherwise replace the list shown
        // next.
        m_account.dropLists();
        m_shown.show(m_catalogue.cached(first));
    }
    logLiveChannels(QStringLiteral("Demo Mode: loaded %1 categories and %2 initial channels instantly")
                        .arg(categories().size())
                        .arg(channels().size()));
}

QCoro::Task<> LiveChannelsController::loadCurrentSourceFlags()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    co_await m_account.read();
    // The account's locks hold before any of its lists is shown.
    if (*alive)
        co_await m_locks.read();
}

void LiveChannelsController::requestCategoryAccess(const QString &categoryId)
{
    answerCategoryAccess(this, categoryId);
}

QCoro::Task<> LiveChannelsController::fetchCategories()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    // Taken before the first await, so a reload that begins while the locks are read already makes
    // this load outdated.
    const LoadTicket ticket = m_account.ticket();
    logLiveChannels(QStringLiteral("fetchCategories: starting request (forceRefresh=false)..."));
    // A local object, so it ends with the coroutine on each way out, early returns included.
    LoadActivity::Scope loading(m_activity);
    // The message of an earlier attempt goes away at once, not only after a success.
    m_selection.setErrorMessage({});
    // The categories are fetched anew when their rules may have changed (the settings closed).
    co_await m_locks.read();
    if (!*alive)
        co_return;
    const Result<void> loaded = co_await m_categories.load(ticket);
    // Tested before the result is looked at, so a failure of the former account shows no error
    // under the new one.
    if (!*alive || !m_account.sameAccount(ticket))
        co_return;
    if (!loaded) {
        logLiveChannels(QStringLiteral("fetchCategories FAILED with error: ") + loaded.error());
        m_selection.setErrorMessage(QStringLiteral("Error loading categories: ") + loaded.error());
        co_return;
    }
    logLiveChannels(QStringLiteral("fetchCategories: successfully loaded %1 visible categories")
                        .arg(categories().size()));
}

void LiveChannelsController::nextChannel()
{
    // No row from the zapper means there is nothing to switch to, and the call does nothing. Rows
    // count within the list now shown, not the full one.
    if (const std::optional<qsizetype> next = m_zapper.nextRow(channels().size()))
        Async::fireAndForget(playChannel(channels().at(*next), int(*next)));
}

void LiveChannelsController::previousChannel()
{
    if (const std::optional<qsizetype> previous = m_zapper.previousRow(channels().size()))
        Async::fireAndForget(playChannel(channels().at(*previous), int(*previous)));
}

QCoro::Task<> LiveChannelsController::refreshAllData()
{
    // Raised before waiting for the turn, so answers of loads under way are outdated from this
    // moment and not only when the refresh starts.
    m_account.beginReload();
    // A named task: GCC 12 destroys a temporary of an awaited expression twice.
    QCoro::Task<bool> turn = m_activity.awaitTurnToRefresh();
    if (co_await std::move(turn))
        co_await runRefresh();
}

QCoro::Task<> LiveChannelsController::runRefresh()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    m_activity.beginRefresh();
    // Taken after the turn has come, so it carries the newest account number. Only its account
    // part is compared later, which is why dropLists can follow without voiding it.
    const LoadTicket ticket = m_account.ticket();
    m_account.dropLists();
    m_categories.clear();
    // The old account's rows, marks and selection are emptied before the first await, so they are
    // not left on screen while the new account is read.
    m_shown.show({});
    m_marks.clear();
    m_selection.setCategoryId(std::nullopt);
    m_selection.setCategoryIndex(-1);
    m_zapper.setCurrent(std::nullopt);
    m_zapper.setRow(-1);
    setChannelSearchQuery({});
    setCategorySearchQuery({});
    // Must come before the locks are read, or categories opened with a PIN would stay open for the
    // next account.
    m_locks.forgetUnlocks();
    co_await loadCurrentSourceFlags();
    if (!*alive)
        co_return;
    m_catalogue.clear();
    co_await loadFavoriteIds();
    m_marks.loadRecents();
    co_await fetchCategories();
    if (!*alive)
        co_return;
    // If another reload began meanwhile, the long channel list is skipped, as its answer would be
    // dropped.
    if (m_account.sameAccount(ticket))
        co_await fetchAllLiveChannels();
    // Reached even when the account changed again, so that beginRefresh is matched by its end.
    if (*alive)
        m_activity.endRefresh();
}

QCoro::Task<> LiveChannelsController::loadFavoriteIds()
{
    // The body has no co_await, so a caller that awaits it continues without a return to the event
    // loop.
    m_marks.loadFavorites();
    co_return;
}

QCoro::Task<> LiveChannelsController::toggleFavorite(LiveChannel channel)
{
    m_marks.toggleFavorite(StreamIdText::of(channel.stream_id));
    co_return;
}

QCoro::Task<> LiveChannelsController::clearRecentlyWatched()
{
    m_marks.clearRecents();
    co_return;
}

QCoro::Task<> LiveChannelsController::loadFavoriteChannels()
{
    // The ids are read when the list is opened. Favourites and recents share openIds and differ in
    // the ids and the error prefix.
    co_await m_lists.openIds(favoriteIds(), QStringLiteral("Error loading favorite channels: "));
}

QCoro::Task<> LiveChannelsController::loadRecentlyWatchedChannels()
{
    co_await m_lists.openIds(recentIds(), QStringLiteral("Error loading recently watched channels: "));
}

void LiveChannelsController::requestCategories()
{
    // This and the open methods below start the awaitable versions for callers that cannot await;
    // they return before the list has arrived.
    Async::fireAndForget(fetchCategories());
}

void LiveChannelsController::openCategory(const QString &categoryId)
{
    Async::fireAndForget(fetchChannelsByCategory(categoryId));
}

void LiveChannelsController::openAllChannels()
{
    Async::fireAndForget(fetchAllLiveChannels());
}

void LiveChannelsController::openFavorites()
{
    Async::fireAndForget(loadFavoriteChannels());
}

void LiveChannelsController::openRecents()
{
    Async::fireAndForget(loadRecentlyWatchedChannels());
}

void LiveChannelsController::playChannelAt(int index)
{
    // A view may still hold an index of a longer list, so one out of range is ignored.
    if (index < 0 || index >= channels().size())
        return;
    // The lambda captures nothing: a coroutine copies its parameters into its frame, while
    // captures would vanish with the temporary lambda at the first suspension. The channel is a
    // copy too, so a change of list does not alter what is played.
    Async::fireAndForget([](LiveChannelsController *self, LiveChannel channel, int row) -> QCoro::Task<> {
        const Result<void> played = co_await self->playChannel(std::move(channel), row);
        if (!played)
            logLiveChannels(QStringLiteral("playChannel failed: ") + played.error());
    }(this, channels().at(index), index));
}

void LiveChannelsController::toggleFavoriteAt(int index)
{
    if (index >= 0 && index < channels().size())
        Async::fireAndForget(toggleFavorite(channels().at(index)));
}

void LiveChannelsController::toggleFavoriteOfCurrent()
{
    // Without a current channel there is nothing to dereference, so the call does nothing.
    if (currentChannel())
        Async::fireAndForget(toggleFavorite(*currentChannel()));
}

void LiveChannelsController::clearSelection()
{
    // Comes first so that a list still on its way cannot fill the view again after it was emptied.
    m_account.dropLists();
    m_selection.setCategoryId(std::nullopt);
    m_selection.setCategoryIndex(-1);
    m_zapper.setCurrent(std::nullopt);
    m_zapper.setRow(-1);
    m_guide.clear();
    m_shown.show({});
}

void LiveChannelsController::retryCategory(const QString &categoryId)
{
    Async::fireAndForget(fetchChannelsByCategory(categoryId, true));
}

void LiveChannelsController::requestUnlock(const QString &categoryId, const QString &pin)
{
    // The QPointer turns null when the controller is destroyed, which is checked after the await
    // and before a signal is sent. Id and PIN are parameters by value, so they outlive the
    // caller's references.
    Async::fireAndForget(
        [](QPointer<LiveChannelsController> self, QString id, QString entered) -> QCoro::Task<> {
            const bool unlocked = co_await self->unlockCategory(id, std::move(entered));
            if (!self)
                co_return;
            if (unlocked)
                Q_EMIT self->categoryUnlocked(id);
            else
                Q_EMIT self->categoryUnlockRefused(id);
        }(this, categoryId, pin));
}

void LiveChannelsController::setFullscreenToggle(const QJSValue &toggle)
{
    // Passing a value that is not callable, such as undefined, removes the toggle. A callable one
    // is copied into the closure and so outlives the caller's reference.
    if (!toggle.isCallable()) {
        m_fullscreenToggle = nullptr;
        return;
    }
    m_fullscreenToggle = [toggle]() mutable { toggle.call(); };
}

void LiveChannelsController::setChannelSearchQuery(const QString &query)
{
    // An unchanged text stops here, so clearing an empty search during a refresh neither filters
    // again nor sends a signal.
    if (query == m_channelSearchQuery)
        return;
    m_channelSearchQuery = query;
    // Filters before the signal, so a receiver already sees the list that fits the query.
    m_shown.setSearchQuery(query);
    Q_EMIT channelSearchQueryChanged();
}

void LiveChannelsController::setCategorySearchQuery(const QString &query)
{
    if (query == m_categorySearchQuery)
        return;
    // The text is only kept and announced; the category model itself is not filtered here.
    m_categorySearchQuery = query;
    Q_EMIT categorySearchQueryChanged();
}
