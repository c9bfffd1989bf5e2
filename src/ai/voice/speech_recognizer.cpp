/*
 * Runs one listening session at a time: sound from the source goes to a decoder on its own thread,
 * and the words come back as partial and final results. Each session gets a new number that
 * travels with the requests and answers, so an answer left over from an older session is dropped.
 * A session goes from listening to finishing, when the source is stopped and the decoder is asked
 * for its final words, unless stop() cancels it.
 */
#include "speech_recognizer.h"

#include "ai/ai_log.h"
#include "ai/voice/speech_audio_source.h"
#include "ai/voice/sphinx_decoder.h"

#include <QDir>
#include <QFileInfo>

SpeechRecognizer::ModelFolders SpeechRecognizer::installedModels()
{
    return {{QStringLiteral("en_US"), QStringLiteral("/usr/share/pocketsphinx/model/en-us")}};
}

SpeechRecognizer::SpeechRecognizer(SpeechAudioSource &source, ModelFolders models, QObject *parent)
    : QObject(parent), m_source(source), m_models(std::move(models))
{
    // Reaching the ten seconds is a normal finish, so the words heard until then still arrive as a
    // final result.
    m_limit.setSingleShot(true);
    m_limit.setInterval(std::chrono::seconds(10));
    connect(&m_limit, &QTimer::timeout, this, &SpeechRecognizer::finishListening);

    // Has no parent, because an object with a parent cannot move to another thread. Signals
    // between the two threads are queued, so the decoder handles begin, feed and finish in the
    // order they were emitted.
    auto *decoder = new SphinxDecoder;
    decoder->moveToThread(&m_thread);
    m_decoder = decoder;
    connect(&m_thread, &QThread::finished, decoder, &QObject::deleteLater);
    connect(this, &SpeechRecognizer::beginOnWorker, decoder, &SphinxDecoder::begin);
    connect(this, &SpeechRecognizer::feedOnWorker, decoder, &SphinxDecoder::feed);
    connect(this, &SpeechRecognizer::finishOnWorker, decoder, &SphinxDecoder::finish);
    connect(this, &SpeechRecognizer::cancelOnWorker, decoder, &SphinxDecoder::cancel);
    connect(decoder, &SphinxDecoder::partialResult, this, [this](int session, const QString &words) {
        // Sound captured before the end is still being decoded while the listening finishes.
        if (session == m_session && (m_listening || m_finishing))
            Q_EMIT result(words, false);
    });
    connect(decoder, &SphinxDecoder::speechEnded, this, [this](int session) {
        if (session == m_session)
            finishListening();
    });
    connect(decoder, &SphinxDecoder::finalResult, this, [this](int session, const QString &words) {
        if (session != m_session || !m_finishing)
            return;
        // Cleared before the signals, so a slot that calls stop() finds nothing left to cancel.
        m_finishing = false;
        Q_EMIT result(words, true);
        Q_EMIT status(QStringLiteral("done"));
    });
    connect(decoder, &SphinxDecoder::failed, this, [this](int session, const QString &reason) {
        if (session != m_session)
            return;
        endSession();
        m_finishing = false;
        Q_EMIT error(reason);
    });
    connect(&m_source, &SpeechAudioSource::samplesReady, this, [this](const QByteArray &pcm) {
        if (m_listening)
            Q_EMIT feedOnWorker(m_session, pcm);
    });
    connect(&m_source, &SpeechAudioSource::ended, this, &SpeechRecognizer::finishListening);
    m_thread.start();
}

SpeechRecognizer::~SpeechRecognizer()
{
    endSession();
    m_thread.quit();
    m_thread.wait();
}

bool SpeechRecognizer::initialize()
{
    for (auto it = m_models.cbegin(); it != m_models.cend(); ++it) {
        if (hasModel(it.key()))
            return true;
    }
    return false;
}

bool SpeechRecognizer::hasModel(const QString &localeId) const
{
    const QString folder = m_models.value(localeId);
    // The names inside the folder are the same whatever the locale.
    return !folder.isEmpty() && QFileInfo(folder + QStringLiteral("/en-us.lm.bin")).isFile()
           && QDir(folder + QStringLiteral("/en-us")).exists();
}

bool SpeechRecognizer::listen(const QString &localeId)
{
    stop();
    if (!hasModel(localeId))
        return false;
    ++m_session;
    Q_EMIT beginOnWorker(m_session, m_models.value(localeId));
    // Set before the source starts, so samples sent during start() are not dropped and
    // endSession() also stops a source that failed to start.
    m_listening = true;
    if (!m_source.start()) {
        endSession();
        Q_EMIT error(QStringLiteral("the microphone could not be opened"));
        return false;
    }
    m_limit.start();
    Q_EMIT status(QStringLiteral("listening"));
    return true;
}

void SpeechRecognizer::stop()
{
    if (!m_listening && !m_finishing)
        return;
    const bool wasListening = m_listening;
    endSession();
    m_finishing = false;
    Q_EMIT cancelOnWorker(m_session);
    if (wasListening)
        Q_EMIT status(QStringLiteral("notListening"));
}

void SpeechRecognizer::finishListening()
{
    if (!m_listening)
        return;
    // Stopping the source first keeps samples from being queued behind the finish request.
    endSession();
    m_finishing = true;
    Q_EMIT finishOnWorker(m_session);
}

void SpeechRecognizer::endSession()
{
    m_limit.stop();
    if (m_listening)
        m_source.stop();
    m_listening = false;
}
