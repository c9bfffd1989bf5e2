/*
 * Checks the notification list and the feedback form against a local HTTP server, from the JSON
 * answer or multipart body up to the QML pages. The tests route a canned answer, drive a
 * controller, a sender or a loaded page, and then compare its state, the requests the server
 * recorded and the snackbars shown. The init step gives each test and data row a new preferences
 * file and an empty request log, so counts start at zero. The upload deadline is a wait that the
 * test ends by hand, which lets the timeout paths run without the real delay.
 */
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/storage/preferences.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/fixed_device_id.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/qml_imports_without.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/quick_dialogs.h"
#include "home/feedback/feedback_sender.h"
#include "home/notifications/notifications_controller.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The tests load QML that imports these modules by name. A statically linked plugin that nothing
// refers to can be dropped by the linker, and the import would then fail when the scene loads.
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

using namespace std::chrono_literals;

namespace {
// A wait that ends only when the test says so.
class Gate : public QObject
{
    Q_OBJECT

public:
    // The delays asked for, in milliseconds and in call order. A delay is noted before its wait
    // begins, so a test can check it while the wait is still pending.
    QList<qint64> requested;

    // Gives the wait in the form the sender takes for its deadline. The function keeps a pointer
    // to this gate, so the gate must outlive the sender that holds it.
    std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep()
    {
        // A QCoro task starts running when it is called, so the delay is already in the list when
        // the caller gets the task back.
        return [this](std::chrono::milliseconds delay) -> QCoro::Task<> {
            requested.append(delay.count());
            // The signal is not remembered: an open() that comes before this line has run releases
            // nothing. A test therefore makes sure that the upload has begun before it opens the
            // gate.
            co_await qCoro(this, &Gate::opened);
        };
    }

    // Ends the waits pending at this moment; a wait begun later needs another call.
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};

// The feedback page on its own, with the services it reaches; the upload waits on deadline.
struct FeedbackPageScene
{
    /** @p importFolder, when given, holds the QML modules in place of the installed ones. */
    explicit FeedbackPageScene(const BackendConfig &backend, const QString &importFolder = {})
        : sender(FeedbackSender::Services{backend, deviceId, deadline.sleep()})
    {
        // The services are provided before the scene is loaded, so the page finds these objects
        // when it is created. They stay owned by this struct.
        QmlSingleton<FeedbackSender>::provide(&sender);
        QmlSingleton<SnackbarService>::provide(&snackbar);
        QmlSingleton<AppNavigator>::provide(&navigator);
        QmlSingleton<AppLanguage>::provide(&language);
        // Adding a path keeps the engine's default folders, while setting the list drops them.
        // Dropping them is what puts a module left out of importFolder truly out of reach. The
        // resource path is in both lists.
        if (importFolder.isEmpty())
            engine.addImportPath(QStringLiteral("qrc:/"));
        else
            engine.setImportPathList({importFolder, QStringLiteral("qrc:/")});
        // In its window from the start, as a page pushed on the application's stack: a file
        // dialog finds its window as it is made.
        loaded = scene.loadData("import QtQuick\nimport Zelto.Home\nWindow { width: 800; height: 900\n"
                                "  FeedbackScreen { objectName: 'feedback'; anchors.fill: parent; focus: true } }");
    }

    // Members are built in this order and destroyed in reverse. The gate and the device id come
    // before the sender that is built from them, and the scene and its engine go away before the
    // services the page uses.
    Gate deadline;
    FixedDeviceId deviceId{QStringLiteral("d1")};
    FeedbackSender sender;
    SnackbarService snackbar;
    AppNavigator navigator;
    AppTranslations translations;
    AppLanguage language{translations};
    QQmlEngine engine;
    QmlTestScene scene{engine};
    // QVERIFY returns just from the function it stands in, so the constructor keeps the result and
    // the tests check it before they look for items.
    bool loaded{false};
};

// Builds the server's JSON answer. Undefined leaves the notifications member out altogether,
// whereas a JSON null would be written as a member with the value null.
QByteArray answer(const QJsonValue &notifications, bool success = true)
{
    QJsonObject object{{"success", success}};
    if (!notifications.isUndefined())
        object.insert(QStringLiteral("notifications"), notifications);
    return QJsonDocument(object).toJson();
}

// The parts of a multipart body by name: the headers of each part and its content.
struct BodyPart
{
    QByteArray headers;
    QByteArray content;
};

// Cuts the body at its boundary lines and keeps the parts in the order they were sent. A list of
// pairs, unlike a map, lets a test compare that order and would show a name sent twice.
QList<std::pair<QByteArray, BodyPart>> multipartParts(const RecordedRequest &request)
{
    const QByteArray type = request.header("Content-Type");
    // The 9 is the length of "boundary=". The value may stand in quotes, which are removed, and
    // two dashes go in front as in the body: boundary="abc" gives --abc. The boundary has to be
    // the last parameter of the header, since the rest of the line is taken.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace('"', "");
    QList<std::pair<QByteArray, BodyPart>> parts;
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        // Two dashes straight after the boundary mark the closing one, so no part follows.
        if (request.body.mid(start, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf(boundary, start);
        // Leaves out the line break after this boundary and the one before the next. With start 10
        // and next 50 the part is 36 bytes long, from 12 up to 48.
        const QByteArray part = request.body.mid(start + 2, next - start - 4);
        // The first blank line ends the headers. Later ones belong to the content, so a message
        // with empty lines stays whole.
        const qsizetype split = part.indexOf("\r\n\r\n");
        BodyPart body{part.left(split), part.mid(split + 4)};
        // The text name=" also occurs inside filename=", so this relies on the field name standing
        // before the file name in the header.
        const qsizetype nameAt = body.headers.indexOf("name=\"") + 6;
        const QByteArray name = body.headers.mid(nameAt, body.headers.indexOf('"', nameAt) - nameAt);
        parts.append({name, body});
        at = next;
    }
    return parts;
}
} // namespace

class TestNotificationsAndFeedback : public QObject
{
    Q_OBJECT

private:
    HttpFixtureServer m_backend;
    // Declared before the preferences, so that on destruction they go first, while their folder
    // still exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    // Counts across the controllers made by fetched() within one test, so a count goes on after a
    // simulated restart.
    int m_updateChecks{0};
    FixedDeviceId deviceId{QStringLiteral("d1")};
    // The slash and the space show the difference between the form field, which carries the id
    // unchanged, and the file name, which drops such characters.
    FixedDeviceId otherDeviceId{QStringLiteral("dev/1 x")};

    // Built on request because the address is read from the server, which is started in
    // initTestCase.
    BackendConfig backend() const { return BackendConfig(m_backend.url().adjusted(QUrl::StripTrailingSlash), {}); }

    // Routes the answer, makes a new controller and returns it once the fetch has ended, whether
    // that succeeded or not. The controller uses the test's shared preferences, so a second call
    // within one test acts as a restart of the program. The update signal is connected before the
    // fetch, so a request made during it would be counted too.
    std::unique_ptr<NotificationsController> fetched(const QByteArray &body, int status = 200)
    {
        m_backend.route("GET", QStringLiteral("/api/player/notifications"), FixtureResponse{.status = status, .body = body});
        auto controller = std::make_unique<NotificationsController>(backend(), QStringLiteral("1.2.3"), *m_preferences);
        connect(controller.get(), &NotificationsController::updateCheckRequested, this, [this] { ++m_updateChecks; });
        QCoro::waitFor(controller->fetchNotifications());
        return controller;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(QStringLiteral("preferences.ini")));
        m_backend.clearRequests();
        m_updateChecks = 0;
    }

    // The ids column lists the entries expected in the controller, in order and with duplicates;
    // unread is the count it should report.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("unread");

        const QJsonObject seven{{"id", 7}, {"title_en", "Hello"}};
        QTest::newRow("a number id, only an English title") << answer(QJsonArray{seven}) << 200 << QStringList{"7"} << 1;
        QTest::newRow("no list") << answer(QJsonValue::Undefined) << 200 << QStringList{} << 0;
        // A null id becomes the text "null" and the entry stays in the list. The null type falls
        // back to "general", which answers() checks.
        QTest::newRow("null members read as absent")
            << answer(QJsonArray{QJsonObject{{"id", QJsonValue::Null}, {"type", QJsonValue::Null}, {"title_ar", QJsonValue::Null}}})
            << 200 << QStringList{"null"} << 1;
        // Duplicates are kept and counted one by one: 7, 7 and a make three unread.
        QTest::newRow("duplicate ids") << answer(QJsonArray{seven, seven, QJsonObject{{"id", "a"}}}) << 200
                                       << QStringList{"7", "7", "a"} << 3;
        // The earlier list stays: the table's other rows start from an empty one.
        QTest::newRow("success false") << answer(QJsonArray{seven}, false) << 200 << QStringList{} << 0;
        // The body is a good list, so the status alone is what makes the fetch yield nothing.
        QTest::newRow("status 500") << answer(QJsonArray{seven}) << 500 << QStringList{} << 0;
        // The valid entry 7 is dropped along with the bad one: a list is never taken over in part.
        QTest::newRow("a title that is a number fails the whole answer")
            << answer(QJsonArray{seven, QJsonObject{{"id", 8}, {"title_en", 5}}}) << 200 << QStringList{} << 0;
        QTest::newRow("notifications not a list") << answer(QJsonObject{}) << 200 << QStringList{} << 0;
    }

    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, ids);
        QFETCH(int, unread);
        auto controller = fetched(body, status);
        // value(0) gives an empty request if none came in, so a missing request shows as a failed
        // comparison rather than an access outside the list.
        QCOMPARE(m_backend.requests().value(0).query.queryItemValue(QStringLiteral("current_version")), QStringLiteral("1.2.3"));
        QStringList listed;
        for (const AppNotification &notification : controller->notifications())
            listed << notification.id;
        QCOMPARE(listed, ids);
        QCOMPARE(controller->unreadCount(), unread);
        // No row gives a usable type, so the first entry must have the default one. first() may
        // not be called on an empty list, hence the condition.
        if (!ids.isEmpty())
            QCOMPARE(controller->notifications().first().type, QStringLiteral("general"));
    }

    // What is read survives a restart; one mark or all, and duplicates read together.
    void readState()
    {
        const QByteArray body = answer(QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}, QJsonObject{{"id", 2}},
                                                  QJsonObject{{"id", 3}, {"type", "update"}}});
        auto controller = fetched(body);
        QCOMPARE(controller->unreadCount(), 4);
        // The argument is a position in the list, not an id. Position 1 is the first of the two
        // entries with id 2, and reading it marks both: 4 unread become 2. Opening it again
        // changes nothing.
        controller->openNotification(1);
        controller->openNotification(1);
        QCOMPARE(controller->unreadCount(), 2);
        // The id was read through two entries and two calls, yet it is kept once.
        QCOMPARE(controller->readNotificationIds(), QStringList{"2"});
        QCOMPARE(m_updateChecks, 0);

        // Restarted: the stored ids count as read.
        controller = fetched(body);
        QCOMPARE(controller->unreadCount(), 2);
        // An update notice starts one update check each time it is opened, read or not.
        controller->openNotification(3);
        // Position 3 is the update notice. With it read, just the entry with id 1 is left unread.
        QCOMPARE(controller->unreadCount(), 1);
        controller->openNotification(3);
        QCOMPARE(m_updateChecks, 2);

        // Replaces the stored list behind the controller's back, with an id that is no longer
        // among the notifications. Marking all then writes the ids of the present list, one for
        // each entry, so "gone" disappears and 2 stands there twice.
        m_preferences->setString(QString::fromLatin1(NotificationsController::readIdsKey), QStringLiteral("[\"gone\",\"2\"]"));
        controller->markAllAsRead();
        QCOMPARE(controller->unreadCount(), 0);
        QCOMPARE(controller->readNotificationIds(), (QStringList{"1", "2", "2", "3"}));
    }

    void unreadCountStaysWithin999()
    {
        QJsonArray many;
        for (int i = 0; i < 1200; ++i)
            many.append(QJsonObject{{"id", i}});
        auto controller = fetched(answer(many));
        QCOMPARE(controller->unreadCount(), 999);
        // Of 1200 entries 1199 are still unread, which is above the limit, so the reported count
        // stays at 999.
        controller->markAsRead(QStringLiteral("5"));
        QCOMPARE(controller->unreadCount(), 999);
    }

    // The page shows the titles as plain text in the interface language and marks read on OK.
    void pageListsAndMarks()
    {
        // The first entry has markup in its English title and an empty Arabic one, for the plain
        // text check and the fallback title below.
        const QByteArray body = answer(QJsonArray{
            QJsonObject{{"id", 1}, {"title_en", "<b>Bold</b> news"}, {"title_ar", ""}, {"message_en", "Body"}, {"date", "2026-01-02"}},
            QJsonObject{{"id", 2}, {"title_en", "Second"}}});
        auto controller = fetched(body);
        AppTranslations translations;
        AppLanguage language(translations);
        AppNavigator navigator;
        QmlSingleton<AppLanguage>::provide(&language);
        QmlSingleton<AppNavigator>::provide(&navigator);
        QmlSingleton<NotificationsController>::provide(controller.get());
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("ar")}) {
            language.setLanguage(code);
            // A new engine for each language builds the page afresh. It is destroyed at the end of
            // the pass, before the services declared outside the loop.
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/"));
            QmlTestScene scene(engine);
            QVERIFY2(scene.loadData("import QtQuick\nimport Zelto.Home\nItem { width: 800; height: 600\n"
                                    "  NotificationsScreen { anchors.fill: parent; focus: true } }"),
                     qPrintable(scene.errors()));
            // The rows may appear some time after the scene has loaded, so the lookup is repeated
            // until the first one is there.
            QTRY_VERIFY(scene.findItem(QStringLiteral("notification0")));
            QQuickItem *first = scene.findItem(QStringLiteral("notification0"));
            QStringList texts;
            for (QQuickItem *child : first->findChildren<QQuickItem *>()) {
                // The type is matched by class name because QQuickText has no public header. The
                // right-to-left mark, U+200F, is removed so the bare title can be compared.
                if (child->inherits("QQuickText") && child->isVisible())
                    texts << child->property("text").toString().remove(QChar(0x200F));
            }
            // The empty Arabic title does not fall back to the English one: the page shows
            // "Notification" instead.
            const QString title = code == QLatin1String("ar") ? QStringLiteral("Notification") : QStringLiteral("<b>Bold</b> news");
            QVERIFY2(texts.contains(title), qPrintable(texts.join(QLatin1Char('|'))));
            // Hidden texts are checked as well, since one of them could be shown later with a
            // title taken from the server.
            for (QQuickItem *child : first->findChildren<QQuickItem *>())
                if (child->inherits("QQuickText"))
                    QCOMPARE(child->property("textFormat").toInt(), int(Qt::PlainText));
            if (code == QLatin1String("en")) {
                QVERIFY(first->findChild<QQuickItem *>(QStringLiteral("unreadDot"))->isVisible());
                // The key goes to the item with active focus, so the row needs it before Return is
                // sent.
                first->forceActiveFocus();
                scene.sendKey(Qt::Key_Return);
                QTRY_VERIFY(!first->findChild<QQuickItem *>(QStringLiteral("unreadDot"))->isVisible());
                QCOMPARE(controller->unreadCount(), 1);
            }
        }
    }

    // The form sends nothing without a message, refuses images above 5 MiB, and uploads the rest.
    void feedbackUpload_data()
    {
        // An imageBytes of -1 means that no picture is attached. The error is the expected text,
        // empty when the upload succeeds; "too large" is the test's own mark for a picture refused
        // before sending.
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("imageBytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");

        QTest::newRow("blank message") << "   " << qint64(-1) << 200 << "feedback_message_required";
        QTest::newRow("text only") << "  Hello there  " << qint64(-1) << 200 << "";
        // 5 x 1024 x 1024 is 5242880 bytes, and the limit itself is still accepted. The 201 shows
        // that success is not tied to status 200.
        QTest::newRow("exactly 5 MiB") << "With a picture" << qint64(5242880) << 201 << "";
        QTest::newRow("5 MiB and a byte is refused") << "Too big" << qint64(5242881) << 200 << "too large";
        QTest::newRow("a 404 answer") << "Lost" << qint64(-1) << 404 << "the feedback upload was answered with HTTP 404";
    }

    void feedbackUpload()
    {
        QFETCH(QString, message);
        QFETCH(qint64, imageBytes);
        QFETCH(int, status);
        QFETCH(QString, error);

        m_backend.route("POST", QStringLiteral("/api/feedback"), FixtureResponse{.status = status});
        // This gate is not opened, so the deadline cannot end the upload and the server's answer
        // decides the result.
        Gate never;
        FeedbackSender sender(FeedbackSender::Services{backend(), otherDeviceId,
                                                       never.sleep()});
        // A blank message is refused before anything is sent, so this row ends here.
        if (validateMessage(message)) {
            QCOMPARE(*validateMessage(message), error);
            QCOMPARE(m_backend.requestCount(QStringLiteral("/api/feedback")), 0);
            return;
        }
        std::optional<QByteArray> image;
        if (imageBytes >= 0) {
            // Three bytes are replaced by three, so the file keeps the exact size that the two
            // rows around the limit depend on.
            QByteArray bytes(imageBytes, 'x');
            bytes.replace(0, 3, "\xFF\xD8\xFF");
            QFile file(m_dir->filePath(QStringLiteral("shot.jpg")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            file.close();
            const QVariantMap picked = sender.readScreenshot(QUrl::fromLocalFile(file.fileName()));
            if (error == QLatin1String("too large")) {
                QVERIFY(picked.value(QStringLiteral("tooLarge")).toBool());
                return;
            }
            image = picked.value(QStringLiteral("bytes")).toByteArray();
            QCOMPARE(*image, bytes);
            // 5242880 bytes divided by 1048576 is shown with two decimals as 5.00 MB.
            QCOMPARE(screenshotSizeText(imageBytes), QStringLiteral("5.00 MB"));
        }
        // The name has spaces around it and the email is null, to show below that the first is
        // trimmed and the second still gets a part of its own.
        const Result<void> sent = QCoro::waitFor(sender.send(FeedbackMessage{QStringLiteral(" Ann "), QString(), message, image}));
        QCOMPARE(sent ? QString() : sent.error(), error);

        const RecordedRequest request = m_backend.requests().value(0);
        QCOMPARE(request.header("package_name"), QByteArray("com.zelto.player"));
        const QList<std::pair<QByteArray, BodyPart>> parts = multipartParts(request);
        QStringList names;
        for (const auto &[name, part] : parts)
            names << QString::fromLatin1(name);
        QStringList expected{"name", "email", "message", "device_id", "package_name"};
        if (image)
            expected << "screenshot";
        // Compares names and order in one go. The positions used below rely on it, as a mismatch
        // ends the test here.
        QCOMPARE(names, expected);
        QCOMPARE(parts.at(0).second.content, QByteArray("Ann"));
        QCOMPARE(parts.at(1).second.content, QByteArray());
        QCOMPARE(parts.at(2).second.content, message.trimmed().toUtf8());
        QCOMPARE(parts.at(3).second.content, QByteArray("dev/1 x"));
        if (image) {
            const BodyPart &file = parts.at(5).second;
            // The device id is no file name: only its safe characters are kept.
            QVERIFY2(file.headers.contains("filename=\"screenshot_dev1x.png\""), file.headers.constData());
            // Header names and media types ignore case, so the comparison is made in lower case.
            QVERIFY(file.headers.toLower().contains("content-type: application/octet-stream"));
            QCOMPARE(file.content, *image);
        }
    }

    // The device id and the message are for the backend alone: a redirect to another host is not followed.
    void feedbackNeverFollowsARedirectToAnotherHost_data()
    {
        // After a 302 a client commonly turns a POST into a GET, while a 307 repeats the method
        // and the body. The other server therefore has a route for both methods.
        QTest::addColumn<int>("status");
        QTest::newRow("302") << 302;
        QTest::newRow("307") << 307;
    }

    void feedbackNeverFollowsARedirectToAnotherHost()
    {
        QFETCH(int, status);
        HttpFixtureServer other;
        QVERIFY(other.start());
        QUrl elsewhere = other.url(QStringLiteral("/api/feedback"));
        // The second server runs on this machine too, so its address is given another host name to
        // make the redirect lead to a different host.
        elsewhere.setHost(QStringLiteral("localhost"));
        other.route("POST", QStringLiteral("/api/feedback"), FixtureResponse{});
        other.route("GET", QStringLiteral("/api/feedback"), FixtureResponse{});
        m_backend.route("POST", QStringLiteral("/api/feedback"),
                        FixtureResponse{.status = status, .headers = {{"Location", elsewhere.toEncoded()}}});
        Gate never;
        FeedbackSender sender(FeedbackSender::Services{backend(), deviceId,
                                                       never.sleep()});
        const Result<void> sent = QCoro::waitFor(sender.send(FeedbackMessage{QString(), QString(), QStringLiteral("Hello"), std::nullopt}));
        QVERIFY(!sent);
        QVERIFY2(sent.error().contains(QStringLiteral("redirected to another address")), qPrintable(sent.error()));
        // The error text alone would not rule out that a request had gone out first; the other
        // server's log does.
        QCOMPARE(other.requests().size(), 0);
    }

    // A server that never answers: the upload fails once its deadline has passed.
    void stalledUploadTimesOut()
    {
        m_backend.route("POST", QStringLiteral("/api/feedback"), FixtureResponse{.stall = true});
        Gate deadline;
        FeedbackSender sender(FeedbackSender::Services{backend(), deviceId,
                                                       deadline.sleep()});
        std::optional<Result<void>> outcome;
        // The captures live in this lambda object, not in the coroutine, so it is kept in a named
        // variable for as long as the task may resume.
        auto run = [&]() -> QCoro::Task<> {
            outcome = co_await sender.send(FeedbackMessage{QString(), QString(), QStringLiteral("Hello"), std::nullopt});
        };
        // Started but not waited for, because the test has to open the gate while the upload
        // hangs.
        QCoro::Task<> task = run();
        // The gate is opened only after the request has arrived, so the deadline ends an upload
        // that is really under way.
        QTRY_COMPARE(m_backend.requestCount(QStringLiteral("/api/feedback")), 1);
        // One wait of 60000 ms, which is one minute, was asked for.
        QCOMPARE(deadline.requested, QList<qint64>{60000});
        QVERIFY(!outcome);
        deadline.open();
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->error(), QStringLiteral("Connection timed out"));
    }

    // The message box keeps typing, new lines and the caret, but the arrows at its edges and Tab leave
    // it, so a remote reaches the buttons below.
    void messageBoxLetsTheKeysOut()
    {
        FeedbackPageScene page(backend());
        QmlTestScene &scene = page.scene;
        QVERIFY2(page.loaded, qPrintable(scene.errors()));
        QQuickItem *message = scene.findItem(QStringLiteral("feedbackMessageInput"));
        // Gives an empty name when nothing has focus, so a failure prints a comparison instead of
        // following a null pointer.
        const auto focused = [&] {
            QQuickItem *item = scene.window()->activeFocusItem();
            return item ? item->objectName() : QString();
        };
        message->forceActiveFocus();
        QTest::keyClick(scene.window(), Qt::Key_A);
        QTest::keyClick(scene.window(), Qt::Key_B);
        scene.sendKey(Qt::Key_Return);
        QTest::keyClick(scene.window(), Qt::Key_C);
        QCOMPARE(message->property("text").toString(), QStringLiteral("ab\nc"));
        // After "ab", Return and "c" the caret is on the last line, so Down has nowhere to go in
        // the text and leaves the box.
        scene.sendKey(Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("attachImage"));
        // The caret is still on the second line. The first Up moves it to the first line and keeps
        // the focus; the second leaves for the email field.
        message->forceActiveFocus();
        scene.sendKey(Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("feedbackMessageInput"));
        scene.sendKey(Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("feedbackEmailInput"));
        message->forceActiveFocus();
        scene.sendKey(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("attachImage"));
        QCOMPARE(message->property("text").toString(), QStringLiteral("ab\nc"));
    }

    // The page: a blank message sends nothing, a large image is refused, a stalled upload ends
    // with the failure snackbar once its deadline passes, and the form keeps what was typed.
    void feedbackPage()
    {
        m_backend.route("POST", QStringLiteral("/api/feedback"), FixtureResponse{.stall = true});
        FeedbackPageScene shownPage(backend());
        QmlTestScene &scene = shownPage.scene;
        Gate &deadline = shownPage.deadline;
        // The second argument of the signal, at(1), is the message that the checks below compare.
        QSignalSpy shown(&shownPage.snackbar, &SnackbarService::shown);
        QVERIFY2(shownPage.loaded, qPrintable(scene.errors()));
        QQuickItem *page = scene.findItem(QStringLiteral("feedback"));
        QQuickItem *send = scene.findItem(QStringLiteral("sendFeedback"));
        // The test taps faster than a person: no tap is taken for a bounce.
        send->setProperty("tapDropMs", 0);

        scene.findItem(QStringLiteral("feedbackMessageInput"))->setProperty("text", QStringLiteral("   "));
        QVERIFY(QMetaObject::invokeMethod(send, "triggerTap"));
        QTRY_VERIFY(scene.findItem(QStringLiteral("feedbackMessageError"))->isVisible());
        QCOMPARE(m_backend.requestCount(QStringLiteral("/api/feedback")), 0);

        QFile big(m_dir->filePath(QStringLiteral("big.png")));
        // Resizing gives a file one byte above the limit without any picture data, so it is the
        // size that gets it refused.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(FeedbackSender::maxScreenshotBytes + 1));
        big.close();
        // Hands the file straight to the page's function, without the picker. Functions written in
        // QML take their parameters as QVariant, hence the argument type.
        QVERIFY(QMetaObject::invokeMethod(page, "takeScreenshot", Q_ARG(QVariant, QUrl::fromLocalFile(big.fileName()))));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.last().at(1).toString(), QStringLiteral("feedback_image_too_large"));
        // The attach button is still there, so the refused picture was not taken.
        QVERIFY(scene.findItem(QStringLiteral("attachImage"))->isVisible());

        scene.findItem(QStringLiteral("feedbackMessageInput"))->setProperty("text", QStringLiteral("It stalls"));
        QVERIFY(QMetaObject::invokeMethod(send, "triggerTap"));
        QTRY_COMPARE(m_backend.requestCount(QStringLiteral("/api/feedback")), 1);
        QVERIFY(page->property("isSending").toBool());
        deadline.open();
        QTRY_VERIFY(!page->property("isSending").toBool());
        // The refused picture made the first snackbar and the failed upload makes the second.
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.last().at(1).toString(), QStringLiteral("feedback_send_failed"));
        QCOMPARE(scene.findItem(QStringLiteral("feedbackMessageInput"))->property("text").toString(), QStringLiteral("It stalls"));
    }

    // Where Qt's own file picker cannot be drawn (here its folder list module is missing, as on a
    // machine set up without it), Attach Image says so instead of doing nothing. Before any test
    // that draws a picker: a module once loaded stays for the whole program.
    void anImagePickerThatCannotOpenSaysSo()
    {
        // Declared before the page, so the import folder exists for as long as the page's engine
        // may read from it.
        const QmlImportsWithout withoutFolderList(QStringLiteral("Qt/labs/folderlistmodel"));
        QVERIFY(withoutFolderList.isValid());
        FeedbackPageScene page(backend(), withoutFolderList.path());
        QmlTestScene &scene = page.scene;
        QVERIFY2(page.loaded, qPrintable(scene.errors()));
        QSignalSpy shown(&page.snackbar, &SnackbarService::shown);
        QQuickItem *attach = scene.findItem(QStringLiteral("attachImage"));
        attach->forceActiveFocus();
        scene.sendKey(Qt::Key_Return);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(1).toString(), QStringLiteral("The file picker could not open."));
        QVERIFY(!QuickDialogs(scene.window()).pickerShown());
        // Focus is still on the button, so someone working by keys can go on from there.
        QVERIFY(attach->hasActiveFocus());
    }

    // Attach Image opens Qt's own file picker, worked by keys: the picture chosen there is attached.
    void attachImageOpensThePicker()
    {
        const QString pictures = m_dir->filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(pictures));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(QDir(pictures).filePath(QStringLiteral("a.png"))));
        image.fill(Qt::blue);
        const QString picture = QDir(pictures).filePath(QStringLiteral("b.png"));
        QVERIFY(image.save(picture, "PNG", 0));
        // The chosen picture is recognised below by its byte count alone, so two files of equal
        // size would prove nothing. The differing colour and the quality of 0 for b.png are there
        // to keep the sizes apart.
        QVERIFY(QFileInfo(picture).size() != QFileInfo(QDir(pictures).filePath(QStringLiteral("a.png"))).size());
        FeedbackPageScene page(backend());
        QmlTestScene &scene = page.scene;
        QVERIFY2(page.loaded, qPrintable(scene.errors()));
        const QuickDialogs dialogs(scene.window());
        scene.findItem(QStringLiteral("attachImage"))->forceActiveFocus();
        scene.sendKey(Qt::Key_Return);
        QTRY_VERIFY(dialogs.pickerShown());
        dialogs.typePath(pictures);
        // Position 1 is the second entry, which is b.png with the folder listed by name. Choosing
        // the first entry by mistake would give the size of a.png.
        dialogs.chooseByKeys(1);
        dialogs.pressByKeys(QStringLiteral("Open"));
        QTRY_COMPARE(scene.findItem(QStringLiteral("feedback"))->property("screenshotBytes").toLongLong(), QFileInfo(picture).size());
        QVERIFY(scene.findItem(QStringLiteral("screenshotSize"))->isVisible());
    }
};

// The pages need a GUI application, which this macro creates. The moc file is included below
// because classes with Q_OBJECT are declared in this source file.
QTEST_MAIN(TestNotificationsAndFeedback)
#include "test_notifications_and_feedback.moc"
