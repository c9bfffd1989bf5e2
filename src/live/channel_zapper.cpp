/*
 * Keeps the current channel and its row, and hands a chosen channel to the player. Playing marks
 * the channel first, then obtains the address, which for an Xtream account means waiting for the
 * service, and finally starts the stream. Stepping only computes a row; the caller has to play it.
 * When the shown list changes, the row is looked up again by stream id.
 */
#include "live/channel_zapper.h"

#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "live/channel_logo.h"
#include "live/live_account.h"
#include "live/stream_id_text.h"
#include "player/controller/player_controller.h"

ChannelZapper::ChannelZapper(XtreamApiService &xtream, PlayerController &player, const LiveAccount &account,
                             QObject *parent)
    : QObject(parent), m_xtream(xtream), m_player(player), m_account(account)
{
}

QCoro::Task<Result<void>> ChannelZapper::play(LiveChannel channel, int index)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    // Numbers this call, so that after the wait it can tell whether a newer one has begun.
    const quint64 play = ++m_play;
    // Set before the address is known, so the interface marks the new channel at once.
    setCurrent(channel);
    setRow(index);
    // Used as it stands for accounts that are not Xtream; otherwise replaced by the built address.
    QString url = channel.stream_url;
    if (m_account.isXtream()) {
        const Result<QString> built = co_await m_xtream.buildLiveStreamUrl(channel.stream_id);
        if (!*alive)
            co_return Result<void>::failure(QStringLiteral("The live channels are closed"));
        if (!built)
            co_return Result<void>::failure(built.error());
        url = built.value();
    }
    // A later zap took over while the address was built.
    if (play != m_play)
        co_return Result<void>::success();
    Async::fireAndForget(m_player.playStream(
        url, channel.name, QStringLiteral("live"),
        StreamHeaders{channel.userAgent.value_or(QString()), channel.referrer.value_or(QString())}));
    Q_EMIT started(channel);
    co_return Result<void>::success();
}

std::optional<qsizetype> ChannelZapper::nextRow(qsizetype count) const
{
    if (count == 0 || m_row < 0)
        return std::nullopt;
    // In a list of 5, row 4 leads to 0, and so does a row left beyond the end by a longer list.
    return m_row + 1 >= count ? 0 : m_row + 1;
}

std::optional<qsizetype> ChannelZapper::previousRow(qsizetype count) const
{
    if (count == 0 || m_row < 0)
        return std::nullopt;
    // Limiting the row to the count handles a list that has shrunk: row 7 of 5 gives 4, the last
    // row. Row 0 gives -1, which wraps to the last row as well.
    const qsizetype previous = std::min(qsizetype(m_row), count) - 1;
    return previous < 0 ? count - 1 : previous;
}

void ChannelZapper::follow(const ChannelView &shown)
{
    // A channel that is not in the list gives -1, the same value as no channel, and stepping then
    // yields nothing.
    setRow(m_current ? int(shown.indexOfStreamId(m_current->stream_id)) : -1);
}

QVariantMap ChannelZapper::currentMap() const
{
    if (!m_current)
        return {};
    return {{QStringLiteral("streamId"), StreamIdText::of(m_current->stream_id)},
            {QStringLiteral("name"), m_current->name},
            // The server's raw icon never reaches the image loader: http(s) only, as in the rows.
            {QStringLiteral("logo"), channelLogo(*m_current)},
            {QStringLiteral("categoryId"), StreamIdText::of(m_current->category_id)}};
}

void ChannelZapper::setCurrent(std::optional<LiveChannel> channel)
{
    if (channel == m_current)
        return;
    m_current = std::move(channel);
    Q_EMIT currentChanged();
}

void ChannelZapper::setRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    Q_EMIT rowChanged();
}
