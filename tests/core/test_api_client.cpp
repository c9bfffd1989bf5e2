/*
 * Drives ApiClient over real loopback connections and checks what it sends, which answers count as
 * a response and how failures read. Most tests start a fixture server, register a route, build a
 * client with the wanted backend, pin and time-outs, and then block until the coroutine yields a
 * Result. A status such as 404 or 503 is still a success with a response in it; a Result turns
 * into an error when the transport, the size cap, the redirect rules or the certificate stop the
 * exchange. Captured log lines are shared state, cleared before each run of a test.
 */
#include "core/net/api_client.h"
#include "core/net/working_user_agent.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

// QTest needs the type registered to store it in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(FixtureResponse)

namespace {
// Registered with SecretGuard in initTestCase() and reused wherever a test puts a secret into a
// query or URL, so one string is enough to search an error text for.
const QString password = QStringLiteral("s3cret-pw");

// Blocks the test until the coroutine ends. waitFor() runs an event loop meanwhile, and without it
// RawAnswerServer, which lives in this same thread, could not accept or answer anything.
Result<ApiResponse> fetch(ApiClient &client, const QString &url, const QVariantMap &query = {})
{
    return QCoro::waitFor(client.get(url, query));
}

/** @brief A JSON list of @p count small objects, as list answers are. */
QByteArray jsonList(int count)
{
    // QJsonObject keeps its keys sorted, so a count of 1 gives [{"name":"Channel","stream_id":0}].
    // The ids run from 0 to count - 1.
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{QStringLiteral("stream_id"), i}, {QStringLiteral("name"), QStringLiteral("Channel")}});
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

/** @brief Answers every request head it reads with the same bytes and keeps the connection open. */
class RawAnswerServer : public QTcpServer
{
public:
    explicit RawAnswerServer(QByteArray answer) : m_answer(std::move(answer))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes pending connections until none is left, so a signal that finds several waiting
            // leaves none unserved.
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                // The socket is also the context object, so this connection ends together with it.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray &input = m_input[socket];
                    input += socket->readAll();
                    // A head ends at a blank line and may arrive in pieces or together with the
                    // next one. Two complete heads in one read get two answers; a head and a half
                    // gets one, and the rest stays in the buffer for the next readyRead. Request
                    // bodies are not parsed, so this suits requests without one.
                    for (qsizetype end; (end = input.indexOf("\r\n\r\n")) >= 0; input.remove(0, end + 4))
                        socket->write(m_answer);
                });
            }
        });
    }

private:
    QByteArray m_answer;
    // Bytes received on each socket that do not yet make up a complete request head.
    QHash<QTcpSocket *, QByteArray> m_input;
};

// The pin is the SHA-256 of the whole certificate in DER form, written as 64 lower-case hex
// digits. Tests pass it to BackendConfig and also look for it in the log.
QString pinOf(const QSslCertificate &certificate)
{
    return QString::fromLatin1(QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toHex());
}
} // namespace

// Each private slot is a test. One whose name ends in _data fills the table for its namesake,
// which then runs once per row and reads the columns by name with QFETCH, so the names in both
// must agree.
class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before the other slots. The agent set here is the one
        // userAgentDependsOnTheHost() expects for a host that is not the backend.
        SecretGuard::install();
        SecretGuard::watch(password);
        WorkingUserAgent::set(QStringLiteral("TestAgent/1.0"));
    }

    // QTest calls this before each data row too, so a log line found by a test was written during
    // that row and not by an earlier one.
    void init() { SecretGuard::clearCaptured(); }

    void appHeadersGoOnlyToTheBackendAndLoopback_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("tagged");
        QTest::newRow("backend") << "https://backend.zelto.example/api/x" << true;
        QTest::newRow("backend host in capitals") << "https://BACKEND.zelto.example/api" << true;
        QTest::newRow("xtream server") << "http://tv.provider.test:8080/player_api.php" << false;
        // Comparing only the start of the host name would accept this row, and searching the whole
        // URL would accept the next. Together they require a match on the complete host.
        QTest::newRow("lookalike host") << "https://backend.zelto.example.evil.test/api" << false;
        QTest::newRow("backend name in the path") << "http://evil.test/backend.zelto.example" << false;
        QTest::newRow("localhost") << "http://localhost:8000/x" << true;
        QTest::newRow("loopback address") << "http://127.0.0.5/x" << true;
    }

    void appHeadersGoOnlyToTheBackendAndLoopback()
    {
        QFETCH(QString, url);
        QFETCH(bool, tagged);
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}));
        ApiClient::Headers headers;
        // Nothing is sent here: the headers are decided from the URL alone, and an untagged host
        // must leave the list empty. QUrl lower-cases the host while parsing, so the row in
        // capitals reaches the client in small letters.
        client.addAppHeaders(QUrl(url), headers);
        QCOMPARE(!headers.isEmpty(), tagged);
        if (tagged)
            QCOMPARE(headers.first(), std::make_pair(QByteArray("package_name"), QByteArray("com.zelto.player")));
    }

    void userAgentDependsOnTheHost_data()
    {
        QTest::addColumn<bool>("toBackend");
        QTest::addColumn<QByteArray>("agent");
        QTest::newRow("backend") << true << QByteArray(ApiClient::desktopBrowserAgent);
        QTest::newRow("iptv server") << false << QByteArray("TestAgent/1.0");
    }

    void userAgentDependsOnTheHost()
    {
        QFETCH(bool, toBackend);
        QFETCH(QByteArray, agent);
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/api"), FixtureResponse{.body = R"({"ok":true})"});
        // The backend is 127.0.0.1 here; "localhost" reaches the same server as another host.
        ApiClient client(BackendConfig(QUrl(QStringLiteral("http://127.0.0.1")), {}));
        const QString host = toBackend ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost");
        const Result<ApiResponse> response =
            fetch(client, QStringLiteral("http://%1:%2/api").arg(host).arg(server.port()));
        QVERIFY2(response, qPrintable(response.error()));
        QCOMPARE(response.value().json.toObject().value(QStringLiteral("ok")).toBool(), true);
        const RecordedRequest request = server.requests().constFirst();
        QCOMPARE(request.header("User-Agent"), agent);
        QCOMPARE(request.header("package_name"), QByteArray("com.zelto.player"));
    }

    void everyStatusIsAResponse()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/text"), FixtureResponse{.status = 503, .body = "busy"});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}));

        // No route is registered for this path, so the fixture answers 404, and that still has to
        // arrive as a response.
        const Result<ApiResponse> missing = fetch(client, server.url(QStringLiteral("/nothing")).toString());
        QVERIFY(missing);
        QCOMPARE(missing.value().statusCode, 404);

        const Result<ApiResponse> busy = fetch(client, server.url(QStringLiteral("/text")).toString());
        QCOMPARE(busy.value().statusCode, 503);
        QCOMPARE(busy.value().body, QByteArray("busy"));
        // A body that is not JSON leaves json undefined instead of making the request fail; the
        // bytes stay readable in body.
        QVERIFY(busy.value().json.isUndefined());
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("[ApiClient] Direct GET response: 503 for ")));
    }

    void largeBodiesAreDecoded()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        QJsonArray items;
        for (int i = 0; i < 20000; ++i)
            items.append(QJsonObject{{QStringLiteral("stream_id"), i}, {QStringLiteral("name"), QStringLiteral("Channel")}});
        server.route("GET", QStringLiteral("/big"), FixtureResponse{.body = QJsonDocument(items).toJson()});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}));
        const Result<ApiResponse> response = fetch(client, server.url(QStringLiteral("/big")).toString());
        QCOMPARE(response.value().json.toArray().size(), 20000);
        // The last id as well as the size is checked, which shows that the list was decoded
        // through to its end.
        QCOMPARE(response.value().json.toArray().last().toObject().value(QStringLiteral("stream_id")).toInt(), 19999);
    }

    void bodyCutShortIsAFailure()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        // The connection drops after 200,000 of 524,288 bytes, and the part received must not pass
        // for a whole body. One client makes all three attempts, so a broken connection must not
        // change the result of the next request either.
        server.route("GET", QStringLiteral("/cut"), FixtureResponse{.body = QByteArray(512 * 1024, 'x'), .dropAfterBytes = 200000});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {2000ms, 2000ms});
        for (int attempt = 0; attempt < 3; ++attempt)
            QVERIFY(!fetch(client, server.url(QStringLiteral("/cut")).toString()));
    }

    // The body is kept under 128 KiB: see the fixture server's note on early closes.
    void transportFaultsAfterTheHeadersAreFailures_data()
    {
        QTest::addColumn<FixtureResponse>("response");
        QTest::addColumn<bool>("ok");
        // 2000 entries come to 70,891 bytes: 62,000 of fixed text, 6,890 digits, 1,999 commas and
        // two brackets. That stays below the limit of 131,072 given above.
        const QByteArray body = jsonList(2000);
        const QByteArray gzip = gzipped(body);
        const HeaderList gzipHeader{{"Content-Encoding", "gzip"}};
        QByteArray corrupt = gzip;
        // Inverts the bytes from one third up to one half of the stream and leaves its header,
        // trailer and length alone. With 9,000 bytes these would be 3,000 to 4,499. The framing
        // stays correct, so only decoding can show the damage.
        for (qsizetype i = corrupt.size() / 3; i < corrupt.size() / 2; ++i)
            corrupt[i] = char(~corrupt[i]);
        const qint64 half = body.size() / 2;
        using Cut = FixtureResponse::Cut;

        QTest::newRow("whole body, chunked") << FixtureResponse{.body = body, .chunked = true} << true;
        // Without a length or chunks the end of the connection marks the end of the body, so an
        // orderly close is a success here while the reset further down is a failure.
        QTest::newRow("whole body, ended by the close") << FixtureResponse{.body = body, .unframed = true} << true;
        QTest::newRow("whole body, gzip") << FixtureResponse{.body = gzip, .headers = gzipHeader} << true;
        QTest::newRow("chunked, cut before the last chunk")
            << FixtureResponse{.body = body, .dropAfterBytes = half, .chunked = true} << false;
        QTest::newRow("reset without Content-Length")
            << FixtureResponse{.body = body, .dropAfterBytes = half, .cut = Cut::reset, .unframed = true} << false;
        QTest::newRow("reset before the announced length")
            << FixtureResponse{.body = body, .dropAfterBytes = half, .cut = Cut::reset} << false;
        QTest::newRow("receive time-out part-way")
            << FixtureResponse{.body = body, .dropAfterBytes = half, .cut = Cut::stall} << false;
        // The length fits the shortened body, so HTTP sees a complete message. The failure has to
        // come from the decoder, which never reaches the end of the gzip stream.
        QTest::newRow("gzip stream cut, length as sent")
            << FixtureResponse{.body = gzip.left(gzip.size() / 2), .headers = gzipHeader} << false;
        QTest::newRow("gzip stream corrupt") << FixtureResponse{.body = corrupt, .headers = gzipHeader} << false;
        QTest::newRow("status 0") << FixtureResponse{.status = 0, .body = body} << false;
        QTest::newRow("unreadable Content-Length")
            << FixtureResponse{.body = body, .headers = {{"Content-Length", "12abc"}}} << false;
        QTest::newRow("Content-Length too large to read")
            << FixtureResponse{.body = body, .headers = {{"Content-Length", "99999999999999999999999"}}} << false;
        // Ten bytes more are announced than the body holds, 70,901 instead of 70,891, so a body
        // that looks whole is still short.
        QTest::newRow("Content-Length beyond the body")
            << FixtureResponse{.body = body, .headers = {{"Content-Length", QByteArray::number(body.size() + 10)}}}
            << false;
    }

    void transportFaultsAfterTheHeadersAreFailures()
    {
        QFETCH(FixtureResponse, response);
        QFETCH(bool, ok);
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/list"), response);
        // The first value is the connect time-out and the second the receive time-out. The stall
        // row depends on the second: it ends once 500 ms pass without data.
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {2000ms, 500ms});

        const Result<ApiResponse> result = fetch(client, server.url(QStringLiteral("/list")).toString());
        QVERIFY2(result.ok() == ok, qPrintable(result.ok() ? QStringLiteral("success") : result.error()));
        // The full count guards against a success that carries only part of the list; a failure
        // must leave its log line instead.
        if (ok)
            QCOMPARE(result.value().json.toArray().size(), 2000);
        else
            QVERIFY(SecretGuard::anyLineContains(QStringLiteral("[ApiClient] Direct GET FAILED for ")));
    }

    void bodiesAboveTheCapFail_data()
    {
        QTest::addColumn<FixtureResponse>("response");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("ok");
        const QByteArray body(100000, 'x');
        // The body is 100,000 bytes against a cap of 65,536. The rows differ in when that can be
        // noticed: an announced length shows it before the body arrives, the chunked and unframed
        // ones only while reading.
        QTest::newRow("announced above the cap") << FixtureResponse{.body = body} << qint64(64 * 1024) << false;
        QTest::newRow("chunked above the cap") << FixtureResponse{.body = body, .chunked = true} << qint64(64 * 1024) << false;
        QTest::newRow("unannounced above the cap")
            << FixtureResponse{.body = body, .unframed = true} << qint64(64 * 1024) << false;
        // 100,000 equal bytes shrink to a small fraction of the cap on the wire, so this row fails
        // only if the cap counts decoded bytes.
        QTest::newRow("gzip decoded above the cap")
            << FixtureResponse{.body = gzipped(body), .headers = {{"Content-Encoding", "gzip"}}} << qint64(64 * 1024)
            << false;
        // The cap is inclusive: 100,000 bytes pass with a cap of 100,000.
        QTest::newRow("exactly the cap") << FixtureResponse{.body = body, .chunked = true} << qint64(body.size()) << true;
    }

    void bodiesAboveTheCapFail()
    {
        QFETCH(FixtureResponse, response);
        QFETCH(qint64, cap);
        QFETCH(bool, ok);
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/big"), response);
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {2000ms, 2000ms});

        // Calls the client directly because fetch() has no parameter for the body kind or the cap.
        const Result<ApiResponse> result =
            QCoro::waitFor(client.get(server.url(QStringLiteral("/big")).toString(), {}, ApiBody::raw, cap));
        QCOMPARE(result.ok(), ok);
        if (ok)
            QCOMPARE(result.value().body.size(), cap);
        else
            QVERIFY2(result.error().contains(QStringLiteral("larger than")), qPrintable(result.error()));
    }

    void aDripEndsAtTheDeadline()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        // A byte every 20 ms restarts the receive time-out each time; 5,000 bytes would take 100 s.
        server.route("GET", QStringLiteral("/drip"), FixtureResponse{.body = QByteArray(5000, 'x'), .dripMs = 20});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}),
                         {.connect = 2000ms, .receive = 1000ms, .total = 400ms});
        // At one byte every 20 ms the receive time-out of 1000 ms never runs out. Only the total
        // of 400 ms can end the request, after about 20 of the 5,000 bytes.
        QElapsedTimer clock;
        clock.start();
        const Result<ApiResponse> result = fetch(client, server.url(QStringLiteral("/drip")).toString());
        QVERIFY(!result);
        QVERIFY2(result.error().contains(QStringLiteral("took longer than")), qPrintable(result.error()));
        // Leaves a slow machine plenty of time past the 400 ms, yet stays far below the 100 s of a
        // full drip.
        QVERIFY(clock.elapsed() < 10000);
    }

    void redirectsStayWithTheOrigin_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("followed");
        // {port} is the port of the first server, {other} the port of another one, {query} the request's query.
        QTest::newRow("relative, same origin") << "/landing?{query}" << true;
        QTest::newRow("absolute, same origin") << "http://127.0.0.1:{port}/landing?{query}" << true;
        // "localhost" reaches the very same server, but origins are compared by name and not by
        // address, so this counts as another one.
        QTest::newRow("other host name") << "http://localhost:{port}/landing?{query}" << false;
        QTest::newRow("other port") << "http://127.0.0.1:{other}/landing?{query}" << false;
        // Refused although the new address has no query: a target without credentials in it does
        // not lift the rule for this request.
        QTest::newRow("other host, no query") << "http://localhost:{port}/landing" << false;
    }

    void redirectsStayWithTheOrigin()
    {
        QFETCH(QString, target);
        QFETCH(bool, followed);
        HttpFixtureServer server;
        HttpFixtureServer other;
        QVERIFY(server.start());
        QVERIFY(other.start());
        const FixtureResponse landing{.body = R"({"landed":true})"};
        server.route("GET", QStringLiteral("/landing"), landing);
        other.route("GET", QStringLiteral("/landing"), landing);
        // The ports are known only once both servers listen, so they are filled in here. {query}
        // stays in the text until the handler below sees the request it belongs to.
        const QString location = QString(target)
                                     .replace(QLatin1String("{port}"), QString::number(server.port()))
                                     .replace(QLatin1String("{other}"), QString::number(other.port()));
        server.route("GET", QStringLiteral("/player_api.php"), [location](const RecordedRequest &request) {
            // Load balancers send the whole query along, the password with it.
            const QString to =
                QString(location).replace(QLatin1String("{query}"), request.query.toString(QUrl::FullyEncoded));
            return FixtureResponse{.status = 302, .headers = {{"Location", to.toUtf8()}}};
        });
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {2000ms, 2000ms});

        const Result<ApiResponse> result = fetch(client, server.url(QStringLiteral("/player_api.php")).toString(),
                                                 {{QStringLiteral("username"), QStringLiteral("joe")},
                                                  {QStringLiteral("password"), password}});
        QCOMPARE(result.ok(), followed);
        const int landed = server.requestCount(QStringLiteral("/landing")) + other.requestCount(QStringLiteral("/landing"));
        // Counts on both servers, so a refused redirect is shown to have sent nothing to its
        // target, and not merely to have returned an error.
        QCOMPARE(landed, followed ? 1 : 0);
        if (followed)
            QCOMPARE(result.value().json.toObject().value(QStringLiteral("landed")).toBool(), true);
        else
            QVERIFY2(result.error().contains(QStringLiteral("redirected to another")), qPrintable(result.error()));
    }

    // Load balancers hand a request on more than once; the key goes along within its origin.
    void aChainOfRedirectsReachesItsEnd()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        // Each hop's target is the next one's path: /a, /b, /c, /d, /end. Four redirects and the
        // final answer make the five requests checked below, and the mix of codes shows that all
        // four are followed for a GET.
        const QList<std::pair<int, QByteArray>> hops{{302, "/b"}, {307, "/c"}, {301, "/d"}, {308, "/end"}};
        QByteArray from = "/a";
        for (const auto &[status, to] : hops) {
            server.route("GET", QString::fromLatin1(from),
                         FixtureResponse{.status = status, .headers = {{"Location", to}}});
            from = to;
        }
        server.route("GET", QStringLiteral("/end"), FixtureResponse{.body = "end"});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}),
                         {2000ms, 2000ms});
        // Uses send() because get() is given only a URL and a query here, while this request needs
        // a header of its own.
        ApiRequest request{.url = server.url(QStringLiteral("/a")),
                           .headers = {{"Authorization", "Bearer k"}}};
        const Result<ApiResponse> result = QCoro::waitFor(client.send(std::move(request)));
        QVERIFY2(result, qPrintable(result.error()));
        QCOMPARE(result.value().statusCode, 200);
        QCOMPARE(result.value().body, QByteArray("end"));
        QCOMPARE(server.requests().size(), 5);
        QCOMPARE(server.requests().last().header("Authorization"), QByteArray("Bearer k"));
    }

    // As browsers do: 307 and 308 send the POST again, the others fetch the new address.
    void aRedirectKeepsThePostOnlyWhereHttpSaysSo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("method");
        for (const int status : {301, 302, 303})
            QTest::addRow("%d", status) << status << QByteArray("GET");
        for (const int status : {307, 308})
            QTest::addRow("%d", status) << status << QByteArray("POST");
    }

    void aRedirectKeepsThePostOnlyWhereHttpSaysSo()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, method);
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("POST", QStringLiteral("/form"), FixtureResponse{.status = status, .headers = {{"Location", "/landing"}}});
        // Registered for the expected method alone, so a client that arrives with the other one
        // does not get the "landed" body.
        server.route(method, QStringLiteral("/landing"), FixtureResponse{.body = "landed"});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {2000ms, 2000ms});
        ApiRequest request{.method = "POST",
                           .url = server.url(QStringLiteral("/form")),
                           .headers = {{"Content-Type", "application/json"}},
                           .body = R"({"a":1})"};
        const Result<ApiResponse> result = QCoro::waitFor(client.send(std::move(request)));
        QVERIFY2(result, qPrintable(result.error()));
        QCOMPARE(result.value().body, QByteArray("landed"));
        const RecordedRequest landed = server.requests().last();
        QCOMPARE(landed.method, method);
        // Body and Content-Type travel together. After 307 or 308 both are repeated; after 301,
        // 302 or 303 the request has become a GET, which must carry neither.
        QCOMPARE(landed.body, method == "POST" ? QByteArray(R"({"a":1})") : QByteArray());
        QCOMPARE(landed.hasHeader("Content-Type"), method == "POST");
    }

    void upgradeToHttpsOnTheSameHostIsFollowed()
    {
        // The servers listen on different ports, so the port changes along with the scheme. The
        // upgrade is followed all the same, while the "other port" row above is refused when both
        // sides are plain http.
        HttpFixtureServer plain;
        HttpFixtureServer secure;
        QVERIFY(plain.start());
        QVERIFY(secure.start(true));
        secure.route("GET", QStringLiteral("/landing"), FixtureResponse{.body = R"({"landed":true})"});
        const QByteArray location = secure.url(QStringLiteral("/landing")).toEncoded();
        plain.route("GET", QStringLiteral("/start"), FixtureResponse{.status = 301, .headers = {{"Location", location}}});
        // The pin lets the client trust the fixture's own certificate.
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://127.0.0.1")), pinOf(secure.certificate())),
                         {2000ms, 2000ms});
        const Result<ApiResponse> result = fetch(client, plain.url(QStringLiteral("/start")).toString());
        QVERIFY2(result, qPrintable(result.error()));
        QCOMPARE(secure.requestCount(QStringLiteral("/landing")), 1);
    }

    // A request carrying no key may follow its file to another host, but never from https down to http.
    void aKeylessRequestFollowsOtherHostsButNeverDownToHttp_data()
    {
        QTest::addColumn<bool>("fromHttps");
        QTest::addColumn<bool>("followed");
        // Both rows end at plain http under another host name, so the scheme of the first request
        // alone decides the outcome.
        QTest::newRow("http to another host") << false << true;
        QTest::newRow("https down to http") << true << false;
    }

    void aKeylessRequestFollowsOtherHostsButNeverDownToHttp()
    {
        QFETCH(bool, fromHttps);
        QFETCH(bool, followed);
        HttpFixtureServer start;
        HttpFixtureServer landing;
        QVERIFY(start.start(fromHttps));
        QVERIFY(landing.start());
        landing.route("GET", QStringLiteral("/file"), FixtureResponse{.body = "file"});
        QUrl location = landing.url(QStringLiteral("/file"));
        // Renames the host without changing the server, which makes the target another host to the
        // client while the request can still arrive.
        location.setHost(QStringLiteral("localhost"));
        start.route("GET", QStringLiteral("/moved"), FixtureResponse{.status = 302, .headers = {{"Location", location.toEncoded()}}});
        // The pin lets the client trust the fixture's own certificate.
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://127.0.0.1")), fromHttps ? pinOf(start.certificate()) : QString()),
                         {2000ms, 2000ms});
        // anyHost has to be asked for. Requests that leave redirects unset stay with their origin,
        // as redirectsStayWithTheOrigin() checks.
        ApiRequest request{.url = start.url(QStringLiteral("/moved")), .redirects = ApiRedirects::anyHost};
        const Result<ApiResponse> result = QCoro::waitFor(client.send(std::move(request)));
        QCOMPARE(result.ok(), followed);
        QCOMPARE(landing.requestCount(QStringLiteral("/file")), followed ? 1 : 0);
        if (followed)
            QCOMPARE(result.value().body, QByteArray("file"));
    }

    void silentOrAbsentServersFailWithinTheTimeouts()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/stall"), FixtureResponse{.stall = true});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {300ms, 300ms});

        QElapsedTimer timer;
        timer.start();
        // The server accepts the request and then stays silent, so the receive time-out of 300 ms
        // has to end it. The bound of 5 s below leaves room for a busy machine.
        const Result<ApiResponse> stalled = fetch(client, server.url(QStringLiteral("/stall")).toString());
        QVERIFY(!stalled);
        QVERIFY(timer.elapsed() < 5000);

        // Listening first lets the system choose a free port. After close() nobody listens there,
        // so the connection is refused, a different failure from the silence above.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QVERIFY(!fetch(client, QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("[ApiClient] Direct GET FAILED for ")));
    }

    void credentialsNeverReachTheLog()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {300ms, 300ms});
        // QVariantMap iterates in key order, which fixes the order of names in the log line
        // expected below, whatever the order of insertion.
        QVariantMap query{{QStringLiteral("username"), QStringLiteral("joe")},
                          {QStringLiteral("password"), password},
                          {QStringLiteral("action"), QStringLiteral("get_live_streams")}};
        // Every parameter named like a secret is hidden from the request's log line.
        for (const char *name : {"token", "api_key", "pass", "pwd", "key"})
            query.insert(QString::fromLatin1(name), password);
        // No route exists, so this is a 404, which still counts as a response and passes.
        QVERIFY(fetch(client, server.url(QStringLiteral("/player_api.php")).toString(), query));
        // Hiding concerns the log only; the server must receive the real value.
        QCOMPARE(server.requests().constFirst().query.queryItemValue(QStringLiteral("password")), password);
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("action: get_live_streams")));
        // Counts lines and not marks: the seven hidden values stand on one line, so the result is
        // 1.
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("<hidden>")), 1);
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("api_key: <hidden>, key: <hidden>, pass: <hidden>, "
                                                            "password: <hidden>, pwd: <hidden>, token: <hidden>, "
                                                            "username: <hidden>")));

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // arg() replaces each occurrence of the lowest placeholder, so the password lands in the
        // user info, the path and the query at once, and the port then fills %2. The error text
        // must show none of the three.
        const QString inPath = QStringLiteral("http://joe:%1@127.0.0.1:%2/live/joe/%1/1.ts?password=%1").arg(password).arg(port);
        const Result<ApiResponse> failed = fetch(client, inPath);
        QVERIFY(!failed);
        QVERIFY(!failed.error().contains(password));
    }

    void certificatePinOnlyHelpsTheBackend_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("rightPin");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("pinningFailureLogged");
        QTest::newRow("backend with its pin") << "127.0.0.1" << true << true << false;
        QTest::newRow("backend with another pin") << "127.0.0.1" << false << false << true;
        // The pin fits the certificate, but "localhost" is not the configured backend, so the pin
        // does not count. The certificate is refused in the ordinary way, without a pinning line
        // in the log.
        QTest::newRow("other host, pin of the backend") << "localhost" << true << false << false;
    }

    void certificatePinOnlyHelpsTheBackend()
    {
        QFETCH(QString, host);
        QFETCH(bool, rightPin);
        QFETCH(bool, accepted);
        QFETCH(bool, pinningFailureLogged);
        HttpFixtureServer server;
        QVERIFY(server.start(true));
        server.route("GET", QStringLiteral("/secure"), FixtureResponse{.body = R"({"ok":1})"});
        const QString pin = rightPin ? pinOf(server.certificate()) : QString(64, QLatin1Char('0'));
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://127.0.0.1")), pin), {2000ms, 2000ms});

        const Result<ApiResponse> response =
            fetch(client, QStringLiteral("https://%1:%2/secure").arg(host).arg(server.port()));
        QCOMPARE(bool(response), accepted);
        // The log names the hash the server presented, not the configured pin. The expected text
        // is therefore built from the server's certificate in each row, and its absence is checked
        // where no pinning failure is due.
        QCOMPARE(SecretGuard::anyLineContains(QStringLiteral("SSL Pinning Failure! Host: 127.0.0.1, Hash: ") + pinOf(server.certificate())),
                 pinningFailureLogged);
    }

    // Each is no response; the failure says what came back instead of blaming the connection.
    void answersThatAreNoResponseSayWhatHappened_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        const QString head = QStringLiteral("readable response head");
        QByteArray manyHeaders = "HTTP/1.1 200 OK\r\n";
        // Together these fields take about 2.5 MB, well below the 10 MB of the single header
        // further down, so this row tests their number more than their size.
        for (int i = 0; i < 200000; ++i)
            manyHeaders += "X-" + QByteArray::number(i) + ": 1\r\n";
        // The server gives the same bytes for any path, so /again leads back to itself. It stays
        // within one origin, which leaves only the limit on the number of redirects to stop it.
        // Content-Length: 0 ends each answer, so the open connection can carry the next request.
        QTest::newRow("same-origin redirect loop")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n")
            << QStringLiteral("redirected more than 20 times");
        QTest::newRow("status line without a code")
            << QByteArray("HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\nok") << head;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n") << head;
        QTest::newRow("10 MB header")
            << QByteArray("HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(10 * 1024 * 1024, 'a') + "\r\n\r\n")
            << head;
        QTest::newRow("200,000 headers") << manyHeaders + "Content-Length: 2\r\n\r\nok" << head;
    }

    void answersThatAreNoResponseSayWhatHappened()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        RawAnswerServer server(answer);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}),
                         {2000ms, 500ms});
        const Result<ApiResponse> result =
            fetch(client, QStringLiteral("http://127.0.0.1:%1/start").arg(server.serverPort()));
        // Only a success has a value, so the message reads the status code just when there is one
        // and prints 0 otherwise.
        QVERIFY2(!result,
                 qPrintable(QStringLiteral("status %1").arg(result ? result.value().statusCode : 0)));
        QVERIFY2(result.error().contains(error), qPrintable(result.error()));
    }
};

// Supplies main() with a QCoreApplication, which the event loop needs and which requires no
// display. The .moc file is included because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
