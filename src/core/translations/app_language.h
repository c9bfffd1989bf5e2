#pragma once

#include "core/qml/qml_singleton.h"
#include "core/translations/app_translator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class AppTranslations;
class QQmlEngine;

/**
 * @brief The interface language as QML sees it.
 *
 * Owns the translator that serves qsTr() from the built-in tables (installed on the application
 * for the object's whole life). When the language of AppTranslations changes, every QML engine
 * that uses this singleton re-evaluates its qsTr() bindings at once. The application root
 * mirrors its layout with `LayoutMirroring.enabled: AppLanguage.rightToLeft` and
 * `LayoutMirroring.childrenInherit: true`. UI thread only.
 */
class AppLanguage : public QObject
{
    Q_OBJECT
    /** @brief The current interface language code ("en", "ar", ...). */
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    /** @brief Qt.RightToLeft in right-to-left languages; key handling and lists read it. */
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY layoutDirectionChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY layoutDirectionChanged)
    /** @brief The languages offered in the settings: a list of { code, label }. */
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)

public:
    explicit AppLanguage(AppTranslations &translations, QObject *parent = nullptr);

    QString language() const;
    Qt::LayoutDirection layoutDirection() const { return m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight; }
    bool rightToLeft() const { return m_rightToLeft; }
    static QVariantList choices();

    /** @brief Switches the interface language; every visible text follows. */
    Q_INVOKABLE void setLanguage(const QString &code);
    /** @brief AppTranslations::translateWithParams for QML, e.g. the "@name" of a confirmation. */
    Q_INVOKABLE QString translateWithParams(const QString &key, const QVariantMap &params) const;

    /** @brief @p engine re-evaluates its qsTr() bindings on every change of language. */
    void addEngine(QQmlEngine *engine);

Q_SIGNALS:
    void languageChanged();
    void layoutDirectionChanged();

private:
    void onLanguageChanged();

    AppTranslations &m_translations;
    AppTranslator m_translator;
    QList<QPointer<QQmlEngine>> m_engines;
    bool m_rightToLeft{false};
};

ZELTO_QML_SINGLETON(AppLanguage)
