/*
 * Answers Qt's text lookups from AppTranslations by the source text alone, passing over context,
 * disambiguation and number.
 */
#include "core/translations/app_translator.h"

#include "core/translations/app_translations.h"

AppTranslator::AppTranslator(const AppTranslations &translations, QObject *parent)
    : QTranslator(parent), m_translations(translations)
{
}

QString AppTranslator::translate(const char *, const char *sourceText, const char *, int) const
{
    if (!sourceText)
        return {};
    // A null result from find() lets Qt search on, where translate() would hand back the key as a
    // finished text.
    return m_translations.find(QString::fromUtf8(sourceText));
}
