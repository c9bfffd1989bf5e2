#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariantMap>

#include <utility>

#include <memory>
#include <vector>

/**
 * @brief The built-in translation tables and the current interface language.
 *
 * Each table is a Qt translation file (translations/zelto_<code>.ts, the key as source text)
 * compiled into the resources under ":/i18n". A key is looked up in the table of
 * language_COUNTRY, then of the language, then in English; a key that no table holds shows as
 * itself. Start-up creates the one instance and hands it to those that translate. UI thread only.
 */
class AppTranslations : public QObject
{
    Q_OBJECT

public:
    explicit AppTranslations(QObject *parent = nullptr);

    /** @brief The interface language as set, e.g. "en", "ar" or "fr_CA"; empty while none is set. */
    QString language() const { return m_language; }
    void setLanguage(const QString &code);

    /** @brief The text of @p key in the current language, else in English, else @p key itself. */
    QString translate(const QString &key) const;
    /** @brief translate(), then every "@name" replaced by the value of "name" in @p params. */
    QString translateWithParams(const QString &key, const QVariantMap &params) const;
    /** @brief Like translate(), but a null string when no table holds @p key. */
    QString find(const QString &key) const;

    /** @brief Whether the interface is laid out right to left in @p language. */
    static bool isRightToLeft(const QString &language);
    /** @brief The codes of the built-in tables, English first. */
    static QStringList tableCodes();
    /** @brief The interface languages the user can choose, in the order offered: code and own name. */
    static const QList<std::pair<QString, QString>> &offeredLanguages();

Q_SIGNALS:
    void languageChanged();

private:
    QString m_language;
    // The tables of language_COUNTRY, the language and English, in lookup order; codes
    // without a table are left out.
    std::vector<std::unique_ptr<QTranslator>> m_lookupOrder;
};
