#pragma once

#include <span>

/** @brief One text of a built-in table: the key and the text shown, both UTF-8. */
struct TranslationEntry
{
    const char *key;
    const char *text;
};

// One table per language, each in its own source file. English holds every key.
std::span<const TranslationEntry> englishTranslations();
std::span<const TranslationEntry> arabicTranslations();
std::span<const TranslationEntry> frenchTranslations();
std::span<const TranslationEntry> spanishTranslations();
std::span<const TranslationEntry> turkishTranslations();
std::span<const TranslationEntry> germanTranslations();
std::span<const TranslationEntry> italianTranslations();
