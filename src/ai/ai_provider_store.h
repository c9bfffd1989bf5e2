#pragma once

#include "ai/ai_provider_model.h"

#include <QCoroTask>

#include <optional>

class Preferences;
class SecureStorageService;

/**
 * @brief The one saved provider entry: its JSON in the preferences, its API key in the secure
 * storage. A key that an earlier build kept inside the JSON moves to the secure storage on the
 * first load. UI thread only.
 */
class AIProviderStore
{
public:
    AIProviderStore(Preferences &preferences, const SecureStorageService &storage);

    static inline const QString settingsKey{QStringLiteral("user_ai_provider_settings")};

    QCoro::Task<std::optional<AIProviderModel>> load() const;
    /** @brief Fails, storing nothing, when the secure storage cannot take the key. */
    QCoro::Task<Result<void>> save(AIProviderModel entry) const;
    QCoro::Task<> clear() const;

private:
    void writeJson(const AIProviderModel &entry) const;

    Preferences &m_preferences;
    const SecureStorageService &m_storage;
};
