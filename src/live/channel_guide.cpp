/*
 * Fetches the programme entries of one channel from the Xtream service and keeps them for the
 * interface. A load takes an account ticket, waits for the answer and stores it only if the same
 * account and channel are still current. The loading flag doubles as a gate: a second load while
 * it is set leaves just a marker, which the running one reads when it finishes.
 */
#include "live/channel_guide.h"

#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "live/channel_zapper.h"
#include "live/live_account.h"

ChannelGuide::ChannelGuide(XtreamApiService &xtream, const LiveAccount &account, const ChannelZapper &zapper,
                           QObject *parent)
    : QObject(parent), m_xtream(xtream), m_account(account), m_zapper(zapper)
{
}

QCoro::Task<> ChannelGuide::load(LiveChannel channel)
{
    if (m_loading) {
        m_wanted = true;
        co_return;
    }
    // The coroutine frame owns this flag, so it can still be read after the wait if the guide has
    // been destroyed.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const LoadTicket ticket = m_account.ticket();
    setLoading(true);
    const Result<QList<EpgEntry>> answer = co_await m_xtream.getEpgInfo(channel.stream_id);
    if (!*alive)
        co_return;
    setLoading(false);
    // Only the guide of the channel that plays now is shown.
    const std::optional<LiveChannel> &current = m_zapper.current();
    const bool stillPlaying =
        m_account.sameAccount(ticket) && current && current->stream_id == channel.stream_id;
    if (stillPlaying) {
        if (answer)
            setEntries(answer.value());
        else
            Q_EMIT failed(answer.error());
    }
    // If channel A's answer arrives while B plays, B's own request was dropped above, so it is
    // made now. If the user has returned to A, the answer just handled is enough and the marker is
    // simply cleared.
    if (std::exchange(m_wanted, false) && !stillPlaying && m_zapper.current() && m_account.isXtream()) {
        setEntries({});
        Async::fireAndForget(load(*m_zapper.current()));
    }
}

QVariantList ChannelGuide::entriesList() const
{
    QVariantList list;
    for (const EpgEntry &entry : m_entries) {
        list.append(QVariantMap{{QStringLiteral("title"), entry.title},
                                {QStringLiteral("description"), entry.description.value_or(QString())},
                                {QStringLiteral("start"), entry.startTimeFormatted},
                                {QStringLiteral("end"), entry.endTimeFormatted}});
    }
    return list;
}

void ChannelGuide::setEntries(QList<EpgEntry> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    Q_EMIT entriesChanged();
}

void ChannelGuide::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}
