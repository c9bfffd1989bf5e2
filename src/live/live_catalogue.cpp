/*
 * Fetches the account's live channels, keeps them, and works out the counts beside the sidebar
 * entries. Requests split on the account's kind: an Xtream account is served by the panel, another
 * one by the playlist, which is loaded first. The panel's full list, once kept, also answers later
 * category and id requests and feeds the tally of channels per category. That tally is held by the
 * category model and is renewed by countChannels or by the playlist's loaded signal. Coroutines
 * that touch members after an await first check that the catalogue still exists.
 */
#include "live/live_catalogue.h"

#include "accounts/xtream/xtream_api_service.h"
#include "live/live_category_locks.h"
#include "live/live_category_model.h"
#include "live/live_log.h"
#include "live/live_playlist.h"
#include "live/stream_id_text.h"

namespace {

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}
} // namespace

LiveCatalogue::LiveCatalogue(XtreamApiService &xtream, LivePlaylist &playlist, const LiveAccount &account,
                             const LiveCategoryLocks &locks, LiveCategoryModel &counts, QObject *parent)
    : QObject(parent), m_xtream(xtream), m_playlist(playlist), m_account(account), m_locks(locks),
      m_counts(counts)
{
    // The playlist brings its own tally, so countChannels is not needed here. The model is filled
    // before the signal goes out, because channelCount reads that model.
    connect(&m_playlist, &LivePlaylist::loaded, this, [this](const QHash<qint64, int> &channels) {
        m_counts.setChannelCounts(channels);
        Q_EMIT channelCountsChanged();
    });
}

// For an Xtream account the panel is asked even when a full list is already kept. That list is
// replaced only by a good answer; a failure leaves the former one in place.
QCoro::Task<Result<ChannelView>> LiveCatalogue::allChannels(LoadTicket ticket)
{
    // The coroutine's frame holds this flag, so it can still be read if the catalogue is destroyed
    // during an await. It has to be tested before any member is touched again.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    try {
        if (!m_account.isXtream()) {
            co_await m_playlist.load(ticket);
            if (!*alive)
                co_return Result<ChannelView>::success({});
            if (m_account.isFreeContent())
                logLiveChannels(QStringLiteral("fetchAllLiveChannels (Demo): loaded %1 channels")
                                    .arg(m_playlist.channels().size()));
            co_return Result<ChannelView>::success(ChannelView::all(m_playlist.channels()));
        }
        const Result<LiveChannelList> answer = co_await m_xtream.getLiveChannels();
        // An answer that comes too late becomes an empty success, so an account switch raises no
        // error. The flag is tested first because m_account may only be read while the catalogue
        // exists.
        if (!*alive || !m_account.sameAccount(ticket))
            co_return Result<ChannelView>::success({});
        if (!answer)
            co_return Result<ChannelView>::failure(answer.error());
        m_allChannels = answer.value();
        countChannels();
        co_return Result<ChannelView>::success(ChannelView::all(m_allChannels));
    } catch (const std::exception &error) {
        co_return Result<ChannelView>::failure(errorText(error));
    }
}

QCoro::Task<Result<ChannelView>> LiveCatalogue::categoryChannels(QString categoryId, LoadTicket ticket)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    try {
        if (!m_account.isXtream()) {
            co_await m_playlist.load(ticket);
            if (!*alive)
                co_return Result<ChannelView>::success({});
            const ChannelView view = m_playlist.categoryView(categoryId);
            if (m_account.isFreeContent())
                logLiveChannels(
                    QStringLiteral("fetchChannelsByCategory (Demo): loaded %1 channels for cat %2")
                        .arg(view.size())
                        .arg(categoryId));
            co_return Result<ChannelView>::success(view);
        }
        // The kept list spares a request. An empty result can mean that no full list is loaded or
        // that it has no channel of this category; both cases go on to the panel.
        if (const ChannelView known = StreamIdText::categoryView(m_allChannels, categoryId); !known.isEmpty())
            co_return Result<ChannelView>::success(known);
        const Result<LiveChannelList> answer = co_await m_xtream.getLiveChannelsByCategoryId(categoryId);
        if (!answer) {
            logLiveChannels(QStringLiteral("getLiveChannelsByCategoryId failed/timeout: ") + answer.error());
            co_return Result<ChannelView>::success({});
        }
        logLiveChannels(QStringLiteral("API returned %1 channels for category %2")
                            .arg(answer.value().size())
                            .arg(categoryId));
        co_return Result<ChannelView>::success(ChannelView::all(answer.value()));
    } catch (const std::exception &error) {
        co_return Result<ChannelView>::failure(errorText(error));
    }
}

QCoro::Task<Result<ChannelView>> LiveCatalogue::channelsOfIds(QStringList ids, LoadTicket ticket)
{
    if (ids.isEmpty())
        co_return Result<ChannelView>::success({});
    try {
        const Result<LiveChannelList> pool = co_await poolForIds(ticket);
        if (!pool)
            co_return Result<ChannelView>::failure(pool.error());
        const LiveChannelList &channels = pool.value();
        QHash<qint64, qsizetype> byId;
        byId.reserve(channels.size());
        // One pass maps each stream id to its row. If an id occurs twice in the pool, the later
        // row overwrites the earlier one.
        for (qsizetype index = 0; index < channels.size(); ++index)
            byId.insert(channels.streamId(index), index);
        QList<qsizetype> rows;
        // Rows follow the order of the ids. With stream 3 at row 0, stream 7 at row 5 and no
        // stream 9, the ids 7, 9, 3 give rows 5, 0.
        for (const QString &id : std::as_const(ids)) {
            const std::optional<qint64> streamId = StreamIdText::parse(id);
            // A text that is no id gets the end iterator, so the same test skips it and an id that
            // is not in the pool.
            if (const auto found = streamId ? byId.constFind(*streamId) : byId.constEnd();
                found != byId.constEnd())
                rows.append(*found);
        }
        co_return Result<ChannelView>::success(ChannelView(channels, rows));
    } catch (const std::exception &error) {
        co_return Result<ChannelView>::failure(errorText(error));
    }
}

QCoro::Task<Result<LiveChannelList>> LiveCatalogue::poolForIds(LoadTicket ticket)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    if (!m_account.isXtream()) {
        // The free-content account looks its channels up in the public list.
        if (m_account.isFreeContent())
            co_await m_playlist.loadPublicList(ticket);
        else
            co_await m_playlist.load(ticket);
        co_return Result<LiveChannelList>::success(*alive ? m_playlist.channels() : LiveChannelList());
    }
    if (!m_allChannels.isEmpty())
        co_return Result<LiveChannelList>::success(m_allChannels);
    // This list is handed on without being kept, so it changes neither m_allChannels nor the
    // counts.
    co_return co_await m_xtream.getLiveChannels();
}

void LiveCatalogue::store(const QString &categoryId, const ChannelView &view)
{
    m_byCategory.insert(categoryId, view);
    Q_EMIT channelCountsChanged();
}

void LiveCatalogue::storePlaylistGroups()
{
    // Inserts directly instead of calling store, so no signal goes out for each group.
    for (const LiveCategory &category : m_playlist.categories())
        m_byCategory.insert(category.id, m_playlist.categoryView(category.id));
}

void LiveCatalogue::clear()
{
    m_playlist.clear();
    m_allChannels = {};
    m_byCategory.clear();
    // Runs last because it tallies pool(), which must already be empty for the old counts to
    // vanish.
    countChannels();
}

int LiveCatalogue::channelCount(const QString &categoryId) const
{
    if (categoryId == QLatin1String("-1") || categoryId == QLatin1String("-2"))
        return -1;
    // All Channels shows the pool without its locked part: 14 channels, 4 of them in a locked
    // category, show as 10.
    if (categoryId == QLatin1String("-3"))
        return pool().isEmpty() ? -1
                                : int(pool().size()) - m_locks.lockedChannelCount(m_counts.channelCounts());
    // A stored list wins over the tally, even when it is empty and the count is 0.
    const auto cached = m_byCategory.constFind(categoryId);
    if (cached != m_byCategory.constEnd())
        return int(cached->size());
    return pool().isEmpty() ? -1 : m_counts.channelCount(categoryId);
}

const LiveChannelList &LiveCatalogue::pool() const
{
    return m_account.isXtream() ? m_allChannels : m_playlist.channels();
}

void LiveCatalogue::countChannels()
{
    // Rows of categories 5, 8, 5 give a count of 2 for 5 and 1 for 8; a new key starts at 0.
    QHash<qint64, int> counts;
    for (qsizetype index = 0; index < pool().size(); ++index)
        ++counts[pool().categoryId(index)];
    m_counts.setChannelCounts(std::move(counts));
    Q_EMIT channelCountsChanged();
}
