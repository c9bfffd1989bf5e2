/*
 * Performs HTTP exchanges with UPnP devices as coroutines, bounded in time and size. getText and
 * postText both go through exchange, which yields a status and body or the reason the transfer
 * failed, then they demand status 200 and valid UTF-8. Inside exchange, timers and the size check
 * share one way to stop: note a reason, then abort the reply, whose finished signal resumes the
 * coroutine.
 */
#include "cast/upnp_http.h"

#include "core/log/redaction.h"

#include <QCoroSignal>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace {
std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call. decode() is lazy, so the text must be built before hasError() is asked.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

/** @brief Qt reports statuses of 400 and above as errors too; every other error is the transfer's own. */
bool isTransportError(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return false;
    // A 500 reported as InternalServerError is an answer, so this returns false; a 404 whose
    // connection broke midway has another kind of error and stays a transport failure.
    const bool statusKind = (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError) ||
                            error >= QNetworkReply::InternalServerError ||
                            error == QNetworkReply::ProtocolInvalidOperationError;
    return !(status >= 400 && statusKind);
}

QString statusError(const QUrl &url, int status)
{
    return QStringLiteral("request %1 error , status %2").arg(redactUrl(url.toString())).arg(status);
}
} // namespace

QCoro::Task<Result<UpnpReply>> UpnpHttp::exchange(QByteArray method, QUrl url, Headers headers, QByteArray body,
                                                  Limits limits)
{
    QNetworkRequest request(url);
    // A redirect comes back as a plain 3xx status, which getText and postText then turn into a
    // failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : std::as_const(headers))
        request.setRawHeader(name, value);
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    // Deleted later: the coroutine resumes inside the reply's own finished signal.
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });

    // Shared with the slots, because the reply and its connections outlive this coroutine's frame
    // until deleteLater takes effect.
    auto stopReason = std::make_shared<QString>();
    auto received = std::make_shared<QByteArray>();
    const auto stop = [reply, stopReason](const QString &reason) {
        // The first reason is kept, and it must be set before abort(), which can resume the
        // coroutine at once.
        if (stopReason->isEmpty())
            *stopReason = reason;
        reply->abort();
    };
    auto *headTimer = new QTimer(reply);
    headTimer->setSingleShot(true);
    QObject::connect(headTimer, &QTimer::timeout, reply, [stop] { stop(QStringLiteral("no answer in time")); });
    // Arriving headers end the wait for the head; the total timer keeps running over the body.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, headTimer, &QTimer::stop);
    headTimer->start(limits.head);
    auto *totalTimer = new QTimer(reply);
    totalTimer->setSingleShot(true);
    QObject::connect(totalTimer, &QTimer::timeout, reply, [stop] { stop(QStringLiteral("the answer took too long")); });
    totalTimer->start(limits.total);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, received, stop, limits] {
        // Counts the waiting bytes before taking them, so an oversized chunk is not added to the
        // buffer.
        if (received->size() + reply->bytesAvailable() > limits.maxBodyBytes)
            return stop(QStringLiteral("the answer is larger than %1 bytes").arg(limits.maxBodyBytes));
        received->append(reply->readAll());
    });

    // A reply that has already finished will not signal again, and waiting for it would hang.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    if (!stopReason->isEmpty())
        co_return Result<UpnpReply>::failure(*stopReason);
    // Takes what came after the last readyRead, so the size limit has to be checked once more.
    received->append(reply->readAll());
    if (received->size() > limits.maxBodyBytes)
        co_return Result<UpnpReply>::failure(QStringLiteral("the answer is larger than %1 bytes").arg(limits.maxBodyBytes));

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status at all becomes 0, which the range check below rejects.
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (status < 100 || status > 599 || isTransportError(reply->error(), status))
        co_return Result<UpnpReply>::failure(redactText(reply->errorString()));
    bool announced = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    // Detects a cut body: 7 bytes received of 10 announced is a failure. Without a usable
    // Content-Length there is nothing to compare.
    if (announced && length != received->size())
        co_return Result<UpnpReply>::failure(
            QStringLiteral("the answer has %1 of its announced %2 bytes").arg(received->size()).arg(length));
    co_return Result<UpnpReply>::success(UpnpReply{status, std::move(*received)});
}

QCoro::Task<Result<QString>> UpnpHttp::getText(QUrl url, qint64 maxBodyBytes)
{
    const Result<UpnpReply> reply = co_await exchange("GET", url, {}, {}, Limits{.maxBodyBytes = maxBodyBytes});
    if (!reply)
        co_return Result<QString>::failure(reply.error());
    if (reply.value().status != 200)
        co_return Result<QString>::failure(statusError(url, reply.value().status));
    const auto text = strictUtf8(reply.value().body);
    if (!text)
        co_return Result<QString>::failure(QStringLiteral("the answer is not UTF-8 text"));
    co_return Result<QString>::success(*text);
}

QCoro::Task<Result<QString>> UpnpHttp::postText(QUrl url, Headers headers, QByteArray body)
{
    const Result<UpnpReply> reply = co_await exchange("POST", url, std::move(headers), std::move(body), Limits{});
    if (!reply)
        co_return Result<QString>::failure(reply.error());
    // Decoded before the status is checked, so that an error answer's body can join the message.
    // If that body is not UTF-8, the status alone is reported.
    const auto text = strictUtf8(reply.value().body);
    if (reply.value().status != 200)
        co_return Result<QString>::failure(statusError(url, reply.value().status) + QLatin1Char(' ') + text.value_or(QString()));
    if (!text)
        co_return Result<QString>::failure(QStringLiteral("the answer is not UTF-8 text"));
    co_return Result<QString>::success(*text);
}
