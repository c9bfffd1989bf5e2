#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <chrono>

class SpeechAudioSource;
class SphinxDecoder;

/**
 * @brief The process's one recogniser: pocketsphinx on a worker thread, fed from an audio source.
 * A listening ends on its own when the speaker goes quiet after speaking, when the source ends or
 * after its time limit; its last result is final. Only locales with a model on the machine can
 * listen. UI thread only.
 */
class SpeechRecognizer : public QObject
{
    Q_OBJECT

public:
    /** @brief Model folders by locale id; the Debian US English model by default. */
    using ModelFolders = QMap<QString, QString>;
    static ModelFolders installedModels();

    SpeechRecognizer(SpeechAudioSource &source, ModelFolders models, QObject *parent = nullptr);
    ~SpeechRecognizer() override;

    /** @brief Whether any language can be recognised here. */
    bool initialize();
    bool hasModel(const QString &localeId) const;
    void setListenLimit(std::chrono::milliseconds limit) { m_limit.setInterval(limit); }

    /** @brief Starts a listening in @p localeId; false when it cannot start (no model, no sound). */
    bool listen(const QString &localeId);
    /** @brief Ends the running listening without a further result. */
    void stop();

Q_SIGNALS:
    void result(const QString &words, bool isFinal);
    /** @brief "listening", "notListening" or "done". */
    void status(const QString &status);
    void error(const QString &message);

    // To the worker thread.
    void beginOnWorker(int session, const QString &modelDir);
    void feedOnWorker(int session, const QByteArray &pcm);
    void finishOnWorker(int session);
    void cancelOnWorker(int session);

private:
    void finishListening();
    void endSession();

    SpeechAudioSource &m_source;
    ModelFolders m_models;
    QThread m_thread;
    QPointer<SphinxDecoder> m_decoder;
    QTimer m_limit;
    int m_session{0};
    bool m_listening{false};
    bool m_finishing{false};
};
