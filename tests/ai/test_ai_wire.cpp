/*
 * Checks the JSON and text conversions behind the AI calls: reading stored provider entries,
 * picking a wire format, building request bodies, extracting reply text and wording errors. Inputs
 * are small literals, and the results are compared as exact strings or plain values, so a changed
 * key, space or line break in the output fails a row. Most tests are pairs in which a slot ending
 * in _data fills a table and the slot of the same name runs once for each row. The rows share no
 * state, so their order does not matter.
 */
#include "ai/ai_provider_model.h"
#include "ai/ai_request.h"
#include "core/translations/app_translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// The image key is present even when no image is given, so a plain text turn carries an empty
// image string, and the builders must treat that as no image.
ChatMessage user(const QString &text, const QString &image = {})
{
    return {{"role", "user"}, {"text", text}, {"image", image}};
}

// Unlike a user turn, this entry has no image key at all, so code reading the history has to cope
// with its absence.
ChatMessage model(const QString &text, const QString &name = QStringLiteral("m"))
{
    return {{"role", "model"}, {"text", text}, {"modelName", name}};
}

// QJsonObject keeps its keys sorted, so the compact text is alphabetical whatever the insertion
// order; expected strings must therefore put content before role and data before mime_type. A
// missing value falls into the object branch and gives {}, which then shows up as a mismatch.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests, except those
// ending in _data, which only supply rows. A new column must be added before the rows that use it,
// and its C++ type must match the one named in QFETCH.
class TestAiWire : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsStoredEntries_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("isCustom");
        QTest::newRow("complete") << QByteArray(R"({"providerName":"Groq","baseUrl":"u","apiKey":"k","selectedModel":"m","isCustom":true})")
                                  << true << true;
        QTest::newRow("no isCustom reads false") << QByteArray(R"({"providerName":"Groq"})") << true << false;
        // An explicit null counts like a missing key, whereas a value of the wrong type, as in the
        // two rows below, makes the whole entry unreadable.
        QTest::newRow("nulls read as empty") << QByteArray(R"({"providerName":null,"isCustom":null})") << true << false;
        // For unreadable rows the isCustom column is only a filler, because the test looks at it
        // just when readable is true.
        QTest::newRow("baseUrl a number") << QByteArray(R"({"providerName":"Groq","baseUrl":5})") << false << false;
        QTest::newRow("isCustom a text") << QByteArray(R"({"isCustom":"true"})") << false << false;
    }

    void readsStoredEntries()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        const Result<AIProviderModel> entry = AIProviderModel::fromJson(QJsonDocument::fromJson(json).object());
        // QCOMPARE leaves the function on a mismatch, so value() below is reached only when the
        // entry was really read.
        QCOMPARE(entry.ok(), readable);
        if (readable) {
            QTEST(entry.value().isCustom, "isCustom");
            // Writing the entry out and reading it back must give an equal entry, which catches a
            // field handled in only one of the two directions.
            QCOMPARE(AIProviderModel::fromJson(entry.value().toJson()).value(), entry.value());
        }
    }

    void choosesTheWireFormat_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<bool>("gemini");
        QTest::addColumn<bool>("local");
        // The name alone selects the Gemini format here, since the address is a loopback one. The
        // same row shows that a loopback address does not make a provider local.
        QTest::newRow("Gemini by name") << "Gemini" << "http://127.0.0.1:1/v1beta/models" << true << false;
        // Here the address decides instead: a custom entry that points at the preset Gemini URL
        // must use the Gemini format too.
        QTest::newRow("Custom on the Gemini host") << "Custom" << providerPreset("Gemini")->baseUrl << true << false;
        QTest::newRow("Custom elsewhere") << "Custom" << "https://llm.test/v1" << false << false;
        QTest::newRow("Ollama") << "Ollama (Local)" << "http://localhost:11434/v1" << false << true;
        QTest::newRow("LM Studio") << "LM Studio" << "http://localhost:1234/v1" << false << true;
        QTest::newRow("proxy") << "BackendProxy" << "https://backend.test/api/ai" << false << false;
    }

    void choosesTheWireFormat()
    {
        QFETCH(QString, provider);
        QFETCH(QString, baseUrl);
        const AIProviderModel entry{provider, baseUrl, {}, {}, provider == QLatin1String("Custom")};
        QTEST(entry.usesGeminiFormat(), "gemini");
        QTEST(entry.isLocal(), "local");
    }

    void presetsAndNames()
    {
        // The list is compared with its order, so moving a name fails as surely as removing one.
        QCOMPARE(providerNames(), (QStringList{"Gemini", "OpenRouter", "Groq", "Cerebras", "Ollama (Local)", "LM Studio", "Custom"}));
        // Custom is offered as a name yet has no preset, so callers must test the result before
        // dereferencing it.
        QVERIFY(!providerPreset("Custom"));
        QCOMPARE(providerPreset("Ollama (Local)")->baseUrl, QStringLiteral("http://localhost:11434/v1"));
        QCOMPARE(providerPreset("Gemini")->model, QStringLiteral("gemini-flash-latest"));
        const AIProviderModel proxy = AIProviderModel::backendProxy("https://backend.test/", "zelto_player_ai_proxy");
        QCOMPARE(proxy.baseUrl, QStringLiteral("https://backend.test/api/ai"));
        QCOMPARE(proxy.selectedModel, QStringLiteral("default"));
    }

    void buildsChatCompletionMessages_data()
    {
        QTest::addColumn<QList<ChatMessage>>("history");
        QTest::addColumn<QByteArray>("messages");
        QTest::newRow("alternating turns")
            << QList<ChatMessage>{user("a"), model("b"), user("c")}
            << QByteArray(R"([{"content":"S","role":"system"},{"content":"a","role":"user"},{"content":"b","role":"assistant"},{"content":"c","role":"user"}])");
        // Consecutive user turns are not merged: of a followed by c, only c is sent, after the
        // system message.
        QTest::newRow("two user turns shrink to the later")
            << QList<ChatMessage>{user("a"), user("c")}
            << QByteArray(R"([{"content":"S","role":"system"},{"content":"c","role":"user"}])");
        // The first turn has an image but no text and is dropped, so the assistant message
        // directly follows the system one. The last turn keeps its text c but loses the image
        // BBBB, and a model turn named System Error is still sent.
        QTest::newRow("an image alone leaves no trace")
            << QList<ChatMessage>{user("", "AAAA"), model("b", "System Error"), user("c", "BBBB")}
            << QByteArray(R"([{"content":"S","role":"system"},{"content":"b","role":"assistant"},{"content":"c","role":"user"}])");
    }

    void buildsChatCompletionMessages()
    {
        QFETCH(QList<ChatMessage>, history);
        const QJsonObject body = AIWire::chatCompletionsBody("m1", {history, false, "S", std::nullopt});
        QTEST(compact(body.value("messages")), "messages");
        QCOMPARE(body.value("model").toString(), QStringLiteral("m1"));
        // With the second request field false, neither key may appear in the body;
        // buildsGeminiContents covers the true case.
        QVERIFY(!body.contains("response_format") && !body.contains("temperature"));
    }

    // In this format the system text S and the extra text U become leading user entries ahead of
    // the history. Neighbouring user turns all survive, unlike in the chat completions body, and
    // an image without text yields a single inline_data part with no empty text part beside it.
    void buildsGeminiContents()
    {
        const QJsonObject body =
            AIWire::generateContentBody({{user("a"), user("", "AAAA"), model("b")}, true, "S", QStringLiteral("U")});
        QCOMPARE(compact(body.value("contents")),
                 QByteArray(R"([{"parts":[{"text":"S"}],"role":"user"},{"parts":[{"text":"U"}],"role":"user"},)"
                            R"({"parts":[{"text":"a"}],"role":"user"},)"
                            R"({"parts":[{"inline_data":{"data":"AAAA","mime_type":"image/jpeg"}}],"role":"user"},)"
                            R"({"parts":[{"text":"b"}],"role":"model"}])"));
        QCOMPARE(compact(body.value("generationConfig")), QByteArray(R"({"responseMimeType":"application/json","temperature":0.2})"));
        // An empty history is enough here, as only the two settings that the JSON flag switches on
        // are examined.
        const QJsonObject json = AIWire::chatCompletionsBody("m", {{}, true, "S", QStringLiteral("U")});
        QCOMPARE(compact(json.value("response_format")), QByteArray(R"({"type":"json_object"})"));
        QCOMPARE(json.value("temperature").toDouble(), 0.2);
    }

    void readsReplies_data()
    {
        QTest::addColumn<bool>("gemini");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("openai text, untrimmed") << false << QByteArray(R"({"choices":[{"message":{"content":" hi "}}]})") << " hi ";
        QTest::newRow("gemini text") << true << QByteArray(R"({"candidates":[{"content":{"parts":[{"text":"hi"}]}}]})") << "hi";
        QTest::newRow("empty choices") << false << QByteArray(R"({"choices":[]})") << "Exception: BLOCKED";
        // Whitespace alone counts as no answer, although the first row shows that real text keeps
        // its surrounding spaces.
        QTest::newRow("spaces only") << false << QByteArray(R"({"choices":[{"message":{"content":"   "}}]})") << "Exception: BLOCKED";
        QTest::newRow("gemini without parts") << true << QByteArray(R"({"candidates":[{"content":{}}]})") << "Exception: BLOCKED";
        // A top-level list gets its own message quoting the body, not the blocked text passed by
        // the caller.
        QTest::newRow("a list") << false << QByteArray("[]")
                                << "Exception: Received an unexpected JSON Array from the API instead of an Object. Response: []";
    }

    void readsReplies()
    {
        QFETCH(bool, gemini);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        const Result<QString> text = AIWire::replyText(gemini, body, "BLOCKED");
        // Success and failure share one expected column: a row whose result starts with Exception:
        // is matched against the error text.
        QCOMPARE(text.ok() ? text.value() : text.error(), result);
    }

    void explainsStatusErrors_data()
    {
        const QString timeoutText = QStringLiteral("استغرق خادم الذكاء الاصطناعي وقتاً أطول من المعتاد في معالجة الطلب (Request Timeout). "
                                                   "يرجى إعادة المحاولة، أو إدخال مفتاح Gemini مجاني في الإعدادات للاتصال المباشر.");
        // The %1 placeholder is filled with the status by arg() in each row before the detail text
        // is appended.
        const QString general = QStringLiteral("Exception: حدث خطأ في الاتصال بالذكاء الاصطناعي (رمز الخطأ: %1).\n\nالتفاصيل:\n");
        const QString missing = QStringLiteral("Exception: الخدمة غير متاحة حالياً. يرجى التأكد من اسم الموديل في الإعدادات.\n\nالتفاصيل:\n");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("504") << "ar" << 504 << QByteArray("x") << general.arg(504) + timeoutText;
        QTest::newRow("408") << "ar" << 408 << QByteArray("x") << general.arg(408) + timeoutText;
        // A 500 is treated as a timeout because of its body, while 504 and 408 above get the same
        // text from the status alone, with a body of just x.
        QTest::newRow("500 Request Timeout") << "ar" << 500 << QByteArray("Request Timeout") << general.arg(500) + timeoutText;
        // The opening and the details are chosen separately: a 404 keeps its own opening even when
        // the body brings in the timeout details.
        QTest::newRow("404 Request Timeout") << "ar" << 404 << QByteArray("Request Timeout") << missing + timeoutText;
        QTest::newRow("403 html") << "ar" << 403 << QByteArray("<html>") << general.arg(403) + QStringLiteral("فشل الاتصال بسبب قيود جدار الحماية للشبكة (رمز الخطأ: 403).");
        QTest::newRow("502 doctype") << "ar" << 502 << QByteArray("<!DOCTYPE html>")
                                     << general.arg(502) + QStringLiteral("السيرفر الوسيط واجه ضغطاً أو تأخيراً مؤقتاً (رمز الخطأ: 502). يرجى إعادة المحاولة.");
        QTest::newRow("503 hides the body") << "ar" << 503 << QByteArray("busy")
                                            << QStringLiteral("Exception: مزود الذكاء الاصطناعي يعاني من ضغط حالياً. يرجى المحاولة بعد قليل.");
        QTest::newRow("503 in English") << "en" << 503 << QByteArray("busy")
                                        << QStringLiteral("Exception: The AI provider is under heavy load right now. Please try again in a moment.");
        QTest::newRow("403 html in English")
            << "en" << 403 << QByteArray("<html>")
            << QStringLiteral("Exception: Connecting to the AI failed (error code 403).\n\nDetails:\n"
                              "The connection was blocked by a network firewall (error code 403).");
        QTest::newRow("429 trimmed body") << "ar" << 429 << QByteArray("  slow down ") << general.arg(429) + QStringLiteral("slow down");
    }

    void explainsStatusErrors()
    {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        AppTranslations translations;
        // The language must be set before statusError is called, since the wording is taken from
        // this object.
        translations.setLanguage(language);
        QTEST(AIWire::statusError(status, body, translations), "error");
    }

    void recognisesTheProxysMissingKey_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("missing");
        QTest::newRow("object") << QByteArray(R"({"error":"missing_api_key"})") << true;
        // The proxy's answer may come wrapped in a list, so both shapes must be recognised, and an
        // empty list must read as false without failing.
        QTest::newRow("one-element list") << QByteArray(R"([{"error":"missing_api_key"}])") << true;
        QTest::newRow("empty list") << QByteArray("[]") << false;
        QTest::newRow("another error") << QByteArray(R"({"error":"no_model"})") << false;
    }

    void recognisesTheProxysMissingKey()
    {
        QFETCH(QByteArray, body);
        const Result<bool> missing = AIWire::isMissingKeyAnswer(body);
        QVERIFY(missing.ok());
        QTEST(missing.value(), "missing");
        // Text that is not JSON gives a failed result instead of false, so callers can tell an
        // unreadable answer from one that names another error.
        QVERIFY(!AIWire::isMissingKeyAnswer("not json").ok());
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// has to follow the class, because Q_OBJECT is used in a source file and the generated code needs
// the full definition.
QTEST_GUILESS_MAIN(TestAiWire)
#include "test_ai_wire.moc"
