/*
 * Sends the feedback form to the backend as one multipart POST and loads the screenshot that goes
 * with it. sendFeedback packs the form's arguments into a FeedbackMessage and awaits send, which
 * first waits for the device id, then has feedbackBody build the parts and posts them through
 * m_client. The message check and the size limit are not part of send: validateMessage and
 * readScreenshot are separate calls to make beforehand.
 */
#include "home/feedback/feedback_sender.h"

#include "home/home_log.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QPointer>

namespace {
// The name goes between the quotes unescaped, so it must contain no quote itself; "email" gives
// form-data; name="email".
QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}
} // namespace

// Trimming is for the test alone, so a message of only spaces or line breaks is refused like an
// empty one.
std::optional<QString> validateMessage(const QString &message)
{
    if (!message.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("feedback_message_required");
}

QString screenshotFileName(const QString &deviceId)
{
    QString safe;
    for (const QChar c : deviceId) {
        // isLetterOrNumber accepts letters of every script, so the test for codes below 128
        // narrows it to ASCII. The id "ab:1é-2" gives "screenshot_ab1-2.png", and an empty id
        // gives "screenshot_.png". Quotes are dropped too, which keeps the quoted filename in the
        // part's header intact.
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_')
            safe.append(c);
    }
    return QStringLiteral("screenshot_") + safe + QStringLiteral(".png");
}

// The body is created without a parent, so ownership passes to whoever receives the pointer. The
// screenshot part comes last and depends on the optional being set, not on its size: an empty byte
// array still adds a part.
QHttpMultiPart *feedbackBody(const FeedbackMessage &feedback, const QString &deviceId)
{
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    body->append(textPart(QStringLiteral("name"), feedback.name.trimmed()));
    body->append(textPart(QStringLiteral("email"), feedback.email.trimmed()));
    body->append(textPart(QStringLiteral("message"), feedback.message.trimmed()));
    body->append(textPart(QStringLiteral("device_id"), deviceId));
    body->append(textPart(QStringLiteral("package_name"), QString::fromLatin1(ApiClient::packageName)));
    if (feedback.screenshot) {
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"screenshot\"; filename=\"%1\"").arg(screenshotFileName(deviceId)));
        file.setRawHeader("Content-Length", QByteArray::number(feedback.screenshot->size()));
        file.setBody(*feedback.screenshot);
        body->append(file);
    }
    return body;
}

QString screenshotSizeText(qint64 bytes)
{
    // One MB is 1024 * 1024 bytes here, so 1572864 gives "1.50 MB". The cast to double comes
    // before the division to keep the fraction.
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MB");
}

// m_client is built from m_services.backend because the parameter has already been moved from;
// m_services must stay declared before m_client for this to work.
FeedbackSender::FeedbackSender(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_client(m_services.backend)
{
}

QCoro::Task<Result<void>> FeedbackSender::send(FeedbackMessage feedback)
{
    // The sender can be destroyed while either co_await below is pending, so self is tested after
    // each one before a member is used again.
    const QPointer self(this);
    const QString deviceId = co_await m_services.deviceId.deviceId();
    if (!self)
        co_return Result<void>::failure(QStringLiteral("closed"));
    QUrl url = m_services.backend.baseUrl();
    // The endpoint is appended to the base URL's own path instead of replacing it: a base path of
    // "/v1" gives "/v1/api/feedback".
    url.setPath(url.path() + QStringLiteral("/api/feedback"));
    // The device id and what the user wrote are for the backend alone: no redirect away from it.
    ApiRequest request{.method = "POST",
                       .url = url,
                       .headers = {{QByteArrayLiteral("package_name"), QByteArray(ApiClient::packageName)}},
                       .deadline = [sleep = m_services.sleep] { return sleep(uploadTimeout); },
                       .deadlineError = QStringLiteral("Connection timed out"),
                       .redirects = ApiRedirects::sameOrigin,
                       .multipart = feedbackBody(feedback, deviceId)};
    // The deadline function in the request holds its own copy of sleep, so it does not reach into
    // the sender while the upload runs.
    const Result<ApiResponse> sent = co_await m_client.send(std::move(request));
    if (!self)
        co_return Result<void>::failure(QStringLiteral("closed"));
    if (!sent) {
        Log::warning(lcHome(), QStringLiteral("[Feedback] upload failed: ") + sent.error());
        co_return Result<void>::failure(sent.error());
    }
    const int status = sent.value().statusCode;
    // Any 2xx answer counts as sent: 204 succeeds, while 404 fails with a text ending in "HTTP
    // 404".
    if (status < 200 || status > 299)
        co_return Result<void>::failure(QStringLiteral("the feedback upload was answered with HTTP ") + QString::number(status));
    co_return Result<void>::success();
}

QCoro::QmlTask FeedbackSender::sendFeedback(const QString &name, const QString &email, const QString &message,
                                            const QByteArray &screenshot, bool hasScreenshot)
{
    FeedbackMessage feedback{name, email, message, hasScreenshot ? std::optional(screenshot) : std::nullopt};
    // The lambda captures nothing on purpose: parameters are kept in the coroutine's frame, while
    // captures would vanish with the temporary lambda at the first suspension.
    return [](FeedbackSender *sender, FeedbackMessage feedback) -> QCoro::Task<QString> {
        const Result<void> sent = co_await sender->send(std::move(feedback));
        co_return sent ? QString() : sent.error();
    }(this, std::move(feedback));
}

QVariantMap FeedbackSender::readScreenshot(const QUrl &file) const
{
    // A URL that is not a local file is handed to QFile as its full text.
    QFile picked(file.isLocalFile() ? file.toLocalFile() : file.toString());
    if (!picked.open(QIODevice::ReadOnly))
        return {{QStringLiteral("error"), picked.errorString()}};
    // The size is tested before reading, so an oversized file is not loaded into memory; 5242880
    // bytes still pass, 5242881 do not.
    if (picked.size() > maxScreenshotBytes)
        return {{QStringLiteral("tooLarge"), true}};
    return {{QStringLiteral("bytes"), picked.readAll()}};
}

