#include "live/live_channels_controller.h"

#include "accounts/models/category_access.h"
#include "accounts/models/category_cache.h"
#include "accounts/playlists/m3u_loading.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "live/channel_id_list.h"
#include "live/live_log.h"
#include "live/playlist_channels.h"
#include "player/controller/player_controller.h"

#include <QCoroSignal>
#include <openssl/crypto.h>
#include <QPointer>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace {
const QString tag = QStringLiteral("[LiveChannelsController] ");

void log(const QString &line)
{
    Log::debug(lcLive(), tag + line);
}

QString idText(qint64 id)
{
    return QString::number(id);
}

/** @brief The stored id texts as stream ids; a text that is not the decimal form of one matches nothing. */
std::optional<qint64> streamIdOf(const QString &id)
{
    bool numeric = false;
    const qint64 value = id.toLongLong(&numeric);
    if (!numeric || idText(value) != id)
        return std::nullopt;
    return value;
}
} // namespace

/** @brief Counts a running load for isLoading, until its scope ends (also on failure). */
class LiveChannelsController::LoadScope
{
public:
    explicit LoadScope(LiveChannelsController &controller) : m_controller(&controller)
    {
        m_controller->setLoadCount(m_controller->m_loads + 1);
    }
    // A load may end after its controller is gone.
    ~LoadScope()
    {
        if (m_controller)
            m_controller->endLoad();
    }
    LoadScope(const LoadScope &) = delete;
    LoadScope &operator=(const LoadScope &) = delete;

private:
    QPointer<LiveChannelsController> m_controller;
};

LiveChannelsController::LiveChannelsController(LiveChannelsServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

void LiveChannelsController::onInit()
{
    Async::fireAndForget(_initData());
}

QCoro::Task<> LiveChannelsController::_initData()
{
    const QPointer self(this);
    const Ticket ticket = accountTicket();
    try {
        const bool ready = co_await m_services.credentialsReady.credentialsReady(m_services.credentialsWait);
        if (!self)
            co_return;
        if (!ready)
            log(QStringLiteral("credentialsReady timeout"));
        if (!sameAccount(ticket))
            co_return;
        co_await loadCurrentSourceFlags();
        if (!self || !sameAccount(ticket))
            co_return;
        if (m_isFreeContent) {
            takePlaylistChannels(PlaylistChannels::fromEntries(m_services.builtInChannels()));
            for (const LiveCategory &category : std::as_const(m_playlistCategories))
                m_categoryChannelCache.insert(category.id, playlistCategoryView(category.id));
            setCategoryList(m_playlistCategories);
            if (!m_playlistCategories.isEmpty()) {
                setSelectedCategoryId(m_playlistCategories.first().id);
                // The sidebar row of the first category, after the three fixed rows.
                setSelectedCategoryIndex(3);
                m_list++;
                showChannels(m_categoryChannelCache.value(m_playlistCategories.first().id));
            }
            log(QStringLiteral("Demo Mode: loaded %1 categories and %2 initial channels instantly")
                    .arg(categories().size())
                    .arg(channels().size()));
            co_await loadFavoriteIds();
            if (!self)
                co_return;
            co_await loadRecentlyWatchedIds();
            co_return;
        }
        co_await loadFavoriteIds();
        if (!self)
            co_return;
        co_await loadRecentlyWatchedIds();
        if (!self)
            co_return;
        co_await fetchCategories();
        if (self && sameAccount(ticket))
            co_await fetchAllLiveChannels();
    } catch (const std::exception &error) {
        log(QStringLiteral("Error in _initData: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<std::optional<User>> LiveChannelsController::readCurrentUser() const
{
    const QPointer self(this);
    const std::optional<qint64> id =
        co_await CredentialsStore(m_services.secure, m_services.preferences).readCurrentUserId();
    if (!self)
        co_return std::nullopt;
    Box *box = m_services.boxes.box(QString::fromLatin1(usersBoxName));
    if (!id || !box)
        co_return std::nullopt;
    co_return RecordBox<UserAdapter>(box).get(*id);
}

QCoro::Task<> LiveChannelsController::loadCurrentSourceFlags()
{
    const QPointer self(this);
    std::optional<User> user = co_await readCurrentUser();
    if (!self)
        co_return;
    m_user = std::move(user);
    m_isFreeContent = m_user && m_user->sourceType == SourceType::freeContent;
    m_isXtream = !m_isFreeContent && (!m_user || m_user->sourceType == SourceType::xtreamCodes);
    // The account's locks hold before any of its lists is shown.
    co_await readCategoryLocks();
}

QCoro::Task<> LiveChannelsController::loadPlaylistEntries(Ticket ticket)
{
    if (m_playlistLoaded)
        co_return;
    if (m_isFreeContent) {
        takePlaylistChannels(PlaylistChannels::fromEntries(m_services.builtInChannels()));
        co_return;
    }
    const QPointer self(this);
    const std::optional<User> user = m_user;
    PlaylistChannels loaded;
    if (user && user->sourceType == SourceType::m3uUrl) {
        loaded = co_await M3uParser::parseM3uUrlInto(m_services.client, user->url, &PlaylistChannels::fromPlaylist);
    } else if (user && user->sourceType == SourceType::m3uFile) {
        const QString path = user->m3uFilePath.value_or(user->url);
        if (!path.isEmpty())
            loaded = co_await M3uParser::parseM3uFileInto(path, &PlaylistChannels::fromPlaylist);
    }
    if (!self)
        co_return;
    // The playlist of an account switched away from meanwhile is not this account's.
    if (sameAccount(ticket) && !m_playlistLoaded)
        takePlaylistChannels(std::move(loaded));
}

void LiveChannelsController::takePlaylistChannels(PlaylistChannels loaded)
{
    m_playlistChannels = std::move(loaded.channels);
    m_playlistCategories = std::move(loaded.categories);
    m_playlistLoaded = true;
    m_categoryModel.setChannelCounts(std::move(loaded.counts));
    Q_EMIT channelCountsChanged();
}

ChannelView LiveChannelsController::playlistCategoryView(const QString &categoryId) const
{
    const std::optional<qint64> id = streamIdOf(categoryId);
    if (!id)
        return {};
    const LiveChannelList &pool = m_playlistChannels;
    return ChannelView::all(pool).where([&pool, id](qsizetype index) { return pool.categoryId(index) == *id; });
}

QCoro::Task<QStringList> LiveChannelsController::readHiddenCategoryIds() const
{
    if (!m_services.categoryRules.readHiddenCategoryIds)
        co_return {};
    const QPointer self(this);
    QStringList ids = co_await m_services.categoryRules.readHiddenCategoryIds();
    if (!self)
        co_return {};
    co_return ids;
}

QCoro::Task<> LiveChannelsController::readCategoryLocks()
{
    const QPointer self(this);
    std::optional<QStringList> locked = QStringList();
    if (m_services.categoryRules.readLockedCategoryIds) {
        locked = co_await m_services.categoryRules.readLockedCategoryIds();
        if (!self)
            co_return;
    }
    if (locked == m_lockedIds)
        co_return;
    // A category locked anew asks for the PIN again, even if it was unlocked before.
    if (locked) {
        for (const QString &id : std::as_const(*locked)) {
            if (m_lockedIds && !m_lockedIds->contains(id))
                m_unlockedIds.remove(id);
        }
    }
    m_lockedIds = std::move(locked);
    reapplyLocks();
    // All Channels counts what its list holds: locked channels left out.
    Q_EMIT channelCountsChanged();
}

void LiveChannelsController::requestCategoryAccess(const QString &categoryId)
{
    answerCategoryAccess(this, categoryId);
}

bool LiveChannelsController::isCategoryLocked(const QString &categoryId) const
{
    // The free-content account has no PIN to ask for.
    if (m_isFreeContent || m_unlockedIds.contains(categoryId))
        return false;
    return !m_lockedIds || m_lockedIds->contains(categoryId);
}

QCoro::Task<bool> LiveChannelsController::unlockCategory(QString categoryId, QString pin)
{
    const QPointer self(this);
    const Ticket ticket = accountTicket();
    const bool right = m_services.categoryRules.checkAppPin && co_await m_services.categoryRules.checkAppPin(pin);
    if (!self || !right || !sameAccount(ticket))
        co_return false;
    m_unlockedIds.insert(categoryId);
    reapplyLocks();
    Q_EMIT channelCountsChanged();
    co_return true;
}

QCoro::Task<> LiveChannelsController::fetchCategories()
{
    const QPointer self(this);
    const Ticket ticket = accountTicket();
    log(QStringLiteral("fetchCategories: starting request (forceRefresh=false)..."));
    LoadScope loading(*this);
    setErrorMessage({});
    try {
        // The categories are fetched anew when their rules may have changed (the settings closed).
        co_await readCategoryLocks();
        if (!self)
            co_return;
        if (!m_isXtream) {
            co_await loadPlaylistEntries(ticket);
            if (!self)
                co_return;
            const QStringList hidden = co_await readHiddenCategoryIds();
            if (!self || !sameAccount(ticket))
                co_return;
            QList<LiveCategory> visible;
            for (const LiveCategory &category : std::as_const(m_playlistCategories)) {
                if (!hidden.contains(category.id))
                    visible.append(category);
            }
            setCategoryList(visible);
        } else {
            const std::optional<qint64> userId =
                co_await CredentialsStore(m_services.secure, m_services.preferences).readCurrentUserId();
            if (!self)
                co_return;
            if (userId && categories().isEmpty()) {
                const QList<Category> cached =
                    co_await getUserCategories(m_services.secure, *userId, QStringLiteral("live"));
                if (!self)
                    co_return;
                if (!cached.isEmpty() && categories().isEmpty() && sameAccount(ticket)) {
                    const QStringList hidden = co_await readHiddenCategoryIds();
                    if (!self)
                        co_return;
                    QList<LiveCategory> visible;
                    for (const Category &category : cached) {
                        if (!hidden.contains(idText(category.id)))
                            visible.append(LiveCategory{idText(category.id), category.name});
                    }
                    if (sameAccount(ticket))
                        setCategoryList(visible);
                    log(QStringLiteral("fetchCategories: loaded %1 categories from local storage cache")
                            .arg(visible.size()));
                }
            }
            const Result<QList<Category>> answer = co_await m_services.xtream.getLiveCategories();
            if (!self || !sameAccount(ticket))
                co_return;
            if (!answer) {
                log(QStringLiteral("fetchCategories FAILED with error: ") + answer.error());
                setErrorMessage(QStringLiteral("Error loading categories: ") + answer.error());
                co_return;
            }
            log(QStringLiteral("fetchCategories: api returned %1 categories").arg(answer.value().size()));
            const QStringList hidden = co_await readHiddenCategoryIds();
            if (!self || !sameAccount(ticket))
                co_return;
            QList<LiveCategory> visible;
            for (const Category &category : answer.value()) {
                if (!hidden.contains(idText(category.id)))
                    visible.append(LiveCategory{idText(category.id), category.name});
            }
            setCategoryList(visible);
            if (userId)
                Async::fireAndForget(
                    saveUserCategories(m_services.secure, *userId, QStringLiteral("live"), answer.value()));
        }
        log(QStringLiteral("fetchCategories: successfully loaded %1 visible categories").arg(categories().size()));
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        log(QStringLiteral("fetchCategories FAILED with error: ") + text);
        if (self && sameAccount(ticket))
            setErrorMessage(QStringLiteral("Error loading categories: ") + text);
    }
}

QCoro::Task<> LiveChannelsController::fetchAllLiveChannels()
{
    Log::debug(lcLive(), QStringLiteral("DEBUG-TRACE: Starting fetchAllLiveChannels"));
    const QPointer self(this);
    const Ticket ticket = newListTicket();
    LoadScope loading(*this);
    setErrorMessage({});
    try {
        ChannelView view;
        if (!m_isXtream) {
            co_await loadPlaylistEntries(ticket);
            if (!self)
                co_return;
            view = ChannelView::all(m_playlistChannels);
            if (m_isFreeContent)
                log(QStringLiteral("fetchAllLiveChannels (Demo): loaded %1 channels").arg(view.size()));
        } else {
            const Result<LiveChannelList> answer = co_await m_services.xtream.getLiveChannels();
            if (!self || !sameAccount(ticket))
                co_return;
            if (!answer) {
                if (current(ticket))
                    setErrorMessage(QStringLiteral("Error loading all channels: ") + answer.error());
                co_return;
            }
            m_allChannels = answer.value();
            updateChannelCounts();
            view = ChannelView::all(m_allChannels);
        }
        // Another list was opened meanwhile: it stays on screen.
        if (!current(ticket))
            co_return;
        setSelectedCategoryId(std::nullopt);
        showChannels(view);
    } catch (const std::exception &error) {
        if (self && current(ticket))
            setErrorMessage(QStringLiteral("Error loading all channels: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> LiveChannelsController::fetchChannelsByCategory(QString categoryId, bool forceRefresh)
{
    if (!forceRefresh && m_inFlightCategoryId == categoryId && isLoading()) {
        log(QStringLiteral("Category %1 is already being fetched, ignoring duplicate call").arg(categoryId));
        co_return;
    }
    if (isCategoryLocked(categoryId)) {
        log(QStringLiteral("Category %1 is locked").arg(categoryId));
        Q_EMIT categoryLocked(categoryId);
        co_return;
    }
    const QPointer self(this);
    const Ticket ticket = newListTicket();
    m_inFlightCategoryId = categoryId;
    setErrorMessage({});
    if (!forceRefresh) {
        const ChannelView cached = m_categoryChannelCache.value(categoryId);
        if (!cached.isEmpty()) {
            setSelectedCategoryId(categoryId);
            showChannels(cached);
            m_inFlightCategoryId.reset();
            co_return;
        }
    }
    LoadScope loading(*this);
    try {
        ChannelView view;
        if (!m_isXtream) {
            co_await loadPlaylistEntries(ticket);
            if (!self)
                co_return;
            view = playlistCategoryView(categoryId);
            if (m_isFreeContent)
                log(QStringLiteral("fetchChannelsByCategory (Demo): loaded %1 channels for cat %2")
                        .arg(view.size())
                        .arg(categoryId));
        } else {
            if (const std::optional<qint64> id = streamIdOf(categoryId); id && !m_allChannels.isEmpty()) {
                const LiveChannelList &pool = m_allChannels;
                view = ChannelView::all(pool).where([&pool, id](qsizetype index) { return pool.categoryId(index) == *id; });
            }
            if (view.isEmpty()) {
                const Result<LiveChannelList> answer = co_await m_services.xtream.getLiveChannelsByCategoryId(categoryId);
                if (!self)
                    co_return;
                if (answer) {
                    log(QStringLiteral("API returned %1 channels for category %2").arg(answer.value().size()).arg(categoryId));
                    view = ChannelView::all(answer.value());
                } else {
                    log(QStringLiteral("getLiveChannelsByCategoryId failed/timeout: ") + answer.error());
                }
            }
        }
        if (current(ticket)) {
            if (view.isEmpty()) {
                if (m_errorMessage.isEmpty())
                    setErrorMessage(QString::fromLatin1(noChannelsMessage));
            } else {
                m_categoryChannelCache.insert(categoryId, view);
                Q_EMIT channelCountsChanged();
            }
            setSelectedCategoryId(categoryId);
            const bool keepsCurrent = !m_currentChannel || view.indexOfStreamId(m_currentChannel->stream_id) >= 0;
            if (!keepsCurrent)
                setCurrentChannel(std::nullopt);
            showChannels(view);
        } else if (sameAccount(ticket) && !view.isEmpty()) {
            // Late, but still this account's: reopening the category costs no request.
            m_categoryChannelCache.insert(categoryId, view);
            Q_EMIT channelCountsChanged();
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        if (current(ticket))
            setErrorMessage(QStringLiteral("Error loading channels: ") + QString::fromUtf8(error.what()));
    }
    if (m_inFlightCategoryId == categoryId)
        m_inFlightCategoryId.reset();
}

QCoro::Task<Result<void>> LiveChannelsController::playChannel(LiveChannel channel, int index)
{
    const QPointer self(this);
    const quint64 play = ++m_play;
    setCurrentChannel(channel);
    setSelectedChannelIndex(index);
    QString url = channel.stream_url;
    if (m_isXtream) {
        const Result<QString> built = co_await m_services.xtream.buildLiveStreamUrl(channel.stream_id);
        if (!self)
            co_return Result<void>::failure(QStringLiteral("The live channels are closed"));
        if (!built)
            co_return Result<void>::failure(built.error());
        url = built.value();
    }
    // A later zap took over while the address was built.
    if (play != m_play)
        co_return Result<void>::success();
    Async::fireAndForget(m_services.player.playStream(
        url, channel.name, QStringLiteral("live"),
        StreamHeaders{channel.userAgent.value_or(QString()), channel.referrer.value_or(QString())}));
    addToRecentlyWatched(idText(channel.stream_id));
    if (m_isXtream)
        Async::fireAndForget(loadEpg(channel));
    co_return Result<void>::success();
}

QCoro::Task<> LiveChannelsController::loadEpg(LiveChannel channel)
{
    if (m_isEpgLoading) {
        m_epgWanted = true;
        co_return;
    }
    const QPointer self(this);
    const Ticket ticket = accountTicket();
    setEpgLoading(true);
    const Result<QList<EpgEntry>> answer = co_await m_services.xtream.getEpgInfo(channel.stream_id);
    if (!self)
        co_return;
    setEpgLoading(false);
    // Only the guide of the channel that plays now is shown.
    const bool stillPlaying = sameAccount(ticket) && m_currentChannel && m_currentChannel->stream_id == channel.stream_id;
    if (stillPlaying) {
        if (answer)
            setEpgEntries(answer.value());
        else
            setErrorMessage(QStringLiteral("Error loading EPG: ") + answer.error());
    }
    if (std::exchange(m_epgWanted, false) && !stillPlaying && m_currentChannel && m_isXtream) {
        setEpgEntries({});
        Async::fireAndForget(loadEpg(*m_currentChannel));
    }
}

void LiveChannelsController::nextChannel()
{
    const qsizetype count = channels().size();
    if (count == 0 || m_selectedChannelIndex < 0)
        return;
    const qsizetype next = m_selectedChannelIndex + 1 >= count ? 0 : m_selectedChannelIndex + 1;
    Async::fireAndForget(playChannel(channels().at(next), int(next)));
}

void LiveChannelsController::previousChannel()
{
    const qsizetype count = channels().size();
    if (count == 0 || m_selectedChannelIndex < 0)
        return;
    const qsizetype previous = std::min(qsizetype(m_selectedChannelIndex), count) - 1;
    const qsizetype target = previous < 0 ? count - 1 : previous;
    Async::fireAndForget(playChannel(channels().at(target), int(target)));
}

QCoro::Task<> LiveChannelsController::refreshAllData()
{
    const QPointer self(this);
    // From here on, answers of the account that was current are dropped.
    ++m_account;
    if (m_refreshQueued) {
        co_await qCoro(this, &LiveChannelsController::settled);
        co_return;
    }
    if (busy()) {
        m_refreshQueued = true;
        while (busy()) {
            co_await qCoro(this, &LiveChannelsController::settled);
            if (!self)
                co_return;
        }
        m_refreshQueued = false;
    }
    co_await runRefresh();
}

QCoro::Task<> LiveChannelsController::runRefresh()
{
    const QPointer self(this);
    m_refreshRunning = true;
    const Ticket ticket = accountTicket();
    m_list++;
    setCategoryList({});
    showChannels({});
    setFavoriteIds({});
    setRecentIds({});
    setSelectedCategoryId(std::nullopt);
    setSelectedCategoryIndex(-1);
    setCurrentChannel(std::nullopt);
    setSelectedChannelIndex(-1);
    setChannelSearchQuery({});
    setCategorySearchQuery({});
    // Categories unlocked for one account lock again for the next.
    m_unlockedIds.clear();
    try {
        co_await loadCurrentSourceFlags();
        if (!self)
            co_return;
        m_playlistLoaded = false;
        m_playlistChannels = {};
        m_playlistCategories.clear();
        m_allChannels = {};
        m_categoryChannelCache.clear();
        updateChannelCounts();
        co_await loadFavoriteIds();
        if (!self)
            co_return;
        co_await loadRecentlyWatchedIds();
        if (!self)
            co_return;
        co_await fetchCategories();
        if (!self)
            co_return;
        if (sameAccount(ticket))
            co_await fetchAllLiveChannels();
    } catch (const std::exception &error) {
        log(QStringLiteral("refreshAllData failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    m_refreshRunning = false;
    if (!busy())
        Q_EMIT settled();
}

void LiveChannelsController::endLoad()
{
    setLoadCount(m_loads - 1);
    if (!busy())
        Q_EMIT settled();
}

QCoro::Task<> LiveChannelsController::loadFavoriteIds()
{
    if (std::optional<QStringList> ids = ChannelIdList::read(m_services.preferences, QString::fromLatin1(favoritesKey)))
        setFavoriteIds(std::move(*ids));
    co_return;
}

QCoro::Task<> LiveChannelsController::loadRecentlyWatchedIds()
{
    if (std::optional<QStringList> ids = ChannelIdList::read(m_services.preferences, QString::fromLatin1(recentKey)))
        setRecentIds(std::move(*ids));
    co_return;
}

QCoro::Task<> LiveChannelsController::toggleFavorite(LiveChannel channel)
{
    const QPointer self(this);
    const QString id = idText(channel.stream_id);
    if (const qsizetype at = m_favoriteIds.indexOf(id); at >= 0)
        m_favoriteIds.removeAt(at);
    else
        m_favoriteIds.append(id);
    co_await saveFavoriteIds();
    if (!self)
        co_return;
    announceFavorites();
}

QCoro::Task<> LiveChannelsController::saveFavoriteIds()
{
    ChannelIdList::write(m_services.preferences, QString::fromLatin1(favoritesKey), m_favoriteIds);
    co_return;
}

void LiveChannelsController::addToRecentlyWatched(const QString &id)
{
    QStringList ids = m_recentIds;
    ids.removeAll(id);
    ids.prepend(id);
    if (ids.size() > maxRecent)
        ids.resize(maxRecent);
    setRecentIds(ids);
    Async::fireAndForget(saveRecentlyWatchedIds());
}

QCoro::Task<> LiveChannelsController::saveRecentlyWatchedIds()
{
    ChannelIdList::write(m_services.preferences, QString::fromLatin1(recentKey), m_recentIds);
    co_return;
}

QCoro::Task<> LiveChannelsController::clearRecentlyWatched()
{
    setRecentIds({});
    m_services.preferences.remove(QString::fromLatin1(recentKey));
    co_return;
}

QCoro::Task<> LiveChannelsController::loadFavoriteChannels()
{
    co_await loadChannelsOfIds(m_favoriteIds, QStringLiteral("Error loading favorite channels: "));
}

QCoro::Task<> LiveChannelsController::loadRecentlyWatchedChannels()
{
    co_await loadChannelsOfIds(m_recentIds, QStringLiteral("Error loading recently watched channels: "));
}

QCoro::Task<> LiveChannelsController::loadChannelsOfIds(QStringList ids, QString failurePrefix)
{
    const QPointer self(this);
    const Ticket ticket = newListTicket();
    LoadScope loading(*this);
    setErrorMessage({});
    try {
        ChannelView view;
        if (!ids.isEmpty()) {
            LiveChannelList pool;
            if (!m_isXtream) {
                if (!m_playlistLoaded) {
                    // The free-content account looks its channels up in the public list.
                    if (m_isFreeContent) {
                        const QList<PlaylistEntry> entries = co_await m_services.publicLiveContent();
                        if (!self)
                            co_return;
                        if (sameAccount(ticket) && !m_playlistLoaded)
                            takePlaylistChannels(PlaylistChannels::fromEntries(entries));
                    } else {
                        co_await loadPlaylistEntries(ticket);
                        if (!self)
                            co_return;
                    }
                }
                pool = m_playlistChannels;
            } else if (!m_allChannels.isEmpty()) {
                pool = m_allChannels;
            } else {
                const Result<LiveChannelList> answer = co_await m_services.xtream.getLiveChannels();
                if (!self)
                    co_return;
                if (!answer) {
                    if (current(ticket))
                        setErrorMessage(failurePrefix + answer.error());
                    co_return;
                }
                pool = answer.value();
            }
            QHash<qint64, qsizetype> byId;
            byId.reserve(pool.size());
            for (qsizetype index = 0; index < pool.size(); ++index)
                byId.insert(pool.streamId(index), index);
            QList<qsizetype> rows;
            for (const QString &id : std::as_const(ids)) {
                const std::optional<qint64> streamId = streamIdOf(id);
                if (const auto found = streamId ? byId.constFind(*streamId) : byId.constEnd(); found != byId.constEnd())
                    rows.append(*found);
            }
            view = ChannelView(pool, rows);
        }
        if (!current(ticket))
            co_return;
        setSelectedCategoryId(std::nullopt);
        if (m_currentChannel && !ids.contains(idText(m_currentChannel->stream_id)))
            setCurrentChannel(std::nullopt);
        showChannels(view);
    } catch (const std::exception &error) {
        if (self && current(ticket))
            setErrorMessage(failurePrefix + QString::fromUtf8(error.what()));
    }
}

void LiveChannelsController::requestCategories()
{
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
    if (index < 0 || index >= channels().size())
        return;
    Async::fireAndForget([](LiveChannelsController *self, LiveChannel channel, int row) -> QCoro::Task<> {
        const Result<void> played = co_await self->playChannel(std::move(channel), row);
        if (!played)
            log(QStringLiteral("playChannel failed: ") + played.error());
    }(this, channels().at(index), index));
}

void LiveChannelsController::toggleFavoriteAt(int index)
{
    if (index >= 0 && index < channels().size())
        Async::fireAndForget(toggleFavorite(channels().at(index)));
}

void LiveChannelsController::toggleFavoriteOfCurrent()
{
    if (m_currentChannel)
        Async::fireAndForget(toggleFavorite(*m_currentChannel));
}

void LiveChannelsController::clearSelection()
{
    m_list++;
    setSelectedCategoryId(std::nullopt);
    setSelectedCategoryIndex(-1);
    setCurrentChannel(std::nullopt);
    setSelectedChannelIndex(-1);
    setEpgEntries({});
    showChannels({});
}

void LiveChannelsController::retryCategory(const QString &categoryId)
{
    Async::fireAndForget(fetchChannelsByCategory(categoryId, true));
}

void LiveChannelsController::requestUnlock(const QString &categoryId, const QString &pin)
{
    Async::fireAndForget([](QPointer<LiveChannelsController> self, QString id, QString entered) -> QCoro::Task<> {
        const bool unlocked = co_await self->unlockCategory(id, std::move(entered));
        if (!self)
            co_return;
        if (unlocked)
            Q_EMIT self->categoryUnlocked(id);
        else
            Q_EMIT self->categoryUnlockRefused(id);
    }(this, categoryId, pin));
}

QString LiveChannelsController::categoryIdForName(const QString &name)
{
    return playlistCategoryId(name);
}

void LiveChannelsController::showChannels(ChannelView view)
{
    m_openView = std::move(view);
    reapplyLocks();
}

void LiveChannelsController::reapplyLocks()
{
    const ChannelView &open = m_openView;
    ChannelView visible = open;
    if (!m_isFreeContent && (!m_lockedIds || !m_lockedIds->isEmpty())) {
        QHash<qint64, bool> locked;
        visible = open.where([this, &open, &locked](qsizetype index) {
            const qint64 category = open.categoryId(index);
            auto known = locked.constFind(category);
            if (known == locked.constEnd())
                known = locked.insert(category, isCategoryLocked(idText(category)));
            return !*known;
        });
    }
    m_channelModel.setView(visible);
    indexNames(visible);
    // The playing mark follows its channel into the new list, or leaves it.
    setSelectedChannelIndex(m_currentChannel ? int(channels().indexOfStreamId(m_currentChannel->stream_id)) : -1);
    updateSearchResults();
}

void LiveChannelsController::updateSearchResults()
{
    const QString query = m_channelSearchQuery.trimmed();
    if (query.isEmpty()) {
        m_searchModel.setView({});
        return;
    }
    const ChannelView &all = channels();
    QList<qsizetype> positions;
    if (m_nameIndexOf == m_shown) {
        positions = m_nameIndex.positionsMatching(query);
    } else {
        for (qsizetype index = 0; index < all.size(); ++index) {
            if (all.name(index).contains(query, Qt::CaseInsensitive))
                positions.append(index);
        }
    }
    // Each result keeps its row of the full list, which plays and marks it.
    m_searchModel.setView(all.select(positions), positions);
}

void LiveChannelsController::indexNames(const ChannelView &view)
{
    const quint64 shown = ++m_shown;
    // A child: it goes with the controller, and the build's late result with it.
    auto *watcher = new QFutureWatcher<ChannelNameIndex>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, shown] {
        if (shown == m_shown) {
            m_nameIndex = watcher->result();
            m_nameIndexOf = shown;
        }
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([view] { return ChannelNameIndex::of(view); }));
}

void LiveChannelsController::updateChannelCounts()
{
    const LiveChannelList &pool = m_isXtream ? m_allChannels : m_playlistChannels;
    QHash<qint64, int> counts;
    for (qsizetype index = 0; index < pool.size(); ++index)
        ++counts[pool.categoryId(index)];
    m_categoryModel.setChannelCounts(std::move(counts));
    Q_EMIT channelCountsChanged();
}

int LiveChannelsController::channelCountForCategory(const QString &categoryId) const
{
    if (categoryId == QLatin1String("-1") || categoryId == QLatin1String("-2"))
        return -1;
    const LiveChannelList &pool = m_isXtream ? m_allChannels : m_playlistChannels;
    if (categoryId == QLatin1String("-3"))
        return pool.isEmpty() ? -1 : int(pool.size()) - lockedChannelCount();
    const auto cached = m_categoryChannelCache.constFind(categoryId);
    if (cached != m_categoryChannelCache.constEnd())
        return int(cached->size());
    return pool.isEmpty() ? -1 : m_categoryModel.channelCount(categoryId);
}

int LiveChannelsController::lockedChannelCount() const
{
    if (m_isFreeContent)
        return 0;
    int locked = 0;
    const QHash<qint64, int> &counts = m_categoryModel.channelCounts();
    for (auto category = counts.constBegin(); category != counts.constEnd(); ++category) {
        if (isCategoryLocked(idText(category.key())))
            locked += category.value();
    }
    return locked;
}

void LiveChannelsController::setFullscreenToggle(const QJSValue &toggle)
{
    if (!toggle.isCallable()) {
        m_fullscreenToggle = nullptr;
        return;
    }
    m_fullscreenToggle = [toggle]() mutable { toggle.call(); };
}

QCoro::Task<std::optional<QString>> LiveChannelsController::readParentalPin() const
{
    const SecureStore::ReadResult stored = co_await m_services.secure.readChecked(SecureKeys::parentalControlPin);
    switch (stored.status) {
    case SecureStore::Status::Found:
        co_return stored.value;
    case SecureStore::Status::NotFound:
        co_return QString();
    case SecureStore::Status::Failed:
        break;
    }
    co_return std::nullopt;
}

void LiveChannelsController::requestSidebarToggle()
{
    Async::fireAndForget([](QPointer<LiveChannelsController> self) -> QCoro::Task<> {
        const std::optional<QString> pin = co_await self->readParentalPin();
        if (!self)
            co_return;
        // A PIN that cannot be read still guards the sidebar.
        if (pin && pin->isEmpty())
            Q_EMIT self->sidebarToggleAllowed();
        else
            Q_EMIT self->sidebarPinRequired();
    }(this));
}

void LiveChannelsController::checkSidebarPin(const QString &entered)
{
    Async::fireAndForget([](QPointer<LiveChannelsController> self, QByteArray typed) -> QCoro::Task<> {
        const std::optional<QString> pin = co_await self->readParentalPin();
        if (!self)
            co_return;
        const QByteArray expected = pin.value_or(QString()).toUtf8();
        const bool right = pin && !expected.isEmpty() && typed.size() == expected.size()
                           && CRYPTO_memcmp(typed.constData(), expected.constData(), size_t(typed.size())) == 0;
        if (!pin)
            log(QStringLiteral("The parental PIN could not be read; the sidebar stays as it is"));
        Q_EMIT self->sidebarPinChecked(right);
    }(this, entered.toUtf8()));
}

void LiveChannelsController::setCategoryList(QList<LiveCategory> categories)
{
    m_categoryModel.setCategories(std::move(categories));
}

void LiveChannelsController::setLoadCount(int loads)
{
    const bool was = isLoading();
    m_loads = loads;
    if (was != isLoading())
        Q_EMIT isLoadingChanged();
}

void LiveChannelsController::setErrorMessage(const QString &message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void LiveChannelsController::setChannelSearchQuery(const QString &query)
{
    if (query == m_channelSearchQuery)
        return;
    m_channelSearchQuery = query;
    updateSearchResults();
    Q_EMIT channelSearchQueryChanged();
}

void LiveChannelsController::setCategorySearchQuery(const QString &query)
{
    if (query == m_categorySearchQuery)
        return;
    m_categorySearchQuery = query;
    Q_EMIT categorySearchQueryChanged();
}

void LiveChannelsController::setSelectedCategoryId(std::optional<QString> id)
{
    if (id == m_selectedCategoryId)
        return;
    m_selectedCategoryId = std::move(id);
    Q_EMIT selectedCategoryIdChanged();
}

void LiveChannelsController::setSelectedCategoryIndex(int index)
{
    if (index == m_selectedCategoryIndex)
        return;
    m_selectedCategoryIndex = index;
    Q_EMIT selectedCategoryIndexChanged();
}

void LiveChannelsController::setSelectedChannelIndex(int index)
{
    if (index == m_selectedChannelIndex)
        return;
    m_selectedChannelIndex = index;
    Q_EMIT selectedChannelIndexChanged();
}

void LiveChannelsController::setCurrentChannel(std::optional<LiveChannel> channel)
{
    if (channel == m_currentChannel)
        return;
    m_currentChannel = std::move(channel);
    Q_EMIT currentChannelChanged();
}

QVariantMap LiveChannelsController::currentChannelMap() const
{
    if (!m_currentChannel)
        return {};
    return {{QStringLiteral("streamId"), idText(m_currentChannel->stream_id)},
            {QStringLiteral("name"), m_currentChannel->name},
            // The server's raw icon never reaches the image loader: http(s) only, as in the rows.
            {QStringLiteral("logo"), channelLogo(*m_currentChannel)},
            {QStringLiteral("categoryId"), idText(m_currentChannel->category_id)}};
}

void LiveChannelsController::setFavoriteIds(QStringList ids)
{
    if (ids == m_favoriteIds)
        return;
    m_favoriteIds = std::move(ids);
    announceFavorites();
}

void LiveChannelsController::announceFavorites()
{
    QSet<qint64> marked;
    for (const QString &favorite : std::as_const(m_favoriteIds)) {
        if (const std::optional<qint64> streamId = streamIdOf(favorite))
            marked.insert(*streamId);
    }
    m_channelModel.setFavoriteIds(marked);
    m_searchModel.setFavoriteIds(marked);
    Q_EMIT favoriteIdsChanged();
}

void LiveChannelsController::setRecentIds(QStringList ids)
{
    if (ids == m_recentIds)
        return;
    m_recentIds = std::move(ids);
    Q_EMIT recentIdsChanged();
}

void LiveChannelsController::setEpgEntries(QList<EpgEntry> entries)
{
    if (entries == m_epgEntries)
        return;
    m_epgEntries = std::move(entries);
    Q_EMIT epgEntriesChanged();
}

QVariantList LiveChannelsController::epgEntriesList() const
{
    QVariantList list;
    for (const EpgEntry &entry : m_epgEntries) {
        list.append(QVariantMap{{QStringLiteral("title"), entry.title},
                                {QStringLiteral("description"), entry.description.value_or(QString())},
                                {QStringLiteral("start"), entry.startTimeFormatted},
                                {QStringLiteral("end"), entry.endTimeFormatted}});
    }
    return list;
}

void LiveChannelsController::setEpgLoading(bool loading)
{
    if (loading == m_isEpgLoading)
        return;
    m_isEpgLoading = loading;
    Q_EMIT isEpgLoadingChanged();
}
