/*
 * Turns the route's argument map into either a live start or an on-demand start and hands it to
 * the player controller. The order is: set the player and the watchlist, read the arguments, start
 * playback, stop once on leaving. The watchlist has to be there before reading, because the saved
 * position is looked up at that moment. Only one of the two starts is ever filled, and it stays
 * for the life of the session. Once stopped, the session starts nothing more.
 */
#include "player/screen/player_screen_session.h"

#include "accounts/watch/watchlist_controller.h"
#include "core/async/fire_and_forget.h"
#include "core/stable_hash.h"
#include "player/player_log.h"

#include <QJsonObject>

#include <algorithm>

namespace {
const QString screenLogTag = QStringLiteral("[PlayerScreen] ");

// The server's fields under their JSON keys; a playlist channel's stream headers under their own names.
LiveChannel channelFrom(const QVariant &value)
{
    const QVariantMap fields = value.toMap();
    LiveChannel channel = LiveChannel::fromJson(QJsonObject::fromVariantMap(fields));
    // Only a non-empty value overrides, so a blank entry does not wipe what fromJson read.
    if (const QString agent = fields.value(QStringLiteral("userAgent")).toString(); !agent.isEmpty())
        channel.userAgent = agent;
    if (const QString referrer = fields.value(QStringLiteral("referrer")).toString(); !referrer.isEmpty())
        channel.referrer = referrer;
    return channel;
}

StreamHeaders headersOf(const LiveChannel &channel)
{
    return {channel.userAgent.value_or(QString()), channel.referrer.value_or(QString())};
}

// The parameters are held by value because the coroutine may resume after startPlayback has
// returned.
QCoro::Task<> logStartFailure(QCoro::Task<Result<void>> playing, QString what)
{
    const Result<void> played = co_await std::move(playing);
    if (!played)
        Log::warning(lcPlayer(), screenLogTag + what + played.error());
}
} // namespace

PlayerScreenSession::PlayerScreenSession(QObject *parent) : QObject(parent) {}

void PlayerScreenSession::setPlayer(PlayerController *player)
{
    // std::exchange stores the new pointer and returns the old one, so the signal fires only on a
    // real change.
    if (std::exchange(m_player, player) != player)
        Q_EMIT playerChanged();
}

void PlayerScreenSession::setWatchlist(WatchlistController *watchlist)
{
    if (std::exchange(m_watchlist, watchlist) != watchlist)
        Q_EMIT watchlistChanged();
}

QString PlayerScreenSession::movieIdFor(const QString &url)
{
    // The id depends on the URL alone, not on the title, so a movie opened under a different URL
    // is not matched to its earlier entry.
    return QStringLiteral("movie_") + QString::number(stableHash64(url));
}

void PlayerScreenSession::readArguments(const QVariantMap &arguments)
{
    // The first non-empty map wins, and later calls neither change nor signal anything. An empty
    // map does not use up the one read.
    if (arguments.isEmpty() || m_live || m_vod)
        return;
    // The URL alone does not decide, since a live start may carry fullUrl too; vodName must be
    // there as well.
    if (arguments.contains(QStringLiteral("vodName")) && arguments.contains(QStringLiteral("fullUrl")))
        readOnDemand(arguments);
    else
        readLive(arguments);
    Q_EMIT argumentsRead();
}

void PlayerScreenSession::readLive(const QVariantMap &arguments)
{
    LiveStart start;
    if (const QVariant channel = arguments.value(QStringLiteral("channel")); channel.isValid() && !channel.isNull())
        start.channel = channelFrom(channel);
    const QVariantList channels = arguments.value(QStringLiteral("channelsList")).toList();
    start.channels.reserve(channels.size());
    for (const QVariant &channel : channels)
        start.channels.append(channelFrom(channel));
    // A missing index counts as 0. With three channels 7 becomes 2 and -1 becomes 0; with an empty
    // list the index stays as sent.
    start.currentIndex = arguments.value(QStringLiteral("currentIndex"), 0).toInt();
    // The caller's index may not fit the list it sent; zapping goes on from a channel of the list.
    if (!start.channels.isEmpty())
        start.currentIndex = std::clamp(start.currentIndex, 0, int(start.channels.size()) - 1);
    start.fullUrl = arguments.value(QStringLiteral("fullUrl")).toString();
    // Set even when no channel was given, so live() turns true and a second read is refused.
    m_live = std::move(start);
}

void PlayerScreenSession::readOnDemand(const QVariantMap &arguments)
{
    VodStart start;
    start.url = arguments.value(QStringLiteral("fullUrl")).toString();
    start.title = arguments.value(QStringLiteral("vodName")).toString();
    start.mediaImage = arguments.value(QStringLiteral("mediaImage")).toString();
    Log::info(lcPlayer(), screenLogTag + QStringLiteral("PlayerScreen: VOD=") + start.title);
    const QVariant episodeId = arguments.value(QStringLiteral("episodeId"));
    const QVariant duration = arguments.value(QStringLiteral("durationSecs"));
    if (episodeId.isValid() && !episodeId.isNull()) {
        m_episodeId = episodeId.toString();
        // "Show - Pilot" gives "Show"; a title without the separator is taken whole.
        m_seriesName = start.title.section(QStringLiteral(" - "), 0, 0);
    }
    // The episode id is used as the media id only when it is non-empty and a duration came with
    // it. Otherwise the title is stored as a movie, under the mediaId sent or, failing that, one
    // made from the URL.
    if (m_episodeId.isEmpty() || !duration.isValid() || duration.isNull()) {
        const QString mediaId = arguments.value(QStringLiteral("mediaId")).toString();
        start.mediaId = mediaId.isEmpty() ? movieIdFor(start.url) : mediaId;
        start.isMovie = true;
    } else {
        start.mediaId = m_episodeId;
        start.isMovie = false;
        // Having an episode id does not set this flag; it comes from the arguments and is false
        // when absent.
        start.isEpisode = arguments.value(QStringLiteral("isEpisode"), false).toBool();
        start.seriesId = arguments.value(QStringLiteral("seriesId")).toString();
        start.durationSeconds = duration.toLongLong();
    }
    // Must follow the branches above, which settle the kind and the id the lookup uses. Without a
    // watchlist the title starts at 0.
    start.startPositionSeconds =
        m_watchlist ? m_watchlist->savedPositionSeconds(watchKindOf(start.isMovie, start.isEpisode), start.mediaId) : 0;
    m_vod = std::move(start);
}

void PlayerScreenSession::startPlayback()
{
    // The player pointer also turns null when the controller is destroyed. The stopped check keeps
    // a late first-frame call from starting playback on a screen already left.
    if (!m_player || m_stopped)
        return;
    if (m_vod)
        Async::fireAndForget(logStartFailure(m_player->playVod(*m_vod), QStringLiteral("Video error: ")));
    else if (m_live)
        startLive();
}

void PlayerScreenSession::startLive()
{
    const LiveStart &start = *m_live;
    // The list and index are handed over before the stream is opened, and also when there is no
    // channel to play.
    m_player->setLiveChannelList(start.channels);
    m_player->setPlayerChannelIndex(start.currentIndex);
    if (!start.channel)
        return;
    Log::info(lcPlayer(), screenLogTag + QStringLiteral("PlayerScreen: Channel=%1 Index=%2")
                                       .arg(start.channel->name)
                                       .arg(start.currentIndex));
    // A URL from the route takes precedence over the channel's own; the headers come from the
    // channel either way.
    const QString url = start.fullUrl.isEmpty() ? start.channel->stream_url : start.fullUrl;
    Async::fireAndForget(logStartFailure(m_player->playStream(url, start.channel->name, QString(), headersOf(*start.channel)),
                                    QStringLiteral("Video error: ")));
}

bool PlayerScreenSession::stopOnce()
{
    if (m_stopped)
        return false;
    // Set before the signal and the player call, so a handler that calls back in gets false and
    // cannot stop twice.
    m_stopped = true;
    Q_EMIT stoppedChanged();
    if (m_player)
        m_player->stopAndSaveFinalPosition();
    return true;
}
