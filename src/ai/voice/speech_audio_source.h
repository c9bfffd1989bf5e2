#pragma once

#include <QByteArray>
#include <QObject>

/**
 * @brief Where the recogniser's sound comes from: 16 kHz, mono, signed 16-bit little-endian
 * samples. The microphone in the app; a sound file in the tests. UI thread only.
 */
class SpeechAudioSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /** @brief Whether there is anything to record from (a microphone on this machine). */
    virtual bool isPresent() const = 0;
    virtual bool start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void samplesReady(const QByteArray &pcm);
    /** @brief The source has no more sound (a file at its end, a device that went away). */
    void ended();
};
