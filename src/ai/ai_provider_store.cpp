/*
 * Saves, loads and clears the single provider entry, split between the preferences and the secure
 * storage. Every write of the JSON goes through writeJson, which strips the key. When a key has to
 * be stored, the secure storage comes first and the JSON follows only on success, so a failed
 * write loses no key.
 */
#include "ai/ai_provider_store.h"

#include "ai/ai_log.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

#include <QJsonDocument>

AIProviderStore::AIProviderStore(Preferences &preferences, const SecureStorageService &storage)
    : m_preferences(preferences), m_storage(storage)
{
}

QCoro::Task<std::optional<AIProviderModel>> AIProviderStore::load() const
{
    // A missing setting and an empty one both mean that nothing is saved.
    const QString text = m_preferences.getString(settingsKey).value_or(QString());
    if (text.isEmpty())
        co_return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    // Also catches valid JSON that is no object, such as a list; the parser reports no error then,
    // hence the second reason.
    if (!document.isObject()) {
        const QString reason = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                             : QStringLiteral("not a JSON object");
        Log::warning(lcAi(), QStringLiteral("Error parsing AIProviderModel: ") + reason);
        co_return std::nullopt;
    }
    Result<AIProviderModel> read = AIProviderModel::fromJson(document.object());
    if (!read) {
        Log::warning(lcAi(), QStringLiteral("Error parsing AIProviderModel: ") + read.error());
        co_return std::nullopt;
    }
    AIProviderModel entry = std::move(read).value();
    // Kept aside because entry.apiKey may be replaced below. A non-empty key in the secure storage
    // wins, and the JSON is then rewritten only to drop the old one. If moving the old key fails,
    // the JSON stays as it is and the next load tries again; the entry returned still holds the
    // key.
    const QString legacyKey = entry.apiKey;
    if (const std::optional<QString> secure = co_await m_storage.read(SecureKeys::aiProviderApiKey);
        secure && !secure->isEmpty()) {
        entry.apiKey = *secure;
        if (!legacyKey.isEmpty())
            writeJson(entry);
    } else if (!legacyKey.isEmpty()) {
        // A key saved in the clear by an earlier build: keep it only where keys belong.
        if (const Result<void> moved = co_await m_storage.write(SecureKeys::aiProviderApiKey, legacyKey); moved)
            writeJson(entry);
    }
    co_return entry;
}

// Takes the entry by value because it is used again after a co_await, when a caller's object might
// be gone. An empty key removes the stored one.
QCoro::Task<Result<void>> AIProviderStore::save(AIProviderModel entry) const
{
    if (entry.apiKey.isEmpty()) {
        co_await m_storage.remove(SecureKeys::aiProviderApiKey);
    } else if (const Result<void> written = co_await m_storage.write(SecureKeys::aiProviderApiKey, entry.apiKey);
               !written) {
        co_return written;
    }
    writeJson(entry);
    co_return Result<void>::success();
}

QCoro::Task<> AIProviderStore::clear() const
{
    // Goes before the co_await, so a load started while the key is still being removed already
    // finds no entry.
    m_preferences.remove(settingsKey);
    co_await m_storage.remove(SecureKeys::aiProviderApiKey);
}

void AIProviderStore::writeJson(const AIProviderModel &entry) const
{
    AIProviderModel stored = entry;
    stored.apiKey.clear();
    m_preferences.setString(settingsKey,
                            QString::fromUtf8(QJsonDocument(stored.toJson()).toJson(QJsonDocument::Compact)));
}
