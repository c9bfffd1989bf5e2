/*
 * Runs pocketsphinx on chunks of sound and reports words as they change. One utterance is open at
 * a time, known by its session number, and -1 means none. Calls with another number are dropped,
 * so chunks still queued from an ended listening do no harm.
 */
#include "sphinx_decoder.h"

#include <pocketsphinx.h>

SphinxDecoder::SphinxDecoder(QObject *parent) : QObject(parent) {}

SphinxDecoder::~SphinxDecoder() { release(); }

void SphinxDecoder::release()
{
    // The decoder was built from the configuration, so it is freed first.
    if (m_decoder)
        ps_free(m_decoder);
    if (m_config)
        cmd_ln_free_r(m_config);
    m_decoder = nullptr;
    m_config = nullptr;
    m_modelDir.clear();
}

bool SphinxDecoder::load(const QString &modelDir)
{
    if (m_decoder && m_modelDir == modelDir)
        return true;
    release();
    // The encoded paths are kept in variables because the argument list holds bare pointers into
    // them.
    const QByteArray hmm = (modelDir + QStringLiteral("/en-us")).toLocal8Bit();
    const QByteArray lm = (modelDir + QStringLiteral("/en-us.lm.bin")).toLocal8Bit();
    const QByteArray dict = (modelDir + QStringLiteral("/cmudict-en-us.dict")).toLocal8Bit();
    m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                           dict.constData(), "-logfn", "/dev/null", nullptr);
    if (!m_config)
        return false;
    m_decoder = ps_init(m_config);
    if (!m_decoder) {
        release();
        return false;
    }
    m_modelDir = modelDir;
    return true;
}

QString SphinxDecoder::hypothesis() const
{
    int32 score = 0;
    const char *words = ps_get_hyp(m_decoder, &score);
    return words ? QString::fromUtf8(words).trimmed() : QString();
}

void SphinxDecoder::begin(int session, const QString &modelDir)
{
    // An utterance still open must be ended before the model is replaced or a new one is started.
    cancel(m_session);
    if (!load(modelDir) || ps_start_utt(m_decoder) < 0) {
        Q_EMIT failed(session, QStringLiteral("the speech model could not be loaded"));
        return;
    }
    m_session = session;
    m_heardSpeech = false;
    m_lastPartial.clear();
}

void SphinxDecoder::feed(int session, const QByteArray &pcm)
{
    if (session != m_session || pcm.size() < 2)
        return;
    // Samples are 16 bits wide, so the byte count is halved and an odd last byte is left out: 3201
    // bytes give 1600 samples.
    ps_process_raw(m_decoder, reinterpret_cast<const int16 *>(pcm.constData()), size_t(pcm.size() / 2), FALSE, FALSE);
    const bool inSpeech = ps_get_in_speech(m_decoder);
    const QString words = hypothesis();
    if (words != m_lastPartial) {
        m_lastPartial = words;
        Q_EMIT partialResult(session, words);
    }
    if (inSpeech)
        m_heardSpeech = true;
    else if (m_heardSpeech) {
        // Clearing the flag reports each pause once; further quiet chunks stay silent until speech
        // is heard again.
        m_heardSpeech = false;
        Q_EMIT speechEnded(session);
    }
}

void SphinxDecoder::finish(int session)
{
    if (session != m_session)
        return;
    // The utterance is closed before the last hypothesis is read, so the result covers all the
    // sound fed.
    ps_end_utt(m_decoder);
    m_session = -1;
    Q_EMIT finalResult(session, hypothesis());
}

void SphinxDecoder::cancel(int session)
{
    if (session != m_session || m_session < 0)
        return;
    ps_end_utt(m_decoder);
    m_session = -1;
}
