#pragma once

#include "player/engine/media_source_policy.h"
#include "player/engine/mpv_observed_state.h"
#include "player/engine/playback_engine.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <mpv/client.h>

#include <atomic>
#include <memory>

class PendingOpen;

/** @brief How an engine's player is made. */
struct MpvEngineSettings
{
    /** @brief "libmpv" renders into MpvVideoItem; "null" plays without a picture (tests). */
    QString videoOutput{QStringLiteral("libmpv")};
    /** @brief Empty: mpv picks the audio output. */
    QString audioOutput{};
};

/**
 * @brief The engine on libmpv: owns the mpv handle, drains its events on the UI thread (the
 * wakeup callback queues the drain on the Qt loop) and publishes one state per drained batch.
 */
class MpvPlaybackEngine final : public PlaybackEngine
{
    Q_OBJECT

public:
    explicit MpvPlaybackEngine(MpvEngineSettings settings = {}, QObject *parent = nullptr);
    ~MpvPlaybackEngine() override;

    QCoro::Task<> initialize() override;
    void dispose() override;

    double position() const override { return m_observed.position; }
    double duration() const override { return m_observed.duration; }
    bool isPlaying() const override { return m_state == Playback::State::playing; }
    bool isBuffering() const override { return m_state == Playback::State::buffering; }
    Playback::State state() const override { return m_state; }
    QString subtitleText() const override { return m_observed.subtitleText; }
    QVariantList tracks() const override { return m_observed.tracks; }
    double volume() const override { return m_observed.volume; }
    double speed() const override { return m_observed.speed; }
    int videoWidth() const override { return m_observed.videoWidth; }
    int videoHeight() const override { return m_observed.videoHeight; }

    QCoro::Task<Result<void>> open(HttpHeaders headers, QString url) override;
    void allowLocalFile(const QString &path) override { m_sources.allowLocalFile(path); }

    Result<void> play() override;
    Result<void> pause() override;
    Result<void> seek(double seconds) override;
    Result<void> seekToKeyframe(double seconds) override;
    Result<void> stop() override;
    void hideNativeSubtitles() override;

    Result<void> setProperty(const QString &name, const QVariant &value) override;
    Result<QVariant> getProperty(const QString &name) const override;

    Result<void> setVolume(double volume) override;
    Result<void> setSpeed(double speed) override;
    Result<void> selectAudioTrack(int id) override;
    Result<void> selectVideoTrack(int id) override;
    Result<void> selectExternalSubtitle(const QString &pathOrUri) override;
    Result<void> selectNoSubtitle() override;

    /** @brief The mpv core for the video renderer; null before initialize() and after dispose(). */
    std::shared_ptr<mpv_handle> handle() const { return m_handle; }

private:
    struct Snapshot
    {
        MpvObservedState observed;
        Playback::State state;
    };

    static void onWakeup(void *engine);
    bool createPlayer();
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void onFileLoaded();
    void onEndFile(const mpv_event_end_file &end);
    void onLogMessage(const mpv_event_log_message &message);
    void publish(const Snapshot &before);
    Playback::Inputs stateInputs() const;

    static bool changesOnItsOwn(const QString &name);
    Result<void> command(const QVariantMap &arguments, QVariant *result = nullptr);
    Result<void> applyRequestHeaders(const HttpHeaders &headers);
    Result<void> selectTrack(const char *property, int id);
    void supersedePendingOpen();
    void finishPendingOpen(Result<void> result);
    Result<void> openFailure(const QString &error);
    void emitError(const QString &message, const QString &originalError);
    QString engineErrorText(int mpvError) const;

    MpvEngineSettings m_settings;
    std::shared_ptr<mpv_handle> m_handle;
    MediaSourcePolicy m_sources;
    MpvObservedState m_observed;
    Playback::State m_state{Playback::State::idle};
    std::shared_ptr<PendingOpen> m_pendingOpen;
    // The playlist entry of the latest open; events of any other entry belong to replaced media.
    qint64 m_activeEntryId{-1};
    qint64 m_startedEntryId{-1};
    bool m_fileLoaded{false};
    /** @brief The current file showed a picture: without a sound device it still plays. */
    bool m_fileHadVideo{false};
    /** @brief The latest error lines (and ffmpeg's warnings) since the last open, redacted: why it failed. */
    QStringList m_loggedProblems;
    static constexpr int maxLoggedProblems = 3;
    QString m_defaultUserAgent;
    /** @brief The options this engine last wrote and mpv took, by name. */
    QHash<QString, QVariant> m_writtenOptions;
    std::atomic_bool m_drainQueued{false};
    bool m_disposed{false};
};
