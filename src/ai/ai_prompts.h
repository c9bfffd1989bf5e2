#pragma once

#include <QString>

/** @brief The assistant's fixed instructions. */
namespace AIPrompts {
QString chatSystemPrompt();
QString safetySystemPrompt(bool isMovie);
QString safetyUserPrompt(bool isMovie, const QString &title, const QString &description, const QString &languageName);
/** @brief The language the safety report is written in, by interface language code. */
QString safetyLanguageName(const QString &languageCode);
} // namespace AIPrompts
