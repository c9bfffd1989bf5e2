#include "speech_service.h"

#include "ai/ai_log.h"
#include "ai/voice/speech_audio_source.h"
#include "ai/voice/speech_recognizer.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"

#include <QPointer>

namespace {
struct VoiceLanguage
{
    const char *id;
    const char *code;
    const char *name;
    const char *appLanguage;
};

constexpr VoiceLanguage voiceLanguages[] = {
    {"ar_SA", "AR", "العربية", "ar"},  {"en_US", "EN", "English", "en"}, {"tr_TR", "TR", "Türkçe", "tr"},
    {"de_DE", "DE", "Deutsch", "de"},  {"fr_FR", "FR", "Français", "fr"}, {"es_ES", "ES", "Español", "es"},
    {"ru_RU", "RU", "Русский", "ru"},
};

const QString microphoneMessage = QStringLiteral(
    "Microphone permission is required for voice search / إذن الميكروفون مطلوب لتفعيل البحث الصوتي");
} // namespace

SpeechService::SpeechService(SpeechRecognizer &recognizer, SpeechAudioSource &microphone, Preferences &preferences,
                             const SecureStorageService &storage, QObject *parent)
    : VoiceInput(parent), m_recognizer(recognizer), m_microphone(microphone), m_preferences(preferences),
      m_storage(storage)
{
    connect(&m_recognizer, &SpeechRecognizer::result, this, [this](const QString &words, bool isFinal) {
        setRecognizedText(words);
        Q_EMIT wordsRecognized(m_activeFieldId, words, isFinal);
        if (isFinal)
            setListening(false);
    });
    connect(&m_recognizer, &SpeechRecognizer::status, this, [this](const QString &status) {
        if (status == QLatin1String("done") || status == QLatin1String("notListening"))
            setListening(false);
    });
    connect(&m_recognizer, &SpeechRecognizer::error, this, [this](const QString &message) {
        qCWarning(lcAi).noquote() << "[SpeechService] recognition error:" << message;
        setListening(false);
    });
}

QVariantList SpeechService::languages() const
{
    QVariantList list;
    for (const VoiceLanguage &language : voiceLanguages) {
        const QString id = QString::fromLatin1(language.id);
        list.append(QVariantMap{{QStringLiteral("id"), id},
                                {QStringLiteral("code"), QString::fromLatin1(language.code)},
                                {QStringLiteral("name"), QString::fromUtf8(language.name)},
                                {QStringLiteral("hasModel"), m_recognizer.hasModel(id)}});
    }
    return list;
}

QCoro::Task<> SpeechService::initialize()
{
    const QPointer self(this);
    m_initAttempted = true;
    if (microphoneStatus() != QLatin1String("granted")) {
        setAvailable(false);
        co_return;
    }
    setAvailable(m_recognizer.initialize());
    if (!m_isAvailable)
        co_return;
    if (const auto stored = m_preferences.getString(voiceLanguageKey); stored && !stored->isEmpty()) {
        setLocaleId(*stored);
        co_return;
    }
    const std::optional<QString> appLanguage = co_await m_storage.readAppLanguage();
    if (!self || !appLanguage)
        co_return;
    for (const VoiceLanguage &language : voiceLanguages) {
        if (*appLanguage == QLatin1String(language.appLanguage))
            setLocaleId(QString::fromLatin1(language.id));
    }
}

QCoro::Task<> SpeechService::ensureInitialized()
{
    if (m_initAttempted && m_isAvailable)
        co_return;
    co_await initialize();
}

QString SpeechService::microphoneStatus() const
{
    return m_microphone.isPresent() ? QStringLiteral("granted") : QStringLiteral("denied");
}

QCoro::Task<> SpeechService::startListening(QString fieldId)
{
    const QPointer self(this);
    if (microphoneStatus() != QLatin1String("granted")) {
        Q_EMIT showMessage(UiMessage{QStringLiteral("Error"), microphoneMessage, UiMessage::Kind::warning,
                                     std::chrono::seconds(4)});
        co_return;
    }
    co_await ensureInitialized();
    if (!self)
        co_return;
    if (!m_isAvailable || !m_recognizer.hasModel(m_localeId)) {
        Q_EMIT showMessage(UiMessage{QStringLiteral("Error"), QStringLiteral("Speech recognition not available on this device"),
                                     UiMessage::Kind::error, std::chrono::seconds(4)});
        co_return;
    }
    m_recognizer.stop();
    setRecognizedText(QString());
    setActiveFieldId(fieldId);
    setListening(true);
    if (!m_recognizer.listen(m_localeId))
        setListening(false);
}

void SpeechService::stopListening()
{
    m_recognizer.stop();
    setListening(false);
    setActiveFieldId(QString());
}

void SpeechService::toggleVoiceSearch(const QString &fieldId)
{
    if (m_isListening && m_activeFieldId == fieldId) {
        stopListening();
        return;
    }
    if (m_isListening)
        m_recognizer.stop();
    Async::fireAndForget(startListening(fieldId));
}

void SpeechService::saveVoiceLanguage(const QString &localeId)
{
    setLocaleId(localeId);
    m_preferences.setString(voiceLanguageKey, localeId);
}

QString SpeechService::voiceLanguageCode() const
{
    for (const VoiceLanguage &language : voiceLanguages) {
        if (m_localeId == QLatin1String(language.id))
            return QString::fromLatin1(language.code);
    }
    return QString::fromLatin1(voiceLanguages[0].code);
}

void SpeechService::setListening(bool listening)
{
    if (std::exchange(m_isListening, listening) != listening)
        Q_EMIT isListeningChanged();
}

void SpeechService::setAvailable(bool available)
{
    if (std::exchange(m_isAvailable, available) != available)
        Q_EMIT isAvailableChanged();
}

void SpeechService::setActiveFieldId(const QString &fieldId)
{
    if (std::exchange(m_activeFieldId, fieldId) != fieldId)
        Q_EMIT activeFieldIdChanged();
}

void SpeechService::setRecognizedText(const QString &text)
{
    if (std::exchange(m_recognizedText, text) != text)
        Q_EMIT recognizedTextChanged();
}

void SpeechService::setLocaleId(const QString &localeId)
{
    if (std::exchange(m_localeId, localeId) != localeId)
        Q_EMIT localeIdChanged();
}
