/*
 * Checks how the AI service picks a provider, builds and bounds its requests, falls back to the
 * backend proxy and turns replies into answers, errors or cached safety reports. Each test
 * registers canned replies on a local server, saves a provider entry whose address points there,
 * runs one of the service's coroutines to its end, and then inspects both the result and the
 * recorded requests. Which path a request reached shows which provider was used. The stores
 * outlive a service within a test, so a test can replace the service with one that has another
 * time limit and keep the saved provider.
 */
#include "ai/ai_service.h"
#include "core/storage/box_store.h"
#include "core/storage/secure_storage_keys.h"
#include "core/translations/app_translations.h"
#include "fixtures/flood_server.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// One distinctive value is used wherever a test needs the user's key, so a search for it in
// requests, settings or log lines cannot match by chance.
const QString userKey = QStringLiteral("sk-user-secret-4711");
// Given to the service as its proxy token and expected again in the Authorization header of
// proxied requests.
const QString proxyAccess = QStringLiteral("zelto_player_ai_proxy");

// Only the body is built here, unlike in a full response, so a test can combine it with any status
// through answer().
QByteArray openAiAnswer(const QString &text)
{
    return QJsonDocument(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", QJsonObject{{"content", text}}}}}}}).toJson();
}

// The Gemini format nests the text deeper, at candidates[0].content.parts[0].text. A service that
// read it as an OpenAI reply would find no "choices".
QByteArray geminiAnswer(const QString &text)
{
    return QJsonDocument(QJsonObject{{"candidates", QJsonArray{QJsonObject{
                                          {"content", QJsonObject{{"parts", QJsonArray{QJsonObject{{"text", text}}}}}}}}}})
        .toJson();
}

// Gives error bodies the JSON content type too, including plain ones such as "busy" or "denied".
FixtureResponse answer(int status, QByteArray body)
{
    return {status, std::move(body), {{"Content-Type", "application/json"}}};
}

// The three paths are what the service makes of the base addresses: "/v1" plus
// "/chat/completions", "/gem/models" plus the model "gm" and ":generateContent", and "/backend"
// plus the proxy's own path. They have to change together with entryFor().
const QString openAiPath = QStringLiteral("/v1/chat/completions");
const QString geminiPath = QStringLiteral("/gem/models/gm:generateContent");
const QString proxyPath = QStringLiteral("/backend/api/ai/chat/completions");
} // namespace

// The tests wait for coroutines with QCoro::waitFor(), which runs an event loop, so the fixture
// server can answer on the same thread while the service waits.
class TestAiService : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestStores> m_stores;
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<HttpFixtureServer> m_server;
    AppTranslations m_translations;
    // Declared last and so destroyed first, because it is built on the stores, boxes and
    // translations above.
    std::unique_ptr<AIService> m_service;

    // Replaces the current service, keeping stores and server. Tests of the time limit pass a
    // short bound so that they need not wait for the default. The server must be running, because
    // its address is read here.
    void makeService(std::chrono::milliseconds bound = 45s)
    {
        m_service = std::make_unique<AIService>(m_stores->preferences, m_stores->storage, *m_boxes, m_translations,
                                                AIServiceOptions{m_server->url("/backend").toString(), proxyAccess, bound});
    }

    // Builds an entry that leads to the fixture server: Gemini to its own path, an empty name to
    // the proxy entry, and any other name to the OpenAI-style path. The local Ollama entry gets no
    // key, which also exercises requests without one.
    AIProviderModel entryFor(const QString &provider)
    {
        if (provider == QLatin1String("Gemini"))
            return {provider, m_server->url("/gem/models").toString(), userKey, "gm", false};
        if (provider.isEmpty())
            return m_service->backendProxy();
        return {provider, m_server->url("/v1").toString(), provider == QLatin1String("Ollama (Local)") ? QString() : userKey,
                "m1", false};
    }

    // The check is inside a void helper, so a failure is recorded and ends only this helper; the
    // calling test goes on.
    void save(const AIProviderModel &entry) { QVERIFY(QCoro::waitFor(m_service->saveProviderSettings(entry)).ok()); }

    // Sends a conversation of a single user message with no image, in the map form that the
    // service takes.
    AIReply chat(const QString &question)
    {
        return QCoro::waitFor(m_service->sendChatMessage({{{"role", "user"}, {"text", question}, {"image", ""}}}));
    }

private Q_SLOTS:
    // The guard is installed before the first service is made, so no log line of any test escapes
    // it, and it is told which value to look for.
    void initTestCase()
    {
        SecretGuard::install();
        SecretGuard::watch(userKey);
    }

    // The language is set in every init() because m_translations lives through the whole run and
    // one test changes it. The service comes last, as it needs the started server.
    void init()
    {
        m_stores = std::make_unique<TestStores>();
        m_boxes = std::make_unique<BoxStore>(m_stores->dir.filePath("boxes"));
        QVERIFY(m_boxes->init().ok());
        QVERIFY(m_boxes->open(AIService::cacheBoxName).ok());
        m_server = std::make_unique<HttpFixtureServer>();
        QVERIFY(m_server->start());
        // The service's texts in Arabic, the interface language the texts below are written in.
        m_translations.setLanguage(QStringLiteral("ar"));
        makeService();
    }

    // A failed check in init() can leave the test without a service, hence the null test. Saved
    // settings are cleared while the stores still exist, so that no key stays behind for the next
    // test.
    void cleanup()
    {
        if (m_service)
            QCoro::waitFor(m_service->clearProviderSettings());
        m_service.reset();
        m_server.reset();
        m_boxes.reset();
        m_stores.reset();
    }

    // A saved entry without a key gives way to the proxy, except for the two local servers, which
    // need none. A short key does not: with 5 characters the entry stays in effect but is not
    // usable, and 6 are enough.
    void choosesTheEntryInEffect_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("inEffect");
        QTest::addColumn<bool>("usable");
        QTest::newRow("nothing saved") << "" << "" << "BackendProxy" << true;
        QTest::newRow("Gemini without key") << "Gemini" << "" << "BackendProxy" << true;
        QTest::newRow("Ollama without key") << "Ollama (Local)" << "" << "Ollama (Local)" << true;
        QTest::newRow("LM Studio without key") << "LM Studio" << "" << "LM Studio" << true;
        QTest::newRow("5-character key") << "OpenRouter" << "12345" << "OpenRouter" << false;
        QTest::newRow("6-character key") << "OpenRouter" << "123456" << "OpenRouter" << true;
    }

    // Only the choice is tested and no request is sent, so the saved address need not lead
    // anywhere. The first row saves nothing at all.
    void choosesTheEntryInEffect()
    {
        QFETCH(QString, provider);
        QFETCH(QString, key);
        if (!provider.isEmpty())
            save({provider, "http://127.0.0.1:9/v1", key, "m", false});
        const AIProviderModel entry = QCoro::waitFor(m_service->effectiveProvider());
        QTEST(entry.providerName, "inEffect");
        QTEST(AIService::hasUsableKey(entry), "usable");
        // The proxy entry is built by the service and not saved, so its address and model are
        // checked as well.
        if (entry.providerName == AIProviderModel::backendProxyName) {
            QVERIFY(entry.baseUrl.endsWith("/api/ai"));
            QCOMPARE(entry.selectedModel, QStringLiteral("default"));
        }
    }

    // The JSON in the preferences must not contain the key, the secure storage must, and loading
    // has to join the two into one entry again.
    void keepsTheKeyInTheSecureStorage()
    {
        save(entryFor("OpenRouter"));
        const QString json = *m_stores->preferences.getString(AIProviderStore::settingsKey);
        QVERIFY(!json.contains(userKey));
        QCOMPARE(QCoro::waitFor(m_stores->storage.read(SecureKeys::aiProviderApiKey)), std::optional<QString>(userKey));
        QCOMPARE(QCoro::waitFor(m_service->loadSavedProvider())->apiKey, userKey);

        // Clearing has to remove both halves. A key left in the secure storage would outlive the
        // entry it belongs to.
        QCoro::waitFor(m_service->clearProviderSettings());
        QVERIFY(!QCoro::waitFor(m_service->loadSavedProvider()));
        QVERIFY(!QCoro::waitFor(m_stores->storage.read(SecureKeys::aiProviderApiKey)));
    }

    // Writes an entry with the key inside the JSON, straight into the preferences. The first load
    // returns the key and moves it as a side effect; the second load shows that it is still found
    // once the JSON no longer holds it.
    void movesALegacyKeyOutOfTheJson()
    {
        AIProviderModel legacy = entryFor("Groq");
        m_stores->preferences.setString(AIProviderStore::settingsKey,
                                        QString::fromUtf8(QJsonDocument(legacy.toJson()).toJson()));
        QCOMPARE(QCoro::waitFor(m_service->loadSavedProvider())->apiKey, userKey);
        QVERIFY(!m_stores->preferences.getString(AIProviderStore::settingsKey)->contains(userKey));
        QCOMPARE(QCoro::waitFor(m_stores->storage.read(SecureKeys::aiProviderApiKey)), std::optional<QString>(userKey));
        QCOMPARE(QCoro::waitFor(m_service->loadSavedProvider())->apiKey, userKey);
    }

    // The address has the wrong JSON type. The whole entry is then treated as missing, even though
    // the provider name is readable, and the proxy takes over.
    void unreadableStoredEntryCountsAsAbsent()
    {
        m_stores->preferences.setString(AIProviderStore::settingsKey, R"({"providerName":"Groq","baseUrl":5})");
        QVERIFY(!QCoro::waitFor(m_service->loadSavedProvider()));
        QCOMPARE(QCoro::waitFor(m_service->effectiveProvider()).providerName, AIProviderModel::backendProxyName);
    }

    // The last two rows end the address in slashes. They must reach the same paths as the others,
    // so "/v1/" may not become "/v1//chat/completions".
    void speaksBothWireFormats_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("baseEnd");
        QTest::newRow("OpenAI-compatible") << "OpenRouter" << "";
        QTest::newRow("Gemini") << "Gemini" << "";
        QTest::newRow("OpenAI-compatible, address ending in a slash") << "OpenRouter" << "/";
        QTest::newRow("Gemini, address ending in slashes") << "Gemini" << "//";
    }

    void speaksBothWireFormats()
    {
        QFETCH(QString, provider);
        QFETCH(QString, baseEnd);
        const bool gemini = provider == QLatin1String("Gemini");
        // Both routes answer, each with its own text, so the reply tells which format was used.
        // The wrong choice gives a wrong text and not just a missing route.
        m_server->route("POST", openAiPath, answer(200, openAiAnswer("openai says hi")));
        m_server->route("POST", geminiPath, answer(200, geminiAnswer("gemini says hi")));
        AIProviderModel entry = entryFor(provider);
        entry.baseUrl += baseEnd;
        save(entry);

        const AIReply reply = chat("hello");
        QCOMPARE(reply.text, gemini ? QStringLiteral("gemini says hi") : QStringLiteral("openai says hi"));
        QCOMPARE(reply.model, gemini ? QStringLiteral("gm") : QStringLiteral("m1"));

        QCOMPARE(m_server->requests().size(), 1);
        const RecordedRequest request = m_server->requests().first();
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // The key may travel only in a header. In the address it could end up in logs, so neither
        // the key's value nor a "key" parameter may appear there.
        QVERIFY(!request.target.contains(userKey.toUtf8()));
        QVERIFY(!request.query.hasQueryItem("key"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (gemini) {
            QCOMPARE(request.header("x-goog-api-key"), userKey.toUtf8());
            QVERIFY(!request.hasHeader("Authorization"));
            // The user's question is the last entry of the conversation, whatever precedes it.
            QCOMPARE(body.value("contents").toArray().last().toObject().value("parts")[0]["text"].toString(), QStringLiteral("hello"));
        } else {
            QCOMPARE(request.header("Authorization"), "Bearer " + userKey.toUtf8());
            QCOMPARE(body.value("model").toString(), QStringLiteral("m1"));
            // In the OpenAI format the system prompt is sent as the first message of the list.
            QCOMPARE(body.value("messages").toArray().first()["role"].toString(), QStringLiteral("system"));
        }
    }

    // The proxy steps in for a remote provider that answers 429 or 503, and only the 429 is
    // announced to the user. A 500 is shown as it is, and so are all failures of a local server.
    // In the proxy rows userStatus is 0 because no user provider is called.
    void fallsBackToTheProxyOnlyWhenItMay_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("userStatus");
        QTest::addColumn<int>("proxyStatus");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("proxyRequests");
        QTest::addColumn<bool>("notice");
        // The service has a text of its own for 503, while other failures are recognised by the
        // status code at the end of a general text. The rows rely on that to tell whose failure is
        // shown.
        const QString busy = QStringLiteral("مزود الذكاء الاصطناعي يعاني من ضغط حالياً. يرجى المحاولة بعد قليل.");
        const QString general429 = QStringLiteral("(رمز الخطأ: 429)");
        QTest::newRow("429 from the user's key") << "OpenRouter" << 429 << 200 << "from proxy" << 1 << true;
        QTest::newRow("503 from the user's key: silent") << "OpenRouter" << 503 << 200 << "from proxy" << 1 << false;
        QTest::newRow("Gemini 429") << "Gemini" << 429 << 200 << "from proxy" << 1 << true;
        // When the proxy refuses as well, its error is the final answer. The count of one proxy
        // request rules out a further attempt.
        QTest::newRow("429 twice: one fallback") << "OpenRouter" << 429 << 429 << general429 << 1 << true;
        QTest::newRow("500: no fallback") << "Groq" << 500 << 200 << "(رمز الخطأ: 500)" << 0 << false;
        QTest::newRow("local server 503 is shown") << "Ollama (Local)" << 503 << 200 << busy << 0 << false;
        QTest::newRow("local server 429 is shown") << "Ollama (Local)" << 429 << 200 << general429 << 0 << false;
        QTest::newRow("proxy 429") << "" << 0 << 429 << general429 << 1 << false;
        QTest::newRow("proxy 503") << "" << 0 << 503 << busy << 1 << false;
    }

    // All three routes are registered for each row, so a fallback that should not happen would
    // succeed and be noticed by its text and by the request count.
    void fallsBackToTheProxyOnlyWhenItMay()
    {
        QFETCH(QString, provider);
        QFETCH(int, userStatus);
        QFETCH(int, proxyStatus);
        QFETCH(QString, expected);
        m_server->route("POST", openAiPath, answer(userStatus, "{\"error\":\"limit\"}"));
        m_server->route("POST", geminiPath, answer(userStatus, "{\"error\":\"limit\"}"));
        m_server->route("POST", proxyPath, answer(proxyStatus, proxyStatus == 200 ? openAiAnswer("from proxy") : "{\"error\":\"x\"}"));
        if (!provider.isEmpty())
            save(entryFor(provider));
        // Created after saving, so it sees only the messages raised by the chat itself.
        QSignalSpy notices(m_service.get(), &AIService::showMessage);

        const AIReply reply = chat("hi");
        QVERIFY2(reply.text.contains(expected), qPrintable(reply.text));
        // The answer names the model that gave it: "default" for the proxy, and "System Error"
        // when no provider answered.
        QCOMPARE(reply.model, expected == QLatin1String("from proxy") ? QStringLiteral("default") : QStringLiteral("System Error"));
        QTEST(m_server->requestCount(proxyPath), "proxyRequests");
        QTEST(!notices.isEmpty(), "notice");
        if (m_server->requestCount(proxyPath) > 0) {
            // The proxy is asked after the user's provider, so its request is the last one. It has
            // to carry the proxy's token and not the user's key.
            const RecordedRequest proxied = m_server->requests().last();
            QCOMPARE(proxied.header("Authorization"), "Bearer " + proxyAccess.toUtf8());
        }
    }

    // The proxy's error can come as an object or as a list holding that object, and both forms
    // have to be recognised.
    void proxyWithoutKeyAnswersAsTheSystem_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("object") << QByteArray(R"({"error":"missing_api_key"})");
        QTest::newRow("list") << QByteArray(R"([{"error":"missing_api_key"}])");
    }

    // This 404 is a matter of configuration, so the answer is the hint about the missing key under
    // the name "System", and not the general error text with a status code.
    void proxyWithoutKeyAnswersAsTheSystem()
    {
        QFETCH(QByteArray, body);
        m_server->route("POST", proxyPath, answer(404, body));
        const AIReply reply = chat("hi");
        QCOMPARE(reply.text, m_translations.translate("ai_key_missing"));
        QCOMPARE(reply.model, QStringLiteral("System"));
    }

    // The provider's address is valid and would record a request, so the empty request list shows
    // that the key's length is checked before anything is sent.
    void tooShortKeyMakesNoRequest()
    {
        save({"OpenRouter", m_server->url("/v1").toString(), "12345", "m1", false});
        const AIReply reply = chat("hi");
        QCOMPARE(reply.model, QStringLiteral("System"));
        QCOMPARE(m_server->requests().size(), 0);
    }

    // Calls executeRequest() directly to see the plain error, which chat() would wrap into a
    // reply. A timeout is not among the reasons to fall back, so the proxy stays unasked although
    // it would answer.
    void boundsTheWholeRequest()
    {
        QCOMPARE(AIServiceOptions{}.requestBound, std::chrono::milliseconds(45s));
        makeService(300ms);
        FixtureResponse stall;
        stall.stall = true;
        m_server->route("POST", openAiPath, stall);
        m_server->route("POST", proxyPath, answer(200, openAiAnswer("from proxy")));
        save(entryFor("OpenRouter"));
        const Result<AIReply> reply =
            QCoro::waitFor(m_service->executeRequest({{}, false, "S", QStringLiteral("U")}, entryFor("OpenRouter")));
        QVERIFY(!reply.ok());
        // The text speaks of 45 seconds although the bound here is 300 ms, because the number is
        // part of the translated message. A change of the default bound therefore needs new texts
        // too.
        QCOMPARE(reply.error(), QStringLiteral("Exception: انتهت مهلة الانتظار (45 ثانية) دون رد من خادم الذكاء الاصطناعي. يرجى إعادة المحاولة."));
        QCOMPARE(m_server->requestCount(proxyPath), 0);

        // The counterpart: a reply that is 50 ms late under a bound of 10 s must get through. The
        // new route replaces the stalling one, and the new service finds the provider saved above.
        FixtureResponse slow = answer(200, openAiAnswer("slow but in time"));
        slow.delayMs = 50;
        m_server->route("POST", openAiPath, slow);
        makeService(10s);
        QCOMPARE(chat("hi").text, QStringLiteral("slow but in time"));
    }

    // The key is for its own service: a redirect to another host is not followed, whether it keeps the POST or not.
    void keyNeverFollowsARedirectToAnotherHost_data()
    {
        // Three providers with two statuses make six rows. After a 302 clients commonly repeat the
        // request as GET, while a 307 keeps the method and body, so both ways of following are
        // covered. An empty provider is labelled "proxy" in the row's name.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("status");
        for (const char *provider : {"OpenRouter", "Gemini", ""}) {
            for (const int status : {302, 307})
                QTest::addRow("%s, %d", *provider ? provider : "proxy", status) << QString::fromLatin1(provider) << status;
        }
    }

    // The second server would answer any followed request with a valid reply, under both GET and
    // POST, so following the redirect would show as a success and as a recorded request.
    void keyNeverFollowsARedirectToAnotherHost()
    {
        QFETCH(QString, provider);
        QFETCH(int, status);
        HttpFixtureServer other;
        QVERIFY(other.start());
        for (const QString &path : {openAiPath, geminiPath, proxyPath}) {
            QUrl elsewhere = other.url(path);
            // The other server runs on this machine too, so its address is rewritten to the name
            // "localhost" to make the host differ as well as the port.
            elsewhere.setHost(QStringLiteral("localhost"));
            m_server->route("POST", path, FixtureResponse{.status = status, .headers = {{"Location", elsewhere.toEncoded()}}});
            other.route("POST", path, answer(200, openAiAnswer("from elsewhere")));
            other.route("GET", path, answer(200, openAiAnswer("from elsewhere")));
        }
        if (!provider.isEmpty())
            save(entryFor(provider));
        const AIReply reply = chat("hi");
        QCOMPARE(reply.model, QStringLiteral("System Error"));
        QVERIFY2(reply.text.contains(QStringLiteral("redirected to another address")), qPrintable(reply.text));
        QCOMPARE(other.requests().size(), 0);
        // One request in total means that the refused redirect was neither repeated nor passed on
        // to the proxy.
        QCOMPARE(m_server->requests().size(), 1);
    }

    // An endless or inflating answer is cut at the cap, a dripping one at the request's bound.
    void endlessOrDrippingRepliesAreCut_data()
    {
        // The first two rows expect the size error and the last one the timeout text, so each kind
        // has to be stopped by its own limit.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("endless body") << "endless" << "larger than";
        QTest::newRow("gzip bomb") << "bomb" << "larger than";
        QTest::newRow("drip") << "drip" << QStringLiteral("انتهت مهلة الانتظار");
    }

    void endlessOrDrippingRepliesAreCut()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        // The bound decides which limit is met first: 500 ms ends the slow drip, while 60 s leaves
        // the large bodies time to reach the size cap.
        makeService(kind == QLatin1String("drip") ? 500ms : 60s);
        // Sends a valid header and the start of a JSON document, with eight times the allowed size
        // to follow. There is no Content-Length in the header, so the size can only be noticed
        // while reading.
        FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n", R"({"choices":[)",
                          8 * AIService::maxReplyBytes);
        QVERIFY(flood.start());
        // The bomb is small on the wire and grows when unpacked, so the cap has to count
        // decompressed bytes. The drip is a correct reply that merely comes too slowly.
        m_server->route("POST", openAiPath,
                        kind == QLatin1String("bomb")
                            ? FixtureResponse{.body = gzipBomb(4 * AIService::maxReplyBytes),
                                              .headers = {{"Content-Encoding", "gzip"}}}
                            : FixtureResponse{.body = openAiAnswer("late"), .dripMs = 20});
        AIProviderModel entry = entryFor("OpenRouter");
        if (kind == QLatin1String("endless"))
            entry.baseUrl = flood.url(QStringLiteral("/v1")).toString();
        const Result<AIReply> reply =
            QCoro::waitFor(m_service->executeRequest({{}, false, "S", QStringLiteral("U")}, entry));
        QVERIFY(!reply.ok());
        QVERIFY2(reply.error().contains(error), qPrintable(reply.error()));
    }

    // Takes the port of the running server and then destroys it, so that connecting to this port
    // fails at the transport level and no HTTP status exists.
    void transportFailureNamesNoAddress()
    {
        const quint16 closedPort = m_server->port();
        m_server.reset();
        AIProviderModel entry{"Gemini", QStringLiteral("http://127.0.0.1:%1/gem/models").arg(closedPort), userKey, "gm", false};
        save(entry);
        // Drops the lines logged so far, so that the search below covers only what the failing
        // requests write.
        SecretGuard::clearCaptured();
        const AIReply reply = chat("hi");
        QCOMPARE(reply.model, QStringLiteral("System Error"));
        // The technical detail is put in a fenced block of the reply, which is where an address
        // could slip through.
        QVERIFY(reply.text.contains("```text"));
        QVERIFY2(!reply.text.contains("127.0.0.1"), qPrintable(reply.text));
        QVERIFY(!SecretGuard::anyLineContains(QStringLiteral("127.0.0.1:%1").arg(closedPort)));
        // The connection test reports its errors by another path than the chat, so it is checked
        // for the address separately.
        const Result<QString> test = QCoro::waitFor(m_service->testConnection(entry));
        QVERIFY(!test.ok());
        QVERIFY(!test.error().contains("127.0.0.1"));
    }

    // A success returns the model's text unchanged, and a failure joins the status and the body,
    // as in "Error 401: denied".
    void testsTheConnection_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result");
        QTest::newRow("OpenAI ok") << "Groq" << 200 << "pong";
        QTest::newRow("Gemini ok") << "Gemini" << 200 << "pong";
        QTest::newRow("401") << "Groq" << 401 << "Error 401: denied";
    }

    // The entry is passed in and never saved. Success and error are read into one string, which
    // lets a single column describe both.
    void testsTheConnection()
    {
        QFETCH(QString, provider);
        QFETCH(int, status);
        m_server->route("POST", openAiPath, answer(status, status == 200 ? openAiAnswer("pong") : "denied"));
        m_server->route("POST", geminiPath, answer(status, status == 200 ? geminiAnswer("pong") : "denied"));
        const Result<QString> result = QCoro::waitFor(m_service->testConnection(entryFor(provider)));
        QTEST(result.ok() ? result.value() : result.error(), "result");
        const QJsonObject body = QJsonDocument::fromJson(m_server->requests().first().body).object();
        QVERIFY(QJsonDocument(body).toJson().contains("Ping"));
        // Exactly one request: a failed test is reported as it is and does not go on to the proxy.
        QCOMPARE(m_server->requests().size(), 1);
    }

    // The connection test has to obey the same bound as a chat. The "45" comes from the fixed
    // timeout text and not from the 300 ms used here.
    void testConnectionIsBounded()
    {
        makeService(300ms);
        FixtureResponse stall;
        stall.stall = true;
        m_server->route("POST", openAiPath, stall);
        const Result<QString> result = QCoro::waitFor(m_service->testConnection(entryFor("Groq")));
        QVERIFY(!result.ok());
        QVERIFY(result.error().contains("45"));
    }
    // Asks for a report three times. The first goes to the proxy, the second is served from the
    // cache, and the third has the same id but is a series, so it needs a request of its own.
    void cachesSafetyReportsPerKindAndId()
    {
        const QByteArray report = R"({"family_safety_verdict":"ok","safety_score":80})";
        m_server->route("POST", proxyPath, answer(200, openAiAnswer("```json\n" + QString::fromUtf8(report) + "\n```")));
        const QJsonObject first = QCoro::waitFor(m_service->analyzeMovieSafety(true, "7", "Film", "plot"));
        QCOMPARE(first.value("safety_score").toInt(), 80);
        QCOMPARE(m_server->requestCount(proxyPath), 1);

        // The new provider's address has no route, so a second question would fail and raise the
        // request count. Neither happens, because the cache is consulted before a provider is
        // used.
        save({"Groq", m_server->url("/nowhere").toString(), userKey, "m", false});
        QCOMPARE(QCoro::waitFor(m_service->analyzeMovieSafety(true, "7", "Film", "plot")), first);
        QCOMPARE(m_server->requests().size(), 1);

        // Back to the proxy, which can answer. The id "7" now stands for a series; a cache keyed
        // by id alone would return the movie's report without asking.
        QCoro::waitFor(m_service->clearProviderSettings());
        QCOMPARE(QCoro::waitFor(m_service->analyzeMovieSafety(false, "7", "Series", "")), first);
        QCOMPARE(m_server->requestCount(proxyPath), 2);
        QVERIFY(m_boxes->box(AIService::cacheBoxName)->contains(AIService::safetyCacheKey(false, "7")));

        // Safety requests ask for a JSON object explicitly, since the reply has to be parsed.
        const QJsonObject request = QJsonDocument::fromJson(m_server->requests().first().body).object();
        QCOMPARE(request.value("response_format")["type"].toString(), QStringLiteral("json_object"));

        m_service->clearCache();
        QCOMPARE(m_boxes->box(AIService::cacheBoxName)->count(), 0);
    }

    // A report may come bare, with spaces around it or inside a fence with or without a language
    // tag. Valid JSON that is not an object is refused just like plain prose.
    void readsTheSafetyReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("isReport");
        QTest::newRow("json fence") << "```json\n{\"safety_score\":10}\n```" << true;
        QTest::newRow("plain fence") << "```\n{\"safety_score\":10}\n```" << true;
        QTest::newRow("bare object") << " {\"safety_score\":10} " << true;
        QTest::newRow("not an object") << "[1,2]" << false;
        QTest::newRow("not json") << "I cannot rate that" << false;
    }

    // Only a report may enter the cache. A stored error would be returned for this title again and
    // again instead of a new attempt.
    void readsTheSafetyReply()
    {
        QFETCH(QString, reply);
        QFETCH(bool, isReport);
        m_server->route("POST", proxyPath, answer(200, openAiAnswer(reply)));
        const QJsonObject result = QCoro::waitFor(m_service->analyzeMovieSafety(true, "1", "Film", ""));
        QCOMPARE(!result.contains("error"), isReport);
        QCOMPARE(m_boxes->box(AIService::cacheBoxName)->contains(AIService::safetyCacheKey(true, "1")), isReport);
        if (!isReport)
            QVERIFY(result.value("error").toString().startsWith(m_translations.translate("ai_safety_error") + ":\n"));
    }

    // An error that starts with a colon is only the tail of the expected text: the test puts the
    // translated heading in front of it. The out-of-memory message stands alone without a heading,
    // so it is compared as a whole.
    void explainsSafetyFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("service error loses its prefix")
            << 503 << QByteArray("busy")
            << QStringLiteral(":\nمزود الذكاء الاصطناعي يعاني من ضغط حالياً. يرجى المحاولة بعد قليل.");
        QTest::newRow("local server out of memory")
            << 500 << QByteArray("{\"error\":\"failed to allocate buffer\"}")
            << QStringLiteral("الموديل المحلي الذي اخترته ضخم جداً ويستهلك كل ذاكرة الجهاز (RAM/VRAM) مما أدى لانهياره. يرجى استخدام موديل أصغر حجماً (مثل 8B أو 7B) في الإعدادات.");
    }

    // Uses the local provider because its failures never lead to the proxy, so the error under
    // test reaches the result. The 500 is recognised as a memory problem by its body and not by
    // its status.
    void explainsSafetyFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_server->route("POST", openAiPath, answer(status, body));
        save(entryFor("Ollama (Local)"));
        const QString result = QCoro::waitFor(m_service->analyzeMovieSafety(true, "1", "Film", "")).value("error").toString();
        QCOMPARE(result, error.startsWith(':') ? m_translations.translate("ai_safety_error") + error : error);
        QVERIFY(!m_boxes->box(AIService::cacheBoxName)->contains(AIService::safetyCacheKey(true, "1")));
    }

    // The region is ignored, so "fr_CA" counts as French. No language and an unknown one both lead
    // to Arabic, but only the first gets the name in its own script as well.
    void asksInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("none set") << "" << "Arabic (العربية)";
        QTest::newRow("Turkish") << "tr" << "Turkish (Türkçe)";
        QTest::newRow("French of Canada") << "fr_CA" << "French (Français)";
        QTest::newRow("Dutch has no name") << "nl" << "Arabic";
    }

    // The prompt is read from the recorded request. The changed language lasts until the next
    // init() sets Arabic again.
    void asksInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        m_translations.setLanguage(language);
        // An empty object is enough for a reply, because only the request matters here.
        m_server->route("POST", proxyPath, answer(200, openAiAnswer("{}")));
        QCoro::waitFor(m_service->analyzeMovieSafety(false, "3", "Show", "desc"));
        const QJsonArray messages = QJsonDocument::fromJson(m_server->requests().first().body).object().value("messages").toArray();
        const QString userPrompt = messages.at(1)["content"].toString();
        QVERIFY2(userPrompt.contains("in the " + name + " language."), qPrintable(userPrompt));
        // The call is for a series, so the label in the user prompt and the example in the system
        // prompt both have to say series and not film.
        QVERIFY(userPrompt.contains(QStringLiteral("اسم المسلسل: Show\n")));
        QVERIFY(messages.at(0)["content"].toString().contains(QStringLiteral("\"movie_title\": \"اسم المسلسل\",")));
    }

    // The result is compared as a whole object, so it may hold nothing but the error. The text is
    // the bare hint about the key, without the heading that other safety errors carry.
    void safetyWithoutUsableKeyMakesNoRequest()
    {
        save({"OpenRouter", m_server->url("/v1").toString(), "abc", "m1", false});
        const QJsonObject result = QCoro::waitFor(m_service->analyzeMovieSafety(true, "9", "Film", ""));
        QCOMPARE(result, (QJsonObject{{"error", m_translations.translate("ai_key_missing")}}));
        QCOMPARE(m_server->requests().size(), 0);
    }
};

// No windows are involved, so a core application is enough. It still provides the event loop that
// the network and the coroutines need.
QTEST_GUILESS_MAIN(TestAiService)
#include "test_ai_service.moc"
