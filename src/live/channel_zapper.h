#pragma once

#include "accounts/models/live_channel.h"
#include "core/async/alive_flag.h"
#include "core/result.h"
#include "live/channel_view.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>

#include <optional>

class LiveAccount;
class PlayerController;
class XtreamApiService;

/** @brief The channel that plays and its row in the shown list; plays a channel and steps to the next. UI
 * thread only. */
class ChannelZapper : public QObject
{
    Q_OBJECT

public:
    ChannelZapper(XtreamApiService &xtream, PlayerController &player, const LiveAccount &account,
                  QObject *parent = nullptr);

    /** @brief Fails only when the live address cannot be built; a later play taking over is no failure. */
    QCoro::Task<Result<void>> play(LiveChannel channel, int index);
    /** @brief The row after the playing one in a list of @p count, round at the end; nothing without one. */
    std::optional<qsizetype> nextRow(qsizetype count) const;
    std::optional<qsizetype> previousRow(qsizetype count) const;
    /** @brief The playing mark follows its channel into @p shown, or leaves it. */
    void follow(const ChannelView &shown);

    const std::optional<LiveChannel> &current() const { return m_current; }
    /** @brief streamId, name, logo and categoryId of the channel that plays; empty when none. */
    QVariantMap currentMap() const;
    int row() const { return m_row; }
    void setCurrent(std::optional<LiveChannel> channel);
    void setRow(int row);

Q_SIGNALS:
    void currentChanged();
    void rowChanged();
    /** @brief The player was asked to play @p channel. */
    void started(const LiveChannel &channel);

private:
    XtreamApiService &m_xtream;
    PlayerController &m_player;
    const LiveAccount &m_account;
    std::optional<LiveChannel> m_current;
    int m_row{-1};
    quint64 m_play{0};
    AliveFlag m_alive;
};
