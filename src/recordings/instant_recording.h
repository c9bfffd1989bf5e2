#pragma once

#include "core/navigation/ui_message.h"
#include "player/controller/live_recording.h"
#include "recordings/http_stream_recorder.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

class PlayerController;
class Preferences;

struct InstantRecordingServices
{
    Preferences &preferences;
    PlayerController &player;
    std::function<QDateTime()> now{&QDateTime::currentDateTime};
    std::chrono::milliseconds stallLimit{HttpStreamRecorder::defaultStallLimit};
};

/**
 * @brief Records the stream the player plays, at once, into the recordings folder: a second request
 * for the player's URL with the player's request headers. At most one runs; a start that still waits
 * for the server counts as running for a second press. UI thread only.
 */
class InstantRecording : public LiveRecording
{
    Q_OBJECT

public:
    explicit InstantRecording(InstantRecordingServices services, QObject *parent = nullptr);
    ~InstantRecording() override;

    bool isRecording() const override { return m_isRecording; }
    QString recordingPath() const override { return m_recordingPath; }
    void toggle() override;
    void stop() override;

    /** @brief False when nothing was started (a message tells why); the recording runs once the server answers. */
    bool startLiveRecording();

Q_SIGNALS:
    void showMessage(const UiMessage &message);

private:
    void onFinished(const StreamOutcome &outcome);
    /** @brief Closes the connection and the file and leaves the recording state, telling nothing. */
    void end();

    InstantRecordingServices m_services;
    std::unique_ptr<HttpStreamRecorder> m_recorder;
    bool m_isRecording{false};
    QString m_recordingPath;
    QString m_startingPath;
};
