/*
 * Sets up voice input first and the AI assistant after it, passing each object to the next one
 * that depends on it. Only the speech service goes through the deferred builder.
 */
#include "assistant_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"

#include "ai/ai_assistant.h"
#include "ai/ai_service.h"
#include "ai/voice/microphone_source.h"
#include "ai/voice/speech_recognizer.h"
#include "ai/voice/speech_service.h"
#include "core/translations/app_translations.h"

AssistantWiring wireAssistant(const Foundations &base, const DeferredBuilder &deferred)
{
    auto *microphone = base.registry.put(new MicrophoneSource);
    auto *recognizer = base.registry.put(new SpeechRecognizer(*microphone, SpeechRecognizer::installedModels()));
    // If this builder throws, speech is null, while the microphone and recognizer stay registered
    // and the assistant is still built.
    auto *speech = deferred.build<SpeechService>("SpeechService", [&] {
        return new SpeechService(*recognizer, *microphone, base.preferences, *base.translations);
    });
    auto *ai = base.registry.put(new AIService(base.preferences, base.storage, base.boxes, *base.translations,
                                               AIService::optionsFromSettings(base.preferences)));
    base.registry.put(new AIAssistant(*ai, base.boxes));
    return AssistantWiring{.speech = speech, .ai = ai};
}
