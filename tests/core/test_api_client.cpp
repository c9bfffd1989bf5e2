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

namespace {
const QString password = QStringLiteral("s3cret-pw");

Result<ApiResponse> fetch(ApiClient &client, const QString &url, const QVariantMap &query = {})
{
    return QCoro::waitFor(client.get(url, query));
}

QString pinOf(const QSslCertificate &certificate)
{
    return QString::fromLatin1(QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toHex());
}
} // namespace

class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        SecretGuard::watch(password);
        WorkingUserAgent::set(QStringLiteral("TestAgent/1.0"));
    }

    void init() { SecretGuard::clearCaptured(); }

    void appHeadersGoOnlyToTheBackendAndLoopback_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("tagged");
        QTest::newRow("backend") << "https://backend.zelto.example/api/x" << true;
        QTest::newRow("backend host in capitals") << "https://BACKEND.zelto.example/api" << true;
        QTest::newRow("xtream server") << "http://tv.provider.test:8080/player_api.php" << false;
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

        const Result<ApiResponse> missing = fetch(client, server.url(QStringLiteral("/nothing")).toString());
        QVERIFY(missing);
        QCOMPARE(missing.value().statusCode, 404);

        const Result<ApiResponse> busy = fetch(client, server.url(QStringLiteral("/text")).toString());
        QCOMPARE(busy.value().statusCode, 503);
        QCOMPARE(busy.value().body, QByteArray("busy"));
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
        QCOMPARE(response.value().json.toArray().last().toObject().value(QStringLiteral("stream_id")).toInt(), 19999);
    }

    void bodyCutShortIsAFailure()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/cut"), FixtureResponse{.body = QByteArray(512 * 1024, 'x'), .dropAfterBytes = 200000});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {2000ms, 2000ms});
        for (int attempt = 0; attempt < 3; ++attempt)
            QVERIFY(!fetch(client, server.url(QStringLiteral("/cut")).toString()));
    }

    void silentOrAbsentServersFailWithinTheTimeouts()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/stall"), FixtureResponse{.stall = true});
        ApiClient client(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}), {300ms, 300ms});

        QElapsedTimer timer;
        timer.start();
        const Result<ApiResponse> stalled = fetch(client, server.url(QStringLiteral("/stall")).toString());
        QVERIFY(!stalled);
        QVERIFY(timer.elapsed() < 5000);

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
        const QVariantMap query{{QStringLiteral("username"), QStringLiteral("joe")},
                                {QStringLiteral("password"), password},
                                {QStringLiteral("action"), QStringLiteral("get_live_streams")}};
        QVERIFY(fetch(client, server.url(QStringLiteral("/player_api.php")).toString(), query));
        QCOMPARE(server.requests().constFirst().query.queryItemValue(QStringLiteral("password")), password);
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("username: joe")));

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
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
        QCOMPARE(SecretGuard::anyLineContains(QStringLiteral("SSL Pinning Failure! Host: 127.0.0.1, Hash: ") + pinOf(server.certificate())),
                 pinningFailureLogged);
    }
};

QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
