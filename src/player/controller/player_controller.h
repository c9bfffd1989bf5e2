#pragma once

#include "accounts/models/live_channel.h"
#include "player/controller/live_recording.h"
#include "core/qml/qml_singleton.h"
#include "core/result.h"
#include "player/controller/player_timings.h"
#include "player/controller/progress_auto_save.h"
#include "player/controller/stall_recovery.h"
#include "player/controller/stream_configuration.h"
#include "player/engine/media_source_policy.h"
#include "player/engine/playback_engine.h"
#include "player/subtitles/subtitle_controller.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqml.h>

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

/** @brief Request headers a playlist entry asks for; empty fields leave the player's own. */
struct StreamHeaders
{
    QString userAgent{};
    QString referrer{};
};

/**
 * @brief The one application-wide player of live, on-demand and radio streams: per-kind engine
 * options and request headers for every open, live zapping, and the start and end of on-demand
 * titles. Recovery, progress saving and subtitles are its parts. UI thread only.
 */
class PlayerController : public QObject, private StreamReopener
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
    /** @brief Why the current stream cannot play, once that is certain or the attempts are spent; empty otherwise. */
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY failureMessageChanged)
    /** @brief The user paused; nothing restarts playback by itself meanwhile. */
    Q_PROPERTY(bool userPaused READ userPaused NOTIFY userPausedChanged)
    /** @brief Set by the player screen while it is open. */
    Q_PROPERTY(bool isPlayerScreenActive READ isPlayerScreenActive WRITE setPlayerScreenActive NOTIFY
                   isPlayerScreenActiveChanged)
    /** @brief Set by the live screen to its full-screen state. */
    Q_PROPERTY(bool isLiveFullscreen READ isLiveFullscreen WRITE setLiveFullscreen NOTIFY isLiveFullscreenChanged)
    /** @brief The open player page's focus node (a FocusNode): where the remote's keys bring the focus back. */
    Q_PROPERTY(QObject *playerFocusNode READ playerFocusNode WRITE setPlayerFocusNode NOTIFY playerFocusNodeChanged)
    Q_PROPERTY(PlaybackEngine *engine READ enginePointer CONSTANT)
    Q_PROPERTY(SubtitleController *subtitles READ subtitlesPointer CONSTANT)
    /** @brief An instant recording of the playing stream runs. */
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY recordingChanged)
    /** @brief The running recording's file; "" when none runs. */
    Q_PROPERTY(QString recordingPath READ recordingPath NOTIFY recordingChanged)
    /** @brief The application provides the instant recording; without it the player shows no Record control. */
    Q_PROPERTY(bool canRecord READ canRecord NOTIFY recordingChanged)

public:
    /** @brief Every reference must outlive the controller; call onInit() next. */
    PlayerController(std::unique_ptr<PlaybackEngine> engine, Preferences &preferences,
                     const SecureStorageService &secureStorage, WatchlistController &watchlist,
                     PlayerControllerOptions options = {}, QObject *parent = nullptr);
    ~PlayerController() override;

    PlaybackEngine &engine() const { return *m_engine; }
    PlaybackEngine *enginePointer() const { return m_engine.get(); }
    SubtitleController &subtitles() { return m_subtitles; }
    SubtitleController *subtitlesPointer() { return &m_subtitles; }
    StallRecovery &recovery() { return m_recovery; }
    ProgressAutoSave &progress() { return m_progress; }

    /** @brief Starts the engine, reads the referer, subscribes to the engine. */
    void onInit();
    /** @brief Cancels the timers, stops and releases the engine. */
    void onClose();

    // Playing. Each completes when the media is open; an open failure is returned (the engine's
    // error has already started a recovery). A stream replaced before its open completes at once.
    /** @brief @p headers, from the playlist entry, take precedence over the player's own. */
    QCoro::Task<Result<void>> playStream(QString url, QString title, QString type = {}, StreamHeaders headers = {});
    /** @brief Plays with the caller's headers instead of the player's own. */
    QCoro::Task<Result<void>> playRadio(QString url, HttpHeaders headers);
    /** @brief Starts an on-demand title: resume seek above 15 s and progress auto-save. */
    QCoro::Task<Result<void>> playVod(VodStart start);
    /** @brief Reopens the current URL without setting the options again; nothing without one. */
    QCoro::Task<Result<void>> reloadStream();
    /** @brief Zapping over the channel list; nothing when it is empty. */
    QCoro::Task<Result<void>> nextChannel();
    QCoro::Task<Result<void>> previousChannel();
    /** @brief Fills the channel list for zapping, with each channel's own headers where it has them;
     *  no channel is current afterwards. */
    void setLiveChannelList(const QStringList &urls, const QStringList &names,
                            const QList<StreamHeaders> &headers = {});
    /** @brief The same from the channels themselves, in one pass: each channel's stream URL, name and
     *  headers. */
    void setLiveChannelList(const QList<LiveChannel> &channels);
    Q_INVOKABLE void pausePlayback();
    Q_INVOKABLE void resumePlayback();

    // Configuration.
    /** @brief Classifies the stream, keeps its kind, reads the hardware decoding setting and sets all
     *  the stream's options together; failures are logged. Unless @p isRecovery, the stream also starts
     *  at normal speed with the engine's own choice of video track. */
    QCoro::Task<> applyStreamConfiguration(QString url, bool isRecovery = false, QString type = {});
    /** @brief With the hardware decoding setting as last read; before any read, hardware decoding. */
    Stream::MpvOptions buildMpvOptions(Stream::ContentType kind, bool isRecovery) const;
    /** @brief The request headers: the current stream's own, else the current User-Agent and the
     *  account's server as referer when known. */
    HttpHeaders _httpHeaders() const;
    /** @brief Keeps the active account's server address as the referer; failures leave it as it was. */
    QCoro::Task<> cacheRefererFromAccount();

    /** @brief The instant recording the Record control runs; must outlive the controller. */
    void setLiveRecording(LiveRecording *recording);
    bool isRecording() const { return m_liveRecording && m_liveRecording->isRecording(); }
    QString recordingPath() const { return m_liveRecording ? m_liveRecording->recordingPath() : QString(); }
    bool canRecord() const { return m_liveRecording != nullptr; }
    /** @brief The Record control: starts or stops the instant recording. */
    Q_INVOKABLE void toggleLiveRecording();
    /** @brief Ends the instant recording, if one runs, with its file closed. */
    Q_INVOKABLE void stopLiveRecording();

    /** @brief Leaving the player: stops the timers and the engine, saves the final position once. */
    Q_INVOKABLE void stopAndSaveFinalPosition();
    /** @brief The auto-play-next switch: the secure value, else the preference, else on. */
    QCoro::Task<bool> readAutoPlayNextSetting() const;

    bool isPlaying() const { return m_isPlaying; }
    QString currentTitle() const { return m_currentTitle; }
    QString currentUrl() const { return m_stream.url; }
    Stream::ContentType currentContentType() const { return m_stream.kind; }
    int playerChannelIndex() const { return m_playerChannelIndex; }
    QStringList channelUrls() const { return m_channelUrls; }
    QStringList channelNames() const { return m_channelNames; }
    bool isRecovering() const { return m_recovery.isRecovering(); }
    QString failureMessage() const { return m_recovery.failureMessage(); }
    bool recoveryInProgress() const { return m_recovery.recoveryInProgress(); }
    int recoveryAttempts() const { return m_recovery.recoveryAttempts(); }
    bool userPaused() const { return m_recovery.userPaused(); }
    qint64 lastGoodPositionSeconds() const { return m_recovery.lastGoodPositionSeconds(); }
    qint64 startPositionSeconds() const { return m_stream.startPositionSeconds; }
    std::optional<QString> currentMediaId() const { return m_currentMediaId; }
    /** @brief The channel the next zap starts from; the lists may arrive later. */
    void setPlayerChannelIndex(int index);
    bool isPlayerScreenActive() const { return m_isPlayerScreenActive; }
    void setPlayerScreenActive(bool active);
    bool isLiveFullscreen() const { return m_isLiveFullscreen; }
    void setLiveFullscreen(bool fullscreen);
    QObject *playerFocusNode() const { return m_playerFocusNode; }
    void setPlayerFocusNode(QObject *node);

    static constexpr int maxRecoveryAttempts = StallRecovery::maxRecoveryAttempts;

Q_SIGNALS:
    void isPlayingChanged();
    void currentTitleChanged();
    void currentUrlChanged();
    void currentContentTypeChanged();
    void playerChannelIndexChanged();
    void isRecoveringChanged();
    void failureMessageChanged();
    void userPausedChanged();
    void isPlayerScreenActiveChanged();
    void isLiveFullscreenChanged();
    void playerFocusNodeChanged();
    void recordingChanged();

private:
    void onPlayingChanged(bool playing);
    void onPlaybackCompleted();
    QCoro::Task<Result<void>> zapTo(int index);
    QCoro::Task<> resumeSeek(qint64 seconds, quint64 stream);
    QCoro::Task<Result<void>> reopenStream(QString url, Stream::ContentType kind) override;
    /** @brief Configures and opens @p url unless a newer stream replaced this one meanwhile. */
    QCoro::Task<Result<void>> configureAndOpen(QString url, QString type, quint64 stream);
    /** @brief A new stream replaces the current one; pending work for the old one is dropped. */
    void beginStream(const QString &url, const QString &title, StreamHeaders headers = {});
    /** @brief Forgets the stream that was left, unless a newer one began since. */
    void resetAfterLeaving(quint64 leftGeneration);

    void setPlaying(bool playing);
    void setCurrentTitle(const QString &title);
    void setCurrentUrl(const QString &url);
    void setCurrentContentType(Stream::ContentType type);

    std::unique_ptr<PlaybackEngine> m_engine;
    Preferences &m_preferences;
    const SecureStorageService &m_secureStorage;
    CurrentStream m_stream{};
    StreamHeaders m_streamHeaders{};
    SubtitleController m_subtitles;
    StallRecovery m_recovery;
    ProgressAutoSave m_progress;

    bool m_isPlaying{false};
    QString m_currentTitle;
    int m_playerChannelIndex{-1};
    QStringList m_channelUrls;
    QStringList m_channelNames;
    QList<StreamHeaders> m_channelHeaders;
    std::optional<QString> m_cachedReferer;
    std::optional<bool> m_hardwareDecoding;

    std::optional<QString> m_currentMediaId;
    WatchKind m_currentKind{WatchKind::movie};

    bool m_isPlayerScreenActive{false};
    bool m_isLiveFullscreen{false};
    QPointer<QObject> m_playerFocusNode;
    QPointer<LiveRecording> m_liveRecording;
};

ZELTO_QML_SINGLETON(PlayerController)
