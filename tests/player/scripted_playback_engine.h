/*
 * Plays the engine's part in tests with no media behind it. Calls made by the code under test are
 * recorded in public lists and counters, while the test speaks for the engine through setters that
 * store a value and then emit the matching signal. The two directions are not linked: a play or a
 * seek leaves the flag and the position alone until the test changes them. Commands report
 * success, except an open made while a failure is still due.
 */
#pragma once

#include "player/engine/playback_engine.h"

#include <QList>
#include <QVariantMap>

#include <functional>
#include <utility>

// An engine whose playing flag, position, duration, end and errors the test sets, for the timing
// rules a real stream cannot be made to hit at a chosen millisecond.
class ScriptedPlaybackEngine final : public PlaybackEngine
{
public:
    struct Open
    {
        HttpHeaders headers;
        QString url;
    };

    QList<Open> opens;
    QList<double> seeks;
    // Kept apart from the exact seeks, so a test can tell which kind was asked for.
    QList<double> keyframeSeeks;
    QVariantMap properties;
    int plays{0};
    int pauses{0};
    int stops{0};
    // How many of the coming opens fail. Each failure takes one off, so 2 fails the next two opens
    // and lets the third succeed.
    int failingOpens{0};
    /** @brief What a failing open reports, in the engine's words. */
    QString failingOpenError{QStringLiteral("refused")};
    /** @brief Told of every property set, before the set. */
    std::function<void(const QString &name, const QVariant &value)> onSetProperty;

    // Stores before it emits, as the other setters do, so a slot that reads isPlaying() or state()
    // already gets the new value. The signal goes out even if the value is the same as before.
    void setPlayingNow(bool playing)
    {
        m_playing = playing;
        Q_EMIT playingChanged(playing);
    }
    void setPositionNow(double seconds)
    {
        m_position = seconds;
        Q_EMIT positionChanged(seconds);
    }
    void setDurationNow(double seconds)
    {
        m_duration = seconds;
        Q_EMIT durationChanged(seconds);
    }
    void fail() { Q_EMIT errorOccurred(PlaybackError{.message = QStringLiteral("Stream broke")}); }
    /** @brief A playback error with the engine's text for it. */
    void fail(const QString &originalError)
    {
        // The two texts differ by the prefix, so a test can tell which of them the receiver used.
        Q_EMIT errorOccurred(PlaybackError{.message = QStringLiteral("[MpvPlaybackEngine] ") + originalError,
                                           .originalError = originalError});
    }
    void complete() { Q_EMIT completed(); }

    QCoro::Task<> initialize() override { co_return; }
    void dispose() override {}
    double position() const override { return m_position; }
    double duration() const override { return m_duration; }
    bool isPlaying() const override { return m_playing; }
    bool isBuffering() const override { return false; }
    // Follows the flag alone: a pause reads as idle, and buffering or opening is not reported.
    Playback::State state() const override { return m_playing ? Playback::State::playing : Playback::State::idle; }
    QString subtitleText() const override { return {}; }
    QVariantList tracks() const override { return {}; }
    double volume() const override { return 100; }
    double speed() const override { return 1; }
    int videoWidth() const override { return 0; }
    int videoHeight() const override { return 0; }

    // Records the attempt before deciding how it ends, so failed opens are in the list too.
    // Nothing is awaited, so the error signal is out before the caller gets the failure, and both
    // carry the same message.
    QCoro::Task<Result<void>> open(HttpHeaders headers, QString url) override
    {
        opens.append({std::move(headers), url});
        if (failingOpens > 0) {
            --failingOpens;
            const QString message = QStringLiteral("Failed to open media: ") + failingOpenError;
            Q_EMIT errorOccurred(PlaybackError{.message = message, .originalError = failingOpenError});
            co_return Result<void>::failure(message);
        }
        co_return Result<void>::success();
    }
    void allowLocalFile(const QString &) override {}
    Result<void> play() override { return ++plays, Result<void>::success(); }
    Result<void> pause() override { return ++pauses, Result<void>::success(); }
    Result<void> seek(double seconds) override { return seeks.append(seconds), Result<void>::success(); }
    Result<void> seekToKeyframe(double seconds) override { return keyframeSeeks.append(seconds), Result<void>::success(); }
    Result<void> stop() override { return ++stops, Result<void>::success(); }
    void hideNativeSubtitles() override {}
    // Takes any name and keeps the value unconverted; a second write replaces the first.
    Result<void> setProperty(const QString &name, const QVariant &value) override
    {
        if (onSetProperty)
            onSetProperty(name, value);
        properties.insert(name, value);
        return Result<void>::success();
    }
    // A name that was not set before gives success with an invalid QVariant, not a failure.
    Result<QVariant> getProperty(const QString &name) const override
    {
        return Result<QVariant>::success(properties.value(name));
    }
    Result<void> setVolume(double) override { return Result<void>::success(); }
    Result<void> setSpeed(double) override { return Result<void>::success(); }
    Result<void> selectAudioTrack(int) override { return Result<void>::success(); }
    Result<void> selectVideoTrack(int) override { return Result<void>::success(); }
    Result<void> selectExternalSubtitle(const QString &) override { return Result<void>::success(); }
    Result<void> selectNoSubtitle() override { return Result<void>::success(); }

private:
    double m_position{0};
    double m_duration{0};
    bool m_playing{false};
};
