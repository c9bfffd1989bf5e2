/*
 * Checks three steps that together turn a provider code into a server address: reading the shared
 * secret from a native library, decrypting a value with that secret and the code, and asking the
 * backend over HTTP. Each slot ending in _data fills a table, and Qt Test runs the slot of the
 * same name once per row. Encrypted inputs are made on the spot by encryptLikeTheBackend, so the
 * tests hold only if both sides agree on cipher, code and secret.
 */
#include "accounts/providers/native_secret.h"
#include "accounts/providers/provider_code_resolver.h"
#include "accounts/providers/provider_value_cipher.h"
#include "core/crypto/crypto.h"
#include "core/net/api_client.h"
#include "fixtures/backend_cipher.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>


namespace {
const QString secret = testSharedSecret;
const QString decryptFailure = QStringLiteral("playlist_decryption_failed");

// The two literals are joined at compile time, so NATIVE_LIB_DIRS has to expand to a string
// literal; "null" gives that path followed by /native_null.
QString libraryDir(const char *variant)
{
    return QStringLiteral(NATIVE_LIB_DIRS "/native_") + QLatin1String(variant);
}
} // namespace

class TestProviders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the secret is already watched when the
    // tested code first handles it.
    void initTestCase()
    {
        SecretGuard::install();
        SecretGuard::watch(secret);
    }

    void decryption_data()
    {
        QTest::addColumn<QString>("encrypted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("round trip") << encryptLikeTheBackend("http://tv.test:8080", "CODE1") << "http://tv.test:8080";
        // The byte 0xFF can't occur in UTF-8, so it has to come back as U+FFFD, which is EF BF BD.
        // The literals are split because "\xffb" would be read as one longer hex escape.
        QTest::newRow("malformed utf-8 replaced") << encryptLikeTheBackend("a\xff" "b", "CODE1") << QString::fromUtf8("a\xef\xbf\xbd" "b");
        // The test slot decrypts with CODE1 in every row, so a value made for CODE2 must fail. A
        // null QString as the expected text marks a row that has to fail.
        QTest::newRow("other identifier") << encryptLikeTheBackend("x", "CODE2") << QString();
        QTest::newRow("other secret") << encryptLikeTheBackend("x", "CODE1", "other") << QString();
        // Ten bytes of valid base64: unlike the next row the text does decode, and the result must
        // still be refused.
        QTest::newRow("fewer than 16 bytes") << QString::fromLatin1(QByteArray(10, 'a').toBase64()) << QString();
        QTest::newRow("not base64") << "***" << QString();
    }

    void decryption()
    {
        QFETCH(QString, encrypted);
        QFETCH(QString, expected);
        const Result<QString> plain = decryptProviderValue(encrypted, QStringLiteral("CODE1"), secret);
        // The test is for null, not empty, so a row expecting an empty but non-null text would
        // count as a success.
        if (expected.isNull()) {
            QVERIFY(!plain);
            QCOMPARE(plain.error(), decryptFailure);
        } else {
            QCOMPARE(plain.value(), expected);
        }
    }

    void outsideLibrary_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<bool>("available");
        QTest::newRow("good") << QStringLiteral(NATIVE_LIB_DIRS) << true;
        QTest::newRow("export missing") << libraryDir("noexport") << false;
        QTest::newRow("no secret") << libraryDir("null") << false;
        QTest::newRow("library missing") << QDir::tempPath() + QStringLiteral("/no-such-folder") << false;
    }

    void outsideLibrary()
    {
        QFETCH(QString, directory);
        QFETCH(bool, available);
        const Result<QString> loaded = loadNativeSecretKey(directory);
        // QCOMPARE leaves the slot on a mismatch, so below it value() and error() are read only on
        // the matching kind of result.
        QCOMPARE(bool(loaded), available);
        if (available)
            QCOMPARE(loaded.value(), secret);
        else
            QVERIFY(loaded.error().startsWith(QLatin1String("FFI Error: ")));
    }

    void resolvesAgainstTheBackend_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("ok");
        // Encrypted under ABC123, the same code the rows send, because the code takes part in
        // decryption.
        const QByteArray good = QJsonDocument(QJsonObject{{"success", true},
                                                          {"server_url", encryptLikeTheBackend("http://iptv.test", "ABC123")}})
                                    .toJson();
        QTest::newRow("resolved") << "ABC123" << 200 << good << "http://iptv.test" << true;
        QTest::newRow("refused without message") << "ABC123" << 200 << QByteArray(R"({"success": false})") << "Invalid Provider Code" << false;
        QTest::newRow("refused with message") << "ABC123" << 200 << QByteArray(R"({"success": false, "message": "Expired"})") << "Expired" << false;
        // The expected text is the one the test slot hands to resolve(), so a 500 gives the
        // caller's own wording back.
        QTest::newRow("server error") << "ABC123" << 500 << QByteArray("{}") << "Failed to resolve code" << false;
        QTest::newRow("not json") << "ABC123" << 200 << QByteArray("<html>") << "Invalid Provider Code" << false;
        // Status and body are those of the successful row, which leaves the code itself as the
        // only ground for refusal.
        QTest::newRow("path characters never sent") << "../admin" << 200 << good << "Invalid Provider Code" << false;
    }

    void resolvesAgainstTheBackend()
    {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/api/provider/resolve/ABC123"), FixtureResponse{.status = status, .body = body});
        ApiClient client(BackendConfig(server.url(QStringLiteral("/")).adjusted(QUrl::StripTrailingSlash), {}));
        // The resolver gets the secret through a callable, so no native library has to be loaded
        // here.
        ProviderCodeResolver resolver(client, [] { return Result<QString>::success(secret); });
        const Result<QString> resolved = QCoro::waitFor(resolver.resolve(code, {QStringLiteral("Failed to resolve code")}));
        QCOMPARE(bool(resolved), ok);
        QTEST(ok ? resolved.value() : resolved.error(), "expected");
        if (!ProviderCodeResolver::isWellFormedCode(code))
            QCOMPARE(server.requests().size(), 0);
    }

    // A connection cut before any answer is a network failure, told as one, not as a refused code.
    void networkFailureSaysSo()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        // The body would be a success, but zero bytes of it are sent, and the error must differ
        // from the text passed to resolve().
        server.route("GET", QStringLiteral("/api/provider/resolve/ABC123"),
                     FixtureResponse{.body = R"({"success": true, "server_url": "x"})", .dropAfterBytes = 0,
                                     .cut = FixtureResponse::Cut::reset});
        ApiClient client(BackendConfig(server.url(QStringLiteral("/")).adjusted(QUrl::StripTrailingSlash), {}));
        ProviderCodeResolver resolver(client, [] { return Result<QString>::success(secret); });
        const Result<QString> resolved =
            QCoro::waitFor(resolver.resolve(QStringLiteral("ABC123"), {QStringLiteral("Failed to resolve code")}));
        QVERIFY(!resolved);
        QCOMPARE(resolved.error(), QStringLiteral("provider_code_network_error"));
    }

    // The prefix goes wherever it stands, not only at the start: both occurrences vanish and
    // "Expired code" is left.
    void exceptionPrefixIsRemovedForDisplay()
    {
        QCOMPARE(displayedFailure(QStringLiteral("Exception: Expired Exception: code")), QStringLiteral("Expired code"));
    }
};

// A core application is enough for these tests, and it supplies the event loop the network calls
// need.
QTEST_GUILESS_MAIN(TestProviders)
#include "test_providers.moc"
