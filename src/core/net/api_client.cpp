#include "core/net/api_client.h"

#include "core/log/log.h"
#include "core/log/redaction.h"
#include "core/net/working_user_agent.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent>

#include <QScopeGuard>

#include <memory>

namespace {
// Bodies above this size are decoded on a worker thread so the interface keeps drawing.
constexpr qsizetype workerDecodeThreshold = 256 * 1024;

QString describeParams(const QVariantMap &query)
{
    QStringList parts;
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        const bool hidden = it.key() == QLatin1String("password");
        parts.append(it.key() + QStringLiteral(": ") + (hidden ? QStringLiteral("<hidden>") : it.value().toString()));
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QJsonValue decodeJson(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

bool looksLikeJson(const QByteArray &body)
{
    const QByteArray start = body.left(64).trimmed();
    return start.startsWith('{') || start.startsWith('[');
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

QCoro::Task<Result<ApiResponse>> ApiClient::get(QString url, QVariantMap query, ApiBody body)
{
    QUrl target(url);
    if (!query.isEmpty()) {
        QUrlQuery urlQuery(target);
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            urlQuery.addQueryItem(it.key(), it.value().toString());
        target.setQuery(urlQuery);
    }

    Headers headers;
    addAppHeaders(target, headers);
    const QString agent = m_backend.isBackendUrl(target) ? QString::fromLatin1(desktopBrowserAgent) : WorkingUserAgent::get();
    QNetworkRequest request(target);
    request.setRawHeader("User-Agent", agent.toUtf8());
    for (const auto &[name, value] : std::as_const(headers))
        request.setRawHeader(name, value);

    Log::info(QStringLiteral("[ApiClient] Direct GET: %1 (params: %2)").arg(url, describeParams(query)));

    // Deleted later, not here: the coroutine resumes inside the reply's own finished signal.
    QNetworkReply *reply = m_network.get(request);
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    connect(reply, &QNetworkReply::sslErrors, this, [this, reply] { applyCertificateRule(reply); });
    auto connectTimedOut = std::make_shared<bool>(false);
    auto *connectTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    connect(connectTimer, &QTimer::timeout, reply, [reply, connectTimedOut] {
        *connectTimedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::requestSent, connectTimer, &QTimer::stop);
    connect(reply, &QNetworkReply::metaDataChanged, connectTimer, &QTimer::stop);
    connectTimer->start(m_timeouts.connect);
    // Taken as it arrives: one copy of a large body at the end would stall the interface.
    auto received = std::make_shared<QByteArray>();
    connect(reply, &QNetworkReply::readyRead, reply, [reply, received] {
        if (received->isEmpty()) {
            const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (announced > 0 && announced < (qint64(1) << 31))
                received->reserve(announced);
        }
        received->append(reply->readAll());
    });

    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() > 599) {
        const QString error = *connectTimedOut ? QStringLiteral("connection timed out")
                                              : redactText(reply->errorString());
        Log::warning(QStringLiteral("[ApiClient] Direct GET FAILED for %1: %2").arg(url, error));
        co_return Result<ApiResponse>::failure(error);
    }

    ApiResponse response;
    response.statusCode = status.toInt();
    received->append(reply->readAll());
    response.body = std::move(*received);
    // Qt can report success on a connection that closed early; the announced length tells.
    bool announced = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    if (announced && response.body.size() < length) {
        const QString error = QStringLiteral("the response was cut short (%1 of %2 bytes)").arg(response.body.size()).arg(length);
        Log::warning(QStringLiteral("[ApiClient] Direct GET FAILED for %1: %2").arg(url, error));
        co_return Result<ApiResponse>::failure(error);
    }
    if (body == ApiBody::json && looksLikeJson(response.body)) {
        if (response.body.size() > workerDecodeThreshold)
            response.json = co_await QtConcurrent::run(decodeJson, response.body);
        else
            response.json = decodeJson(response.body);
    }
    Log::info(QStringLiteral("[ApiClient] Direct GET response: %1 for %2").arg(response.statusCode).arg(url));
    co_return Result<ApiResponse>::success(std::move(response));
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
    Log::warning(QStringLiteral("SSL Pinning Failure! Host: %1, Hash: %2").arg(reply->url().host(), digest));
}
