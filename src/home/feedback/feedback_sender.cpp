#include "home/feedback/feedback_sender.h"

#include "core/async/fire_and_forget.h"
#include "core/net/api_client.h"
#include "home/home_log.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QPointer>

#include <memory>

namespace {
QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}

/** @brief Settled once: by the reply, or by the deadline, which aborts it. */
class UploadRace : public QObject
{
    Q_OBJECT

public:
    bool timedOut{false};
    bool settled{false};

    void settle(bool byDeadline)
    {
        if (settled)
            return;
        settled = true;
        timedOut = byDeadline;
        Q_EMIT done();
    }

Q_SIGNALS:
    void done();
};

QCoro::Task<> awaitReply(QPointer<QNetworkReply> reply, std::shared_ptr<UploadRace> race)
{
    if (reply && !reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    race->settle(false);
}

QCoro::Task<> awaitDeadline(QCoro::Task<> deadline, std::shared_ptr<UploadRace> race)
{
    co_await std::move(deadline);
    race->settle(true);
}
} // namespace

std::optional<QString> validateMessage(const QString &message)
{
    if (!message.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("يرجى كتابة رسالتك قبل الإرسال");
}

QString screenshotFileName(const QString &deviceId)
{
    QString safe;
    for (const QChar c : deviceId) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_')
            safe.append(c);
    }
    return QStringLiteral("screenshot_") + safe + QStringLiteral(".png");
}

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
    return QStringLiteral("حجم الصورة:\n") + QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MB");
}

FeedbackSender::FeedbackSender(Services services, QObject *parent) : QObject(parent), m_services(std::move(services)) {}

QCoro::Task<Result<void>> FeedbackSender::send(FeedbackMessage feedback)
{
    const QPointer self(this);
    const QString deviceId = co_await m_services.deviceId();
    if (!self)
        co_return Result<void>::failure(QStringLiteral("closed"));
    QUrl url = m_services.backend.baseUrl();
    url.setPath(url.path() + QStringLiteral("/api/feedback"));
    QNetworkRequest request(url);
    request.setRawHeader("package_name", ApiClient::packageName);
    QHttpMultiPart *body = feedbackBody(feedback, deviceId);
    QPointer<QNetworkReply> reply = m_network.post(request, body);
    body->setParent(reply);

    auto race = std::make_shared<UploadRace>();
    Async::fireAndForget(awaitReply(reply, race));
    if (!race->settled)
        Async::fireAndForget(awaitDeadline(m_services.sleep(uploadTimeout), race));
    if (!race->settled)
        co_await qCoro(race.get(), &UploadRace::done);
    if (!self || !reply)
        co_return Result<void>::failure(QStringLiteral("closed"));
    if (race->timedOut) {
        reply->abort();
        reply->deleteLater();
        co_return Result<void>::failure(QStringLiteral("Connection timed out"));
    }
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        Log::warning(lcHome(), QStringLiteral("[Feedback] upload failed: ") + reply->errorString());
        co_return Result<void>::failure(reply->errorString());
    }
    if (status < 200 || status > 299)
        co_return Result<void>::failure(QStringLiteral("Exception: فشل الإرسال: الكود ") + QString::number(status));
    co_return Result<void>::success();
}

QCoro::QmlTask FeedbackSender::sendFeedback(const QString &name, const QString &email, const QString &message,
                                            const QByteArray &screenshot, bool hasScreenshot)
{
    FeedbackMessage feedback{name, email, message, hasScreenshot ? std::optional(screenshot) : std::nullopt};
    return [](FeedbackSender *sender, FeedbackMessage feedback) -> QCoro::Task<QString> {
        const Result<void> sent = co_await sender->send(std::move(feedback));
        co_return sent ? QString() : sent.error();
    }(this, std::move(feedback));
}

QVariantMap FeedbackSender::readScreenshot(const QUrl &file) const
{
    QFile picked(file.isLocalFile() ? file.toLocalFile() : file.toString());
    if (!picked.open(QIODevice::ReadOnly))
        return {{QStringLiteral("error"), picked.errorString()}};
    if (picked.size() > maxScreenshotBytes)
        return {{QStringLiteral("tooLarge"), true}};
    return {{QStringLiteral("bytes"), picked.readAll()}};
}

#include "feedback_sender.moc"
