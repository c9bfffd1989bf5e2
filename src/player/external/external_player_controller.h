#pragma once

#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "player/engine/playback_engine.h"
#include "player/subtitles/subtitle_controller.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class Preferences;

/**
 * @brief The External Video page's own player: a network URL the user types or a video file the user
 * picks, on an engine of its own made when the page opens and released when it closes (no stream
 * options, no recovery, no progress). Its subtitles work like the application player's. UI thread only.
 */
class ExternalPlayerController : public QObject
{
    Q_OBJECT
    /** @brief Null while no page is open. */
    Q_PROPERTY(PlaybackEngine *engine READ engine NOTIFY engineChanged)
    /** @brief Null while no page is open. */
    Q_PROPERTY(SubtitleController *subtitles READ subtitles NOTIFY engineChanged)
    Q_PROPERTY(bool isEngineReady READ isEngineReady NOTIFY isEngineReadyChanged)
    /** @brief The URL being played; empty when none. */
    Q_PROPERTY(QString networkUrl READ networkUrl NOTIFY networkUrlChanged)
    /** @brief The file being played; empty when none. */
    Q_PROPERTY(QString localFilePath READ localFilePath NOTIFY localFilePathChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    /** @brief Set by the first duration above 0. */
    Q_PROPERTY(bool hasDuration READ hasDuration NOTIFY hasDurationChanged)
    /** @brief The page's full-screen mode; it changes only what Back does. */
    Q_PROPERTY(bool isFullscreen READ isFullscreen WRITE setFullscreen NOTIFY isFullscreenChanged)
    /** @brief The open page's play/pause focus node. */
    Q_PROPERTY(QObject *playerFocusNode READ playerFocusNode WRITE setPlayerFocusNode NOTIFY playerFocusNodeChanged)

public:
    using EngineMaker = std::function<std::unique_ptr<PlaybackEngine>()>;

    /** @brief @p preferences and @p onlineSubtitles (which may be none) must outlive the controller. */
    ExternalPlayerController(EngineMaker makeEngine, Preferences &preferences, OnlineSubtitleSource *onlineSubtitles,
                             QObject *parent = nullptr);
    ~ExternalPlayerController() override;

    /** @brief The page opened: a new engine starts, the subtitle look is read. */
    Q_INVOKABLE void onInit();
    /** @brief The page closed: the engine is released without being stopped first. */
    Q_INVOKABLE void onClose();

    /** @brief Plays @p url; failures end in a snackbar and clear both sources. */
    QCoro::Task<> playNetworkVideo(QString url);
    Q_INVOKABLE QCoro::QmlTask playNetworkVideoFromQml(const QString &url) { return playNetworkVideo(url); }
    /** @brief Plays a file the user picked. */
    QCoro::Task<> playLocalVideo(QString path);
    Q_INVOKABLE QCoro::QmlTask playLocalVideoFromQml(const QString &path) { return playLocalVideo(path); }
    Q_INVOKABLE void pausePlayback();
    Q_INVOKABLE void resumePlayback();

    PlaybackEngine *engine() const { return m_engine.get(); }
    SubtitleController *subtitles() const { return m_subtitles.get(); }
    bool isEngineReady() const { return m_isEngineReady; }
    QString networkUrl() const { return m_networkUrl; }
    QString localFilePath() const { return m_localFilePath; }
    bool isPlaying() const { return m_isPlaying; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    bool hasDuration() const { return m_hasDuration; }
    bool isFullscreen() const { return m_isFullscreen; }
    void setFullscreen(bool fullscreen);
    QObject *playerFocusNode() const { return m_playerFocusNode; }
    void setPlayerFocusNode(QObject *node);

    /** @brief How an open of a network URL failed, told by connecting to its host afterwards. */
    enum class OpenFailure { socket, timeout, other };

Q_SIGNALS:
    void showMessage(const UiMessage &message);
    void engineChanged();
    void isEngineReadyChanged();
    void networkUrlChanged();
    void localFilePathChanged();
    void isPlayingChanged();
    void positionChanged();
    void durationChanged();
    void hasDurationChanged();
    void isFullscreenChanged();
    void playerFocusNodeChanged();

private:
    QCoro::Task<> startEngine(QPointer<PlaybackEngine> engine);
    static QCoro::Task<OpenFailure> classifyFailure(QUrl url);
    void reportNetworkFailure(OpenFailure failure, const QString &error);
    void setBusy(bool busy);
    void setSources(const QString &networkUrl, const QString &localFilePath);
    void setEngineReady(bool ready);
    void setPlaying(bool playing);
    void setPosition(double seconds);
    void setDuration(double seconds);

    EngineMaker m_makeEngine;
    Preferences &m_preferences;
    OnlineSubtitleSource *m_onlineSubtitles{nullptr};
    std::unique_ptr<PlaybackEngine> m_engine;
    std::unique_ptr<SubtitleController> m_subtitles;
    bool m_isEngineReady{false};
    QString m_networkUrl;
    QString m_localFilePath;
    bool m_isPlaying{false};
    double m_position{0.0};
    double m_duration{0.0};
    bool m_hasDuration{false};
    bool m_isFullscreen{false};
    QPointer<QObject> m_playerFocusNode;
};

ZELTO_QML_SINGLETON(ExternalPlayerController)
