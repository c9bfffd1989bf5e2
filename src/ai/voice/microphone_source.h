#pragma once

#include "ai/voice/speech_audio_source.h"

#include <memory>

class QAudioSource;
class QIODevice;

/** @brief The default audio input of the machine, read in the recogniser's format. */
class MicrophoneSource : public SpeechAudioSource
{
    Q_OBJECT

public:
    explicit MicrophoneSource(QObject *parent = nullptr);
    ~MicrophoneSource() override;

    bool isPresent() const override;
    bool start() override;
    void stop() override;

private:
    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_device{nullptr};
};
