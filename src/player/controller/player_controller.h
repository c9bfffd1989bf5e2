#pragma once

#include "core/qml/qml_singleton.h"
#include "core/result.h"
#include "player/controller/player_timings.h"
#include "player/controller/stream_configuration.h"
#include "player/engine/media_source_policy.h"
#include "player/engine/playback_engine.h"
#include "player/subtitles/subtitle_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class Preferences;
class SecureStorageService;
class WatchlistController;

/** @brief An on-demand title to start: where it is, which watch entry it writes and where it starts. */
struct VodStart
{
    QString url;
    QString mediaId;
    bool isMovie{true};
    QString mediaImage;
    QString title;
    qint64 startPositionSeconds{0};
    bool isEpisode{false};
    QString seriesId;
    /** @brief From the caller's catalogue; 0 when it has none. */
    qint64 durationSeconds{0};
};

/** @brief The watch entry a progress auto-save writes. */
struct ProgressTarget
{
    QString mediaId;
    bool isMovie{true};
    /** @brief 0 when the caller has none. */
    qint64 durationSeconds{0};
    QString title;
    QString imageUrl;
    bool isEpisode{false};
    QString seriesId;
};

/**
 * @brief The one application-wide player of live, on-demand and radio streams: per-kind engine
 * options and request headers for every open, live zapping, stall detection with recovery, and the
 * progress of on-demand titles in the watch entries. UI thread only.
 */
class PlayerController : public SubtitleController
{
    Q_OBJECT
    /** @brief The engine's playing flag. */
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTitleChanged)
    /** @brief Empty when no stream is current. */
    Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY currentUrlChanged)
    Q_PROPERTY(Stream::ContentType currentContentType READ currentContentType NOTIFY currentContentTypeChanged)
    /** @brief Index in the channel list of the playing channel; -1 when none. */
    Q_PROPERTY(int playerChannelIndex READ playerChannelIndex NOTIFY playerChannelIndexChanged)
    /** @brief A recovery is wanted or running; the live panel shows "Reconnecting..." meanwhile. */
    Q_PROPERTY(bool isRecovering READ isRecovering NOTIFY isRecoveringChanged)
    /** @brief The user paused; nothing restarts playback by itself meanwhile. */
    Q_PROPERTY(bool userPaused READ userPaused NOTIFY userPausedChanged)
    /** @brief Set by the player screen while it is open. */
    Q_PROPERTY(bool isPlayerScreenActive READ isPlayerScreenActive WRITE setPlayerScreenActive NOTIFY
                   isPlayerScreenActiveChanged)
    /** @brief Set by the live screen to its full-screen state. */
    Q_PROPERTY(bool isLiveFullscreen READ isLiveFullscreen WRITE setLiveFullscreen NOTIFY isLiveFullscreenChanged)
    /** @brief The open player screen's focus item; null when none. */
    Q_PROPERTY(QObject *playerFocusNode READ playerFocusNode WRITE setPlayerFocusNode NOTIFY playerFocusNodeChanged)
    Q_PROPERTY(PlaybackEngine *engine READ enginePointer CONSTANT)

public:
    /** @brief The stores and the watch entries must outlive the controller; call onInit() next. */
    PlayerController(std::unique_ptr<PlaybackEngine> engine, Preferences &preferences,
                     const SecureStorageService &secureStorage, WatchlistController &watchlist,
                     PlayerControllerOptions options = {}, QObject *parent = nullptr);
    ~PlayerController() override;

    using SubtitleController::engine;
    PlaybackEngine *enginePointer() const { return &engine(); }

    /** @brief Starts the engine, reads the referer and the hardware decoding setting, subscribes to the engine. */
    void onInit();
    /** @brief Cancels the timers, stops and releases the engine. */
    void onClose();

    // Playing. Each completes when the media is open; an open failure is returned (the engine's
    // error has already started a recovery).
    QCoro::Task<Result<void>> playStream(QString url, QString title, QString type = {});
    /** @brief Plays with the caller's headers instead of the player's own. */
    QCoro::Task<Result<void>> playRadio(QString url, HttpHeaders headers);
    /** @brief Starts an on-demand title: resume seek above 15 s and progress auto-save. */
    QCoro::Task<Result<void>> playVod(VodStart start);
    /** @brief Reopens the current URL without setting the options again; nothing without one. */
    QCoro::Task<Result<void>> reloadStream();
    /** @brief Zapping over the channel list; nothing when it is empty. */
    QCoro::Task<Result<void>> nextChannel();
    QCoro::Task<Result<void>> previousChannel();
    /** @brief Fills the channel list for zapping; no channel is current afterwards. */
    void setLiveChannelList(const QStringList &urls, const QStringList &names);
    Q_INVOKABLE void pausePlayback();
    Q_INVOKABLE void resumePlayback();

    // Configuration.
    /** @brief Classifies the stream, keeps its kind and sets all its options together; failures are logged. */
    QCoro::Task<> applyStreamConfiguration(QString url, bool isRecovery = false, QString type = {});
    Stream::MpvOptions buildMpvOptions(Stream::ContentType kind, bool isRecovery) const;
    /** @brief The request headers: the current User-Agent and, when known, the account's server as referer. */
    HttpHeaders _httpHeaders() const;
    /** @brief Keeps the active account's server address as the referer; failures leave it as it was. */
    QCoro::Task<> cacheRefererFromAccount();

    // Stall detection and recovery.
    void startStallWatchdog();
    void stopStallWatchdog();
    /** @brief One recovery attempt of the current stream; refused while one runs or after 10 in a series. */
    QCoro::Task<> recoverStream();
    static void switchUserAgent();

    // Progress.
    void startProgressAutoSave(const ProgressTarget &target);
    void stopProgressAutoSave();
    /** @brief Leaving the player: stops the timers and the engine, saves the final position once. */
    Q_INVOKABLE void stopAndSaveFinalPosition();
    /** @brief The auto-play-next switch: the secure value, else the preference, else on. */
    QCoro::Task<bool> readAutoPlayNextSetting() const;

    bool isPlaying() const { return m_isPlaying; }
    QString currentTitle() const { return m_currentTitle; }
    QString currentUrl() const { return m_currentUrl; }
    Stream::ContentType currentContentType() const { return m_currentContentType; }
    int playerChannelIndex() const { return m_playerChannelIndex; }
    QStringList channelUrls() const { return m_channelUrls; }
    QStringList channelNames() const { return m_channelNames; }
    bool isRecovering() const { return m_isRecovering; }
    bool recoveryInProgress() const { return m_recoveryInProgress; }
    int recoveryAttempts() const { return m_recoveryAttempts; }
    bool userPaused() const { return m_userPaused; }
    qint64 lastGoodPositionSeconds() const { return m_lastGoodPositionSeconds; }
    qint64 startPositionSeconds() const { return m_startPositionSeconds; }
    std::optional<QString> currentMediaId() const { return m_currentMediaId; }
    bool isPlayerScreenActive() const { return m_isPlayerScreenActive; }
    void setPlayerScreenActive(bool active);
    bool isLiveFullscreen() const { return m_isLiveFullscreen; }
    void setLiveFullscreen(bool fullscreen);
    QObject *playerFocusNode() const { return m_playerFocusNode; }
    void setPlayerFocusNode(QObject *node);

    static constexpr int maxRecoveryAttempts = 10;

Q_SIGNALS:
    void isPlayingChanged();
    void currentTitleChanged();
    void currentUrlChanged();
    void currentContentTypeChanged();
    void playerChannelIndexChanged();
    void isRecoveringChanged();
    void userPausedChanged();
    void isPlayerScreenActiveChanged();
    void isLiveFullscreenChanged();
    void playerFocusNodeChanged();

private:
    struct AutoSave
    {
        ProgressTarget target;
        qint64 savedAtStart{0};
    };

    void onPlayingChanged(bool playing);
    void onPositionChanged(double position);
    void onEngineError(const PlaybackError &error);
    void onPlaybackCompleted(bool completed);
    void checkLiveStall();
    void onHardRecoveryTimeout();
    void saveProgressTick();
    void resetRecoveryState();
    QCoro::Task<Result<void>> zapTo(int index);
    QCoro::Task<> resumeSeek(qint64 seconds, quint64 stream);
    /** @brief The first duration of a whole second or more, the current one first; 0 when the stream was replaced. */
    QCoro::Task<qint64> firstKnownDuration(quint64 stream);
    QCoro::Task<Result<void>> openCurrent(HttpHeaders headers);
    /** @brief A new stream replaces the current one; pending work for the old one is dropped. */
    void beginStream(const QString &url, const QString &title);
    qint64 wholeSeconds(double seconds) const { return qint64(seconds); }
    qint64 now() const { return m_clock(); }

    void setPlaying(bool playing);
    void setCurrentTitle(const QString &title);
    void setCurrentUrl(const QString &url);
    void setCurrentContentType(Stream::ContentType type);
    void setPlayerChannelIndex(int index);
    void setRecovering(bool recovering);
    void setUserPaused(bool paused);

    std::unique_ptr<PlaybackEngine> m_engine;
    Preferences &m_preferences;
    const SecureStorageService &m_secureStorage;
    WatchlistController &m_watchlist;
    PlayerTimings m_timings;
    PlayerClock m_clock;

    bool m_isPlaying{false};
    QString m_currentTitle;
    QString m_currentUrl;
    Stream::ContentType m_currentContentType{Stream::ContentType::vod};
    int m_playerChannelIndex{-1};
    QStringList m_channelUrls;
    QStringList m_channelNames;
    std::optional<QString> m_cachedReferer;
    std::optional<bool> m_hardwareDecoding;

    bool m_isRecovering{false};
    bool m_recoveryInProgress{false};
    int m_recoveryAttempts{0};
    std::optional<qint64> m_lastRecoveryAttemptAt;
    std::optional<qint64> m_lastProgressTime;
    qint64 m_startPositionSeconds{0};
    qint64 m_lastGoodPositionSeconds{0};
    bool m_userPaused{false};
    QTimer m_stallWatchdogTimer;
    QTimer m_hardRecoveryTimer;
    QTimer m_playNudgeTimer;
    /** @brief Counts the streams made current, so late work for a replaced one can tell. */
    quint64 m_streamGeneration{0};
    /** @brief Counts recovery attempts; only the latest one may end recoveryInProgress. */
    quint64 m_recoveryRun{0};

    std::optional<QString> m_currentMediaId;
    bool m_currentIsMovie{true};
    QTimer m_progressAutoSaveTimer;
    std::optional<AutoSave> m_autoSave;

    bool m_isPlayerScreenActive{false};
    bool m_isLiveFullscreen{false};
    QPointer<QObject> m_playerFocusNode;
};

ZELTO_QML_SINGLETON(PlayerController)
