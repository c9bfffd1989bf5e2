/*
 * Turns a language code into an ordered list of tables and looks keys up in it. setLanguage()
 * splits and normalises the code, loads the matching tables from the resources and only then
 * signals the change, so receivers already read the new texts. find() asks the tables in order,
 * and translate() and translateWithParams() build on it. The static methods work without a loaded
 * table.
 */
#include "core/translations/app_translations.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// Every text of the translation files stands in this one context: a key means the same on
// every screen, whatever context the caller passes.
constexpr char textContext[] = "Zelto";

QString englishCode()
{
    return QStringLiteral("en");
}

// Null when there is no table for the code. Checked here because QTranslator::load would fall
// back on its own from "zelto_fr_CA.qm" to "zelto_fr.qm".
std::unique_ptr<QTranslator> loadTable(const QString &code)
{
    // "fr_CA" gives ":/i18n/zelto_fr_CA.qm". Resource names are case-sensitive, so the upper and
    // lower case that splitCode() settles matters here.
    const QString file = QStringLiteral(":/i18n/zelto_%1.qm").arg(code);
    auto table = std::make_unique<QTranslator>();
    if (!QFileInfo::exists(file) || !table->load(file))
        return nullptr;
    return table;
}

// A code taken apart: the language in lower case, the country in upper case, or empty when the
// code names none.
struct LanguageCode
{
    QString language;
    QString country;
};

// Locale names may still carry the withdrawn ISO 639 codes.
QString canonicalLanguage(const QString &language)
{
    static const QHash<QString, QString> replaced{
        {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("ji"), QStringLiteral("yi")},
        {QStringLiteral("jw"), QStringLiteral("jv")},
    };
    return replaced.value(language, language);
}

// Takes either separator and any case: "pt-br" gives "pt" and "BR", "iw_IL" gives "he" and "IL".
LanguageCode splitCode(const QString &code)
{
    QString normalized = code;
    normalized.replace(u'-', u'_');
    const qsizetype separator = normalized.indexOf(u'_');
    const QString language = separator < 0 ? normalized : normalized.left(separator);
    return {canonicalLanguage(language.toLower()),
            separator < 0 ? QString() : normalized.mid(separator + 1).toUpper()};
}

} // namespace

AppTranslations::AppTranslations(QObject *parent) : QObject(parent) {}

void AppTranslations::setLanguage(const QString &code)
{
    // The code is compared and kept as given: after "fr-CA", language() returns "fr-CA" although
    // the table is sought as "fr_CA".
    if (code == m_language)
        return;
    m_language = code;
    // The old tables go first; an empty code loads none, and translate() then returns the key
    // itself.
    m_lookupOrder.clear();
    if (!code.isEmpty()) {
        const LanguageCode parts = splitCode(code);
        QStringList codes;
        if (!parts.country.isEmpty())
            codes.append(parts.language + u'_' + parts.country);
        codes.append(parts.language);
        codes.append(englishCode());
        // "en_US" yields en_US, en and en; without this the English table would be loaded twice.
        codes.removeDuplicates();
        for (const QString &tableCode : std::as_const(codes)) {
            if (auto table = loadTable(tableCode))
                m_lookupOrder.push_back(std::move(table));
        }
    }
    Q_EMIT languageChanged();
}

QString AppTranslations::find(const QString &key) const
{
    const QByteArray source = key.toUtf8();
    for (const std::unique_ptr<QTranslator> &table : m_lookupOrder) {
        // A key missing from the fr_CA table gives a null text, and the search goes on to fr, then
        // en.
        if (QString text = table->translate(textContext, source.constData()); !text.isNull())
            return text;
    }
    return {};
}

QString AppTranslations::translate(const QString &key) const
{
    const QString text = find(key);
    return text.isNull() ? key : text;
}

QString AppTranslations::translateWithParams(const QString &key, const QVariantMap &params) const
{
    QString text = translate(key);
    // Parameter names come without the "@": a "count" of 3 turns "@count" into "3".
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        text.replace(u'@' + it.key(), it.value().toString());
    return text;
}

bool AppTranslations::isRightToLeft(const QString &language)
{
    static const QStringList rightToLeft{QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he"),
                                         QStringLiteral("ps"), QStringLiteral("ur")};
    // Only the language part counts, so "ar-EG" and the withdrawn "iw" are both right to left.
    return rightToLeft.contains(splitCode(language).language);
}

QStringList AppTranslations::tableCodes()
{
    QStringList codes;
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("zelto_*.qm")}, QDir::Files);
    for (const QString &file : files)
        codes.append(file.mid(6).chopped(3)); // "zelto_fr.qm" gives "fr"
    codes.removeOne(englishCode());
    codes.prepend(englishCode());
    return codes;
}

const QList<std::pair<QString, QString>> &AppTranslations::offeredLanguages()
{
    // Each has its table; the names stay in their own language.
    static const QList<std::pair<QString, QString>> languages{
        {QStringLiteral("en"), QStringLiteral("English")},  {QStringLiteral("ar"), QStringLiteral("العربية")},
        {QStringLiteral("fr"), QStringLiteral("Français")}, {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("tr"), QStringLiteral("Türkçe")},   {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
    };
    return languages;
}
