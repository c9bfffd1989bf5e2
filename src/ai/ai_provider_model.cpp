/*
 * Describes the AI services the user can choose from and converts a chosen entry to and from JSON.
 * A constant table feeds both the list of names and the preset lookup. The provider name ties the
 * parts together: it is the lookup key, and the checks for a local server and for the Gemini
 * format compare it as well.
 */
#include "ai/ai_provider_model.h"

#include <QJsonValue>

#include <array>

namespace {
// The order here is the order of providerNames. The names are also compared as literals in isLocal
// and usesGeminiFormat, so renaming a row means changing those too, and entries already saved
// would still carry the old name.
const std::array<AIProviderPreset, 6> &presets()
{
    static const std::array<AIProviderPreset, 6> table{{
        {QStringLiteral("Gemini"), QStringLiteral("https://generativelanguage.googleapis.com/v1beta/models"),
         QStringLiteral("gemini-flash-latest"), QStringLiteral("https://aistudio.google.com/app/apikey")},
        {QStringLiteral("OpenRouter"), QStringLiteral("https://openrouter.ai/api/v1"),
         QStringLiteral("meta-llama/llama-3.3-70b-instruct:free"), QStringLiteral("https://openrouter.ai/keys")},
        {QStringLiteral("Groq"), QStringLiteral("https://api.groq.com/openai/v1"),
         QStringLiteral("llama-3.3-70b-versatile"), QStringLiteral("https://console.groq.com/keys")},
        {QStringLiteral("Cerebras"), QStringLiteral("https://api.cerebras.ai/v1"), QStringLiteral("llama3.1-70b"),
         QStringLiteral("https://cloud.cerebras.ai/")},
        {QStringLiteral("Ollama (Local)"), QStringLiteral("http://localhost:11434/v1"), QStringLiteral("llama3"),
         QStringLiteral("https://ollama.com/")},
        {QStringLiteral("LM Studio"), QStringLiteral("http://localhost:1234/v1"), QStringLiteral("local-model"),
         QStringLiteral("https://lmstudio.ai/")},
    }};
    return table;
}

// False means the member has another type, for example a number, and then out keeps its old value.
bool readText(const QJsonObject &json, const char *name, QString &out)
{
    const QJsonValue value = json.value(QLatin1String(name));
    if (value.isUndefined() || value.isNull()) {
        out.clear();
        return true;
    }
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}
} // namespace

// The API key is written out with the rest, so a caller that must not store it clears it first, as
// AIProviderStore::writeJson does. The member names must match those read by fromJson.
QJsonObject AIProviderModel::toJson() const
{
    return QJsonObject{{QStringLiteral("providerName"), providerName},
                       {QStringLiteral("baseUrl"), baseUrl},
                       {QStringLiteral("apiKey"), apiKey},
                       {QStringLiteral("selectedModel"), selectedModel},
                       {QStringLiteral("isCustom"), isCustom}};
}

Result<AIProviderModel> AIProviderModel::fromJson(const QJsonObject &json)
{
    AIProviderModel entry;
    // Each pair ties a member name to the field it fills. The first member of a wrong type ends
    // the reading, and its name goes into the error.
    for (const auto &[name, field] : {std::pair{"providerName", &entry.providerName}, std::pair{"baseUrl", &entry.baseUrl},
                                      std::pair{"apiKey", &entry.apiKey},
                                      std::pair{"selectedModel", &entry.selectedModel}}) {
        if (!readText(json, name, *field))
            return Result<AIProviderModel>::failure(QStringLiteral("member \"%1\" is not a text").arg(QLatin1String(name)));
    }
    const QJsonValue custom = json.value(QLatin1String("isCustom"));
    if (!custom.isUndefined() && !custom.isNull() && !custom.isBool())
        return Result<AIProviderModel>::failure(QStringLiteral("member \"isCustom\" is not a boolean"));
    // A missing or null member passes the check above and becomes false here.
    entry.isCustom = custom.toBool(false);
    return Result<AIProviderModel>::success(std::move(entry));
}

QString AIProviderModel::withoutTrailingSlashes(QString base)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

AIProviderModel AIProviderModel::backendProxy(const QString &backendBaseUrl, const QString &accessText)
{
    return {backendProxyName, withoutTrailingSlashes(backendBaseUrl) + QStringLiteral("/api/ai"), accessText,
            QStringLiteral("default"), false};
}

// Goes by the name alone: a "Custom" entry that points to localhost is not local here.
bool AIProviderModel::isLocal() const
{
    return providerName == QLatin1String("Ollama (Local)") || providerName == QLatin1String("LM Studio");
}

// The host is checked too, so a "Custom" entry with a Gemini address also gets the Gemini format.
bool AIProviderModel::usesGeminiFormat() const
{
    return providerName == QLatin1String("Gemini") || baseUrl.contains(geminiHost);
}

QStringList providerNames()
{
    QStringList names;
    for (const AIProviderPreset &preset : presets())
        names.append(preset.providerName);
    names.append(QStringLiteral("Custom"));
    return names;
}

// The name must match exactly, case included. "Custom" is offered by providerNames but has no row,
// so it ends in nullopt.
std::optional<AIProviderPreset> providerPreset(const QString &providerName)
{
    for (const AIProviderPreset &preset : presets())
        if (preset.providerName == providerName)
            return preset;
    return std::nullopt;
}
