#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

struct cmd_ln_s;
struct ps_decoder_s;

/**
 * @brief The recogniser's worker: lives on its own thread and runs every pocketsphinx call there.
 * Each listening is a session; a model is loaded on its first use and kept.
 */
class SphinxDecoder : public QObject
{
    Q_OBJECT

public:
    explicit SphinxDecoder(QObject *parent = nullptr);
    ~SphinxDecoder() override;

public Q_SLOTS:
    void begin(int session, const QString &modelDir);
    void feed(int session, const QByteArray &pcm);
    void finish(int session);
    void cancel(int session);

Q_SIGNALS:
    void partialResult(int session, const QString &words);
    /** @brief The speaker went quiet after speaking: the listening may end. */
    void speechEnded(int session);
    void finalResult(int session, const QString &words);
    void failed(int session, const QString &reason);

private:
    bool load(const QString &modelDir);
    QString hypothesis() const;
    void release();

    cmd_ln_s *m_config{nullptr};
    ps_decoder_s *m_decoder{nullptr};
    QString m_modelDir;
    int m_session{-1};
    bool m_heardSpeech{false};
    QString m_lastPartial;
};
