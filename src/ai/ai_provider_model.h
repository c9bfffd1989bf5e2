#pragma once

#include "core/result.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

/** @brief What the settings screen writes into its fields when a provider is chosen. */
struct AIProviderPreset
{
    QString providerName;
    QString baseUrl;
    QString model;
    QString keyPage;
};

/** @brief One AI service: its provider name, endpoint, the user's key and the model to ask. */
struct AIProviderModel
{
    QString providerName;
    /** @brief Without a trailing slash; each request appends its own path. */
    QString baseUrl;
    QString apiKey;
    QString selectedModel;
    bool isCustom{false};

    static inline const QString backendProxyName{QStringLiteral("BackendProxy")};
    static inline const QString geminiHost{QStringLiteral("generativelanguage.googleapis.com")};

    QJsonObject toJson() const;
    /** @brief Missing or null members read as empty (or false); a member of another type fails. */
    static Result<AIProviderModel> fromJson(const QJsonObject &json);

    /** @brief The built-in entry: the backend's "/api/ai" with the proxy's access text. */
    static AIProviderModel backendProxy(const QString &backendBaseUrl, const QString &accessText);
    /** @brief @p base without the slashes it ends with: "https://host/v1/" gives "https://host/v1". */
    static QString withoutTrailingSlashes(QString base);

    /** @brief A server on the user's machine or network: no key needed, never replaced by the proxy. */
    bool isLocal() const;
    bool usesGeminiFormat() const;

    bool operator==(const AIProviderModel &) const = default;
};

/** @brief The seven names the settings screen offers, in its order. */
QStringList providerNames();
/** @brief The preset of a provider; none for "Custom" and unknown names. */
std::optional<AIProviderPreset> providerPreset(const QString &providerName);
