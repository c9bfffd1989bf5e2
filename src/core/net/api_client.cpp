#include "core/net/api_client.h"

#include "core/async/fire_and_forget.h"
#include "core/core_log.h"
#include "core/log/redaction.h"
#include "core/net/working_user_agent.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent>

#include <QScopeGuard>

#include <memory>

namespace {
// Bodies above this size are decoded on a worker thread so the interface keeps drawing.
constexpr qsizetype workerDecodeThreshold = 256 * 1024;
// As browsers allow.
constexpr int maxRedirects = 20;

QString describeParams(const QVariantMap &query)
{
    QStringList parts;
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        const bool hidden = isSecretName(it.key());
        parts.append(it.key() + QStringLiteral(": ") + (hidden ? QStringLiteral("<hidden>") : it.value().toString()));
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

struct DecodedJson
{
    QJsonValue value{QJsonValue::Undefined};
    /** @brief Why the body is no JSON; empty when it is. */
    QString error;
};

DecodedJson decodeJson(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return {QJsonValue(QJsonValue::Undefined), QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset)};
    return {document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), {}};
}

bool looksLikeJson(const QByteArray &body)
{
    const QByteArray start = body.left(64).trimmed();
    return start.startsWith('{') || start.startsWith('[');
}

/** @brief What one request gathers while its reply runs. */
struct Transfer
{
    QByteArray body;
    /** @brief Why the client itself ended the transfer; empty when it did not. */
    QString stopReason;
    /** @brief Whether Qt read a status line and headers; without them a failure is the answer's head. */
    bool headRead{false};
};

/** @brief The errors Qt gives statuses of 400 and above; every other error is the transfer's own. */
bool isStatusError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

bool isChunked(const QNetworkReply &reply)
{
    return reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

/**
 * @brief Why a finished reply is no complete response, or empty when it is one. The status alone
 * proves nothing: Qt keeps the status of a transfer that failed after the headers.
 */
QString transferError(const QNetworkReply &reply, const Transfer &transfer, const ApiTimeouts &timeouts)
{
    const QVariant statusAttribute = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    const bool validStatus = status >= 100 && status <= 599;
    const QNetworkReply::NetworkError error = reply.error();
    const double receiveSeconds = double(timeouts.receive.count()) / 1000.0;
    // Qt waits in silence on a head it cannot parse (a bad header line, too many or too large
    // headers) and closes the connection itself on a bad status line.
    if (error == QNetworkReply::OperationCanceledError && !transfer.headRead)
        return QStringLiteral("no readable response head within %1 s: the server sent none, or a malformed "
                              "status line or headers too many or too large")
            .arg(receiveSeconds);
    if (error == QNetworkReply::OperationCanceledError)
        return QStringLiteral("no data for %1 s").arg(receiveSeconds);
    if (error == QNetworkReply::RemoteHostClosedError && !transfer.headRead)
        return QStringLiteral("the connection ended before a readable response head: the server closed it, or "
                              "sent a malformed status line");
    if (error != QNetworkReply::NoError && !(validStatus && status >= 400 && isStatusError(error)))
        return redactText(reply.errorString());
    if (!validStatus)
        return QStringLiteral("the server sent no valid status (%1)").arg(status);
    if (isChunked(reply) || !reply.hasRawHeader("Content-Length"))
        return {};
    const QByteArray announced = reply.rawHeader("Content-Length").trimmed();
    bool readable = false;
    const qint64 length = announced.toLongLong(&readable);
    if (!readable || length < 0)
        return QStringLiteral("the response announced an unreadable length");
    // A decoded body has its own length; a cut one fails on its early close instead.
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if ((encoding.isEmpty() || encoding == "identity") && transfer.body.size() != length)
        return QStringLiteral("the response has %1 of its announced %2 bytes").arg(transfer.body.size()).arg(length);
    return {};
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/** @brief Credentials may follow a redirect within their own origin, or its upgrade to https. */
bool staysWithTheOrigin(const QUrl &from, const QUrl &to)
{
    if (from.host() != to.host())
        return false;
    if (from.scheme() != to.scheme())
        return from.scheme() == QLatin1String("http") && to.scheme() == QLatin1String("https");
    const int defaultPort = from.scheme() == QLatin1String("https") ? 443 : 80;
    return from.port(defaultPort) == to.port(defaultPort);
}

/** @brief @p origin is the request's own address, @p current the one that answered with the redirect. */
bool mayFollowRedirect(ApiRedirects redirects, const QUrl &origin, const QUrl &current, const QUrl &to)
{
    if (redirects == ApiRedirects::sameOrigin)
        return staysWithTheOrigin(origin, to);
    const bool web = to.scheme() == QLatin1String("https") || to.scheme() == QLatin1String("http");
    return web && !(current.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}
} // namespace

ApiClient::ApiClient(BackendConfig backend, Timeouts timeouts, QObject *parent)
    : QObject(parent), m_backend(std::move(backend)), m_timeouts(timeouts)
{
    m_network.setTransferTimeout(int(m_timeouts.receive.count()));
}

void ApiClient::addAppHeaders(const QUrl &url, Headers &headers) const
{
    if (m_backend.isBackendUrl(url) || isLoopbackHost(url.host()))
        headers.append({QByteArrayLiteral("package_name"), QByteArray(packageName)});
}

QCoro::Task<Result<ApiResponse>> ApiClient::get(QString url, QVariantMap query, ApiBody body, qint64 maxBodyBytes)
{
    QUrl target(url);
    if (!query.isEmpty()) {
        QUrlQuery urlQuery(target);
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            urlQuery.addQueryItem(it.key(), it.value().toString());
        target.setQuery(urlQuery);
    }

    const QString agent = m_backend.isBackendUrl(target) ? QString::fromLatin1(desktopBrowserAgent) : WorkingUserAgent::get();
    Headers headers{{QByteArrayLiteral("User-Agent"), agent.toUtf8()}};
    addAppHeaders(target, headers);

    Log::info(lcCore(),
              QStringLiteral("[ApiClient] Direct GET: %1 (params: %2)").arg(url, describeParams(query)));

    const QPointer self(this);
    // Named before the wait: GCC 12 destroys a temporary aggregate inside a co_await twice.
    ApiRequest request{.url = target, .headers = std::move(headers), .maxBodyBytes = maxBodyBytes};
    Result<ApiResponse> sent = co_await send(std::move(request));
    const auto failed = [&url](const QString &error) {
        Log::warning(lcCore(), QStringLiteral("[ApiClient] Direct GET FAILED for %1: %2").arg(url, error));
        return Result<ApiResponse>::failure(error);
    };
    if (!self)
        co_return Result<ApiResponse>::failure(QStringLiteral("the client was closed"));
    if (!sent)
        co_return failed(sent.error());

    ApiResponse response = std::move(sent).value();
    if (body == ApiBody::json && looksLikeJson(response.body)) {
        DecodedJson decoded;
        if (response.body.size() > workerDecodeThreshold)
            decoded = co_await QtConcurrent::run(decodeJson, response.body);
        else
            decoded = decodeJson(response.body);
        // Most often a cut body: Qt takes a reset for the end of an unframed body, misses a cut gzip
        // stream, and after an early close of a chunked body can re-send and report the short body complete.
        if (!decoded.error.isEmpty())
            co_return failed(QStringLiteral("the response is no complete JSON: ") + decoded.error);
        response.json = decoded.value;
    }
    Log::info(lcCore(),
              QStringLiteral("[ApiClient] Direct GET response: %1 for %2").arg(response.statusCode).arg(url));
    co_return Result<ApiResponse>::success(std::move(response));
}

QCoro::Task<Result<ApiResponse>> ApiClient::send(ApiRequest request)
{
    const QPointer self(this);
    const QUrl origin = request.url;
    const qint64 maxBodyBytes = request.maxBodyBytes;
    const QString tooLarge = QStringLiteral("the response is larger than %1 bytes").arg(maxBodyBytes);
    const std::chrono::milliseconds total =
        std::min(m_timeouts.total, request.total.value_or(m_timeouts.total));
    const QString late =
        !request.deadlineError.isEmpty()
            ? request.deadlineError
            : QStringLiteral("the response took longer than %1 s").arg(double(total.count()) / 1000.0);
    // One deadline for the whole request, its redirects included.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(total);
    if (request.deadline) {
        Async::fireAndForget([](QCoro::Task<> wait, QPointer<QTimer> timer) -> QCoro::Task<> {
            co_await std::move(wait);
            if (timer)
                timer->start(0);
        }(request.deadline(), &deadline));
    }
    QHttpMultiPart *const upload = request.multipart;

    // Redirects are followed here, not by Qt: its user-verified policy ends a chain of three or more
    // hops as a success with status 100.
    QUrl current = origin;
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest networkRequest(current);
        for (const auto &[name, value] : std::as_const(request.headers))
            networkRequest.setRawHeader(name, value);
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::ManualRedirectPolicy);

        QNetworkReply *reply = nullptr;
        if (upload) {
            reply = m_network.post(networkRequest, upload);
            upload->setParent(reply);
        } else if (request.method == "GET") {
            reply = m_network.get(networkRequest);
        } else if (request.method == "POST") {
            reply = m_network.post(networkRequest, request.body);
        } else {
            reply = m_network.sendCustomRequest(networkRequest, request.method, request.body);
        }
        // Deleted later, not here: the coroutine resumes inside the reply's own finished signal.
        const auto release = qScopeGuard([reply = QPointer(reply)] {
            if (reply)
                reply->deleteLater();
        });
        auto transfer = std::make_shared<Transfer>();
        const auto stop = [reply, transfer](const QString &reason) {
            if (transfer->stopReason.isEmpty())
                transfer->stopReason = reason;
            reply->abort();
        };

        connect(reply, &QNetworkReply::sslErrors, this, [this, reply] { applyCertificateRule(reply); });
        auto *connectTimer = new QTimer(reply);
        connectTimer->setSingleShot(true);
        connect(connectTimer, &QTimer::timeout, reply,
                [stop] { stop(QStringLiteral("connection timed out")); });
        connect(reply, &QNetworkReply::requestSent, connectTimer, &QTimer::stop);
        connect(reply, &QNetworkReply::metaDataChanged, connectTimer, &QTimer::stop);
        connectTimer->start(m_timeouts.connect);
        connect(&deadline, &QTimer::timeout, reply, [stop, late] { stop(late); });

        connect(reply, &QNetworkReply::metaDataChanged, reply,
                [reply, transfer, maxBodyBytes, stop, tooLarge] {
                    transfer->headRead = true;
                    bool announced = false;
                    const qint64 length =
                        reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
                    if (announced && length > maxBodyBytes)
                        stop(tooLarge);
                    else if (announced && length > 0)
                        transfer->body.reserve(std::min(length, maxBodyBytes));
                });
        // Taken as it arrives: one copy of a large body at the end would stall the interface.
        connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, maxBodyBytes, stop, tooLarge] {
            if (!transfer->stopReason.isEmpty())
                return;
            if (transfer->body.size() + reply->bytesAvailable() > maxBodyBytes)
                return stop(tooLarge);
            transfer->body.append(reply->readAll());
        });

        if (!reply->isFinished())
            co_await qCoro(reply, &QNetworkReply::finished);
        if (!self)
            co_return Result<ApiResponse>::failure(QStringLiteral("the client was closed"));

        if (!transfer->stopReason.isEmpty())
            co_return Result<ApiResponse>::failure(transfer->stopReason);
        if (transfer->body.size() + reply->bytesAvailable() > maxBodyBytes)
            co_return Result<ApiResponse>::failure(tooLarge);
        transfer->body.append(reply->readAll());
        if (const QString error = transferError(*reply, *transfer, m_timeouts); !error.isEmpty())
            co_return Result<ApiResponse>::failure(error);

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        if (!isRedirect(status) || location.isEmpty()) {
            ApiResponse response;
            response.statusCode = status;
            response.body = std::move(transfer->body);
            response.contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
            response.lengthKnown = isChunked(*reply) || reply->hasRawHeader("Content-Length");
            co_return Result<ApiResponse>::success(std::move(response));
        }

        const QUrl next = current.resolved(QUrl::fromEncoded(location));
        if (redirects == maxRedirects)
            co_return Result<ApiResponse>::failure(
                QStringLiteral("the server redirected more than %1 times").arg(maxRedirects));
        if (!mayFollowRedirect(request.redirects, origin, current, next)) {
            if (request.redirects == ApiRedirects::sameOrigin)
                co_return Result<ApiResponse>::failure(
                    QStringLiteral(
                        "the server redirected to another address (%1), not followed so that the request "
                        "stays with %2")
                        .arg(next.host(), origin.host()));
            co_return Result<ApiResponse>::failure(
                QStringLiteral("the server redirected to a less safe address (%1)").arg(next.scheme()));
        }
        // The parts of an upload are read once; it is not sent twice.
        if (upload)
            co_return Result<ApiResponse>::failure(
                QStringLiteral("the server redirected the upload (%1), not followed").arg(status));
        // As browsers do: a 303, and a 301 or 302 of a POST, fetch the new address without the body.
        if ((status == 303 && request.method != "HEAD") ||
            ((status == 301 || status == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.clear();
            request.headers.removeIf([](const auto &header) {
                return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
            });
        }
        current = next;
    }
}

void ApiClient::applyCertificateRule(QNetworkReply *reply) const
{
    // Only the backend may pass on its pin; every other host keeps the platform's verdict.
    if (!m_backend.isBackendUrl(reply->url()))
        return;
    const QSslCertificate leaf = reply->sslConfiguration().peerCertificate();
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(leaf.toDer(), QCryptographicHash::Sha256).toHex());
    if (!m_backend.pinnedSha256().isEmpty() && !leaf.isNull() && digest == m_backend.pinnedSha256()) {
        reply->ignoreSslErrors();
        return;
    }
    Log::warning(lcCore(),
                 QStringLiteral("SSL Pinning Failure! Host: %1, Hash: %2").arg(reply->url().host(), digest));
}
