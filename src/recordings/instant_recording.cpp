/*
 * Records the stream the player shows by requesting its URL a second time and writing what arrives
 * into a .ts file. A start checks the folder and the URL, creates the recorder and then waits; the
 * recording state begins only with the recorder's responded signal. m_recorder is set from the
 * start on, so it also marks a start still waiting, while m_isRecording marks only one the server
 * has answered. A stop by the user and an end of the stream both leave through end().
 */
#include "recordings/instant_recording.h"

#include "player/controller/player_controller.h"
#include "recordings/recording_file_name.h"
#include "recordings/recordings_folder.h"
#include "recordings/recordings_log.h"

#include <QFileInfo>

namespace {
const QString instantLogTag = QStringLiteral("[InstantRecording] ");
} // namespace

InstantRecording::InstantRecording(InstantRecordingServices services, QObject *parent)
    : LiveRecording(parent), m_services(std::move(services))
{
}

InstantRecording::~InstantRecording() = default;

// While a start waits for the server m_isRecording is still false, so a second press goes to
// startLiveRecording(), which refuses it because m_recorder is set.
void InstantRecording::toggle()
{
    if (m_isRecording)
        stop();
    else
        startLiveRecording();
}

bool InstantRecording::startLiveRecording()
{
    if (m_isRecording || m_recorder)
        return false;
    const QString folder = RecordingsFolder::loadRecordingPath(m_services.preferences);
    if (folder.isEmpty()) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Please select a recording path in settings")));
        return false;
    }
    const QString url = m_services.player.currentUrl();
    if (url.isEmpty()) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Cannot determine stream URL.")));
        return false;
    }
    const QString fileName = RecordingFileName::safeTitle(m_services.player.currentTitle(), QStringLiteral("LiveTV"))
                             + QLatin1Char('_') + RecordingFileName::secondStamp(m_services.now()) + QStringLiteral(".ts");
    // Kept apart from m_recordingPath, so recordingPath() stays empty until the server has
    // answered.
    m_startingPath = RecordingFileName::unusedPath(RecordingFileName::inFolder(folder, fileName));

    m_recorder = std::make_unique<HttpStreamRecorder>();
    m_recorder->setStallLimit(m_services.stallLimit);
    connect(m_recorder.get(), &HttpStreamRecorder::responded, this, [this] {
        m_recordingPath = m_startingPath;
        m_isRecording = true;
        Q_EMIT stateChanged();
        Q_EMIT showMessage(UiMessage{QStringLiteral("Recording Started"),
                                     QStringLiteral("Saving to: ") + QFileInfo(m_recordingPath).fileName(),
                                     UiMessage::Kind::success});
    });
    connect(m_recorder.get(), &HttpStreamRecorder::finished, this, &InstantRecording::onFinished);
    m_recorder->start(StreamRequest{QUrl(url), m_services.player._httpHeaders(), m_startingPath, 0});
    return true;
}

void InstantRecording::onFinished(const StreamOutcome &outcome)
{
    // end() causes this outcome itself by calling cancel(), which emits before it returns; going
    // on here would enter end() a second time.
    if (outcome.kind == StreamOutcome::Kind::cancelled)
        return;
    if (!m_isRecording) {
        Log::warning(lcRecordings(), instantLogTag + QStringLiteral("Error starting recording: ") + outcome.error);
        // The recorder is still emitting finished, so it must outlive this call; releasing it also
        // lets the next start pass its guard.
        m_recorder.release()->deleteLater();
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Failed to start recording: ") + outcome.error));
        return;
    }
    if (outcome.kind == StreamOutcome::Kind::failed)
        Log::warning(lcRecordings(), instantLogTag + QStringLiteral("Recording stream error: ") + outcome.error);
    // A stream that ended or broke after the start is treated like a stop by the user: the file
    // keeps what arrived and is reported as saved.
    if (!outcome.fileFault) {
        stop();
        return;
    }
    // The file, not the stream, failed: what was written stays, and the message says why it ended.
    const bool wroteSome = m_recorder && m_recorder->written() > 0;
    // Read before end(), which clears m_recordingPath; wroteSome is taken earlier for the same
    // reason, as end() gives up the recorder.
    const QString fileName = QFileInfo(m_recordingPath).fileName();
    end();
    Q_EMIT showMessage(wroteSome ? UiMessage{QStringLiteral("Recording Stopped"),
                                             outcome.error + QStringLiteral(". Saved: ") + fileName, UiMessage::Kind::warning}
                                 : UiMessage::error(QStringLiteral("Error"), QStringLiteral("Recording failed: ") + outcome.error));
}

void InstantRecording::stop()
{
    // Empty when the start was still waiting for the server, which makes such a stop silent.
    const QString fileName = m_isRecording ? QFileInfo(m_recordingPath).fileName() : QString();
    end();
    if (!fileName.isEmpty())
        Q_EMIT showMessage(UiMessage{QStringLiteral("Recording Stopped"), QStringLiteral("Saved: ") + fileName,
                                     UiMessage::Kind::success});
}

void InstantRecording::end()
{
    if (m_recorder) {
        m_recorder->cancel();
        m_recorder.release()->deleteLater();
    }
    if (!m_isRecording)
        return;
    m_isRecording = false;
    m_recordingPath.clear();
    Q_EMIT stateChanged();
}
