/*
 * Sends one HTTP request and suspends until its reply finishes, gathering the answer piece by
 * piece under a time limit for the head and a size limit for the body. Both limits act through one
 * stop function, which records a reason and aborts; that reason decides the result after the wait.
 */
#include "sync/sync_http_client.h"

#include "core/log/redaction.h"

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

QCoro::Task<Result<SyncReply>> syncExchange(QNetworkAccessManager &network, QByteArray method, QUrl url,
                                            SyncHeaders headers, QByteArray body, SyncRequestLimits limits)
{
    QNetworkRequest request(url);
    // A redirect comes back as a plain reply, so headers and body are not sent on to another
    // address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    network.setProxy(QNetworkProxy::NoProxy);
    auto *buffer = new QBuffer;
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    const std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, buffer));
    // The reply reads the body from this buffer while sending, so the buffer must live as long as
    // the reply.
    buffer->setParent(reply.get());

    auto stopReason = std::make_shared<QString>();
    auto received = std::make_shared<QByteArray>();
    QNetworkReply *raw = reply.get();
    const auto stop = [raw, stopReason](const QString &reason) {
        if (stopReason->isEmpty())
            *stopReason = reason;
        raw->abort();
    };
    auto *headTimer = new QTimer(raw);
    headTimer->setSingleShot(true);
    QObject::connect(headTimer, &QTimer::timeout, raw, [stop] { stop(QStringLiteral("no answer in time")); });
    // The timer covers only the time until the head arrives, not the body.
    QObject::connect(raw, &QNetworkReply::metaDataChanged, headTimer, &QTimer::stop);
    headTimer->start(limits.connect + limits.response);
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, received, stop, limits] {
        if (received->size() + raw->bytesAvailable() > limits.maxBodyBytes)
            return stop(QStringLiteral("the answer is larger than %1 bytes").arg(limits.maxBodyBytes));
        received->append(raw->readAll());
    });

    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    // Checked before the status, because an answer stopped for its size already has a valid one.
    if (!stopReason->isEmpty())
        co_return Result<SyncReply>::failure(*stopReason);
    received->append(raw->readAll());
    const QVariant statusAttribute = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Only a missing HTTP status is a failure here; a 403 is a success whose status the caller
    // must judge.
    if (!statusAttribute.isValid())
        co_return Result<SyncReply>::failure(redactText(raw->errorString()));
    co_return Result<SyncReply>::success(SyncReply{statusAttribute.toInt(), std::move(*received)});
}
