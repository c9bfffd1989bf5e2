/*
 * Runs both ends of a sync between devices: an HTTP server that others pull from or push to, and
 * the client calls and network scan that reach such a server. An incoming request goes from accept
 * through its connection to onRequest and handleRequest, which checks origin, block and PIN before
 * it reads a transfer body. Failed PINs are counted per address and over all addresses, and both
 * counts are consulted before a new attempt. Outgoing transfers share one routine, and the PIN
 * serves both as the request header and as the key for the payload. Coroutines hold a QPointer to
 * the service and test it after a wait before using members.
 */
#include "sync/zelto_connect_service.h"

#include "core/async/with_timeout.h"
#include "core/crypto/crypto.h"
#include "core/net/local_address.h"
#include "sync/sync_envelope.h"
#include "sync/sync_http_client.h"
#include "sync/sync_log.h"

#include <QCoroSignal>
#include <QHostInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>

#include <openssl/crypto.h>

namespace {
using namespace std::chrono_literals;

const QString clientTag = QStringLiteral("[Zelto Connect Client] ");
// Serves both as the length of one address's block and as the window in which failures over all
// addresses are counted.
constexpr int blockSeconds = 60;
// The count must exceed this number, so the fifth failure is the one that blocks.
constexpr int allowedFailures = 4;
// Wrong PINs over all addresses within the block time: one machine can speak from many addresses.
constexpr int allPeersAllowedFailures = 10;
// A PIN sent in the body of verify_pin is a few bytes; a larger body is not read.
constexpr qint64 maxPinBodyBytes = 1024;
// Number of hosts probed at the same time; the next batch starts when the last probe of the
// current one has ended.
constexpr int scanBatch = 40;

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

SyncHttpResponse jsonAnswer(int status, const QJsonObject &object)
{
    return SyncHttpResponse{status, json(object)};
}

SyncHttpResponse statusAnswer(int status, const char *state, const char *error)
{
    return jsonAnswer(status, QJsonObject{{QStringLiteral("status"), QLatin1String(state)},
                                          {QStringLiteral("error"), QLatin1String(error)}});
}

SyncHttpResponse errorAnswer(const QString &error)
{
    return jsonAnswer(500, QJsonObject{{QStringLiteral("error"), error}});
}

// Accepts only a JSON object: broken text, an empty body and a top-level array all give nullopt,
// so callers have one case to handle.
std::optional<QJsonObject> parseObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Equal-length digests keep the comparison's time independent of where the PINs differ.
bool samePin(const QString &given, const QString &expected)
{
    // Both sides are trimmed, so " 1234" matches "1234".
    const QByteArray a = Crypto::sha256(given.trimmed().toUtf8());
    const QByteArray b = Crypto::sha256(expected.trimmed().toUtf8());
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

// The path has to agree with the ones handleRequest compares, which are written without the
// leading slash.
QUrl endpointUrl(const QString &host, int port, const QString &endpoint)
{
    return QUrl(QStringLiteral("http://%1:%2/api/zelto_connect/%3").arg(host).arg(port).arg(endpoint));
}

void info(const QString &line)
{
    Log::info(lcSync(), line);
}

void warn(const QString &line)
{
    Log::warning(lcSync(), line);
}
} // namespace

ZeltoConnectEnvironment ZeltoConnectEnvironment::system()
{
    return ZeltoConnectEnvironment{
        .localIpv4 = [] { return resolveLocalIpv4(); },
        .now = [] { return QDateTime::currentDateTime(); },
        .deviceName = QHostInfo::localHostName(),
    };
}

ZeltoConnectService::ZeltoConnectService(SyncData data, ZeltoConnectEnvironment environment, QObject *parent)
    : QObject(parent), m_data(std::move(data)), m_environment(std::move(environment))
{
    // An empty host name would leave the device nameless in the information answer and on the
    // page, so the default name of SyncDeviceInfo takes its place.
    if (m_environment.deviceName.isEmpty())
        m_environment.deviceName = QStringLiteral("Zelto Player Device");
}

ZeltoConnectService::~ZeltoConnectService() = default;

// Tries the configured ports in order and keeps the first that binds; with the first port taken,
// the second is used. Calling it while the server runs changes nothing and returns the current
// port. It fails only when no port could be bound.
Result<int> ZeltoConnectService::startServer()
{
    if (m_server)
        return Result<int>::success(boundPort());
    for (const quint16 port : m_environment.serverPorts) {
        auto server = std::make_unique<QTcpServer>();
        // The server is still a local here, so one that failed to bind is destroyed before the
        // next port is tried, and m_server holds only a listening server.
        if (!server->listen(QHostAddress::AnyIPv4, port))
            continue;
        connect(server.get(), &QTcpServer::newConnection, this, &ZeltoConnectService::accept);
        m_server = std::move(server);
        // Read back from the server because a configured port of 0 lets the system pick one. The
        // copy lets boundPort answer after a stop.
        m_port = m_server->serverPort();
        info(QLatin1String(logTag) + QStringLiteral("Server running on port %1").arg(m_port));
        return Result<int>::success(m_port);
    }
    return Result<int>::failure(QStringLiteral("Failed to bind Zelto Connect server to any port"));
}

// Closing ends only the listening; sockets already accepted stay open until they are aborted one
// by one. Resetting m_server afterwards is what allows startServer to bind again. Without a
// running server this does nothing.
void ZeltoConnectService::stopServer()
{
    if (!m_server)
        return;
    m_server->close();
    // Open connections are dropped with the server.
    for (QTcpSocket *socket : m_server->findChildren<QTcpSocket *>())
        socket->abort();
    m_server.reset();
    info(QLatin1String(logTag) + QStringLiteral("Server stopped"));
}

int ZeltoConnectService::boundPort() const
{
    return m_server ? int(m_server->serverPort()) : m_port;
}

QString ZeltoConnectService::localAddress() const
{
    // The lookup may be unset or find no address; either way the loopback address is given, so
    // callers get a usable text.
    const QString address = m_environment.localIpv4 ? m_environment.localIpv4() : QString();
    return address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
}

void ZeltoConnectService::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied in a loop.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Above the limit the socket is dropped before a connection object exists, so it is not
        // counted.
        if (m_openConnections >= maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_openConnections;
        auto *connection = new SyncHttpConnection(socket, m_environment.maxBodyBytes, *this);
        // The count falls when the connection object is destroyed, whichever way it ended. With
        // the service as context object, the lambda is not called once the service itself is gone.
        connect(connection, &QObject::destroyed, this, [this] { --m_openConnections; });
    }
}

// Starts handleRequest for one request and sends its answer if the connection still exists.
// Service and request are parameters of the lambda, so they stay in the coroutine's frame while it
// waits.
void ZeltoConnectService::onRequest(SyncHttpRequest request)
{
    Async::fireAndForget([](ZeltoConnectService *service, SyncHttpRequest request) -> QCoro::Task<> {
        const QString method = QString::fromLatin1(request.method);
        const QString path = request.path;
        // Method, path and connection are copied first because the request is moved away in the
        // call below.
        const QPointer<SyncHttpConnection> connection = request.connection;
        // Nothing reads the service after the answer: it may be gone by then.
        const SyncHttpResponse response = co_await service->handleRequest(std::move(request));
        if (response.status >= 500)
            warn(QStringLiteral("[Zelto Connect Log] %1 /%2 answered %3").arg(method, path).arg(response.status));
        if (connection)
            connection->respond(response);
    }(this, std::move(request)));
}

bool ZeltoConnectService::isForeignOrigin(const SyncHttpRequest &request) const
{
    if (!request.hasHeader("origin"))
        return false;
    return request.header("origin") != "http://" + request.header("host");
}

// The order of the checks matters. Origin comes first, then the block on the address; the page and
// the device information need no PIN, verify_pin does its own check, and everything else needs a
// valid PIN before the path is even looked up. An unknown path therefore answers 401 without the
// PIN and 404 with it.
QCoro::Task<SyncHttpResponse> ZeltoConnectService::handleRequest(SyncHttpRequest request)
{
    // A web page of another site must not reach the server through the user's browser.
    if (isForeignOrigin(request))
        co_return statusAnswer(403, "forbidden", "Forbidden");
    if (request.method == "OPTIONS")
        co_return SyncHttpResponse{200, {}};
    const QString ip = request.clientIp;
    if (isBlocked(ip))
        co_return statusAnswer(429, "rate_limited", "Too many failed attempts. Temporarily blocked for 60 seconds.");
    const QString &path = request.path;
    if ((path.isEmpty() || path == QLatin1String("index.html")) && request.method == "GET")
        co_return informationPage();
    if (path == QLatin1String("api/zelto_connect/info") && request.method == "GET") {
        const SyncDeviceInfo device{m_environment.deviceName, localAddress(), boundPort(), QString::fromLatin1(SyncWire::version), true};
        co_return jsonAnswer(200, device.toJson());
    }

    const QPointer self(this);
    if (path == QLatin1String("api/zelto_connect/verify_pin") && request.method == "POST") {
        std::optional<QString> pin;
        // A non-empty header wins and the body is then not read; verifyTargetPin relies on this by
        // sending an empty body.
        if (!request.header("x-device-pin").isEmpty()) {
            pin = QString::fromUtf8(request.header("x-device-pin"));
        } else {
            std::optional<QByteArray> body;
            // A larger body leaves body unset, so without a PIN header the request counts as one
            // that carries no PIN.
            if (request.bodyLength <= maxPinBodyBytes) {
                body = co_await request.readBody();
                if (!self)
                    co_return SyncHttpResponse{500, {}};
            }
            const std::optional<QJsonObject> object = body ? parseObject(*body) : std::nullopt;
            if (object && object->contains(QLatin1String("pin"))) {
                const QJsonValue value = object->value(QLatin1String("pin"));
                // A PIN may come as a JSON number, so 1234 and "1234" mean the same. The number
                // goes through toInteger so that it is written as plain digits.
                pin = value.isDouble() ? QString::number(value.toInteger()) : value.toVariant().toString();
            } else if (request.hasHeader("x-device-pin")) {
                // A header that is present but empty is an attempt with an empty PIN, which
                // verifyPin counts; with no header at all, pin stays unset and is not counted.
                pin = QString();
            }
        }
        const bool valid = co_await verifyPin(pin, ip);
        // The service was destroyed during the wait, so no member may be used; the answer is a
        // bare 500.
        if (!self)
            co_return SyncHttpResponse{500, {}};
        co_return valid ? jsonAnswer(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}})
                        : statusAnswer(401, "unauthorized", "Invalid PIN");
    }

    const std::optional<QString> given =
        request.hasHeader("x-device-pin") ? std::optional(QString::fromUtf8(request.header("x-device-pin"))) : std::nullopt;
    const bool valid = co_await verifyPin(given, ip);
    if (!self)
        co_return SyncHttpResponse{500, {}};
    if (!valid) {
        info(QLatin1String(logTag) + QStringLiteral("Rejected request to %1: Unauthorized PIN from %2").arg(path, ip));
        co_return statusAnswer(401, "unauthorized", "Invalid or missing PIN");
    }
    // verifyPin tells only yes or no, so the stored PIN is read again here: it is the key for the
    // payload in both directions.
    const std::optional<QString> pin = co_await appPin();
    if (!self || !pin)
        co_return errorAnswer(QStringLiteral("The PIN cannot be read"));
    const bool pull = path == QLatin1String("api/zelto_connect/pull") && request.method == "POST";
    const bool push = path == QLatin1String("api/zelto_connect/push") && request.method == "POST";
    if (!pull && !push)
        co_return SyncHttpResponse{404, "Not Found"};
    // Only now, with the PIN checked, is the body read.
    const std::optional<QByteArray> body = co_await request.readBody();
    if (!self || !body)
        co_return SyncHttpResponse{400, "Bad Request", "text/plain; charset=utf-8"};
    if (pull)
        co_return co_await answerPull(*body, ip, *pin);
    co_return co_await answerPush(*body, ip, *pin);
}

// Packs the items asked for and answers with them encrypted under this device's PIN. The request
// body is plain JSON with the options.
QCoro::Task<SyncHttpResponse> ZeltoConnectService::answerPull(QByteArray body, QString clientIp, QString pin)
{
    info(QLatin1String(logTag) + QStringLiteral("Incoming pull request from ") + clientIp);
    // A body that is no object, or one with a flag of the wrong type, leaves these defaults in
    // place, which select all items.
    SyncOptions options;
    if (const std::optional<QJsonObject> object = parseObject(body)) {
        if (const Result<SyncOptions> read = SyncOptions::fromJson(*object))
            options = read.value();
    }
    const QPointer self(this);
    const QJsonObject data = co_await m_data.packSyncData(options);
    if (!self)
        co_return SyncHttpResponse{500, {}};
    info(QLatin1String(logTag) + QStringLiteral("Sending encrypted packed data (%1) to %2").arg(data.keys().join(QStringLiteral(", ")), clientIp));
    co_return jsonAnswer(200, encryptSyncPayload(data, pin));
}

// Decrypts the pushed data with this device's PIN, imports it and reports the outcome. An import
// that fails is still answered with status 200; the failure stands in the "success" field, which
// the sender reads in fromPushAnswer.
QCoro::Task<SyncHttpResponse> ZeltoConnectService::answerPush(QByteArray body, QString clientIp, QString pin)
{
    const std::optional<QJsonObject> envelope = parseObject(body);
    // A body that is not JSON goes in as an empty object, so decryptSyncPayload decides on it as
    // on any other envelope.
    const Result<QJsonObject> data = decryptSyncPayload(envelope.value_or(QJsonObject()), pin);
    if (!data)
        co_return errorAnswer(data.error());
    const QJsonValue options = data.value().value(QLatin1String("options"));
    // The mode travels inside the encrypted data, under "options". If either level is absent or
    // null, the import merges; a value of another type is refused before anything is imported.
    const QJsonValue replace = options.toObject().value(QLatin1String("replaceMode"));
    if ((!options.isUndefined() && !options.isNull() && !options.isObject())
        || (!replace.isUndefined() && !replace.isNull() && !replace.isBool()))
        co_return errorAnswer(QStringLiteral("\"replaceMode\" is not a boolean"));
    info(QLatin1String(logTag) + QStringLiteral("Incoming push from ") + clientIp);
    const QPointer self(this);
    const SyncResult result = co_await m_data.importSyncData(data.value(), replace.toBool(false));
    if (!self)
        co_return SyncHttpResponse{500, {}};
    co_return jsonAnswer(200, result.toJson());
}

SyncHttpResponse ZeltoConnectService::informationPage() const
{
    const QString name = m_environment.deviceName.toHtmlEscaped();
    const QString address = QStringLiteral("%1:%2").arg(localAddress()).arg(boundPort()).toHtmlEscaped();
    // Both values are escaped for HTML and filled in by a single arg call, which replaces in one
    // pass: a device name containing "%2" stays as it is. The page runs right to left, so the
    // address gets its own left-to-right style.
    const QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"ar\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Zelto Connect - %1</title>\n<style>\n"
        "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;background:#0f172a;"
        "color:#e2e8f0;font-family:sans-serif}\n"
        ".card{max-width:420px;margin:24px;padding:28px;border-radius:18px;background:#1e293b;text-align:center}\n"
        ".badge{display:inline-block;padding:4px 12px;border-radius:999px;background:#10b981;color:#06281d;font-weight:bold}\n"
        ".box{margin:18px 0;padding:12px;border-radius:12px;background:#0f172a}\n"
        ".value{direction:ltr;unicode-bidi:embed;font-family:monospace;font-size:1.2em}\n"
        "</style>\n</head>\n<body>\n<div class=\"card\">\n"
        "<span class=\"badge\">Zelto Connect Ready</span>\n<h1>%1</h1>\n"
        "<p>هذا الجهاز متصل وجاهز لمزامنة الاشتراكات والمفضلة والإعدادات.</p>\n"
        "<div class=\"box\"><span>عنوان IP:</span> <span class=\"value\">%2</span></div>\n"
        "<p>افتح تطبيق Zelto Player على جهازك الآخر (الجوال)، وأدخل البيانات أعلاه أو اضغط \"بحث تلقائي\" للاتصال الفوري.</p>\n"
        "</div>\n</body>\n</html>\n")
                             .arg(name, address);
    return SyncHttpResponse{200, page.toUtf8(), "text/html; charset=utf-8"};
}

// Gives nullopt both when no reader is set and when the reader has no PIN to give; callers treat
// the two alike.
QCoro::Task<std::optional<QString>> ZeltoConnectService::appPin() const
{
    const AppPinReader *pin = m_data.hooks().appPin;
    if (!pin)
        co_return std::nullopt;
    co_return co_await pin->readAppPin();
}

// Checks one attempt and keeps the counts. The attempt is booked as failed first, then taken back
// if the PIN was right or could not be read. Take four earlier failures and then the right PIN:
// the count goes to 5 and sets a block, the withdrawal returns it to 4 and lifts the block, and
// the record is then removed.
QCoro::Task<bool> ZeltoConnectService::verifyPin(std::optional<QString> pin, QString clientIp)
{
    // Repeated although handleRequest has checked already: reading the body may have taken time,
    // and other attempts may have been counted since. No wait lies between this check and the
    // count below.
    if (isBlocked(clientIp))
        co_return false;
    // A request without any PIN (a browser asking for its icon) is no guess at the PIN.
    if (!pin)
        co_return false;
    // Counted before the wait for the stored PIN, so that guesses in parallel cannot outrun the limit.
    recordFailedAttempt(clientIp);
    // An empty PIN returns after the count, so it stays booked as a failure.
    if (pin->trimmed().isEmpty())
        co_return false;
    const QPointer self(this);
    const std::optional<QString> expected = co_await appPin();
    if (!self)
        co_return false;
    // A PIN that cannot be read accepts nothing, and is no fault of the client.
    const bool valid = expected && samePin(*pin, *expected);
    if (!expected || valid)
        withdrawFailedAttempt(clientIp);
    // The right PIN also forgives this address's earlier failures. Those in the list over all
    // addresses remain until they are a minute old.
    if (valid)
        clearFailedAttempts(clientIp);
    co_return valid;
}

// Besides answering, it tidies up: a block that has run out is cleared and its count set to 0, so
// the address again has four failures before the fifth blocks it.
bool ZeltoConnectService::isBlocked(const QString &clientIp)
{
    if (allPeersBlocked())
        return true;
    const auto found = m_failedAttempts.find(clientIp);
    if (found == m_failedAttempts.end() || !found->blockedUntil)
        return false;
    if (m_environment.now() < *found->blockedUntil)
        return true;
    found->blockedUntil.reset();
    found->count = 0;
    return false;
}

void ZeltoConnectService::recordFailedAttempt(const QString &clientIp)
{
    // Creates the record with a count of 0 on an address's first attempt.
    PinAttemptRecord &record = m_failedAttempts[clientIp];
    ++record.count;
    if (record.count > allowedFailures) {
        record.blockedUntil = m_environment.now().addSecs(blockSeconds);
        warn(QStringLiteral("[Zelto Connect] IP %1 is blocked for 60 seconds due to 5 failed PIN attempts").arg(clientIp));
    }
    // Appended in order of time, which allPeersBlocked needs in order to drop old entries from the
    // front.
    m_recentFailures.append(m_environment.now());
    // Testing for equality writes the warning when the tenth failure is added.
    if (m_recentFailures.size() == allPeersAllowedFailures)
        warn(QStringLiteral("[Zelto Connect] Every IP is blocked for up to 60 seconds due to %1 failed PIN attempts").arg(allPeersAllowedFailures));
}

// Undoes one recordFailedAttempt in both places where it was booked.
void ZeltoConnectService::withdrawFailedAttempt(const QString &clientIp)
{
    if (!m_recentFailures.isEmpty())
        m_recentFailures.removeLast();
    const auto found = m_failedAttempts.find(clientIp);
    // The record may have been removed by another attempt from the same address that succeeded
    // meanwhile; the test also keeps the count from going below 0.
    if (found == m_failedAttempts.end() || found->count == 0)
        return;
    // The block is lifted only if the reduced count is within the limit: from 5 to 4 lifts it,
    // from 6 to 5 keeps it.
    if (--found->count <= allowedFailures)
        found->blockedUntil.reset();
}

// Counts over a sliding window: entries 60 seconds old or older are dropped, and ten that remain
// block everyone. The block ends as soon as the oldest of the ten leaves the window, so it can
// last less than a minute.
bool ZeltoConnectService::allPeersBlocked()
{
    const QDateTime since = m_environment.now().addSecs(-blockSeconds);
    while (!m_recentFailures.isEmpty() && m_recentFailures.first() <= since)
        m_recentFailures.removeFirst();
    return m_recentFailures.size() >= allPeersAllowedFailures;
}

void ZeltoConnectService::clearFailedAttempts(const QString &clientIp)
{
    m_failedAttempts.remove(clientIp);
}

// Asks one address for its device information. A refused connection, another status, a body that
// is no object and a field of the wrong type all give nullopt, as the caller only needs to know
// whether a sync server answered.
QCoro::Task<std::optional<SyncDeviceInfo>> ZeltoConnectService::fetchDeviceInfo(QString target, int port)
{
    const SyncTargetAddress address = parseTargetAddress(target);
    QNetworkAccessManager network;
    const SyncRequestLimits limits{3s, 3s};
    // A port written in the target takes precedence over the argument; the other client calls
    // follow the same rule.
    const QUrl url = endpointUrl(address.host, address.port.value_or(port), QStringLiteral("info"));
    const Result<SyncReply> reply = co_await syncExchange(network, QByteArray("GET"), url, SyncHeaders(), QByteArray(), limits);
    if (!reply || reply.value().status != 200)
        co_return std::nullopt;
    const std::optional<QJsonObject> body = parseObject(reply.value().body);
    if (!body)
        co_return std::nullopt;
    const Result<SyncDeviceInfo> device = SyncDeviceInfo::fromJson(*body);
    co_return device ? std::optional(device.value()) : std::nullopt;
}

// Tries ports one after another and returns the first on which a device describes itself. A port
// written in the target is the only one tried; otherwise the preferred port comes first, followed
// by the configured ones.
QCoro::Task<SyncProbeResult> ZeltoConnectService::findTargetDevice(QString target, std::optional<int> preferredPort)
{
    const SyncTargetAddress address = parseTargetAddress(target);
    QList<int> ports;
    if (address.port) {
        ports << *address.port;
    } else {
        if (preferredPort)
            ports << *preferredPort;
        for (const quint16 port : m_environment.targetPorts)
            ports << port;
    }
    const QPointer self(this);
    for (const int port : ports) {
        // Only the host is passed on, so the port of this round is the one used.
        const std::optional<SyncDeviceInfo> device = co_await fetchDeviceInfo(address.host, port);
        if (!self)
            co_return SyncProbeResult{};
        if (device)
            co_return SyncProbeResult{device, port};
    }
    co_return SyncProbeResult{};
}

QCoro::Task<bool> ZeltoConnectService::verifyTargetPin(QString target, QString pin, int port)
{
    const SyncTargetAddress address = parseTargetAddress(target);
    QNetworkAccessManager network;
    const SyncRequestLimits limits{4s, 4s};
    const QUrl url = endpointUrl(address.host, address.port.value_or(port), QStringLiteral("verify_pin"));
    // The PIN goes in the header and the body stays empty, which matches the first branch of the
    // verify_pin handling.
    const SyncHeaders headers{{"X-Device-Pin", pin.trimmed().toUtf8()}, {"Content-Type", "application/json"}};
    const Result<SyncReply> reply = co_await syncExchange(network, QByteArray("POST"), url, headers, QByteArray(), limits);
    if (!reply) {
        warn(clientTag + QStringLiteral("verifyTargetPin error: ") + reply.error());
        co_return false;
    }
    // A wrong PIN and a blocked address both come out as false; the caller cannot tell them apart.
    co_return reply.value().status == 200;
}

QCoro::Task<SyncResult> ZeltoConnectService::pullFromTarget(QString target, QString pin, SyncOptions options, int port)
{
    co_return co_await transfer(QStringLiteral("pull"), std::move(target), std::move(pin), options, port);
}

QCoro::Task<SyncResult> ZeltoConnectService::pushToTarget(QString target, QString pin, SyncOptions options, int port)
{
    co_return co_await transfer(QStringLiteral("push"), std::move(target), std::move(pin), options, port);
}

// Does the work of both directions. A pull sends plain options and gets encrypted data back, which
// is imported here; a push sends encrypted data and gets a plain result back. Failures are
// returned as a SyncResult with a message, so callers need no second error path.
QCoro::Task<SyncResult> ZeltoConnectService::transfer(QString endpoint, QString target, QString pin, SyncOptions options, int port)
{
    const bool pull = endpoint == QLatin1String("pull");
    const SyncTargetAddress address = parseTargetAddress(target);
    const int targetPort = address.port.value_or(port);
    const QString where = QStringLiteral("%1:%2").arg(address.host).arg(targetPort);
    const QString key = pin.trimmed();
    const QPointer self(this);

    // Holds the options for a pull or the encrypted data for a push; both are sent by the same
    // POST.
    QByteArray body;
    if (pull) {
        info(clientTag + QStringLiteral("Requesting remote data from ") + where + QStringLiteral("..."));
        body = json(options.toJson());
    } else {
        info(clientTag + QStringLiteral("Packing local data to send to ") + where + QStringLiteral("..."));
        const QJsonObject data = co_await m_data.packSyncData(options);
        if (!self)
            co_return SyncResult::failure(QStringLiteral("Connection failed: stopped"));
        info(clientTag + QStringLiteral("Encrypting payload with AES-256..."));
        body = json(encryptSyncPayload(data, key));
    }

    QNetworkAccessManager network;
    // Longer times than for the small requests, since whole data sets travel. The cap on the
    // answer is the same setting the server applies to its connections.
    const SyncRequestLimits limits{10s, 20s, m_environment.maxBodyBytes};
    const QUrl url = endpointUrl(address.host, targetPort, endpoint);
    const SyncHeaders headers{{"X-Device-Pin", key.toUtf8()}, {"Content-Type", "application/json; charset=utf-8"}};
    const Result<SyncReply> reply = co_await syncExchange(network, QByteArray("POST"), url, headers, body, limits);
    if (!self)
        co_return SyncResult::failure(QStringLiteral("Connection failed: stopped"));
    // Logs the error and wraps it for the user; the name is put together from the endpoint, so
    // "pull" is logged as "pullFromTarget error". It captures by reference and is used only within
    // this coroutine.
    const auto failed = [&](const QString &error) {
        warn(clientTag + endpoint + QStringLiteral("%1 error: ").arg(pull ? QStringLiteral("FromTarget") : QStringLiteral("ToTarget")) + error);
        return SyncResult::failure(QStringLiteral("Connection failed: ") + error);
    };
    if (!reply)
        co_return failed(reply.error());
    const int status = reply.value().status;
    // These two match the answers handleRequest gives for a wrong PIN and for a blocked address,
    // and get messages the user can act on. Other statuses are reported by number.
    if (status == 401)
        co_return SyncResult::failure(QStringLiteral("Invalid Target Device PIN"));
    if (status == 429)
        co_return SyncResult::failure(QStringLiteral("Target device blocked this IP for 60 seconds (Too many attempts)"));
    if (status != 200)
        co_return SyncResult::failure(QStringLiteral("Server error: %1").arg(status));
    const std::optional<QJsonObject> answer = parseObject(reply.value().body);
    if (!answer)
        co_return failed(QStringLiteral("the answer is not a JSON object"));
    if (!pull) {
        const Result<SyncResult> result = SyncResult::fromPushAnswer(*answer);
        // Two kinds of failure are possible: an answer that cannot be read becomes a connection
        // failure, while a readable one with success set to false is passed on with the target's
        // own message.
        co_return result ? result.value() : failed(result.error());
    }
    info(clientTag + QStringLiteral("Decrypting received remote data with AES-256..."));
    const Result<QJsonObject> data = decryptSyncPayload(*answer, key);
    if (!data)
        co_return failed(data.error());
    info(clientTag + QStringLiteral("Unpacking data locally (replaceMode: %1)...").arg(options.replaceMode ? QStringLiteral("true") : QStringLiteral("false")));
    // In a pull this device is the receiver, so replaceMode takes effect here and not on the
    // target.
    const SyncResult result = co_await m_data.importSyncData(data.value(), options.replaceMode);
    // The import is done, so its result is returned even if the service has gone.
    if (!self)
        co_return result;
    info(clientTag + QStringLiteral("Unpack finished: success=%1, accounts=%2").arg(result.success ? QStringLiteral("true") : QStringLiteral("false")).arg(result.accountsCount));
    co_return result;
}

// Asks every other host that shares the first three numbers of this device's IPv4 address for its
// information, in batches. Without a four-part address of its own it returns an empty list.
// Devices are listed in the order their answers arrived within a batch.
QCoro::Task<QList<SyncDeviceInfo>> ZeltoConnectService::discoverDevices()
{
    const QString own = m_environment.localIpv4 ? m_environment.localIpv4() : QString();
    const QStringList parts = own.split(QLatin1Char('.'));
    if (own.isEmpty() || parts.size() != 4)
        co_return {};
    const QString prefix = parts.mid(0, 3).join(QLatin1Char('.'));
    bool isNumber = false;
    const int ownHost = parts.at(3).toInt(&isNumber);
    QList<int> candidates;
    for (int host = 1; host <= 254; ++host)
        if (!isNumber || host != ownHost)
            candidates << host;

    // State shared by the scan and its probes. Each probe holds its own shared_ptr, so the network
    // manager and the lists live until the last of them ends.
    struct Scan
    {
        QNetworkAccessManager network;
        QList<SyncDeviceInfo> found;
        QSet<QString> reported;
        int running{0};
        Async::Settled batchDone;
    };
    auto scan = std::make_shared<Scan>();
    const QList<quint16> ports = m_environment.scanPorts;
    // The lambda captures nothing and takes its values by copy, so a probe does not depend on the
    // lambda or on the service once it waits.
    const auto probeHost = [](std::shared_ptr<Scan> scan, QString address, QList<quint16> ports, QString own) -> QCoro::Task<> {
        for (const quint16 port : ports) {
            // Short limits, because most addresses in a network stay silent and the slowest probe
            // holds up its whole batch.
            const SyncRequestLimits limits{500ms, 500ms};
            const QUrl url = endpointUrl(address, port, QStringLiteral("info"));
            const Result<SyncReply> reply = co_await syncExchange(scan->network, QByteArray("GET"), url, SyncHeaders(), QByteArray(), limits);
            // No usable answer on this port, so the next one is tried. Any answer with status 200
            // ends the search on this host at the break below, even if its body describes no
            // device.
            if (!reply || reply.value().status != 200)
                continue;
            const std::optional<QJsonObject> body = parseObject(reply.value().body);
            const Result<SyncDeviceInfo> device = body ? SyncDeviceInfo::fromJson(*body) : Result<SyncDeviceInfo>::failure(QString());
            if (device) {
                const SyncDeviceInfo &reported = device.value();
                // Built from what the device says of itself, so that one device reached through
                // two addresses is listed once, under the address that answered first. A device
                // reporting this device's own address is skipped.
                const QString seenAs = QStringLiteral("%1:%2").arg(reported.ipAddress).arg(reported.port);
                if (reported.ipAddress != own && !scan->reported.contains(seenAs)) {
                    scan->reported.insert(seenAs);
                    // A peer's word about its own address is not where we connect: we use the one we reached.
                    SyncDeviceInfo reached = reported;
                    reached.ipAddress = address;
                    reached.port = port;
                    scan->found << reached;
                }
            }
            break;
        }
        // Each probe has to reach this line exactly once; an earlier return would leave the count
        // above 0 and the scan waiting. The last probe of the batch wakes the scan.
        if (--scan->running == 0)
            Q_EMIT scan->batchDone.settled();
    };
    const QPointer self(this);
    for (qsizetype start = 0; start < candidates.size(); start += scanBatch) {
        const QList<int> batch = candidates.mid(start, scanBatch);
        // Set to the full size before any probe starts: counting up one by one could reach 0 too
        // early if a probe ended at once.
        scan->running = int(batch.size());
        for (const int host : batch)
            Async::fireAndForget(probeHost(scan, prefix + QLatin1Char('.') + QString::number(host), ports, own));
        // Probes may all have ended while being started; the signal would then already be past,
        // and waiting for it would never end.
        if (scan->running > 0)
            co_await qCoro(&scan->batchDone, &Async::Settled::settled);
        // The service went away during this batch, so no further hosts are probed and the partial
        // findings are dropped.
        if (!self)
            co_return {};
    }
    co_return scan->found;
}
