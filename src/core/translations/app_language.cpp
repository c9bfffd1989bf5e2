/*
 * Puts the translator into the application and passes a change of language on to QML.
 * setLanguage() only forwards to AppTranslations, whose languageChanged signal comes back to
 * onLanguageChanged(). That announces the language, then the layout direction if it differs, and
 * last has the engines retranslate.
 */
#include "core/translations/app_language.h"

#include "core/translations/app_translations.h"

#include <QCoreApplication>
#include <QQmlEngine>

AppLanguage::AppLanguage(AppTranslations &translations, QObject *parent)
    : QObject(parent), m_translations(translations), m_translator(translations),
      m_rightToLeft(AppTranslations::isRightToLeft(translations.language()))
{
    QCoreApplication::installTranslator(&m_translator);
    connect(&m_translations, &AppTranslations::languageChanged, this, &AppLanguage::onLanguageChanged);
}

QString AppLanguage::language() const
{
    return m_translations.language();
}

QVariantList AppLanguage::choices()
{
    QVariantList list;
    for (const auto &[code, label] : AppTranslations::offeredLanguages())
        list.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("label"), label}});
    return list;
}

void AppLanguage::setLanguage(const QString &code)
{
    m_translations.setLanguage(code);
}

QString AppLanguage::translateWithParams(const QString &key, const QVariantMap &params) const
{
    return m_translations.translateWithParams(key, params);
}

void AppLanguage::addEngine(QQmlEngine *engine)
{
    // Engines destroyed since they were added have turned null and are dropped here; the check
    // below keeps an engine from being retranslated twice per change.
    m_engines.removeAll(nullptr);
    if (engine && !m_engines.contains(engine))
        m_engines.append(engine);
}

void AppLanguage::onLanguageChanged()
{
    Q_EMIT languageChanged();
    // From "en" to "fr" the direction stays and no signal goes out; from "fr" to "ar" it flips.
    if (const bool rightToLeft = AppTranslations::isRightToLeft(m_translations.language());
        rightToLeft != m_rightToLeft) {
        m_rightToLeft = rightToLeft;
        Q_EMIT layoutDirectionChanged();
    }
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines)) {
        if (engine)
            engine->retranslate();
    }
}
