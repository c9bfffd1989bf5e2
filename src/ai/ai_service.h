#pragma once

#include "ai/ai_provider_store.h"
#include "ai/ai_request.h"
#include "core/navigation/ui_message.h"
#include "core/net/api_client.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <chrono>

class AppTranslations;
class BoxStore;
class Preferences;
class SecureStorageService;

/** @brief Where the built-in proxy entry points and how long a request may take; tests shorten it. */
struct AIServiceOptions
{
    /** @brief The backend's base address (without "/api/ai"). */
    QString backendBaseUrl;
    QString proxyAccessText;
    std::chrono::milliseconds requestBound{std::chrono::seconds(45)};
};

/**
 * @brief The one place where the assistant talks to an AI service, in either wire format, with one
 * fallback to the built-in proxy when the user's own remote service is rate-limited or busy. It keeps
 * no state: every call reads the saved entry afresh. No URL or key reaches a log or a message. UI
 * thread only.
 */
class AIService : public QObject
{
    Q_OBJECT

public:
    AIService(Preferences &preferences, const SecureStorageService &storage, BoxStore &boxes,
              const AppTranslations &translations, AIServiceOptions options, QObject *parent = nullptr);

    /** @brief The options of the running app: the backend's address and the proxy's access text from the preferences. */
    static AIServiceOptions optionsFromSettings(const Preferences &preferences);

    static inline const QString cacheBoxName{QStringLiteral("ai_cache_box")};
    /** @brief Far above any reply text; an endless answer is cut here. */
    static constexpr qint64 maxReplyBytes = 8 * 1024 * 1024;
    static inline const QString proxyAccessTextKey{QStringLiteral("ai_proxy_access_text")};

    QCoro::Task<std::optional<AIProviderModel>> loadSavedProvider() const;
    QCoro::Task<Result<void>> saveProviderSettings(AIProviderModel entry) const;
    QCoro::Task<> clearProviderSettings() const;
    /** @brief The saved entry when it has a key or is local, else the built-in proxy entry. */
    QCoro::Task<AIProviderModel> effectiveProvider() const;
    static bool hasUsableKey(const AIProviderModel &entry);
    AIProviderModel backendProxy() const;

    /** @brief One request with the fallback rules; fails with the error's text form. */
    QCoro::Task<Result<AIReply>> executeRequest(AIRequest request, AIProviderModel entry, bool isFallback = false);
    /** @brief The chat answer; a failure comes back as a "System Error" reply. */
    QCoro::Task<AIReply> sendChatMessage(QList<ChatMessage> history);
    /** @brief The report, cached per kind and id, or an object with the single member "error". */
    QCoro::Task<QJsonObject> analyzeMovieSafety(bool isMovie, QString id, QString title, QString description);
    /** @brief One "Ping" to @p entry, bounded in time, without any fallback. */
    QCoro::Task<Result<QString>> testConnection(AIProviderModel entry);
    /** @brief Empties the AI cache box: the safety reports and the chat history. */
    void clearCache();

    static QString safetyCacheKey(bool isMovie, const QString &id);

Q_SIGNALS:
    void showMessage(const UiMessage &message);

private:
    struct HttpAnswer
    {
        int status{0};
        QByteArray body;
    };
    QCoro::Task<Result<HttpAnswer>> send(AIProviderModel entry, QByteArray body);
    QCoro::Task<Result<AIReply>> attempt(AIRequest request, AIProviderModel entry, bool isFallback);
    QString tr(const QString &key) const;

    AIProviderStore m_store;
    BoxStore &m_boxes;
    const AppTranslations &m_translations;
    AIServiceOptions m_options;
    /** @brief Without the application's own headers: none of them is sent to an AI service. */
    ApiClient m_client;
};
