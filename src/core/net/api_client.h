#pragma once

#include "core/net/backend_config.h"
#include "core/result.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

class QHttpMultiPart;

/** @brief One answer of the server, whatever its status. */
struct ApiResponse
{
    int statusCode{0};
    QByteArray body;
    /** @brief The decoded body, or undefined when the body is not JSON. */
    QJsonValue json{QJsonValue::Undefined};
    /** @brief The Content-Type header as sent; empty without one. */
    QString contentType{};
    /**
     * @brief Whether the server said where the body ends (Content-Length or chunked framing), so that a
     * cut body fails. Without it only the end of the connection ends the body, and a reset part-way
     * looks the same as the end.
     */
    bool lengthKnown{true};
};

/** @brief Room for the largest catalogues (100,000 titles) with a wide margin. */
inline constexpr qint64 apiDefaultMaxBodyBytes = qint64(256) * 1024 * 1024;

/** @brief Where a request may follow a redirect. */
enum class ApiRedirects {
    /** @brief Within the request's scheme, host and port, or its upgrade to https: for anything carrying a key. */
    sameOrigin,
    /** @brief To any host, never from https down to http: for requests that carry nothing secret. */
    anyHost,
};

/** @brief A request as its caller builds it: method, headers in the order sent, body. */
struct ApiRequest
{
    QByteArray method{"GET"};
    QUrl url{};
    QList<std::pair<QByteArray, QByteArray>> headers{};
    QByteArray body{};
    qint64 maxBodyBytes{apiDefaultMaxBodyBytes};
    /** @brief A deadline of its own for the whole request, when shorter than the client's. */
    std::optional<std::chrono::milliseconds> total{};
    /** @brief The caller's own wait, a clock tests can drive: the request fails once it ends. */
    std::function<QCoro::Task<>()> deadline{};
    /** @brief What the request fails with when either deadline passes; empty for the client's own words. */
    QString deadlineError{};
    ApiRedirects redirects{ApiRedirects::sameOrigin};
    /** @brief Sent as a POST instead of body; taken over by the client. An upload follows no redirect. */
    QHttpMultiPart *multipart{nullptr};
};

/** @brief Whether get decodes a JSON body or leaves it to a caller with its own decoder. */
enum class ApiBody { json, raw };

struct ApiTimeouts
{
    std::chrono::milliseconds connect{20000};
    /** @brief The longest wait between two received pieces of data. */
    std::chrono::milliseconds receive{60000};
    /** @brief The longest a whole request may take: a drip of bytes restarts the receive time-out for ever. */
    std::chrono::milliseconds total{std::chrono::minutes(10)};
};

/**
 * @brief The shared client of JSON GET requests (IPTV servers and the backend service): app headers,
 * the User-Agent choice, time-outs, the status rule, the backend's certificate pin and the log lines.
 * Requests with headers of their own (the subtitle sources) go through send under the same rules.
 * UI thread only.
 */
class ApiClient : public QObject
{
    Q_OBJECT

public:
    using Timeouts = ApiTimeouts;
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    explicit ApiClient(BackendConfig backend, Timeouts timeouts = {}, QObject *parent = nullptr);

    static constexpr qint64 defaultMaxBodyBytes = apiDefaultMaxBodyBytes;

    /**
     * @brief Statuses 100 to 599 are responses. No connection, a time-out, a transfer that failed after
     * the headers, a body above @p maxBodyBytes, a refused certificate or a redirect away from the
     * request's scheme, host and port fail. With ApiBody::raw the body is not decoded and `json` stays undefined.
     */
    QCoro::Task<Result<ApiResponse>> get(QString url, QVariantMap query = {}, ApiBody body = ApiBody::json,
                                         qint64 maxBodyBytes = defaultMaxBodyBytes);

    /**
     * @brief Sends @p request as given, without the client's own headers, under the rules of get: the
     * transport checks, the body cap, the time-outs, the certificate rule and the request's redirect
     * rule (at most 20 redirects, each sent again with the request's headers). The body is not decoded
     * and nothing is logged: the caller logs in its own words.
     */
    QCoro::Task<Result<ApiResponse>> send(ApiRequest request);

    /** @brief Adds "package_name" for the backend service and for loopback hosts. */
    void addAppHeaders(const QUrl &url, Headers &headers) const;

    const BackendConfig &backend() const { return m_backend; }

    static constexpr auto packageName = "com.zelto.player";
    static constexpr auto desktopBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                                                "(KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36";

private:
    void applyCertificateRule(QNetworkReply *reply) const;

    BackendConfig m_backend;
    Timeouts m_timeouts;
    QNetworkAccessManager m_network;
};
