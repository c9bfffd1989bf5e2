#pragma once

#include "core/result.h"
#include "player/engine/media_source_policy.h"
#include "player/engine/playback_error.h"
#include "player/engine/playback_state.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * @brief The one seam between the application and the media engine.
 *
 * Setters only forward to the engine; every observable value below changes when the engine
 * reports it, once per batch of engine events. All calls and signals are on the UI thread.
 * Using an engine before initialize() is a programming error.
 */
class PlaybackEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlaybackEngineFactory")
    /** @brief Playback position in seconds. */
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    /** @brief Duration in seconds; 0 until the engine knows it. */
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    /** @brief True while playback runs (loaded, not paused, not waiting for data). */
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    /** @brief True while a loaded stream waits for data. */
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(Playback::State state READ state NOTIFY stateChanged)
    /** @brief True while an open waits for its media to load. */
    Q_PROPERTY(bool opening READ isOpening NOTIFY stateChanged)
    /** @brief The current subtitle line(s) of the selected subtitle track; the application draws it. */
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)
    /** @brief The engine's track list: maps with id, type ("video", "audio", "sub"), title, lang, selected, external. */
    Q_PROPERTY(QVariantList tracks READ tracks NOTIFY tracksChanged)
    /** @brief Volume 0..100. */
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    /** @brief Playback rate, 1 = normal. */
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoSizeChanged)

public:
    using QObject::QObject;

    /** @brief Creates the player at once, before the first suspension. */
    virtual QCoro::Task<> initialize() = 0;
    /** @brief Closes the error channel and releases the player; later calls fail. */
    virtual void dispose() = 0;

    virtual double position() const = 0;
    virtual double duration() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isBuffering() const = 0;
    virtual Playback::State state() const = 0;
    bool isOpening() const { return state() == Playback::State::opening; }
    virtual QString subtitleText() const = 0;
    virtual QVariantList tracks() const = 0;
    virtual double volume() const = 0;
    virtual double speed() const = 0;
    virtual int videoWidth() const = 0;
    virtual int videoHeight() const = 0;

    /**
     * @brief Opens @p url with @p headers on every request made for it and starts playing.
     *
     * Completes when the media is loaded. On failure a PlaybackError "Failed to open media: ..."
     * is emitted and the result fails with the same message. An open replaced by a newer open or
     * by stop() completes successfully without an error.
     */
    virtual QCoro::Task<Result<void>> open(HttpHeaders headers, QString url) = 0;
    /** @brief Lets open() play a local file the user picked; no other local file is opened. */
    virtual void allowLocalFile(const QString &path) = 0;

    virtual Result<void> play() = 0;
    virtual Result<void> pause() = 0;
    /** @brief Absolute seek in seconds. */
    virtual Result<void> seek(double seconds) = 0;
    /** @brief Absolute seek to the nearest keyframe: quick enough to follow a dragged seek bar. */
    virtual Result<void> seekToKeyframe(double seconds) { return seek(seconds); }
    /** @brief Stops playback and unloads the media. */
    virtual Result<void> stop() = 0;
    /** @brief Keeps the engine's own subtitle drawing off; failures are ignored. */
    virtual void hideNativeSubtitles() = 0;

    /**
     * @brief Sets an engine property or option by name. Text is parsed by the engine; lists and
     * maps go as lists and maps, so values with commas arrive whole.
     */
    virtual Result<void> setProperty(const QString &name, const QVariant &value) = 0;
    virtual Result<QVariant> getProperty(const QString &name) const = 0;

    /** @brief 0..100. */
    virtual Result<void> setVolume(double volume) = 0;
    virtual Result<void> setSpeed(double speed) = 0;
    /** @brief A track id from tracks(), or -1 for none. */
    virtual Result<void> selectAudioTrack(int id) = 0;
    virtual Result<void> selectVideoTrack(int id) = 0;
    /** @brief Adds (once) and selects a local subtitle file given by path or file URI. */
    virtual Result<void> selectExternalSubtitle(const QString &pathOrUri) = 0;
    virtual Result<void> selectNoSubtitle() = 0;

Q_SIGNALS:
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void playingChanged(bool playing);
    void bufferingChanged(bool buffering);
    void stateChanged();
    /** @brief The media reached its end. */
    void completed();
    /** @brief The error channel: open failures and errors the engine reports during playback. */
    void errorOccurred(const PlaybackError &error);
    void subtitleTextChanged();
    void tracksChanged();
    void volumeChanged();
    void speedChanged();
    void videoSizeChanged();
};
