#pragma once

#include "core/navigation/ui_message.h"
#include "core/voice/voice_input.h"

#include <QCoroTask>

class Preferences;
class AppTranslations;
class SpeechAudioSource;
class SpeechRecognizer;

/**
 * @brief Voice input for the search fields: one field listens at a time, its words arrive as they
 * are recognised, in the language chosen among seven and kept in the preferences; until one is
 * chosen, in the interface language (English when it has no voice language). UI thread only.
 */
class SpeechService : public VoiceInput
{
    Q_OBJECT

public:
    static inline const QString voiceLanguageKey{QStringLiteral("voice_language")};

    SpeechService(SpeechRecognizer &recognizer, SpeechAudioSource &microphone, Preferences &preferences,
                  const AppTranslations &translations, QObject *parent = nullptr);

    bool isListening() const override { return m_isListening; }
    bool isAvailable() const override { return m_isAvailable; }
    QString recognizedText() const override { return m_recognizedText; }
    QString activeFieldId() const override { return m_activeFieldId; }
    QString localeId() const override;
    QVariantList languages() const override;
    bool initAttempted() const { return m_initAttempted; }

    QCoro::Task<> initialize();
    QCoro::Task<> ensureInitialized();
    QCoro::Task<> startListening(QString fieldId);
    /** @brief "granted" when there is a microphone to record from, else "denied". */
    QString microphoneStatus() const;

    void toggleVoiceSearch(const QString &fieldId) override;
    void stopListening() override;
    void saveVoiceLanguage(const QString &localeId) override;
    QString voiceLanguageCode() const override;

Q_SIGNALS:
    void showMessage(const UiMessage &message);

private:
    /** @brief The names of the voice languages this device recognises, e.g. "English". */
    QString spokenLanguages() const;
    void setListening(bool listening);
    void setAvailable(bool available);
    void setActiveFieldId(const QString &fieldId);
    void setRecognizedText(const QString &text);

    SpeechRecognizer &m_recognizer;
    SpeechAudioSource &m_microphone;
    Preferences &m_preferences;
    const AppTranslations &m_translations;
    bool m_isListening{false};
    bool m_isAvailable{false};
    bool m_initAttempted{false};
    QString m_recognizedText;
    QString m_activeFieldId;
};
