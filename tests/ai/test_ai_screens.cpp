/*
 * Drives the AI chat, the AI settings screen and the family safety dialog through real QML scenes,
 * and checks what the items, the stores and a local HTTP server end up with. Scenes reach the C++
 * objects as QML singletons; the assistant is built on the service, and the service posts to the
 * fixture server, whose canned replies come back into items that the tests look up by object name.
 * Stores, server, service and assistant are new for each test, while translations, language and
 * navigator live as long as the test object. Replies arrive through the event loop, so results are
 * awaited with the QTRY macros.
 */
#include "ai/ai_assistant.h"
#include "ai/ai_service.h"
#include "ai/voice/microphone_source.h"
#include "ai/voice/speech_recognizer.h"
#include "ai/voice/speech_service.h"
#include "core/navigation/app_navigator.h"
#include "core/storage/box_store.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "core/voice/voice_input.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"

#include <QBuffer>
#include <QColor>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked statically, and nothing in this code refers to their plugin classes.
// These macros create the reference; without them the linker can drop the plugins and "import
// Zelto.Ai" fails when a scene loads.
Q_IMPORT_QML_PLUGIN(Zelto_AiPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// The service gets "/backend" on the fixture server as its base address and adds
// "/api/ai/chat/completions" itself, so a route must be registered under this joined path to be
// hit.
const QString proxyPath = QStringLiteral("/backend/api/ai/chat/completions");

// An image in a QTextDocument is a fragment whose character format is an image format, so the
// count walks the fragments of each block. It finds images that are only referenced, whether or
// not their data could be loaded.
int imageCount(const QTextDocument &document)
{
    int images = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            images += it.fragment().charFormat().isImageFormat() ? 1 : 0;
    }
    return images;
}

FixtureResponse openAiAnswer(const QString &text)
{
    // The text sits at choices[0].message.content, the place where an OpenAI-style chat completion
    // carries its answer.
    return {200,
            QJsonDocument(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", QJsonObject{{"content", text}}}}}}}).toJson(),
            {{"Content-Type", "application/json"}}};
}
} // namespace

// A test function with a "_data" twin runs once per row of that twin, and init() and cleanup() run
// around each row, so no row sees the boxes or requests of the one before.
class TestAiScreens : public QObject
{
    Q_OBJECT

    AppTranslations m_translations;
    // Built from m_translations, so it has to stay declared after it: members are constructed in
    // the order of declaration.
    AppLanguage m_language{m_translations};
    AppNavigator m_navigator;
    // The five pointers are declared in the order in which they depend on each other. Destruction
    // runs in reverse, so the assistant goes before the service it refers to, and the service
    // before its server, boxes and stores.
    std::unique_ptr<TestStores> m_stores;
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<HttpFixtureServer> m_server;
    std::unique_ptr<AIService> m_service;
    std::unique_ptr<AIAssistant> m_assistant;

    // Sends one key click per character to the window, so the item needs the focus first. The
    // conversion to Latin-1 limits the text to characters of that set; anything beyond it would
    // arrive as a null character.
    static void typeInto(QmlTestScene &scene, QQuickItem *item, const QString &text)
    {
        item->forceActiveFocus();
        for (const QChar character : text)
            QTest::keyClick(scene.window(), character.toLatin1());
    }

    // Activates a button by keyboard: Space goes to whichever item has the focus, so no
    // coordinates are needed and the button's position on the screen does not matter.
    static void press(QmlTestScene &scene, QQuickItem *item)
    {
        item->forceActiveFocus();
        scene.sendKey(Qt::Key_Space);
    }

private Q_SLOTS:
    // These two singletons wrap members that outlive every test, so providing them once is enough.
    // It has to happen before the first QML engine asks for them.
    void initTestCase()
    {
        QmlSingleton<AppLanguage>::provide(&m_language);
        QmlSingleton<AppNavigator>::provide(&m_navigator);
    }

    // The order matters: the box store needs the temporary directory, the service needs the
    // server's address and therefore its port, and the assistant needs both the service and the
    // opened box.
    void init()
    {
        m_stores = std::make_unique<TestStores>();
        m_boxes = std::make_unique<BoxStore>(m_stores->dir.filePath("boxes"));
        QVERIFY(m_boxes->init().ok());
        // Later code takes this box by name with box(), both to seed entries and to check them, so
        // it is opened before anything uses it.
        QVERIFY(m_boxes->open(AIService::cacheBoxName).ok());
        m_server = std::make_unique<HttpFixtureServer>();
        QVERIFY(m_server->start());
        // The last two options are the proxy's base address and its access token. Pointing the
        // address at the fixture server keeps the default, unsaved provider on this machine.
        m_service = std::make_unique<AIService>(m_stores->preferences, m_stores->storage, *m_boxes, m_translations,
                                                AIServiceOptions{m_server->url("/backend").toString(), "zelto_player_ai_proxy"});
        m_assistant = std::make_unique<AIAssistant>(*m_service, *m_boxes);
        // The assistant is a new object in each test, so the singleton has to be pointed at it
        // again; otherwise the next scene would bind to the one cleanup() destroyed.
        QmlSingleton<AIAssistant>::provide(m_assistant.get());
    }

    // Saved provider settings are cleared first, while the service and the stores it writes to
    // still exist. The objects are then released from the dependent ones to those they depend on.
    void cleanup()
    {
        QCoro::waitFor(m_service->clearProviderSettings());
        m_assistant.reset();
        m_service.reset();
        m_server.reset();
        m_boxes.reset();
        m_stores.reset();
    }

    // Widths above 800 shrink to 800 with the aspect ratio kept, and smaller images keep their
    // size. For 1000x333 the factor is 0.8, which gives 333 * 0.8 = 266.4 and so a height of 266.
    void preparesImagesForSending_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("sent");
        QTest::newRow("wide image scaled to 800") << QSize(1600, 900) << QSize(800, 450);
        QTest::newRow("odd height rounded") << QSize(1000, 333) << QSize(800, 266);
        QTest::newRow("640 wide kept") << QSize(640, 480) << QSize(640, 480);
    }

    // Checks the size by decoding the result, then repeats the scaling and encoding by hand and
    // compares the bytes. The second step also pins the fast transformation and the JPEG quality
    // of 70, which the size alone would not reveal.
    void preparesImagesForSending()
    {
        QFETCH(QSize, original);
        QImage image(original, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QByteArray jpeg = QByteArray::fromBase64(AIAssistant::prepareImage(image).toLatin1());
        QImage decoded;
        QVERIFY(decoded.loadFromData(jpeg, "JPEG"));
        QTEST(decoded.size(), "sent");
        // The reference scales to the size already decoded, so the aspect ratio can be ignored
        // here: both dimensions are known. Any other quality or filter in prepareImage() could
        // change the bytes and fail the comparison.
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        image.scaled(decoded.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).save(&buffer, "JPEG", 70);
        QCOMPARE(jpeg, expected);
    }

    // A 24-megapixel photo is decoded, scaled and encoded off the UI thread: the screen shows it
    // is busy, a UI-thread timer keeps ticking meanwhile, and the photo arrives 800 wide.
    void attachingALargePhotoLeavesTheWindowResponsive()
    {
        // The photo is written to the test's own directory and attached by URL, so reading and
        // decoding the file belong to the measured work, not just the scaling.
        const QString photo = m_stores->dir.filePath(QStringLiteral("photo.jpg"));
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(photo, "JPEG", 90));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import Zelto.Ai\nAIChatScreen { width: 800; height: 600 }"), qPrintable(scene.errors()));

        // Counts only the ticks that fire while the assistant is loading. The timer lives on this
        // thread, so a blocking attachImageFile() would finish its work with no tick counted.
        int ticksWhileBusy = 0;
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, this, [&] { ticksWhileBusy += m_assistant->isLoading() ? 1 : 0; });
        ticker.start();
        m_assistant->attachImageFile(QUrl::fromLocalFile(photo));
        // Checked before the event loop runs again, so the busy state has to be set inside
        // attachImageFile() itself and not by a later event.
        QVERIFY(m_assistant->isLoading());
        QVERIFY(scene.findItem("chatBusy")->isVisible());
        // The long timeout leaves room for slow machines. The end of loading is awaited separately
        // below, so the test does not depend on both changes happening in the same step.
        QTRY_VERIFY_WITH_TIMEOUT(!m_assistant->pendingImage().isEmpty(), 60000);
        QVERIFY2(ticksWhileBusy > 0, "the UI thread was blocked while the photo was prepared");
        QTRY_VERIFY(!m_assistant->isLoading());
        QVERIFY(!scene.findItem("chatBusy")->isVisible());
        QImage sent;
        QVERIFY(sent.loadFromData(QByteArray::fromBase64(m_assistant->pendingImage().toLatin1()), "JPEG"));
        // 6000 wide becomes 800, a factor of 2/15, so the height is 4000 * 2 / 15 = 533.3 and
        // comes out as 533.
        QCOMPARE(sent.size(), QSize(800, 533));

        // A file that is no image leaves nothing pending and ends the busy state.
        m_assistant->clearPendingImage();
        m_assistant->attachImageFile(QUrl::fromLocalFile(m_stores->dir.filePath(QStringLiteral("missing.jpg"))));
        QTRY_VERIFY(!m_assistant->isLoading());
        QVERIFY(m_assistant->pendingImage().isEmpty());
    }

    // Every form of image becomes its alt text; raw HTML is shown as the text it is.
    void leavesRemoteImagesOutOfReplies_data()
    {
        // Each row pairs Markdown with the plain text a reader should see. In the HTML row the two
        // are equal, because the tag has to survive as visible characters instead of becoming an
        // element.
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inline image") << "see ![poster](http://127.0.0.1:1/p.png) now" << "see poster now";
        QTest::newRow("full reference") << "![poster][p]\n\n[p]: http://127.0.0.1:1/p.png" << "poster";
        QTest::newRow("shortcut reference") << "![logo]\n\n[logo]: http://127.0.0.1:1/p.png" << "logo";
        QTest::newRow("nested brackets in the alt text") << "![a[b]c](http://127.0.0.1:1/p.png)" << "a[b]c";
        QTest::newRow("image inside a link") << "[![badge](http://127.0.0.1:1/p.png)](http://127.0.0.1:1/)" << "badge";
        QTest::newRow("html image") << "a<img src=\"http://127.0.0.1:1/p.png\">b" << "a<img src=\"http://127.0.0.1:1/p.png\">b";
        QTest::newRow("link kept") << "**bold** [site](http://127.0.0.1:1/)" << "bold site";
    }

    void leavesRemoteImagesOutOfReplies()
    {
        QFETCH(QString, markdown);
        // The HTML is tested twice: as a string for a literal "<img", and after parsing by
        // QTextDocument for image fragments. Raw HTML passes the first test only when its "<" was
        // escaped; toPlainText() then turns the escape back into the typed character.
        const QString html = AIAssistant::replyHtml(markdown);
        QVERIFY2(!html.contains(QLatin1String("<img")), qPrintable(html));
        QTextDocument shown;
        shown.setHtml(html);
        QCOMPARE(imageCount(shown), 0);
        QTEST(shown.toPlainText(), "shown");
    }

    // The chat view itself holds no image, so it has nothing to fetch.
    void chatFetchesNothingForAReply()
    {
        // The reply mixes a shortcut reference, an alt text with nested brackets and a plain
        // inline image. All three addresses point at this same server, so a fetch would show up
        // among its recorded requests.
        m_server->route("POST", proxyPath,
                        openAiAnswer(QStringLiteral("![logo]\n\n[logo]: %1\n\n![a[b]c](%2) and ![p](%3)")
                                         .arg(m_server->url("/i/1.png").toString(), m_server->url("/i/2.png").toString(),
                                              m_server->url("/i/3.png").toString())));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import Zelto.Ai\nAIChatScreen { width: 800; height: 600 }"), qPrintable(scene.errors()));
        typeInto(scene, scene.findItem("chatInput"), "logos?");
        scene.sendKey(Qt::Key_Return);
        QQuickItem *reply = nullptr;
        // The item for the reply is created only once the answer has arrived, so the lookup is
        // repeated inside the condition until it returns something other than null.
        QTRY_VERIFY((reply = scene.findItem("modelText")));
        // A QML text item exposes its document only through the QQuickTextDocument wrapper, so the
        // property is unwrapped to inspect the very document on screen.
        const QTextDocument *shown = reply->property("textDocument").value<QQuickTextDocument *>()->textDocument();
        QCOMPARE(imageCount(*shown), 0);
        QCOMPARE(shown->toPlainText(), QStringLiteral("logo\na[b]c and p"));
        for (const RecordedRequest &request : m_server->requests())
            QVERIFY2(!request.path.startsWith(QLatin1String("/i/")), qPrintable(request.path));
    }

    // A remote gets out of the chat's input: the arrows at its edges and Tab reach the buttons around
    // it, and Back leaves the page, from the input too; the page has its own back button.
    void chatInputLetsTheKeysOut()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import Zelto.Ai\nAIChatScreen { width: 800; height: 600 }"), qPrintable(scene.errors()));
        QQuickItem *input = scene.findItem("chatInput");
        // Returns an empty string when nothing has the focus, so a lost focus shows up as a failed
        // comparison instead of a null dereference.
        const auto focused = [&] {
            QQuickItem *item = scene.window()->activeFocusItem();
            return item ? item->objectName() : QString();
        };
        typeInto(scene, input, "hi");
        scene.sendKey(Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("suggestionsButton"));
        input->forceActiveFocus();
        scene.sendKey(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("suggestionsButton"));
        // The text is still "hi", so Tab moved the focus and left no tab character in the input.
        QCOMPARE(input->property("text").toString(), QStringLiteral("hi"));
        QVERIFY(scene.findItem("chatBackButton"));

        // Backspace and Escape are told apart: with text present, Backspace only deletes, so "hi"
        // becomes "h" with no pop, while Escape asks the navigator to pop exactly once.
        QSignalSpy pops(&m_navigator, &AppNavigator::popRequested);
        input->forceActiveFocus();
        scene.sendKey(Qt::Key_Backspace);
        QCOMPARE(input->property("text").toString(), QStringLiteral("h"));
        QCOMPARE(pops.size(), 0);
        scene.sendKey(Qt::Key_Escape);
        QCOMPARE(pops.size(), 1);
    }

    // The chat's microphone runs on the voice input of the search fields; what it hears replaces the input.
    void chatTakesSpokenQuestions()
    {
        // Each object refers to those declared before it, so this order also gives the right
        // destruction order. No microphone is opened by the test itself; the recognised words are
        // emitted by hand below.
        MicrophoneSource microphone;
        SpeechRecognizer recognizer(microphone, SpeechRecognizer::installedModels());
        SpeechService speech(recognizer, microphone, m_stores->preferences, m_translations);
        // Set before the scene loads, so that the voice button finds a service and is visible.
        VoiceInputHost::setService(&speech);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import Zelto.Ai\nAIChatScreen { width: 800; height: 600 }"), qPrintable(scene.errors()));
        QQuickItem *voice = scene.findItem("chatVoiceInput");
        QVERIFY(voice && voice->isVisible());
        QQuickItem *input = scene.findItem("chatInput");
        typeInto(scene, input, "old");
        // The first argument names the field the words are meant for. The chat answers to
        // "ai_chat", and its words take the place of the typed "old" instead of being appended.
        Q_EMIT speech.wordsRecognized(QStringLiteral("channel"), QStringLiteral("not mine"), true);
        Q_EMIT speech.wordsRecognized(QStringLiteral("ai_chat"), QStringLiteral("a heist film"), true);
        QCOMPARE(input->property("text").toString(), QStringLiteral("a heist film"));
        // The host holds a pointer to a local object, so it is reset before that object goes out
        // of scope; a later scene would otherwise find a dangling service.
        VoiceInputHost::setService(nullptr);
    }

    // Follows one conversation through sending, closing the screen, opening it again and clearing
    // it, and checks the assistant, the request and the stored history along the way.
    void chatAsksAndKeepsTheConversation()
    {
        m_server->route("POST", proxyPath, openAiAnswer("**Heat** (1995)"));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        {
            // The inner scope destroys the first scene, so the second one below is a real
            // reopening with only the engine and the assistant carried over.
            QmlTestScene scene(engine);
            QVERIFY2(scene.loadData("import Zelto.Ai\nAIChatScreen { width: 800; height: 600 }"), qPrintable(scene.errors()));
            QQuickItem *input = scene.findItem("chatInput");
            QVERIFY(input);
            typeInto(scene, input, "  a heist film?  ");
            scene.sendKey(Qt::Key_Return);
            // Two messages are the question and its answer. The question is stored and sent
            // without the spaces typed around it, and the input is emptied.
            QTRY_COMPARE(m_assistant->messages().size(), 2);
            QCOMPARE(input->property("text").toString(), QString());
            QCOMPARE(m_assistant->messages().first().toMap().value("text").toString(), QStringLiteral("a heist film?"));
            QTRY_VERIFY(scene.findItem("modelText"));
            QCOMPARE(scene.findItem("modelText")->property("textFormat").toInt(), int(Qt::RichText));
            QVERIFY(!m_assistant->isLoading());

            scene.sendKey(Qt::Key_Return); // nothing to send
            // The input is empty by now, so the second Return must leave the count at one.
            QCOMPARE(m_server->requestCount(proxyPath), 1);
            const QJsonArray sent = QJsonDocument::fromJson(m_server->requests().first().body).object().value("messages").toArray();
            QCOMPARE(sent.last()["content"].toString(), QStringLiteral("a heist film?"));
        }
        QmlTestScene reopened(engine);
        QVERIFY(reopened.loadData("import Zelto.Ai\nAIChatScreen { width: 800; height: 600 }"));
        // Still two: reopening neither loses the conversation nor adds the stored history to it a
        // second time.
        QCOMPARE(m_assistant->messages().size(), 2);
        QCOMPARE(m_assistant->messages().last().toMap().value("modelName").toString(), QStringLiteral("default"));

        // Clearing takes two steps. The button opens a confirmation, and only once that is visible
        // is its "clicked" signal raised directly, which runs the handler without depending on the
        // focus inside the popup.
        press(reopened, reopened.findItem("clearChatButton"));
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = reopened.findItem("confirmClearButton")) && confirm->isVisible());
        QMetaObject::invokeMethod(confirm, "clicked");
        QTRY_COMPARE(m_assistant->messages().size(), 0);
        // The stored entry is removed together with the messages, so a later start finds no
        // history to load.
        QVERIFY(!m_boxes->box(AIService::cacheBoxName)->contains(AIAssistant::historyKey));
    }

    // The stored text is valid JSON, but the role is a number and not a string. The history is
    // dropped and the chat opens empty.
    void unreadableHistoryStartsEmpty()
    {
        m_boxes->box(AIService::cacheBoxName)->put(AIAssistant::historyKey, QStringLiteral("[{\"role\": 5}]"));
        m_assistant->openChat();
        QCOMPARE(m_assistant->messages().size(), 0);
    }

    // Goes through the panel from its defaults to a saved entry, and reads the result back through
    // the service, so the stored values are checked and not just the fields.
    void settingsPanelSavesWhatIsChosen()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import Zelto.Ai\nAISettingsScreen { width: 900; height: 900 }"), qPrintable(scene.errors()));
        QQuickItem *model = scene.findItem("modelField");
        // Waited for, because the panel fills its fields after loading. With nothing saved it
        // shows the model of the default provider and hides the base address and the clear button.
        QTRY_COMPARE(model->property("text").toString(), QStringLiteral("gemini-flash-latest"));
        QVERIFY(!scene.findItem("baseUrlField")->isVisible());
        QVERIFY(!scene.findItem("clearSettingsButton")->isVisible());

        // No key has been entered yet, so saving ends in a notice instead of a stored entry.
        press(scene, scene.findItem("saveButton"));
        QTRY_COMPARE(scene.findItem("notice")->property("text").toString(), QStringLiteral("Please enter an API Key"));

        typeInto(scene, scene.findItem("apiKeyField"), "kept-key");
        QQuickItem *providers = scene.findItem("providerBox");
        providers->forceActiveFocus();
        // Four steps down from the initial provider reach "Ollama (Local)". The model follows the
        // provider and the address field appears, while the key typed before the change stays.
        for (int step = 0; step < 4; ++step)
            scene.sendKey(Qt::Key_Down);
        QTRY_COMPARE(model->property("text").toString(), QStringLiteral("llama3"));
        QVERIFY(scene.findItem("baseUrlField")->isVisible());
        QVERIFY(scene.findItem("localNote")->isVisible());
        QCOMPARE(scene.findItem("apiKeyField")->property("text").toString(), QStringLiteral("kept-key"));

        press(scene, scene.findItem("saveButton"));
        std::optional<AIProviderModel> saved;
        // Saving is asynchronous, so the entry is loaded again on each attempt until there is one.
        QTRY_VERIFY((saved = QCoro::waitFor(m_service->loadSavedProvider())).has_value());
        QCOMPARE(saved->providerName, QStringLiteral("Ollama (Local)"));
        QCOMPARE(saved->baseUrl, QStringLiteral("http://localhost:11434/v1"));
        QCOMPARE(saved->apiKey, QStringLiteral("kept-key"));
    }

    void settingsPanelTestsTheConnection()
    {
        // The reply is a refusal with a readable body, which lets the panel's message be checked
        // for both the status and the server's text.
        m_server->route("POST", "/v1/chat/completions", FixtureResponse{401, "denied", {}});
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY(scene.loadData("import Zelto.Ai\nAISettingsScreen { width: 900; height: 900 }"));
        QQuickItem *providers = scene.findItem("providerBox");
        providers->forceActiveFocus();
        // Six steps down reach an entry that shows the address field and has no preset model, so
        // the fixture server's address can be typed in.
        for (int step = 0; step < 6; ++step)
            scene.sendKey(Qt::Key_Down);
        QTRY_VERIFY(scene.findItem("baseUrlField")->isVisible());
        QCOMPARE(scene.findItem("modelField")->property("text").toString(), QString());
        typeInto(scene, scene.findItem("baseUrlField"), m_server->url("/v1").toString());
        typeInto(scene, scene.findItem("apiKeyField"), "sk-123456");
        press(scene, scene.findItem("testButton"));
        QQuickItem *result = nullptr;
        QTRY_VERIFY((result = scene.findItem("connectionResultText")) && result->isVisible());
        QCOMPARE(result->property("text").toString(), QStringLiteral("Error 401: denied"));
        // The save button was never pressed, so the connection test has to use the values in the
        // fields and not a stored entry.
        QCOMPARE(m_server->requests().first().header("Authorization"), QByteArray("Bearer sk-123456"));
    }
    // The rows sit on both sides of each limit: 71 is green and 70 amber, 41 is amber and 40 red.
    // A missing score counts as 0. An empty breakdown entry gets no line, and a breakdown that is
    // plain text appears in the violence line.
    void safetyDialogShowsTheReport_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("lines");
        const QColor green("#10B981"), amber("#F59E0B"), red("#EF4444");
        QTest::newRow("71 green") << R"({"safety_score":71,"family_safety_verdict":"V","content_breakdown":{"violence":"fights","nudity":"","language":"mild"}})"
                                  << "71%" << green << QStringList{"breakdown_violence", "breakdown_language"};
        QTest::newRow("70 amber") << R"({"safety_score":70})" << "70%" << amber << QStringList{};
        QTest::newRow("41 amber") << R"({"safety_score":41})" << "41%" << amber << QStringList{};
        QTest::newRow("40 red") << R"({"safety_score":40})" << "40%" << red << QStringList{};
        QTest::newRow("no score: 0% red") << R"({"content_breakdown":"guns"})" << "0%" << red << QStringList{"breakdown_violence"};
    }

    void safetyDialogShowsTheReport()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, lines);
        // The report is put in the cache before the dialog opens. The dialog below does not set
        // isMovie, so the key has to be the one for a movie with the same id for it to be found.
        m_boxes->box(AIService::cacheBoxName)->put(AIService::safetyCacheKey(true, "42"), report);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import QtQuick\nimport Zelto.Ai\nItem { width: 700; height: 700\n"
                                "FamilySafetyDialog { objectName: \"dialog\"; titleId: \"42\"; mediaTitle: \"Film\" } }"),
                 qPrintable(scene.errors()));
        QVERIFY(QMetaObject::invokeMethod(scene.rootObject()->findChild<QObject *>("dialog"), "open"));
        QQuickItem *score = nullptr;
        QTRY_VERIFY((score = scene.findItem("safetyScore")) && score->isVisible());
        QTEST(score->property("text").toString(), "score");
        QTEST(score->property("color").value<QColor>(), "colour");
        for (const QString name : {"breakdown_violence", "breakdown_nudity", "breakdown_language"})
            QCOMPARE(scene.findItem(name)->isVisible(), lines.contains(name));
        // No request at all shows that the report came from the cache.
        QCOMPARE(m_server->requests().size(), 0);
    }

    // Nothing is cached under this id, so the dialog has to ask the proxy, and the 503 reaches the
    // user as an error text that begins with the translated heading.
    void safetyDialogShowsTheError()
    {
        m_server->route("POST", proxyPath, FixtureResponse{503, "busy", {}});
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY(scene.loadData("import QtQuick\nimport Zelto.Ai\nItem { width: 700; height: 700\n"
                               "FamilySafetyDialog { objectName: \"dialog\"; titleId: \"1\"; mediaTitle: \"Film\"; isMovie: false } }"));
        QVERIFY(QMetaObject::invokeMethod(scene.rootObject()->findChild<QObject *>("dialog"), "open"));
        QQuickItem *error = nullptr;
        QTRY_VERIFY((error = scene.findItem("safetyError")) && error->isVisible());
        QVERIFY(error->property("text").toString().startsWith(m_translations.translate("ai_safety_error") + ":\n"));
        QVERIFY(!scene.findItem("closeSafetyButton")->isVisible());
    }
};

// Creates a GUI application, which the windows and key events of the scenes need. The moc include
// must follow the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestAiScreens)
#include "test_ai_screens.moc"
