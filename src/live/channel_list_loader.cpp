/*
 * Opens a list of channels from the catalogue and puts it on screen together with its category id
 * and error text. The three ways in share one pattern: draw a new list ticket, clear the old
 * error, wait for the catalogue, then touch the screen only if that ticket is still current. A
 * failed load leaves the previous list and category in place and only sets the message.
 */
#include "live/channel_list_loader.h"

#include "live/channel_zapper.h"
#include "live/live_account.h"
#include "live/live_catalogue.h"
#include "live/live_category_locks.h"
#include "live/live_log.h"
#include "live/live_selection.h"
#include "live/load_activity.h"
#include "live/shown_channel_list.h"
#include "live/stream_id_text.h"

ChannelListLoader::ChannelListLoader(Parts parts, QObject *parent) : QObject(parent), m_parts(parts) {}

QCoro::Task<> ChannelListLoader::openAll()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const LoadTicket ticket = m_parts.account.newListTicket();
    // Ties the loading state to this coroutine's scope, so the early returns below need no cleanup
    // of their own.
    LoadActivity::Scope loading(m_parts.activity);
    m_parts.selection.setErrorMessage({});
    const Result<ChannelView> view = co_await m_parts.catalogue.allChannels(ticket);
    // Another list was opened meanwhile: it stays on screen.
    if (!*alive || !m_parts.account.current(ticket))
        co_return;
    if (!view) {
        m_parts.selection.setErrorMessage(QStringLiteral("Error loading all channels: ") + view.error());
        co_return;
    }
    m_parts.selection.setCategoryId(std::nullopt);
    m_parts.shown.show(view.value());
}

QCoro::Task<> ChannelListLoader::openCategory(QString categoryId, bool forceRefresh)
{
    // Returning before a new ticket is drawn keeps the running request's ticket current, so its
    // answer can still be shown. A forced refresh skips this check.
    if (!forceRefresh && m_inFlightCategoryId == categoryId && m_parts.activity.isLoading()) {
        logLiveChannels(
            QStringLiteral("Category %1 is already being fetched, ignoring duplicate call").arg(categoryId));
        co_return;
    }
    // Tested before the ticket and the cache, so a locked category is not shown from cached
    // channels and does not disturb a load already under way.
    if (m_parts.locks.isLocked(categoryId)) {
        logLiveChannels(QStringLiteral("Category %1 is locked").arg(categoryId));
        Q_EMIT categoryLocked(categoryId);
        co_return;
    }
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const LoadTicket ticket = m_parts.account.newListTicket();
    LiveSelection &selection = m_parts.selection;
    m_inFlightCategoryId = categoryId;
    selection.setErrorMessage({});
    // An empty cached view counts as not cached, so a category without stored channels is
    // requested again.
    if (const ChannelView cached = m_parts.catalogue.cached(categoryId); !forceRefresh && !cached.isEmpty()) {
        selection.setCategoryId(categoryId);
        m_parts.shown.show(cached);
        m_inFlightCategoryId.reset();
        co_return;
    }
    LoadActivity::Scope loading(m_parts.activity);
    const Result<ChannelView> answer = co_await m_parts.catalogue.categoryChannels(categoryId, ticket);
    if (!*alive)
        co_return;
    const ChannelView view = answer ? answer.value() : ChannelView();
    if (m_parts.account.current(ticket)) {
        // A failure and an empty answer are told apart: the first shows its error, the second the
        // general message, and only if no other error was set during the wait.
        if (!answer)
            selection.setErrorMessage(QStringLiteral("Error loading channels: ") + answer.error());
        else if (view.isEmpty() && selection.errorMessage().isEmpty())
            selection.setErrorMessage(QString::fromLatin1(noChannelsMessage));
        // An empty answer is not stored, so it cannot replace channels cached earlier.
        if (!view.isEmpty())
            m_parts.catalogue.store(categoryId, view);
        // A successful but empty answer still switches to the category and shows an empty list.
        if (answer) {
            selection.setCategoryId(categoryId);
            const std::optional<LiveChannel> &current = m_parts.zapper.current();
            // A playing channel that is absent from the opened list stops being the current one.
            if (current && view.indexOfStreamId(current->stream_id) < 0)
                m_parts.zapper.setCurrent(std::nullopt);
            m_parts.shown.show(view);
        }
    } else if (m_parts.account.sameAccount(ticket) && !view.isEmpty()) {
        // Late, but still this account's: reopening the category costs no request.
        m_parts.catalogue.store(categoryId, view);
    }
    // Opening category B while A loads overwrites the id, so A's late end must not clear B's mark.
    if (m_inFlightCategoryId == categoryId)
        m_inFlightCategoryId.reset();
}

QCoro::Task<> ChannelListLoader::openIds(QStringList ids, QString failurePrefix)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const LoadTicket ticket = m_parts.account.newListTicket();
    LoadActivity::Scope loading(m_parts.activity);
    m_parts.selection.setErrorMessage({});
    const Result<ChannelView> view = co_await m_parts.catalogue.channelsOfIds(ids, ticket);
    if (!*alive || !m_parts.account.current(ticket))
        co_return;
    if (!view) {
        m_parts.selection.setErrorMessage(failurePrefix + view.error());
        co_return;
    }
    m_parts.selection.setCategoryId(std::nullopt);
    const std::optional<LiveChannel> &current = m_parts.zapper.current();
    // The ids are texts, so the numeric stream id is converted before the comparison. The test
    // uses the requested ids, not the channels found for them.
    if (current && !ids.contains(StreamIdText::of(current->stream_id)))
        m_parts.zapper.setCurrent(std::nullopt);
    m_parts.shown.show(view.value());
}
