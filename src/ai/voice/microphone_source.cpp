/*
 * Records from the default audio input and passes each block of samples on as it arrives. start()
 * opens a new source each time, and stop(), which start() and the destructor also call, drops it
 * again.
 */
#include "microphone_source.h"

#include "ai/ai_log.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

MicrophoneSource::MicrophoneSource(QObject *parent) : SpeechAudioSource(parent) {}

MicrophoneSource::~MicrophoneSource() { stop(); }

bool MicrophoneSource::isPresent() const { return !QMediaDevices::defaultAudioInput().isNull(); }

bool MicrophoneSource::start()
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format)) {
        qCWarning(lcAi) << "[SpeechService] the microphone cannot record 16 kHz mono";
        return false;
    }
    m_source = std::make_unique<QAudioSource>(device, format);
    m_device = m_source->start();
    if (!m_device) {
        m_source.reset();
        return false;
    }
    connect(m_device, &QIODevice::readyRead, this, [this] {
        if (m_device)
            Q_EMIT samplesReady(m_device->readAll());
    });
    connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        // A deliberate stop also leads to StoppedState, so only a stop with an error is reported
        // as the end.
        if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
            Q_EMIT ended();
    });
    return true;
}

void MicrophoneSource::stop()
{
    if (!m_source)
        return;
    // Cleared first, so the readyRead handler finds null while the source that owns the device is
    // closing.
    m_device = nullptr;
    m_source->stop();
    m_source.reset();
}
