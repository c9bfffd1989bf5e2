/*
 * Ties the voice button of a search field to the recogniser and turns its signals into properties
 * the interface can bind to. A toggle starts a coroutine that checks the microphone, initialises
 * when needed, checks for a model of the current locale and only then starts listening. Recognised
 * words come back through the result signal and are passed on with the id of the active field. The
 * voice locale is worked out anew on each call from the preferences or the interface language, so
 * no copy of it has to be kept in step.
 */
#include "speech_service.h"

#include "ai/ai_log.h"
#include "ai/voice/speech_audio_source.h"
#include "ai/voice/speech_recognizer.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/preferences.h"
#include "core/translations/app_translations.h"

#include <QPointer>

namespace {
// One row of the language table: the locale id that names a model, the short code, the name in its
// own language, and the interface language it stands in for when no voice language is chosen.
struct VoiceLanguage
{
    const char *id;
    const char *code;
    const char *name;
    const char *appLanguage;
};

// The order matters: the first row supplies the code when the current locale matches no row.
constexpr VoiceLanguage voiceLanguages[] = {
    {"ar_SA", "AR", "العربية", "ar"},  {"en_US", "EN", "English", "en"}, {"tr_TR", "TR", "Türkçe", "tr"},
    {"de_DE", "DE", "Deutsch", "de"},  {"fr_FR", "FR", "Français", "fr"}, {"es_ES", "ES", "Español", "es"},
    {"ru_RU", "RU", "Русский", "ru"},
};

const QString microphoneMessage = QStringLiteral("microphone_permission_required");
} // namespace

SpeechService::SpeechService(SpeechRecognizer &recognizer, SpeechAudioSource &microphone, Preferences &preferences,
                             const AppTranslations &translations, QObject *parent)
    : VoiceInput(parent), m_recognizer(recognizer), m_microphone(microphone), m_preferences(preferences),
      m_translations(translations)
{
    // Without a chosen voice language the voice follows the interface.
    connect(&m_translations, &AppTranslations::languageChanged, this, [this] {
        // A stored choice outweighs the interface language, so localeId() has not changed and no
        // signal is due.
        if (!m_preferences.getString(voiceLanguageKey).value_or(QString()).isEmpty())
            return;
        Q_EMIT localeIdChanged();
    });
    connect(&m_recognizer, &SpeechRecognizer::result, this, [this](const QString &words, bool isFinal) {
        // The text is updated before the signal goes out, so a listener that reads
        // recognizedText() sees the same words.
        setRecognizedText(words);
        Q_EMIT wordsRecognized(m_activeFieldId, words, isFinal);
        if (isFinal)
            setListening(false);
    });
    connect(&m_recognizer, &SpeechRecognizer::status, this, [this](const QString &status) {
        // A final result and a closing status may both end the same listening; setListening()
        // signals only the first change.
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
    // Languages without a model are listed too, marked by hasModel, so the interface can tell them
    // apart.
    for (const VoiceLanguage &language : voiceLanguages) {
        const QString id = QString::fromLatin1(language.id);
        list.append(QVariantMap{{QStringLiteral("id"), id},
                                {QStringLiteral("code"), QString::fromLatin1(language.code)},
                                {QStringLiteral("name"), QString::fromUtf8(language.name)},
                                {QStringLiteral("hasModel"), m_recognizer.hasModel(id)}});
    }
    return list;
}

// Availability needs both a microphone and at least one usable model; without a microphone the
// recogniser is not asked at all.
QCoro::Task<> SpeechService::initialize()
{
    m_initAttempted = true;
    setAvailable(microphoneStatus() == QLatin1String("granted") && m_recognizer.initialize());
    co_return;
}

QString SpeechService::localeId() const
{
    // A stored id is returned as it is, even when no row of the table has it; startListening()
    // checks it for a model.
    if (const auto stored = m_preferences.getString(voiceLanguageKey); stored && !stored->isEmpty())
        return *stored;
    // Only the part before the underscore is compared: "tr_TR" and "tr" both give "tr" and so the
    // voice locale "tr_TR", while "it" matches no row and ends at "en_US".
    const QString interface = m_translations.language().section(QLatin1Char('_'), 0, 0);
    for (const VoiceLanguage &language : voiceLanguages) {
        if (interface == QLatin1String(language.appLanguage))
            return QString::fromLatin1(language.id);
    }
    return QStringLiteral("en_US");
}

QString SpeechService::spokenLanguages() const
{
    QStringList names;
    for (const VoiceLanguage &language : voiceLanguages) {
        if (m_recognizer.hasModel(QString::fromLatin1(language.id)))
            names.append(QString::fromUtf8(language.name));
    }
    return names.join(QStringLiteral(", "));
}

// A failed attempt is repeated on the next call, so a microphone plugged in later can still make
// voice input available. Only a successful one is kept.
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

// The field id is taken by value because the coroutine may still need it after a suspension, when
// a caller's reference could be gone.
QCoro::Task<> SpeechService::startListening(QString fieldId)
{
    const QPointer self(this);
    if (microphoneStatus() != QLatin1String("granted")) {
        Q_EMIT showMessage(UiMessage{QStringLiteral("Error"), microphoneMessage, UiMessage::Kind::warning,
                                     std::chrono::seconds(4)});
        co_return;
    }
    co_await ensureInitialized();
    // The service may have been destroyed during the wait; no member may be touched before this
    // test.
    if (!self)
        co_return;
    if (!m_isAvailable) {
        Q_EMIT showMessage(UiMessage{QStringLiteral("Error"), QStringLiteral("Speech recognition not available on this device"),
                                     UiMessage::Kind::error, std::chrono::seconds(4)});
        co_return;
    }
    const QString locale = localeId();
    if (!m_recognizer.hasModel(locale)) {
        const QString spoken = spokenLanguages();
        const QString text = spoken.isEmpty()
                                 ? QStringLiteral("Speech recognition not available on this device")
                                 : m_translations.translateWithParams(QStringLiteral("voice_language_not_spoken"),
                                                                      {{QStringLiteral("languages"), spoken}});
        Q_EMIT showMessage(UiMessage{QStringLiteral("Error"), text, UiMessage::Kind::error, std::chrono::seconds(6)});
        co_return;
    }
    // Any earlier listening is ended before the field changes, so its words are not reported under
    // the new field id.
    m_recognizer.stop();
    setRecognizedText(QString());
    setActiveFieldId(fieldId);
    // Text, field and listening state are set before listen(), so that signals sent during the
    // call already meet the new state. A refused start takes the listening state back.
    setListening(true);
    if (!m_recognizer.listen(locale))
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
    // The same field toggles off; another field takes the listening over through a new start.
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
    // The locale in effect is compared, not the stored text: with an English interface and no
    // choice yet, saving "en_US" stores it but sends no signal.
    const QString before = this->localeId();
    m_preferences.setString(voiceLanguageKey, localeId);
    if (before != localeId)
        Q_EMIT localeIdChanged();
}

QString SpeechService::voiceLanguageCode() const
{
    const QString locale = localeId();
    for (const VoiceLanguage &language : voiceLanguages) {
        if (locale == QLatin1String(language.id))
            return QString::fromLatin1(language.code);
    }
    return QString::fromLatin1(voiceLanguages[0].code);
}

void SpeechService::setListening(bool listening)
{
    // The new value is in place before the signal, and an unchanged value sends none. The three
    // setters below work the same way.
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


