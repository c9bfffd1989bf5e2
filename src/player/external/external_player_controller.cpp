/*
 * Plays a network URL or a local file on an engine it makes itself, and mirrors the engine's state
 * into properties with change signals. onInit() builds the engine and its subtitle controller and
 * starts initialization; play, pause and resume do nothing until that has finished, and onClose()
 * releases both and resets the mirrored values. The play methods are coroutines, so after a
 * co_await they check that the controller and the same engine still exist before touching members.
 * A failed network open is followed by a TCP probe that picks the message to show.
 */
#include "player/external/external_player_controller.h"

#include "core/async/fire_and_forget.h"
#include "core/log/redaction.h"
#include "player/player_log.h"

#include <QCoroAbstractSocket>
#include <QTcpSocket>
#include <QUrl>

namespace {
const QString networkUserAgent = QStringLiteral("IPTVSmartersPro");
constexpr int probeTimeoutMs = 5000;

bool isNetworkScheme(const QString &scheme)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtmp"),
                                     QStringLiteral("rtmps"), QStringLiteral("rtsp")};
    return schemes.contains(scheme.toLower());
}

// Used when the URL names no port: https gives 443, rtsp 554, and plain http falls through to 80.
int defaultPort(const QString &scheme)
{
    const QString lower = scheme.toLower();
    if (lower == QLatin1String("https"))
        return 443;
    if (lower.startsWith(QLatin1String("rtmp")))
        return 1935;
    if (lower == QLatin1String("rtsp"))
        return 554;
    return 80;
}
} // namespace

ExternalPlayerController::ExternalPlayerController(EngineMaker makeEngine, Preferences &preferences,
                                                   OnlineSubtitleSource *onlineSubtitles, QObject *parent)
    : QObject(parent), m_makeEngine(std::move(makeEngine)), m_preferences(preferences), m_onlineSubtitles(onlineSubtitles)
{
}

ExternalPlayerController::~ExternalPlayerController()
{
    // Covers an owner that never closed the player; after an earlier onClose() it returns at the
    // null check.
    onClose();
}

void ExternalPlayerController::onInit()
{
    if (m_engine)
        return;
    m_engine = m_makeEngine();
    m_subtitles = std::make_unique<SubtitleController>(*m_engine, m_preferences, nullptr,
                                                       SubtitleController::Owner::externalPlayer);
    m_subtitles->setOnlineSubtitleSource(m_onlineSubtitles);
    connect(m_subtitles.get(), &SubtitleController::showMessage, this, &ExternalPlayerController::showMessage);
    // Connected before the engine starts, so its first reports already reach the mirrored values.
    connect(m_engine.get(), &PlaybackEngine::playingChanged, this, &ExternalPlayerController::setPlaying);
    connect(m_engine.get(), &PlaybackEngine::positionChanged, this, &ExternalPlayerController::setPosition);
    connect(m_engine.get(), &PlaybackEngine::durationChanged, this, &ExternalPlayerController::setDuration);
    Q_EMIT engineChanged();
    m_subtitles->loadSubtitleStyle();
    // Not awaited: onInit() returns at once, and isEngineReady turns true later.
    Async::fireAndForget(startEngine(m_engine.get()));
}

QCoro::Task<> ExternalPlayerController::startEngine(QPointer<PlaybackEngine> engine)
{
    const QPointer self(this);
    co_await engine->initialize();
    // During the wait the controller may have been deleted, or onClose() and a new onInit() may
    // have put another engine in place; readiness of the old one must not be reported for the new
    // one.
    if (!self || !engine || engine != m_engine.get())
        co_return;
    setEngineReady(true);
}

void ExternalPlayerController::onClose()
{
    if (!m_engine)
        return;
    // Cut off first, so signals sent during dispose() cannot overwrite the values reset below.
    m_engine->disconnect(this);
    m_engine->dispose();
    // QML may still hold the engine and the subtitles for the rest of this event: release them afterwards.
    m_subtitles.release()->deleteLater();
    // Queued after the subtitle controller, which was built on a reference to this engine;
    // deferred deletes run in the order they were posted.
    m_engine.release()->deleteLater();
    Q_EMIT engineChanged();
    setEngineReady(false);
    setSources({}, {});
    setPlaying(false);
    setPosition(0);
    // Reset by hand because setDuration() never turns m_hasDuration back to false.
    m_duration = 0;
    m_hasDuration = false;
    Q_EMIT durationChanged();
    Q_EMIT hasDurationChanged();
    setFullscreen(false);
}

QCoro::Task<> ExternalPlayerController::playNetworkVideo(QString url)
{
    if (!m_engine || !m_isEngineReady)
        co_return;
    const QPointer self(this);
    const QPointer<PlaybackEngine> engine = m_engine.get();
    setBusy(true);
    // Set before the open, because the failure check below compares against it.
    setSources(url, {});
    const HttpHeaders headers{{QStringLiteral("User-Agent"), networkUserAgent}};
    const Result<void> opened = co_await engine->open(headers, url);
    if (!self || engine != m_engine.get())
        co_return;
    // An open that failed after another source took over stays silent, so it cannot clear the
    // newer one.
    if (!opened && m_networkUrl == url) {
        const QUrl address(url);
        OpenFailure failure = OpenFailure::other;
        if (isNetworkScheme(address.scheme()))
            failure = co_await classifyFailure(address);
        if (!self || engine != m_engine.get())
            co_return;
        // The error text may contain the URL, so it is redacted before it reaches the screen and
        // the log.
        reportNetworkFailure(failure, redactText(opened.error()));
        setSources({}, {});
    }
    setBusy(false);
}

// The first two cases show a fixed text and keep the error for the log; only the general case
// shows the error to the user.
void ExternalPlayerController::reportNetworkFailure(OpenFailure failure, const QString &error)
{
    switch (failure) {
    case OpenFailure::socket:
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Network Error"),
                                            QStringLiteral("No internet connection. Please check your network settings.")));
        Log::warning(lcPlayer(), QStringLiteral("Network socket error: ") + error);
        return;
    case OpenFailure::timeout:
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Timeout Error"),
                                            QStringLiteral("Video request timed out. Please try again.")));
        Log::warning(lcPlayer(), QStringLiteral("Network timeout error: ") + error);
        return;
    case OpenFailure::other:
        break;
    }
    Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Failed to play network video: ") + error));
    Log::warning(lcPlayer(), QStringLiteral("Network video play error: ") + error);
}

// Opens a bare TCP connection to the URL's host. If that succeeds the network works, so the
// failure lies with the stream and counts as other. A port in the URL wins over the default: https
// with :8443 probes 8443, without it 443.
QCoro::Task<ExternalPlayerController::OpenFailure> ExternalPlayerController::classifyFailure(QUrl url)
{
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(defaultPort(url.scheme()))));
    const bool connected = co_await qCoro(socket).waitForConnected(probeTimeoutMs);
    if (connected)
        co_return OpenFailure::other;
    // A socket still looking up or connecting when the 5000 ms run out is a timeout. A refused
    // connection or a failed host lookup has already returned it to the unconnected state and
    // counts as socket.
    co_return socket.error() == QAbstractSocket::SocketTimeoutError || socket.state() != QAbstractSocket::UnconnectedState
        ? OpenFailure::timeout
        : OpenFailure::socket;
}

QCoro::Task<> ExternalPlayerController::playLocalVideo(QString path)
{
    if (!m_engine || !m_isEngineReady)
        co_return;
    const QPointer self(this);
    const QPointer<PlaybackEngine> engine = m_engine.get();
    setBusy(true);
    setSources({}, path);
    // Has to come before open(), which plays only local files allowed this way.
    engine->allowLocalFile(path);
    const HttpHeaders noHeaders;
    const Result<void> opened = co_await engine->open(noHeaders, path);
    if (!self || engine != m_engine.get())
        co_return;
    // play() runs only after a successful open; a failure of either step ends in the same message
    // below.
    const Result<void> played = opened ? engine->play() : opened;
    if (!played && m_localFilePath == path) {
        const QString error = redactText(played.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Failed to play local video: ") + error));
        Log::warning(lcPlayer(), QStringLiteral("Local video play error: ") + error);
        setSources({}, {});
    }
    setBusy(false);
}

void ExternalPlayerController::pausePlayback()
{
    if (m_engine && m_isEngineReady)
        m_engine->pause();
}

void ExternalPlayerController::resumePlayback()
{
    if (m_engine && m_isEngineReady)
        m_engine->play();
}

void ExternalPlayerController::setBusy(bool busy)
{
    // The subtitle controller exists only between onInit() and onClose().
    if (m_subtitles)
        m_subtitles->setSubtitleBusy(busy);
}

// Callers pass at most one non-empty source, so starting one kind clears the other, and two empty
// strings clear both.
void ExternalPlayerController::setSources(const QString &networkUrl, const QString &localFilePath)
{
    if (networkUrl != m_networkUrl) {
        m_networkUrl = networkUrl;
        Q_EMIT networkUrlChanged();
    }
    if (localFilePath != m_localFilePath) {
        m_localFilePath = localFilePath;
        Q_EMIT localFilePathChanged();
    }
}

void ExternalPlayerController::setEngineReady(bool ready)
{
    if (ready == m_isEngineReady)
        return;
    m_isEngineReady = ready;
    Q_EMIT isEngineReadyChanged();
}

void ExternalPlayerController::setPlaying(bool playing)
{
    if (playing == m_isPlaying)
        return;
    m_isPlaying = playing;
    Q_EMIT isPlayingChanged();
}

void ExternalPlayerController::setPosition(double seconds)
{
    // The engine may report the same value again; only a real change is signalled.
    if (seconds == m_position)
        return;
    m_position = seconds;
    Q_EMIT positionChanged();
}

void ExternalPlayerController::setDuration(double seconds)
{
    if (seconds != m_duration) {
        m_duration = seconds;
        Q_EMIT durationChanged();
    }
    // Latches on the first positive duration: 0 leaves it false, 120 sets it, and a later 0
    // changes the duration but not the flag, which only onClose() clears.
    if (seconds > 0 && !m_hasDuration) {
        m_hasDuration = true;
        Q_EMIT hasDurationChanged();
    }
}

void ExternalPlayerController::setFullscreen(bool fullscreen)
{
    if (fullscreen == m_isFullscreen)
        return;
    m_isFullscreen = fullscreen;
    Q_EMIT isFullscreenChanged();
}

void ExternalPlayerController::setPlayerFocusNode(QObject *node)
{
    if (node == m_playerFocusNode)
        return;
    m_playerFocusNode = node;
    Q_EMIT playerFocusNodeChanged();
}
