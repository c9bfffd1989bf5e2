#pragma once

#include "core/qml/qml_singleton.h"
#include "core/result.h"

#include <QImage>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class AIService;
class BoxStore;

/**
 * @brief What the assistant's screens use: the chat conversation (kept in the AI cache box), the
 * provider settings form and the family-safety check, over the one AIService. UI thread only.
 */
class AIAssistant : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList messages READ messages NOTIFY messagesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    /** @brief Base64 JPEG attached to the next question, or empty. */
    Q_PROPERTY(QString pendingImage READ pendingImage NOTIFY pendingImageChanged)
    Q_PROPERTY(QStringList providerNames READ providerNames CONSTANT)

public:
    AIAssistant(AIService &service, BoxStore &boxes, QObject *parent = nullptr);

    static inline const QString historyKey{QStringLiteral("chat_history")};
    static constexpr int maxImageWidth = 800;
    static constexpr int jpegQuality = 70;

    /** @brief At most 800 wide (nearest-neighbour), JPEG at quality 70, Base64; empty for a null image. */
    static QString prepareImage(const QImage &image);
    /** @brief A Markdown reply as rich text with every image replaced by its alt text: the view fetches nothing. */
    Q_INVOKABLE static QString replyHtml(const QString &markdown);

    QVariantList messages() const { return m_messages; }
    bool isLoading() const { return m_pendingReplies > 0 || m_preparingImage; }
    QString pendingImage() const { return m_pendingImage; }
    QStringList providerNames() const;

    /** @brief The chat screen opened: the stored conversation is read. */
    Q_INVOKABLE void openChat();
    /** @brief The chat screen closed: answers still on their way are dropped. */
    Q_INVOKABLE void closeChat();
    /** @brief Sends the trimmed text with the pending image; false when there is nothing to send. */
    Q_INVOKABLE bool sendMessage(const QString &text);
    /** @brief Attaches the image of @p file, prepared on a worker thread while isLoading is set. */
    Q_INVOKABLE void attachImageFile(const QUrl &file);
    /** @brief Attaches the clipboard's image, prepared as a file's is; false when it holds none. */
    Q_INVOKABLE bool attachClipboardImage();
    Q_INVOKABLE void clearPendingImage();
    Q_INVOKABLE void clearChat();

    /** @brief The preset of a provider: "baseUrl", "model", "keyPage"; empty for "Custom". */
    Q_INVOKABLE QVariantMap preset(const QString &providerName) const;
    /** @brief Answers with settingsLoaded. */
    Q_INVOKABLE void loadSettings();
    /** @brief Answers with settingsSaved. */
    Q_INVOKABLE void saveSettings(const QVariantMap &entry);
    /** @brief Answers with connectionTested. */
    Q_INVOKABLE void testConnection(const QVariantMap &entry);
    Q_INVOKABLE void clearSettings();
    Q_INVOKABLE void clearCache();
    Q_INVOKABLE void openKeyPage(const QString &providerName) const;

    /** @brief Answers with safetyAnalyzed carrying the same @p requestId. */
    Q_INVOKABLE void analyzeSafety(int requestId, bool isMovie, const QString &id, const QString &title,
                                   const QString &description);

Q_SIGNALS:
    void messagesChanged();
    void isLoadingChanged();
    void pendingImageChanged();
    /** @brief @p entry is empty when nothing is saved. */
    void settingsLoaded(const QVariantMap &entry);
    void settingsSaved(bool ok, const QString &error);
    void connectionTested(bool ok, const QString &text);
    void settingsCleared();
    void safetyAnalyzed(int requestId, const QVariantMap &result);

private:
    void append(const QVariantMap &message);
    void saveHistory();
    /** @brief prepareImage with a reason when it gives nothing. Any thread. */
    static Result<QString> preparedImage(const QImage &image);
    /** @brief Runs @p prepare on a worker; its image becomes the pending one unless a later one was asked for. */
    void prepareOnWorker(QString errorPrefix, std::function<Result<QString>()> prepare);
    void setPreparingImage(bool preparing);
    void setPendingImage(const QString &image);

    AIService &m_service;
    BoxStore &m_boxes;
    QVariantList m_messages;
    QString m_pendingImage;
    int m_pendingReplies{0};
    bool m_preparingImage{false};
    /** @brief Bumped by each attachment: only the latest one's image is kept. */
    int m_imageAttempt{0};
    /** @brief Bumped on each opening and closing: a reply of an older generation is dropped. */
    int m_chatGeneration{0};
};

ZELTO_QML_SINGLETON(AIAssistant)
