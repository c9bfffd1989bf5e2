/*
 * Keeps one chat with its pending image and saved history, and passes provider settings,
 * connection tests and safety checks on to AIService. Requests run as detached coroutines that
 * hold the assistant through a QPointer and report back by signal, so a result that arrives after
 * its destruction is dropped. Two counters deal with late results: m_chatGeneration changes when
 * the chat is opened or closed and shuts out replies to an earlier one, and m_imageAttempt lets
 * only the newest attachment through. History is saved after each question and each accepted
 * reply, and read back in openChat.
 */
#include "ai/ai_assistant.h"

#include "ai/ai_log.h"
#include "ai/ai_service.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoroFuture>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtConcurrent>

namespace {
AIProviderModel entryOf(const QVariantMap &form)
{
    // Blanks go before slashes: in an address ending in "/v1/ " the blank would otherwise hide the
    // last slash. A key missing from the form gives an empty text or false.
    return {form.value("providerName").toString(),
            AIProviderModel::withoutTrailingSlashes(form.value("baseUrl").toString().trimmed()),
            form.value("apiKey").toString().trimmed(), form.value("selectedModel").toString().trimmed(),
            form.value("isCustom").toBool()};
}

// Uses the same keys as entryOf, so a form filled from settingsLoaded can be handed back to
// saveSettings unchanged.
QVariantMap formOf(const AIProviderModel &entry)
{
    return {{"providerName", entry.providerName}, {"baseUrl", entry.baseUrl}, {"apiKey", entry.apiKey},
            {"selectedModel", entry.selectedModel}, {"isCustom", entry.isCustom}};
}
} // namespace

AIAssistant::AIAssistant(AIService &service, BoxStore &boxes, QObject *parent)
    : QObject(parent), m_service(service), m_boxes(boxes)
{
}

QString AIAssistant::prepareImage(const QImage &image)
{
    if (image.isNull())
        return {};
    // Only the width is limited, so a tall, narrow image keeps its size. An image twice as wide as
    // maxImageWidth ends up with half its height, rounded.
    const QImage scaled = image.width() > maxImageWidth
                              ? image.scaled(maxImageWidth, qRound(double(image.height()) * maxImageWidth / image.width()),
                                             Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              : image;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "JPEG", jpegQuality))
        return {};
    return QString::fromLatin1(jpeg.toBase64());
}

// Turns the empty text that prepareImage returns for a null image or a failed encoding into an
// error the worker path can log.
Result<QString> AIAssistant::preparedImage(const QImage &image)
{
    QString prepared = prepareImage(image);
    if (prepared.isEmpty())
        return Result<QString>::failure(QStringLiteral("the image could not be encoded"));
    return Result<QString>::success(std::move(prepared));
}

QString AIAssistant::replyHtml(const QString &markdown)
{
    // Read by Qt's own Markdown reader, so no form of image syntax slips past a pattern; raw HTML stays
    // text. Each image of the parsed document becomes its alt text, and the HTML written back escapes
    // every text: the view has nothing left to fetch.
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                                   | QTextDocument::MarkdownNoHTML));
    struct Image
    {
        int position;
        int length;
        QString alt;
    };
    // Positions are collected first and edited afterwards, because changing the document would
    // upset the block and fragment iterators.
    QList<Image> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                images.append({fragment.position(), fragment.length(),
                               fragment.charFormat().stringProperty(QTextFormat::ImageAltText)});
        }
    }
    QTextCursor cursor(&document);
    // From last to first, because an alt text is rarely as long as the image it replaces. With
    // images of length 1 at positions 3 and 10, putting "cat" at 3 first would push the other to
    // 12; starting at 10 leaves 3 valid.
    for (auto image = images.crbegin(); image != images.crend(); ++image) {
        cursor.setPosition(image->position);
        cursor.setPosition(image->position + image->length, QTextCursor::KeepAnchor);
        // The explicit plain format keeps the new text from taking over the image format at the
        // cursor.
        cursor.insertText(image->alt, QTextCharFormat());
    }
    return QTextDocumentFragment(&document).toHtml();
}

QStringList AIAssistant::providerNames() const
{
    return ::providerNames();
}

void AIAssistant::openChat()
{
    // Replies still under way carry the old number and are ignored when they arrive. They will not
    // lower the counter either, which is why it is set to zero here.
    ++m_chatGeneration;
    m_messages.clear();
    m_pendingReplies = 0;
    if (Box *box = m_boxes.box(AIService::cacheBoxName)) {
        if (const std::optional<QVariant> stored = box->get(historyKey)) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(stored->toString().toUtf8(), &error);
            QVariantList loaded;
            // The history is taken whole or not at all: an item that is not an object, or a member
            // that is not a string, rejects everything. [{"role":"user"}, 5] therefore loads
            // nothing and leaves the chat empty. A document that is no array skips the loop and is
            // rejected too.
            bool readable = document.isArray();
            for (const QJsonValue &item : document.array()) {
                readable = readable && item.isObject();
                QVariantMap message;
                const QJsonObject object = item.toObject();
                for (auto member = object.begin(); readable && member != object.end(); ++member) {
                    readable = member.value().isString();
                    message.insert(member.key(), member.value().toString());
                }
                loaded.append(message);
            }
            if (readable)
                m_messages = loaded;
            else
                Log::warning(lcAi(), QStringLiteral("Error loading history: ")
                                         + (error.error != QJsonParseError::NoError ? error.errorString()
                                                                                    : QStringLiteral("not a list of texts")));
        }
    }
    Q_EMIT messagesChanged();
    Q_EMIT isLoadingChanged();
}

// A reply that arrives after this is neither shown nor saved, though its question already is. The
// messages stay in memory until openChat replaces them.
void AIAssistant::closeChat()
{
    ++m_chatGeneration;
    m_pendingReplies = 0;
    Q_EMIT isLoadingChanged();
}

bool AIAssistant::sendMessage(const QString &text)
{
    const QString question = text.trimmed();
    // An image alone is enough to send; false means there was nothing to send.
    if (question.isEmpty() && m_pendingImage.isEmpty())
        return false;
    // The message must take the pending image before the next line clears it.
    append({{"role", "user"}, {"text", question}, {"image", m_pendingImage}});
    setPendingImage({});
    ++m_pendingReplies;
    Q_EMIT isLoadingChanged();
    // Saved before the reply comes, so the question survives if the chat is closed meanwhile.
    saveHistory();

    // A snapshot for the request, with the new question as its last entry; m_messages may change
    // while the service is waiting.
    QList<ChatMessage> history;
    for (const QVariant &message : std::as_const(m_messages))
        history.append(message.toMap());
    Async::fireAndForget([](QPointer<AIAssistant> self, AIService *service, QList<ChatMessage> history,
                            int generation) -> QCoro::Task<> {
        const AIReply reply = co_await service->sendChatMessage(std::move(history));
        // Leaves without touching the counter, which openChat or closeChat has already reset;
        // lowering it here would take it to -1 or cancel out a newer question.
        if (!self || self->m_chatGeneration != generation)
            co_return;
        --self->m_pendingReplies;
        self->append({{"role", "model"}, {"text", reply.text}, {"modelName", reply.model}});
        Q_EMIT self->isLoadingChanged();
        self->saveHistory();
    }(this, &m_service, std::move(history), m_chatGeneration));
    return true;
}

void AIAssistant::attachImageFile(const QUrl &file)
{
    // The path is captured by value because the lambda runs on a worker thread, possibly after
    // this call has returned.
    prepareOnWorker(QStringLiteral("Error picking image: "), [path = file.toLocalFile()] {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull())
            return Result<QString>::failure(reader.errorString());
        return preparedImage(image);
    });
}

// True means that the preparation has started, not that it worked; a later failure is only logged.
bool AIAssistant::attachClipboardImage()
{
    // The clipboard is read here because it belongs to the GUI thread; only the scaling and
    // encoding move to the worker.
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return false;
    prepareOnWorker(QStringLiteral("Error pasting from clipboard: "), [image] { return preparedImage(image); });
    return true;
}

void AIAssistant::prepareOnWorker(QString errorPrefix, std::function<Result<QString>()> prepare)
{
    // A large photo takes seconds to decode, scale and encode: the window must not freeze meanwhile.
    const int attempt = ++m_imageAttempt;
    setPreparingImage(true);
    Async::fireAndForget([](QPointer<AIAssistant> self, QFuture<Result<QString>> work, QString errorPrefix,
                            int attempt) -> QCoro::Task<> {
        const Result<QString> prepared = co_await work;
        // A later attachment replaces this one.
        if (!self || self->m_imageAttempt != attempt)
            co_return;
        // Only the newest attempt gets here. An overtaken one returns without clearing the busy
        // flag, since the newer work still needs it and clears it itself. On failure the image
        // attached before stays pending.
        if (prepared)
            self->setPendingImage(prepared.value());
        else
            Log::warning(lcAi(), errorPrefix + prepared.error());
        self->setPreparingImage(false);
    }(this, QtConcurrent::run(std::move(prepare)), std::move(errorPrefix), attempt));
}

void AIAssistant::clearPendingImage()
{
    setPendingImage({});
}

void AIAssistant::clearChat()
{
    m_messages.clear();
    // Without this the next openChat would bring the removed messages back.
    if (Box *box = m_boxes.box(AIService::cacheBoxName))
        box->remove(historyKey);
    Q_EMIT messagesChanged();
}

// An unknown provider name gives an empty map.
QVariantMap AIAssistant::preset(const QString &providerName) const
{
    const std::optional<AIProviderPreset> found = providerPreset(providerName);
    if (!found)
        return {};
    return {{"baseUrl", found->baseUrl}, {"model", found->model}, {"keyPage", found->keyPage}};
}

void AIAssistant::loadSettings()
{
    // A QCoro task starts running at once, so the assistant still exists when its service is
    // called; it can be gone only after the wait, hence the check there. The other settings calls
    // follow the same pattern.
    Async::fireAndForget([](QPointer<AIAssistant> self) -> QCoro::Task<> {
        const std::optional<AIProviderModel> saved = co_await self->m_service.loadSavedProvider();
        // An empty map tells the receiver that no provider is saved.
        if (self)
            Q_EMIT self->settingsLoaded(saved ? formOf(*saved) : QVariantMap());
    }(this));
}

void AIAssistant::saveSettings(const QVariantMap &entry)
{
    Async::fireAndForget([](QPointer<AIAssistant> self, AIProviderModel model) -> QCoro::Task<> {
        const Result<void> saved = co_await self->m_service.saveProviderSettings(std::move(model));
        if (self)
            Q_EMIT self->settingsSaved(saved.ok(), saved.error());
    }(this, entryOf(entry)));
}

// Tries the entry as it stands in the form, without saving it first. The signal's text is the
// model's reply on success and the error otherwise.
void AIAssistant::testConnection(const QVariantMap &entry)
{
    Async::fireAndForget([](QPointer<AIAssistant> self, AIProviderModel model) -> QCoro::Task<> {
        const Result<QString> reply = co_await self->m_service.testConnection(std::move(model));
        if (self)
            Q_EMIT self->connectionTested(reply.ok(), reply.ok() ? reply.value() : reply.error());
    }(this, entryOf(entry)));
}

void AIAssistant::clearSettings()
{
    Async::fireAndForget([](QPointer<AIAssistant> self) -> QCoro::Task<> {
        co_await self->m_service.clearProviderSettings();
        if (self)
            Q_EMIT self->settingsCleared();
    }(this));
}

void AIAssistant::clearCache()
{
    m_service.clearCache();
}

void AIAssistant::openKeyPage(const QString &providerName) const
{
    if (const std::optional<AIProviderPreset> found = providerPreset(providerName))
        QDesktopServices::openUrl(QUrl(found->keyPage));
}

void AIAssistant::analyzeSafety(int requestId, bool isMovie, const QString &id, const QString &title,
                                const QString &description)
{
    // The strings are parameters by value, so the coroutine owns them; references to the caller's
    // strings could dangle after the first wait. requestId comes back unchanged in the signal,
    // which lets the receiver match answers that overlap.
    Async::fireAndForget([](QPointer<AIAssistant> self, int requestId, bool isMovie, QString id, QString title,
                            QString description) -> QCoro::Task<> {
        const QJsonObject result = co_await self->m_service.analyzeMovieSafety(isMovie, id, title, description);
        if (self)
            Q_EMIT self->safetyAnalyzed(requestId, result.toVariantMap());
    }(this, requestId, isMovie, id, title, description));
}

void AIAssistant::append(const QVariantMap &message)
{
    m_messages.append(message);
    Q_EMIT messagesChanged();
}

void AIAssistant::saveHistory()
{
    // Writes the whole list each time, images included. A message value that is not a string would
    // make openChat reject the entire history. A missing box or a failed write is only logged, and
    // the chat goes on in memory.
    if (Box *box = m_boxes.box(AIService::cacheBoxName);
        !box || !box->put(historyKey, QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(m_messages)).toJson(QJsonDocument::Compact))))
        Log::warning(lcAi(), QStringLiteral("Error saving history: ") + (box ? box->lastError() : QStringLiteral("the box is not open")));
}

// Shares its signal with the pending replies, so a listener is told of both kinds of work through
// isLoadingChanged.
void AIAssistant::setPreparingImage(bool preparing)
{
    m_preparingImage = preparing;
    Q_EMIT isLoadingChanged();
}

void AIAssistant::setPendingImage(const QString &image)
{
    // Clearing when nothing is attached, as after a message of text only, sends no signal.
    if (m_pendingImage == image)
        return;
    m_pendingImage = image;
    Q_EMIT pendingImageChanged();
}
