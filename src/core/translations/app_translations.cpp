#include "core/translations/app_translations.h"

#include "core/registry/service_registry.h"
#include "core/translations/translation_tables.h"

#include <utility>

namespace {

struct Tables
{
    QHash<QString, AppTranslations::Table> byCode;
    QStringList codes;
};

const Tables &tables()
{
    static const Tables built = [] {
        const std::pair<const char *, std::span<const TranslationEntry>> sources[] = {
            {"en", englishTranslations()}, {"ar", arabicTranslations()},  {"fr", frenchTranslations()},
            {"es", spanishTranslations()}, {"tr", turkishTranslations()}, {"de", germanTranslations()},
            {"it", italianTranslations()},
        };
        Tables result;
        for (const auto &[code, entries] : sources) {
            AppTranslations::Table &table = result.byCode[QString::fromLatin1(code)];
            table.reserve(qsizetype(entries.size()));
            for (const TranslationEntry &entry : entries)
                table.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.text));
            result.codes.append(QString::fromLatin1(code));
        }
        return result;
    }();
    return built;
}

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

LanguageCode splitCode(const QString &code)
{
    QString normalized = code;
    normalized.replace(u'-', u'_');
    const qsizetype separator = normalized.indexOf(u'_');
    const QString language = separator < 0 ? normalized : normalized.left(separator);
    return {canonicalLanguage(language.toLower()),
            separator < 0 ? QString() : normalized.mid(separator + 1).toUpper()};
}

QString textIn(const QString &tableCode, const QString &key)
{
    const auto table = tables().byCode.constFind(tableCode);
    if (table == tables().byCode.constEnd())
        return {};
    const auto text = table->constFind(key);
    return text == table->constEnd() ? QString() : *text;
}

} // namespace

AppTranslations::AppTranslations(QObject *parent) : QObject(parent) {}

AppTranslations &AppTranslations::instance()
{
    return *ServiceRegistry::global().putIfAbsent<AppTranslations>([] { return new AppTranslations; });
}

void AppTranslations::setLanguage(const QString &code)
{
    if (code == m_language)
        return;
    m_language = code;
    const LanguageCode parts = splitCode(code);
    m_tableLanguage = parts.language;
    m_tableWithCountry = parts.country.isEmpty() ? QString() : parts.language + u'_' + parts.country;
    Q_EMIT languageChanged();
}

QString AppTranslations::find(const QString &key) const
{
    if (m_language.isEmpty())
        return {};
    if (!m_tableWithCountry.isEmpty()) {
        if (QString text = textIn(m_tableWithCountry, key); !text.isNull())
            return text;
    }
    if (QString text = textIn(m_tableLanguage, key); !text.isNull())
        return text;
    return textIn(QStringLiteral("en"), key);
}

QString AppTranslations::translate(const QString &key) const
{
    const QString text = find(key);
    return text.isNull() ? key : text;
}

QString AppTranslations::translateWithParams(const QString &key, const QVariantMap &params) const
{
    QString text = translate(key);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        text.replace(u'@' + it.key(), it.value().toString());
    return text;
}

bool AppTranslations::isRightToLeft(const QString &language)
{
    static const QStringList rightToLeft{QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he"),
                                         QStringLiteral("ps"), QStringLiteral("ur")};
    return rightToLeft.contains(splitCode(language).language);
}

QStringList AppTranslations::tableCodes()
{
    return tables().codes;
}

const AppTranslations::Table &AppTranslations::table(const QString &code)
{
    static const Table none;
    const auto table = tables().byCode.constFind(code);
    return table == tables().byCode.constEnd() ? none : *table;
}
