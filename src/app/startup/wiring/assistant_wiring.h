#pragma once

struct Foundations;
class AIService;
class DeferredBuilder;
class SpeechService;

struct AssistantWiring
{
    SpeechService *speech;
    AIService *ai;
};

/** @brief Voice input (the microphone and the installed speech models) and the AI assistant. */
AssistantWiring wireAssistant(const Foundations &base, const DeferredBuilder &deferred);
