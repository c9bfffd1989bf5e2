/*
 * Plays one muted inline preview at a time on an engine separate from the main player. A request
 * releases the loaded engine, makes and initializes a new one, publishes it, then opens the
 * address and seeks to the start. The request coroutine can resume after a newer request, a stop
 * or the destruction of the manager, so after its waits it checks a weak self pointer before
 * touching members, then the token or the published engine. Position, duration and seeks act on
 * the published engine and do nothing, or give 0, without one.
 */
#include "vod/detail/episode_preview_manager.h"

#include "core/async/fire_and_forget.h"
#include "vod/vod_log.h"

#include <QPointer>

namespace {
const QString previewsLogTag = QStringLiteral("[EpisodePreviewManager] ");
}

EpisodePreviewManager::EpisodePreviewManager(EngineMaker makeEngine, QObject *parent)
    : QObject(parent), m_makeEngine(std::move(makeEngine))
{
}

EpisodePreviewManager::~EpisodePreviewManager()
{
    // The engine is discarded directly instead of through releasePlayer(), so no change signal
    // goes out during destruction.
    if (m_engine)
        discard(m_engine);
}

void EpisodePreviewManager::setCurrent(std::optional<QString> episodeId)
{
    // currentEpisodeChanged also notifies the engine property, so callers must change m_engine
    // before they come here.
    if (m_currentEpisodeId == episodeId)
        return;
    m_currentEpisodeId = std::move(episodeId);
    Q_EMIT currentEpisodeChanged();
}

void EpisodePreviewManager::discard(const std::shared_ptr<PlaybackEngine> &engine)
{
    // A failed stop is only logged; dispose() and the count must still follow, or livePlayers()
    // would keep counting this engine.
    if (const Result<void> stopped = engine->stop(); !stopped)
        Log::debug(lcVod(), previewsLogTag + QStringLiteral("Error disposing preview player: ") + stopped.error());
    engine->dispose();
    --m_livePlayers;
}

QCoro::Task<> EpisodePreviewManager::releasePlayer()
{
    // The member is emptied before the signal and the disposal, so a listener that reads engine()
    // gets null and not a player about to be disposed.
    const std::shared_ptr<PlaybackEngine> engine = std::move(m_engine);
    m_engine.reset();
    setCurrent(std::nullopt);
    if (engine)
        discard(engine);
    co_return;
}

void EpisodePreviewManager::startPreview(const QString &episodeId, qint64 startSecond, const QString &url)
{
    Async::fireAndForget(requestPreview(episodeId, startSecond, url));
}

void EpisodePreviewManager::stop()
{
    Async::fireAndForget(stopPreview());
}

// The texts are taken by value because the coroutine outlives the call, and references could
// dangle after the first wait.
QCoro::Task<> EpisodePreviewManager::requestPreview(QString episodeId, qint64 startSecond, QString url)
{
    const QPointer self(this);
    const quint64 token = ++m_requestToken;
    m_requestedEpisodeId = episodeId;
    // Asking again for the loaded episode keeps its engine and playback position; startSecond is
    // not applied then.
    if (m_currentEpisodeId == episodeId && m_engine)
        co_return;
    Log::info(lcVod(), previewsLogTag + QStringLiteral("Requesting preview for episode: %1 (start: %2s)").arg(episodeId).arg(startSecond));
    co_await releasePlayer();
    if (!self)
        co_return;
    if (token != m_requestToken || m_requestedEpisodeId != episodeId) {
        Log::info(lcVod(), previewsLogTag + QStringLiteral("Aborted before creation: token mismatch or canceled"));
        co_return;
    }
    const std::shared_ptr<PlaybackEngine> engine = m_makeEngine();
    ++m_livePlayers;
    co_await engine->initialize();
    if (!self)
        co_return;
    engine->setProperty(QStringLiteral("title"), QStringLiteral("Preview"));
    if (const Result<void> muted = engine->setVolume(0); !muted)
        Log::warning(lcVod(), previewsLogTag + QStringLiteral("Error starting preview: ") + muted.error());
    // The engine is still local here, so an overtaken request has to discard it itself;
    // releasePlayer() could not find it.
    if (token != m_requestToken || m_requestedEpisodeId != episodeId) {
        Log::info(lcVod(), previewsLogTag + QStringLiteral("Aborted after creation: token mismatch"));
        discard(engine);
        co_return;
    }
    // Set before setCurrent(), whose signal makes views read the engine again.
    m_engine = engine;
    setCurrent(episodeId);
    // This request keeps the engine alive while it waits: a newer request disposes it, and every
    // call on it then fails instead of touching a freed player.
    const std::shared_ptr<PlaybackEngine> playing = engine;
    const Result<void> opened = co_await playing->open({}, url);
    if (!self)
        co_return;
    Result<void> started = opened;
    // The seek needs an open medium, and is skipped when the engine was replaced during the wait.
    if (opened && startSecond > 0 && m_engine == playing)
        started = playing->seek(double(startSecond));
    if (!started || m_engine != playing) {
        if (!started)
            Log::warning(lcVod(), previewsLogTag + QStringLiteral("Error starting preview: ") + started.error());
        // With a stale token a newer request or stop is in charge; stopPreview() would raise the
        // token again and cancel it.
        if (token == m_requestToken)
            co_await stopPreview();
        co_return;
    }
    Log::info(lcVod(), previewsLogTag + QStringLiteral("Preview successfully playing for: ") + episodeId);
    Q_EMIT previewStarted(episodeId);
}

QCoro::Task<> EpisodePreviewManager::stopPreview()
{
    // The token is raised before the release, so a request still waiting finds it changed and
    // gives up.
    ++m_requestToken;
    m_requestedEpisodeId.reset();
    co_await releasePlayer();
}

void EpisodePreviewManager::seek(double seconds)
{
    if (!m_engine)
        return;
    if (const Result<void> sought = m_engine->seek(seconds); !sought)
        Log::warning(lcVod(), previewsLogTag + QStringLiteral("Seek error: ") + sought.error());
}

void EpisodePreviewManager::seekBy(double seconds)
{
    if (!m_engine)
        return;
    // At position 5, a step of -10 gives 0; at 95 of 100, a step of +10 gives 100. A duration of 0
    // sets no upper limit.
    double target = std::max(0.0, m_engine->position() + seconds);
    if (m_engine->duration() > 0 && m_engine->duration() < target)
        target = m_engine->duration();
    if (const Result<void> sought = m_engine->seek(target); !sought)
        Log::warning(lcVod(), previewsLogTag + QStringLiteral("SeekBy error: ") + sought.error());
}

double EpisodePreviewManager::position() const
{
    return m_engine ? m_engine->position() : 0;
}

double EpisodePreviewManager::duration() const
{
    return m_engine ? m_engine->duration() : 0;
}
