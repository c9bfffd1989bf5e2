/*
 * Drives the account screens with key presses and clicks inside the complete application, then
 * checks what QML shows against what the users controller and the box hold. Most tests build a new
 * root with loadRoot(), seed accounts with addUsers(), open a page with showRoute() and read it
 * back through evaluate(), which runs JavaScript in the window's context. A local HTTP server
 * plays the backend, so its answers must be set before the key that asks for them. Input and page
 * changes are asynchronous, so the helpers wait for focus or for an idle stack before the next key
 * is sent. cleanup() takes the root down again after each test row; the QR test at the end uses no
 * root at all.
 */
#include "accounts/screens/device_link.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/screens/qr_image_provider.h"
#include "accounts/users/users_controller.h"
#include "app/full_root.h"
#include "core/device/device_identity.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/preferences.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"
#include "fixtures/xtream_fixture.h"
#include "app/splash/splash_state.h"
#include "home/settings/app_pin_store.h"
#include "accounts/sessions/credentials_store.h"
#include "core/storage/secure_storage_service.h"

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are static plugins here. These macros reference them, which makes the linker
// keep them and lets the engine's imports resolve.
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

Q_DECLARE_METATYPE(FixtureResponse)
Q_DECLARE_METATYPE(User)

namespace {
// For an M3U file account the address doubles as the file path. The user name and password are
// filled in for all source types, even the demo, so a test can tell from an empty field that the
// form withheld them.
User makeUser(qint64 id, const QString &name, SourceType type, const QString &url)
{
    User user;
    user.id = id;
    user.name = name;
    user.username = QStringLiteral("viewer");
    user.password = QStringLiteral("s3cret");
    user.url = url;
    user.sourceType = type;
    if (type == SourceType::m3uFile)
        user.m3uFilePath = url;
    return user;
}

// An Xtream account as a provider hands it out. It has a real address, user name and password in
// the record, so tests can check that none of them reaches the screen.
User protectedUser(qint64 id)
{
    User user = makeUser(id, QStringLiteral("Provider account"), SourceType::xtreamCodes,
                         QStringLiteral("http://127.0.0.1:9/hidden"));
    user.isProtected = true;
    user.providerCode = QStringLiteral("ABC123");
    return user;
}

// zbarimg reads the code back, as a phone's camera would.
QString decodeQr(const QImage &image, const QString &folder)
{
    // The same file name serves each call, so a later image overwrites the earlier one in the
    // folder.
    const QString file = folder + QStringLiteral("/qr.png");
    if (!image.save(file))
        return QStringLiteral("<not saved>");
    // The zbarimg tool must be on the path. If it can't start, waitForFinished() returns false and
    // the caller gets the failure text below.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    // The failure comes back as text in angle brackets, which can't equal an address, so the
    // caller's comparison fails and prints the reason.
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0)
        return QStringLiteral("<not decoded: %1>").arg(QString::fromUtf8(zbar.readAllStandardError()));
    // zbarimg ends its raw output with a line break, which has to go before the text is compared.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
} // namespace

// The account screens inside the real application root, on a box folder and keychain entry of
// their own, driven by key events.
class TestAccountScreens : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the preference files and boxes inside it outlive the
    // members that use them.
    QTemporaryDir m_dir;
    // One server for the whole run. Its address goes into each root's preferences, and cleanup()
    // clears its recorded requests so that each row counts only its own.
    HttpFixtureServer m_backend;
    // The root is built on a reference to this object, so it is declared before the engine and
    // outlives it on destruction.
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Owned by the engine as its root object, so it is valid only while m_engine lives.
    QQuickWindow *m_window{nullptr};
    // Counts the roots built so far and names their storage: the first root uses preferences-1.ini
    // and boxes-1, the second preferences-2.ini and boxes-2, so no root sees another's accounts.
    int m_root{0};

    // Runs the expression with the window as its scope, which is why tests can write stack or
    // pushNamed() directly. A script error is logged and gives an invalid value; toBool() turns
    // that into false, so a QVERIFY around it fails. Assignments in the tests end in ", true" so
    // that success has a value to check.
    QVariant evaluate(const QString &expression)
    {
        QQmlExpression script(qmlContext(m_window), m_window, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    // Looked up anew on each call, because cleanup() empties the registry and the next root
    // registers another controller.
    UsersController *users() const { return ServiceRegistry::global().find<UsersController>(); }

    // Builds the services first and the QML on top of them, then waits until the window can take
    // keys. It must come before any helper that uses m_window or users().
    void loadRoot(QSize size = {1280, 720})
    {
        // An engine still alive goes before the preferences it was built on are replaced.
        m_engine.reset();
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences-%1.ini").arg(++m_root)));
        // Written before the root is built, so services that read the backend address during
        // construction already get the local server.
        m_preferences->setString(QStringLiteral("backend_url"), m_backend.url(QString()).toString());
        buildFullRoot(m_dir.filePath(QStringLiteral("boxes-%1").arg(m_root)), *m_preferences);
        // A check that fails inside buildFullRoot() returns only from that function, so the
        // failure has to be asked for here before the services are used.
        if (QTest::currentTestFailed())
            return;
        // The users must have finished loading before QML starts, or the first page could act on a
        // list that is not yet filled.
        QTRY_VERIFY(!users()->isLoading());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        // Fixes the language, since many tests compare English texts such as "Sync complete!".
        // Initial properties only apply to objects loaded afterwards.
        m_engine->setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        // value(0) gives null when the QML failed to load, and the check below then reports it.
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        m_window->resize(size);
        m_window->show();
        m_window->requestActivate();
        // Keys and activeFocusItem depend on an active window, so no test goes on before the
        // window system grants it.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    // Goes through the controller, so that its list as well as the storage knows the accounts.
    // Each add finishes before the next starts, which keeps the list in the order given.
    void addUsers(const QList<User> &saved)
    {
        for (const User &user : saved)
            QCoro::waitFor(users()->addUser(user));
    }

    // The arguments are the text of a JavaScript object, such as "{ userId: 42 }". The final true
    // makes the route the only page: one showRoute() followed by a push with false gives a stack
    // depth of 2, which several tests rely on.
    void showRoute(const QString &route, const QString &arguments = QStringLiteral("{}"))
    {
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"%1\", %2, true)").arg(route, arguments)).toBool());
        // The page may already be current while it still slides in, so the stack must be idle as
        // well.
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"%1\"").arg(route)).toBool());
    }

    // The route name of the top page; it can already be the new one while the stack is still busy.
    QString currentRoute() { return evaluate(QStringLiteral("stack.currentItem.routeName")).toString(); }

    /** The register form's label of the focused node, else the focused item's objectName. */
    QString focused()
    {
        // A screen without focusedNode gives undefined, which the || turns into an empty string,
        // so the lookup falls through to the focused item.
        const QString node = evaluate(QStringLiteral("stack.currentItem.focusedNode || \"\"")).toString();
        if (!node.isEmpty())
            return node;
        QQuickItem *item = m_window->activeFocusItem();
        return item ? item->objectName() : QString();
    }

    // Works on the register form only, as it needs that page's nodes map. It returns once the
    // focus has arrived, so the next key goes to this node.
    void focusNode(const QString &label)
    {
        QVERIFY(evaluate(QStringLiteral("stack.currentItem.nodes[\"%1\"].requestFocus()").arg(label)).toBool());
        QTRY_COMPARE(focused(), label);
    }

    // Switches the form's page by property, without the keys a user would press. On page 4 it also
    // waits for the start button to take the focus; otherwise that late change could undo a
    // focusNode() that follows.
    void setPage(int page)
    {
        QVERIFY(evaluate(QStringLiteral("stack.currentItem.currentPage = %1, true").arg(page)).toBool());
        // The demo page's start button takes the focus whenever the page is shown.
        if (page == 4)
            QTRY_COMPARE(focused(), QStringLiteral("startDemoButton"));
    }

    /** Every item of the visual tree with this objectName, delegates and popups included. */
    QList<QQuickItem *> items(const QString &objectName) const
    {
        QList<QQuickItem *> found;
        // A std::function, because the lambda calls itself. The walk follows visual children,
        // which include delegates that findChild() can miss since it follows object ownership. A
        // parent is listed before its children.
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *at) {
            if (at->objectName() == objectName)
                found << at;
            for (QQuickItem *child : at->childItems())
                visit(child);
        };
        visit(m_window->contentItem());
        return found;
    }

    // The first match in tree order, or null when there is none, so a wait loop can call it before
    // the item exists.
    QQuickItem *item(const QString &objectName) const { return items(objectName).value(0); }

    // The top page as an object, for setting its properties or finding children that are not
    // visual items, such as dialogs.
    QObject *screen() { return evaluate(QStringLiteral("stack.currentItem")).value<QObject *>(); }

    // Sends a real mouse click, so the item must be visible and uncovered for it to land.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        // The stack takes no input while a page slides in.
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool());
        // The centre is mapped into window coordinates: an item of 100 by 40 whose corner sits at
        // (20, 10) is clicked at (70, 30).
        QTest::mouseClick(m_window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }

    // Waiting for the focus after each key keeps a quick run of keys from reaching an item that is
    // about to lose it.
    void press(Qt::Key key, const QString &expectedFocus)
    {
        QTest::keyClick(m_window, key);
        QTRY_COMPARE(focused(), expectedFocus);
    }

    /** From the register form's first tab, by keys: to tab @p page, then each field typed in turn. */
    void fillForm(int page, const QStringList &texts)
    {
        // The form gives its first tab the focus by itself, and the key count below starts from
        // there.
        QTRY_COMPARE(focused(), QStringLiteral("Tab0"));
        // The demo page's start button takes the focus from its tab at once.
        for (int tab = 1; tab <= page; ++tab)
            press(Qt::Key_Right, tab == 4 ? QStringLiteral("startDemoButton") : QStringLiteral("Tab%1").arg(tab));
        // Page 1 gives NameField, XCUser, XCPass, XCUrl; page 2 gives NameField, M3uUrl. Other
        // pages have no entry, so they may be given at most a name. Fewer texts than fields is
        // fine: fillForm(1, {"Mine"}) types the name and stops there.
        const QStringList fields = evaluate(QStringLiteral("[\"NameField\"].concat({ 1: [\"XCUser\", \"XCPass\", \"XCUrl\"], 2: [\"M3uUrl\"] }[%1])").arg(page)).toStringList();
        for (int i = 0; i < texts.size(); ++i) {
            // The first Down leaves the tab for the name field and each later one enters the next
            // field. The focus ends in the last field filled, where callers press Return to save.
            press(Qt::Key_Down, fields.at(i));
            // Each character is sent as a Latin-1 key, so the texts must stay within that range;
            // toLatin1() gives 0 for anything else.
            for (const QChar c : texts.at(i))
                QTest::keyClick(m_window, c.toLatin1());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Sends the standard locations to Qt's test folders, before any code asks for one, so the
        // user's own files stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        SecretGuard::install();
        // The server has to listen before the first loadRoot(), which writes its address into the
        // preferences.
        QVERIFY(m_backend.start());
    }

    // Runs after each data row. The QML goes first, while the services it is bound to still exist,
    // and the registry is emptied last.
    void cleanup()
    {
        m_engine.reset();
        // The window died with the engine, so the pointer must not be kept.
        m_window = nullptr;
        m_backend.clearRequests();
        ServiceRegistry::global().clear();
    }

    // Each row sets a page, a direction and a focused node, presses one key, and names the node
    // and the page that must follow. The page is checked apart from the focus, since a key may
    // move one without the other.
    void registerFormKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedPage");

        QTest::newRow("Right on Tab3 shows the demo page, whose start button takes the focus")
            << 3 << false << "Tab3" << int(Qt::Key_Right) << "startDemoButton" << 4;
        QTest::newRow("right to left: Left on Tab3 does the same")
            << 3 << true << "Tab3" << int(Qt::Key_Left) << "startDemoButton" << 4;
        QTest::newRow("right to left: Right on Tab3 goes back to Tab2") << 3 << true << "Tab3" << int(Qt::Key_Right) << "Tab2" << 2;
        // Not taken by the form: the global keys move on to the next item, the page stays.
        QTest::newRow("Right on Tab4 is not taken") << 4 << false << "Tab4" << int(Qt::Key_Right) << "startDemoButton" << 4;
        QTest::newRow("Left on Tab0 is not taken") << 0 << false << "Tab0" << int(Qt::Key_Left) << "Tab0" << 0;
        QTest::newRow("OK on Tab2 goes to the name field") << 2 << false << "Tab2" << int(Qt::Key_Return) << "NameField" << 2;
        QTest::newRow("Down on a tab goes to the name field") << 1 << false << "Tab1" << int(Qt::Key_Down) << "NameField" << 1;
        QTest::newRow("Down on the demo tab goes to Save") << 4 << false << "Tab4" << int(Qt::Key_Down) << "SaveBtn" << 4;
        QTest::newRow("Up on Save on the demo page goes to Tab4") << 4 << false << "SaveBtn" << int(Qt::Key_Up) << "Tab4" << 4;
        // ProviderPass is the last field of page 0, so Up from Save depends on the page shown; the
        // demo page, which has no fields, goes to its tab instead.
        QTest::newRow("Up on Save goes to the page's last field") << 0 << false << "SaveBtn" << int(Qt::Key_Up) << "ProviderPass" << 0;
        QTest::newRow("Up on the name field goes to the current tab") << 2 << false << "NameField" << int(Qt::Key_Up) << "Tab2" << 2;
        QTest::newRow("Down on the name field goes to the page's first field")
            << 1 << false << "NameField" << int(Qt::Key_Down) << "XCUser" << 1;
        QTest::newRow("Xtream fields go down in order") << 1 << false << "XCPass" << int(Qt::Key_Down) << "XCUrl" << 1;
        QTest::newRow("the Xtream address goes down to Save") << 1 << false << "XCUrl" << int(Qt::Key_Down) << "SaveBtn" << 1;
        QTest::newRow("the M3U file field goes up to the name") << 3 << false << "M3uFile" << int(Qt::Key_Up) << "NameField" << 3;
        QTest::newRow("Down on Save goes to Cancel") << 2 << false << "SaveBtn" << int(Qt::Key_Down) << "CancelBtn" << 2;
        QTest::newRow("Up on Cancel goes to Save") << 2 << false << "CancelBtn" << int(Qt::Key_Up) << "SaveBtn" << 2;
        QTest::newRow("Down on Cancel is not taken") << 2 << false << "CancelBtn" << int(Qt::Key_Down) << "CancelBtn" << 2;
    }

    // One key press per fresh root, so no row inherits focus or direction from another.
    void registerFormKeys()
    {
        QFETCH(int, page);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, expected);
        QFETCH(int, expectedPage);
        loadRoot();
        showRoute(QStringLiteral("/RegisterUserScreen"));
        // The root binds the direction to the language; the keys follow it.
        QVERIFY(evaluate(QStringLiteral("Bidi.rightToLeft = %1, true").arg(rightToLeft ? "true" : "false")).toBool());
        // The form's own first focus must have arrived, or it could come late and take the focus
        // from the node set below.
        QTRY_COMPARE(focused(), QStringLiteral("Tab0"));
        setPage(page);
        // After setPage(), because showing a page can move the focus.
        focusNode(from);
        QTest::keyClick(m_window, Qt::Key(key));
        QTRY_COMPARE(focused(), expected);
        // The focus has settled by now, so a page change caused by the key has already happened.
        QCOMPARE(evaluate(QStringLiteral("stack.currentItem.currentPage")).toInt(), expectedPage);
    }

    // Each row leaves out or spoils one input and names the error that must appear, with the
    // number of requests the code resolver may receive. A count of 0 shows that the form stopped
    // before asking the server.
    void saveChecksThePageShown_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QVariantMap>("texts");
        QTest::addColumn<FixtureResponse>("resolution");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("resolveRequests");

        // Also given on the rows that must send nothing, where it goes unused.
        const FixtureResponse refused{200, R"({"success": false})"};
        const QVariantMap code{{QStringLiteral("providerCodeText"), QStringLiteral("ABC123")}};
        // A name of two spaces counts as empty. The valid provider code beside it shows that the
        // name is checked first.
        QTest::newRow("an empty name looks at nothing else and sends no request")
            << 0 << QVariantMap{{QStringLiteral("nameText"), QStringLiteral("  ")}, {QStringLiteral("providerCodeText"), QStringLiteral("ABC123")}}
            << refused << "please_enter_name" << 0;
        QTest::newRow("provider page without a code")
            << 0 << QVariantMap{{QStringLiteral("nameText"), QStringLiteral("Home")}} << refused << "Please enter Provider Code" << 0;
        // The code from above plus a name, so the form passes its own checks and the outcome
        // depends on the server's answer.
        QVariantMap named = code;
        named.insert(QStringLiteral("nameText"), QStringLiteral("Home"));
        QTest::newRow("a refused code without a message") << 0 << named << refused << "Invalid Provider Code" << 1;
        // The server's text "Exception: Code expired" must be shown as "Code expired", without its
        // prefix.
        QTest::newRow("a refused code with its message")
            << 0 << named << FixtureResponse{200, R"({"success": false, "message": "Exception: Code expired"})"}
            << "Code expired" << 1;
        QTest::newRow("a failed resolution") << 0 << named << FixtureResponse{500, "{}"} << "Failed to resolve code" << 1;
        // Only the password is left out, so one empty field is enough for the refusal.
        QTest::newRow("Xtream page without a password")
            << 1
            << QVariantMap{{QStringLiteral("nameText"), QStringLiteral("Home")}, {QStringLiteral("usernameText"), QStringLiteral("u")},
                           {QStringLiteral("urlText"), QStringLiteral("http://127.0.0.1:9")}}
            << refused << "Please fill all fields" << 0;
        // Zero-width spaces, joiners and the byte order mark are stripped like blanks, so this
        // address counts as empty although the string has characters in it.
        QTest::newRow("an M3U address of invisible characters only")
            << 2 << QVariantMap{{QStringLiteral("nameText"), QStringLiteral("Home")}, {QStringLiteral("urlText"), QStringLiteral("\u200B \uFEFF\u200D ")}}
            << refused << "Please enter M3U URL" << 0;
        QTest::newRow("M3U file page without a path")
            << 3 << QVariantMap{{QStringLiteral("nameText"), QStringLiteral("Home")}} << refused << "Please select a file" << 0;
    }

    void saveChecksThePageShown()
    {
        QFETCH(int, page);
        QFETCH(QVariantMap, texts);
        QFETCH(FixtureResponse, resolution);
        QFETCH(QString, message);
        QFETCH(int, resolveRequests);
        // Set before the root starts, so the answer is ready whenever Save asks for it.
        m_backend.route("GET", QStringLiteral("/api/provider/resolve/ABC123"), resolution);
        loadRoot();
        showRoute(QStringLiteral("/RegisterUserScreen"));
        // Made after loadRoot(), which creates the service, and before Save, so the first message
        // can't be missed.
        QSignalSpy shown(ServiceRegistry::global().find<SnackbarService>(), &SnackbarService::shown);
        setPage(page);
        // setProperty() returns false for a name the page doesn't declare, so a renamed property
        // fails here and doesn't leave the field silently empty.
        for (auto it = texts.begin(); it != texts.end(); ++it)
            QVERIFY(screen()->setProperty(qPrintable(it.key()), it.value()));
        focusNode(QStringLiteral("SaveBtn"));
        QTest::keyClick(m_window, Qt::Key_Return);
        // The message marks the end of the save attempt; only after it can the request count and
        // the user list be taken as final.
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(0).toString(), QStringLiteral("error"));
        QCOMPARE(shown.first().at(1).toString(), message);
        QCOMPARE(m_backend.requestCount(QStringLiteral("/api/provider/resolve/ABC123")), resolveRequests);
        // A refused save must store nothing and leave the form open.
        QCOMPARE(users()->users()->rowCount(), 0);
        QCOMPARE(currentRoute(), QStringLiteral("/RegisterUserScreen"));
    }

    // Covers the whole save path: the texts go in with blanks and invisible characters around them
    // and must come out of the stored record without them.
    void saveStoresTheCleanedUserAndOpensTheList()
    {
        loadRoot();
        showRoute(QStringLiteral("/RegisterUserScreen"));
        setPage(1);
        QVERIFY(screen()->setProperty("nameText", QStringLiteral(" Living room ")));
        QVERIFY(screen()->setProperty("usernameText", QStringLiteral("viewer")));
        QVERIFY(screen()->setProperty("passwordText", QStringLiteral("s3cret")));
        QVERIFY(screen()->setProperty("urlText", QStringLiteral("\u200B http://127.0.0.1:9/xc \u200C")));
        // A field with text keeps its name in view, and its text keeps clear of the border.
        QTRY_VERIFY(item(QStringLiteral("nameFieldName")) && item(QStringLiteral("nameFieldName"))->isVisible());
        QVERIFY(item(QStringLiteral("nameField"))->property("leftPadding").toReal() >= 12);
        // Return in the last field saves the form, so no step to the Save button is needed.
        focusNode(QStringLiteral("XCUrl"));
        // The address typed for Xtream is the M3U page's too.
        QCOMPARE(item(QStringLiteral("m3uUrlField"))->property("text").toString(), QStringLiteral("\u200B http://127.0.0.1:9/xc \u200C"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(currentRoute(), QStringLiteral("/UsersListScreen"));
        QCOMPARE(users()->users()->rowCount(), 1);
        const User saved = users()->users()->users().first();
        QCOMPARE(saved.name, QStringLiteral("Living room"));
        QCOMPARE(saved.url, QStringLiteral("http://127.0.0.1:9/xc"));
        QCOMPARE(saved.sourceType, SourceType::xtreamCodes);
        QVERIFY(!saved.isProtected);
        // The id must fit in 32 bits without a sign and stay below the highest such number.
        QVERIFY(saved.id >= 0 && saved.id < 4294967295LL);
    }

    // A new user never takes the id of one already stored: ids come from the clock, and the users
    // stored here hold the next twenty seconds of it.
    void aNewUserTakesAFreeId()
    {
        // The ids are put in the box directly, past the controller, before the form is opened.
        loadRoot();
        Box *box = ServiceRegistry::global().find<BoxStore>()->box(QString::fromLatin1(usersBoxName));
        const qint64 first = nextUserId();
        // One id stands for one millisecond: if the first is 1000, the ids 1000 to 20999 are
        // taken, which covers twenty seconds of saving.
        constexpr qint64 taken = 20000;
        {
            // One transaction holds all 20000 writes. The inner block ends it before the form
            // stores its own record in the same box.
            Box::Transaction batch(*box);
            RecordBox<UserAdapter> stored(box);
            for (qint64 id = first; id < first + taken; ++id)
                QVERIFY(stored.put(id, makeUser(id, QStringLiteral("Taken"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u"))));
            QVERIFY(batch.commit());
        }
        showRoute(QStringLiteral("/RegisterUserScreen"));
        setPage(2);
        QVERIFY(screen()->setProperty("nameText", QStringLiteral("New")));
        QVERIFY(screen()->setProperty("urlText", QStringLiteral("http://127.0.0.1:9/new.m3u")));
        focusNode(QStringLiteral("M3uUrl"));
        QTest::keyClick(m_window, Qt::Key_Return);
        // The longer limit leaves room for the search past the taken ids and for a list of this
        // size.
        QTRY_COMPARE_WITH_TIMEOUT(currentRoute(), QStringLiteral("/UsersListScreen"), 30000);
        // Had the new user reused an id, its record would have replaced the old one and the count
        // would still be 20000, not 20001.
        QCOMPARE(box->count(), int(taken + 1));
    }

    // The source type picks the page, except that an Xtream account with a provider code opens on
    // page 0. The last two columns are the address the form may show and the label of its button.
    void editStartsOnTheUsersPage_data()
    {
        QTest::addColumn<User>("user");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shownUrl");
        QTest::addColumn<QString>("saveLabel");

        QTest::newRow("Xtream") << makeUser(5, QStringLiteral("XC"), SourceType::xtreamCodes, QStringLiteral("http://127.0.0.1:9/xc"))
                                << 1 << "http://127.0.0.1:9/xc" << "Update";
        User withCode = makeUser(6, QStringLiteral("Code"), SourceType::xtreamCodes, QStringLiteral("http://127.0.0.1:9/pc"));
        withCode.providerCode = QStringLiteral("ABC123");
        QTest::newRow("Xtream with a provider code") << withCode << 0 << "http://127.0.0.1:9/pc" << "Update";
        // The same account with only the code removed, which shows that the code alone decides
        // between page 0 and page 1.
        User emptyCode = withCode;
        emptyCode.providerCode = QString();
        QTest::newRow("Xtream with an empty provider code") << emptyCode << 1 << "http://127.0.0.1:9/pc" << "Update";
        QTest::newRow("M3U address") << makeUser(7, QStringLiteral("List"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u"))
                                     << 2 << "http://127.0.0.1:9/a.m3u" << "Update";
        QTest::newRow("M3U file") << makeUser(8, QStringLiteral("File"), SourceType::m3uFile, QStringLiteral("/tmp/a.m3u")) << 3
                                  << "/tmp/a.m3u" << "Update";
        QTest::newRow("demo") << makeUser(demoUserId, QStringLiteral("Demo"), SourceType::freeContent, QString()) << 4 << ""
                              << "Start Demo";
        QTest::newRow("protected: no address, user name or password") << protectedUser(9) << 0 << "" << "Update";
    }

    // Opens the form with a userId, which turns it from adding into editing.
    void editStartsOnTheUsersPage()
    {
        QFETCH(User, user);
        QFETCH(int, page);
        QFETCH(QString, shownUrl);
        QFETCH(QString, saveLabel);
        loadRoot();
        addUsers({user});
        showRoute(QStringLiteral("/RegisterUserScreen"), QStringLiteral("{ userId: %1 }").arg(user.id));
        // Read without waiting: the page must already be right when the route appears, not
        // corrected afterwards.
        QCOMPARE(evaluate(QStringLiteral("stack.currentItem.currentPage")).toInt(), page);
        QTRY_COMPARE(focused(), QStringLiteral("Tab%1").arg(page));
        QCOMPARE(evaluate(QStringLiteral("stack.currentItem.urlText")).toString(), shownUrl);
        QCOMPARE(item(QStringLiteral("saveButton"))->property("text").toString(), saveLabel);
        // The demo page has no name to edit, so the name field is hidden there.
        QCOMPARE(item(QStringLiteral("nameField"))->isVisible(), page != 4);
        // Joined into one string, which is empty only when all four fields are. The records hold a
        // user name and a password in every row, so an empty result means the form withheld them.
        const QString shownSecrets = evaluate(QStringLiteral("[stack.currentItem.usernameText, stack.currentItem.passwordText, "
                                                             "stack.currentItem.providerUserText, stack.currentItem.providerPassText].join('')"))
                                         .toString();
        QCOMPARE(shownSecrets.isEmpty(), user.isProtected);
    }

    // The form shows a protected account with blank fields, and saving those blanks must not
    // overwrite the stored values.
    void editingKeepsIdProtectionAndHiddenSecrets()
    {
        loadRoot();
        const User stored = protectedUser(42);
        addUsers({stored});
        showRoute(QStringLiteral("/RegisterUserScreen"), QStringLiteral("{ userId: 42 }"));
        // The account opens on page 0 by its code; the save is made from the Xtream page, whose
        // address and password fields are blank.
        setPage(1);
        QVERIFY(screen()->setProperty("nameText", QStringLiteral("Renamed")));
        focusNode(QStringLiteral("SaveBtn"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(currentRoute(), QStringLiteral("/UsersListScreen"));
        User expected = stored;
        expected.name = QStringLiteral("Renamed");
        // Comparing the whole list also shows that the record was replaced under its id and no
        // second one was added.
        QCOMPARE(users()->users()->users(), QList<User>{expected});
    }

    // Crosses two ways of leaving, Return on Cancel and Escape on a tab, with three starting
    // points, which makes six rows.
    void cancelLeavesByTheSavedUsers_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("routeBelow");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("route");

        for (const auto &[from, key, how] : {std::tuple{"CancelBtn", Qt::Key_Return, "Cancel"}, std::tuple{"Tab0", Qt::Key_Escape, "Back"}}) {
            QTest::addRow("%s, no user: demo mode, which ends on the dashboard", how) << 0 << false << from << int(key) << "/DashboardScreen";
            QTest::addRow("%s, users and a route below: back to it", how) << 1 << true << from << int(key) << "/UsersListScreen";
            QTest::addRow("%s, users and nothing below: the users list", how) << 1 << false << from << int(key) << "/UsersListScreen";
        }
    }

    // With no account stored, leaving starts the demo; otherwise it goes to the users list,
    // whether that page is already below or has to be opened.
    void cancelLeavesByTheSavedUsers()
    {
        QFETCH(int, saved);
        QFETCH(bool, routeBelow);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, route);
        loadRoot();
        if (saved > 0)
            addUsers({makeUser(1, QStringLiteral("One"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u"))});
        if (routeBelow) {
            showRoute(QStringLiteral("/UsersListScreen"));
            // The final false puts the form on top of the list and keeps the list below, giving
            // the depth of 2 awaited next.
            QVERIFY(evaluate(QStringLiteral("pushNamed(\"/RegisterUserScreen\", {}, false)")).toBool());
            QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.depth === 2")).toBool());
        } else {
            showRoute(QStringLiteral("/RegisterUserScreen"));
        }
        focusNode(from);
        QTest::keyClick(m_window, Qt::Key(key));
        QTRY_COMPARE(currentRoute(), route);
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool());
        // One page remains in all cases. A depth of 2 would mean that the list was opened anew
        // above the form and not returned to.
        QCOMPARE(evaluate(QStringLiteral("stack.depth")).toInt(), 1);
        // The demo stores its own account, so a start with none ends with one.
        if (saved == 0)
            QTRY_COMPARE(users()->users()->rowCount(), 1);
    }

    // Backspace on a tab or a button, and Escape typed in a field, leave the form with what was typed.
    void keysThatKeepTheForm_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        // Both counts are needed because leaving looks different: with no user it would start the
        // demo and add a record, with one it would pop back to the list.
        for (int saved : {0, 1}) {
            QTest::addRow("Backspace on a tab, %d saved", saved) << saved << "Tab1" << int(Qt::Key_Backspace);
            QTest::addRow("Backspace on Save, %d saved", saved) << saved << "SaveBtn" << int(Qt::Key_Backspace);
            QTest::addRow("Escape in the name field, %d saved", saved) << saved << "NameField" << int(Qt::Key_Escape);
            QTest::addRow("Escape in the Xtream address, %d saved", saved) << saved << "XCUrl" << int(Qt::Key_Escape);
        }
    }

    // Proves that nothing happened, so it compares stack depth, stored records, typed text and
    // focus from before and after the key.
    void keysThatKeepTheForm()
    {
        QFETCH(int, saved);
        QFETCH(QString, from);
        QFETCH(int, key);
        loadRoot();
        if (saved > 0) {
            addUsers({makeUser(1, QStringLiteral("One"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u"))});
            showRoute(QStringLiteral("/UsersListScreen"));
            QVERIFY(evaluate(QStringLiteral("pushNamed(\"/RegisterUserScreen\", {}, false)")).toBool());
            QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.depth === 2")).toBool());
        } else {
            showRoute(QStringLiteral("/RegisterUserScreen"));
        }
        // Typed with real keys, and it leaves the form on page 1, where the Tab1 and XCUrl nodes
        // used by the rows belong.
        fillForm(1, {QStringLiteral("Mine")});
        focusNode(from);
        // 1 when the form is the only page, 2 when the list lies below it.
        const int depth = evaluate(QStringLiteral("stack.depth")).toInt();
        QTest::keyClick(m_window, Qt::Key(key));
        // Leaving pops at once and demo mode stores its user at once: both would show by now.
        QCOMPARE(currentRoute(), QStringLiteral("/RegisterUserScreen"));
        QCOMPARE(evaluate(QStringLiteral("stack.depth")).toInt(), depth);
        // Counts the records in the box itself, so a demo account written there shows even if the
        // controller's list had not caught up.
        QCOMPARE(ServiceRegistry::global().find<BoxStore>()->box(QString::fromLatin1(usersBoxName))->count(), saved);
        QCOMPARE(evaluate(QStringLiteral("stack.currentItem.nameText")).toString(), QStringLiteral("Mine"));
        QCOMPARE(focused(), from);
    }

    // Window widths with the column count each must give; the grid gets fewer columns as the
    // window narrows.
    void gridColumnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1300") << 1300 << 6;
        QTest::newRow("1100") << 1100 << 4;
        QTest::newRow("700") << 700 << 3;
        QTest::newRow("599") << 599 << 2;
    }

    void gridColumnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        loadRoot({width, 700});
        // One account is needed, since an empty list would open the register form over the grid.
        addUsers({makeUser(1, QStringLiteral("One"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u"))});
        showRoute(QStringLiteral("/UsersListScreen"));
        // The grid spans the full window. Its width has to settle first, as the column count
        // follows from it.
        QTRY_COMPARE(item(QStringLiteral("userGrid"))->width(), qreal(width));
        QCOMPARE(item(QStringLiteral("userGrid"))->property("columns").toInt(), columns);
    }

    // Three accounts with ids 1 to 3 cover the three subtitles: a missing address, a protected
    // account and a local file.
    void cardsShowTheirAccount()
    {
        loadRoot();
        addUsers({makeUser(1, QStringLiteral("<b>Bold</b>"), SourceType::xtreamCodes, QString()), protectedUser(2),
                  makeUser(3, QStringLiteral("File"), SourceType::m3uFile, QString())});
        showRoute(QStringLiteral("/UsersListScreen"));
        QTRY_COMPARE(evaluate(QStringLiteral("stack.currentItem.userCount")).toInt(), 3);
        // The first card has the focus.
        QTRY_COMPARE(focused(), QStringLiteral("userCardMain"));
        // Filled by id, not by position: id 2 goes to index 1. Delegates may sit in the visual
        // tree in another order than in the list.
        QStringList subtitles(3);
        QList<bool> editable(3);
        const QList<QQuickItem *> cards = items(QStringLiteral("userCardMain"));
        QCOMPARE(cards.size(), 3);
        for (QQuickItem *card : cards) {
            // The focusable part lies two levels below the card that carries userId, subtitle and
            // canEdit, so a change to the card's nesting must be followed here.
            QQuickItem *userCard = card->parentItem()->parentItem();
            const int slot = userCard->property("userId").toInt() - 1;
            subtitles[slot] = userCard->property("subtitle").toString();
            editable[slot] = userCard->property("canEdit").toBool();
        }
        QCOMPARE(subtitles, (QStringList{QStringLiteral("No URL"), QStringLiteral("Protected Account"), QStringLiteral("Local File")}));
        QCOMPARE(editable, (QList<bool>{true, false, true}));
        // An outside name is shown as typed, never as markup.
        QList<QQuickItem *> texts;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *at) {
            texts << at;
            for (QQuickItem *child : at->childItems())
                visit(child);
        };
        visit(m_window->contentItem());
        // Looks for a text item that holds the tags as characters and is set to plain text. With a
        // rich format the same string would be drawn in bold and the tags would vanish.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](QQuickItem *text) {
            return text->inherits("QQuickText") && text->property("text").toString() == QLatin1String("<b>Bold</b>")
                   && text->property("textFormat").toInt() == Qt::PlainText;
        }));
    }

    void deleteAsksWithTheName_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancel deletes nothing") << false;
        QTest::newRow("delete removes the account") << true;
    }

    // Of two accounts the first is the one to delete, so "Two" must be last in the list whichever
    // way the dialog is answered.
    void deleteAsksWithTheName()
    {
        QFETCH(bool, confirm);
        loadRoot();
        addUsers({makeUser(1, QStringLiteral("One"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u")),
                  makeUser(2, QStringLiteral("Two"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/b.m3u"))});
        showRoute(QStringLiteral("/UsersListScreen"));
        QTRY_COMPARE(focused(), QStringLiteral("userCardMain"));
        // Down reaches the card's buttons through the global key handler; here a click does.
        QMetaObject::invokeMethod(item(QStringLiteral("deleteButton")), "triggerTap");
        // Searched by object ownership, because a dialog is not a visual item and item() can't see
        // it.
        QObject *dialog = screen()->findChild<QObject *>(QStringLiteral("deleteDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(item(QStringLiteral("deleteDialogText"))->property("text").toString().contains(QLatin1String("One")));
        // The focus starts on Cancel, so a Return pressed in haste deletes nothing; the cancel row
        // does exactly that.
        QTRY_COMPARE(focused(), QStringLiteral("deleteCancelButton"));
        if (confirm)
            QMetaObject::invokeMethod(item(QStringLiteral("deleteConfirmButton")), "triggerTap");
        else
            QTest::keyClick(m_window, Qt::Key_Return);
        // The dialog must be gone before the count means anything, above all in the row where the
        // count must stay the same.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_COMPARE(users()->users()->rowCount(), confirm ? 1 : 2);
        QCOMPARE(users()->users()->users().last().name, QStringLiteral("Two"));
    }

    // The way to the sync page leads through a PIN pad. On new preferences the pad expects the
    // default PIN, which the test enters digit by digit.
    void deviceSyncAsksForTheAppPin()
    {
        loadRoot();
        addUsers({makeUser(1, QStringLiteral("One"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u"))});
        showRoute(QStringLiteral("/UsersListScreen"));
        click(item(QStringLiteral("zeltoConnectButton")));
        QObject *pad = screen()->findChild<QObject *>(QStringLiteral("zeltoConnectPin"));
        // The pad opens over time, and digits are entered only once it is fully open.
        QTRY_VERIFY(pad->property("opened").toBool());
        QCOMPARE(pad->property("expectedPin").toString(), AppPinStore::defaultAppPin());
        for (const QChar digit : AppPinStore::defaultAppPin())
            QMetaObject::invokeMethod(pad, "appendDigit", Q_ARG(QString, QString(digit)));
        QMetaObject::invokeMethod(pad, "submit");
        QTRY_COMPARE(currentRoute(), QStringLiteral("/ZeltoConnectScreen"));
    }

    void anEmptyListOpensTheRegisterFormOnce()
    {
        loadRoot();
        // showRoute() is no use here: it waits for the list to be the top page, while the empty
        // list hands over to the form by itself.
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"/UsersListScreen\", {}, true)")).toBool());
        QTRY_COMPARE(currentRoute(), QStringLiteral("/RegisterUserScreen"));
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool());
        // The form lies on top of the list, which stays below; a second form would make the depth
        // 3.
        QCOMPARE(evaluate(QStringLiteral("stack.depth")).toInt(), 2);
        // Another reload of the still empty list opens nothing more.
        QCoro::waitFor(users()->loadUsers());
        QCOMPARE(evaluate(QStringLiteral("stack.depth")).toInt(), 2);
    }

    // Return on the focused card is enough to activate an account and reach the dashboard.
    void choosingACardActivatesIt()
    {
        loadRoot();
        addUsers({makeUser(1, QStringLiteral("One"), SourceType::m3uUrl, QStringLiteral("http://127.0.0.1:9/a.m3u"))});
        showRoute(QStringLiteral("/UsersListScreen"));
        QTRY_COMPARE(focused(), QStringLiteral("userCardMain"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(currentRoute(), QStringLiteral("/DashboardScreen"));
    }

    // Both rows hold the same unusable address with no host, so only the protection decides what
    // follows the error.
    void aFailedSwitchOpensTheFormOnlyForAnOpenAccount_data()
    {
        QTest::addColumn<User>("user");
        QTest::addColumn<QString>("route");
        QTest::newRow("open account: its edit form")
            << makeUser(1, QStringLiteral("Broken"), SourceType::xtreamCodes, QStringLiteral("ftp://")) << "/RegisterUserScreen";
        User hidden = protectedUser(2);
        hidden.url = QStringLiteral("ftp://");
        QTest::newRow("protected account: stays") << hidden << "/SwitchUserScreen";
    }

    // An open account leads to its edit form, where the address can be corrected. A protected one
    // has nothing to show there, so the screen stays.
    void aFailedSwitchOpensTheFormOnlyForAnOpenAccount()
    {
        QFETCH(User, user);
        QFETCH(QString, route);
        loadRoot();
        addUsers({user});
        QSignalSpy shown(ServiceRegistry::global().find<SnackbarService>(), &SnackbarService::shown);
        QVERIFY(evaluate(QStringLiteral("pushPageType(\"SwitchUserScreen\", {}, true)")).toBool());
        QTRY_COMPARE(focused(), QStringLiteral("userCardMain"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(0).toString(), QStringLiteral("invalid_url_title"));
        QTRY_COMPARE(currentRoute(), route);
        // For the protected account the route was right from the start, so the check above passes
        // at once. Repeating it on an idle stack shows that no page was opened after the error.
        QTRY_VERIFY(!evaluate(QStringLiteral("stack.busy")).toBool());
        QCOMPARE(currentRoute(), route);
        if (user.isProtected) {
            // Nor does the users list name the address of a protected account it cannot activate.
            showRoute(QStringLiteral("/UsersListScreen"));
            QTRY_COMPARE(focused(), QStringLiteral("userCardMain"));
            QTest::keyClick(m_window, Qt::Key_Return);
            // The same service shows both errors, so the one from the users list is the second.
            QTRY_COMPARE(shown.size(), 2);
            QVERIFY(!shown.last().at(1).toString().contains(QLatin1String("ftp")));
        }
    }

    // An answer with status 200 but success false must read as a failure, just like a server
    // error.
    void switchScreenSyncSaysHowItEnded_data()
    {
        QTest::addColumn<FixtureResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("completed") << FixtureResponse{200, R"({"success": true, "playlists": []})"} << "Sync complete!";
        QTest::newRow("refused") << FixtureResponse{200, R"({"success": false})"} << "Failed to sync playlists";
        QTest::newRow("server error") << FixtureResponse{500, "{}"} << "Failed to sync playlists";
    }

    void switchScreenSyncSaysHowItEnded()
    {
        QFETCH(FixtureResponse, answer);
        QFETCH(QString, message);
        loadRoot();
        // The id is part of the request path, so it has to be known before the answer can be set
        // up.
        const QString deviceId = QCoro::waitFor(ServiceRegistry::global().find<DeviceIdentity>()->deviceId());
        m_backend.route("GET", QStringLiteral("/api/device/%1/playlists").arg(deviceId), answer);
        QVERIFY(evaluate(QStringLiteral("pushPageType(\"SwitchUserScreen\", {}, true)")).toBool());
        // With no account the sync button takes the focus.
        QTRY_COMPARE(focused(), QStringLiteral("syncButton"));
        // The text on screen shows that the page has loaded its id, which the sync needs, before
        // the button is pressed.
        QTRY_COMPARE(item(QStringLiteral("deviceIdText"))->property("text").toString(), deviceId);
        QSignalSpy shown(ServiceRegistry::global().find<SnackbarService>(), &SnackbarService::shown);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(1).toString(), message);
        // The button must come back after success and failure alike, so that the sync can be tried
        // again.
        QTRY_VERIFY(item(QStringLiteral("syncButton"))->isEnabled());
    }

    void loginButtonIsBusyWhileSigningIn()
    {
        loadRoot();
        // A slow server keeps the sign-in running while LOGIN is pressed again.
        m_backend.route("GET", QStringLiteral("/player_api.php"), FixtureResponse{200, "[]", {}, 300});
        QVERIFY(evaluate(QStringLiteral("pushPageType(\"LoginScreen\", {}, true)")).toBool());
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/LoginScreen\"")).toBool());
        // Index 1 is the tab that holds the Xtream fields.
        item(QStringLiteral("loginTabs"))->setProperty("currentIndex", 1);
        item(QStringLiteral("xtreamUrlField"))->setProperty("text", QStringLiteral("\u200B ") + m_backend.url(QString()).toString() + QStringLiteral(" "));
        item(QStringLiteral("xtreamUserField"))->setProperty("text", QStringLiteral("viewer"));
        item(QStringLiteral("xtreamPasswordField"))->setProperty("text", QStringLiteral("s3cret"));
        QQuickItem *login = item(QStringLiteral("xtreamLoginButton"));
        // Counts the changes of the loading state, so a second sign-in would show as more than
        // two.
        QSignalSpy loading(ServiceRegistry::global().find<AuthController>(), &AuthController::isLoadingChanged);
        login->forceActiveFocus();
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(login->property("busy").toBool());
        // A second tap while the first sign-in still waits for the slow answer; it must have no
        // effect.
        QMetaObject::invokeMethod(login, "triggerTap");
        QTRY_VERIFY_WITH_TIMEOUT(!login->property("busy").toBool(), 30000);
        // One sign-in ran: busy once, idle once.
        QCOMPARE(loading.size(), 2);
        QVERIFY(m_backend.requestCount(QStringLiteral("/player_api.php")) > 0);
        // A profile the server cannot give does not refuse the sign-in: it ends on the dashboard.
        QTRY_COMPARE(currentRoute(), QStringLiteral("/DashboardScreen"));
    }

    void loginUpGoesBackAndEyesFlipTheirOwnTab()
    {
        loadRoot();
        QVERIFY(evaluate(QStringLiteral("pushPageType(\"LoginScreen\", {}, true)")).toBool());
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/LoginScreen\"")).toBool());
        item(QStringLiteral("loginTabs"))->setProperty("currentIndex", 1);
        // The focus is put on LOGIN so that Up has the password field as its nearest step back.
        item(QStringLiteral("xtreamLoginButton"))->forceActiveFocus();
        QTest::keyClick(m_window, Qt::Key_Up);
        QTRY_COMPARE(focused(), QStringLiteral("xtreamPasswordField"));
        // The eye flips the tab's own password between hidden and shown.
        QQuickItem *password = item(QStringLiteral("xtreamPasswordField"));
        // In Qt Quick's echo modes 2 hides the text as a password and 0 shows it plainly.
        QCOMPARE(password->property("echoMode").toInt(), 2);
        QMetaObject::invokeMethod(password->findChild<QObject *>(QStringLiteral("visibilityToggle")), "clicked");
        QCOMPARE(password->property("echoMode").toInt(), 0);
        // The provider tab has an eye of its own, so its password must still be hidden.
        QCOMPARE(item(QStringLiteral("providerPasswordField"))->property("echoMode").toInt(), 2);
    }

    // One long run through a user's first session: the splash, three kinds of account added, a
    // switch between them and a deletion. Each part builds on the accounts left by the one before,
    // so the order can't be changed.
    void aNewUserAddsSwitchesAndDeletesEveryKindByKeys()
    {
        // Real local servers stand behind the Xtream account and the playlist, so activating an
        // account gets real answers.
        XtreamFixture xtream;
        QVERIFY(xtream.start());
        HttpFixtureServer playlists;
        playlists.route("GET", QStringLiteral("/list.m3u"), FixtureResponse{200, "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:9/one.ts\n"});
        QVERIFY(playlists.start());
        loadRoot();
        ServiceRegistry::global().find<SplashState>()->initialize();
        // The button is created only when the splash reaches the agreement, so its presence is
        // tested before its focus.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("agreeButton")) && focused() == QLatin1String("agreeButton"), 20000);
        QTest::keyClick(m_window, Qt::Key_Return);
        // A first start lands on the register form.
        QTRY_COMPARE_WITH_TIMEOUT(currentRoute(), QStringLiteral("/RegisterUserScreen"), 30000);

        fillForm(1, {QStringLiteral("Living room"), QString::fromLatin1(XtreamFixture::defaultUsername),
                     QString::fromLatin1(XtreamFixture::defaultPassword), xtream.serverUrl()});
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(currentRoute(), QStringLiteral("/UsersListScreen"));
        QTRY_COMPARE(evaluate(QStringLiteral("stack.currentItem.userCount")).toInt(), 1);
        // The password went in key by key, so this also shows that no character was lost or
        // changed on the way to storage.
        QCOMPARE(users()->users()->users().first().password, QString::fromLatin1(XtreamFixture::defaultPassword));

        click(item(QStringLiteral("addUserButton")));
        QTRY_COMPARE(currentRoute(), QStringLiteral("/RegisterUserScreen"));
        fillForm(2, {QStringLiteral("Web list"), playlists.url(QStringLiteral("/list.m3u")).toString()});
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(currentRoute(), QStringLiteral("/UsersListScreen"));
        QTRY_COMPARE(evaluate(QStringLiteral("stack.currentItem.userCount")).toInt(), 2);

        click(item(QStringLiteral("addUserButton")));
        QTRY_COMPARE(currentRoute(), QStringLiteral("/RegisterUserScreen"));
        // The demo page has no fields: the keys only walk to its tab, and the start button then
        // has the focus for Return.
        fillForm(4, {});
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(currentRoute(), QStringLiteral("/DashboardScreen"));
        QTRY_COMPARE(users()->users()->rowCount(), 3);

        // Switch: the demo account is current; choosing the Xtream card makes it so.
        QVERIFY(evaluate(QStringLiteral("pushPageType(\"SwitchUserScreen\", {}, false)")).toBool());
        QTRY_COMPARE(currentRoute(), QStringLiteral("/SwitchUserScreen"));
        QTRY_COMPARE(focused(), QStringLiteral("userCardMain"));
        // The screen opens with the focus on the current account's card, here the demo, and not on
        // the first card.
        QCOMPARE(m_window->activeFocusItem()->parentItem()->parentItem()->property("userId").toLongLong(), demoUserId);
        // The Xtream account was added first, so it heads the list. Its id was made while saving
        // and has to be read from there.
        const qint64 xtreamId = users()->users()->users().first().id;
        QQuickItem *xtreamCard = nullptr;
        for (QQuickItem *card : items(QStringLiteral("userCardMain"))) {
            if (card->parentItem()->parentItem()->property("userId").toLongLong() == xtreamId)
                xtreamCard = card;
        }
        click(xtreamCard);
        QTRY_COMPARE(currentRoute(), QStringLiteral("/DashboardScreen"));
        // A second store on the same secure storage and preferences reads the id back, which shows
        // that the switch was written down and not only held in memory.
        const CredentialsStore credentials(*ServiceRegistry::global().find<SecureStorageService>(), *m_preferences);
        QCOMPARE(QCoro::waitFor(credentials.readCurrentUserId()), std::optional<qint64>(xtreamId));

        // Delete the M3U account from the list.
        showRoute(QStringLiteral("/UsersListScreen"));
        QTRY_COMPARE(evaluate(QStringLiteral("stack.currentItem.userCount")).toInt(), 3);
        const QList<QQuickItem *> deleteButtons = items(QStringLiteral("deleteButton"));
        QCOMPARE(deleteButtons.size(), 3);
        QQuickItem *m3uDelete = nullptr;
        for (QQuickItem *button : deleteButtons) {
            // The delete button sits in the card's action bar, under the card's column.
            if (button->parentItem()->parentItem()->parentItem()->property("name").toString() == QLatin1String("Web list"))
                m3uDelete = button;
        }
        QVERIFY(m3uDelete);
        click(m3uDelete);
        // Present and visible is not enough, as the dialog may still be opening; a click sent too
        // early could miss the button.
        QTRY_VERIFY(item(QStringLiteral("deleteConfirmButton")) && item(QStringLiteral("deleteConfirmButton"))->isVisible());
        QTRY_VERIFY(screen()->findChild<QObject *>(QStringLiteral("deleteDialog"))->property("opened").toBool());
        click(item(QStringLiteral("deleteConfirmButton")));
        // The controller's list and the count on screen are checked apart, since the second
        // follows the first through QML.
        QTRY_COMPARE(users()->users()->rowCount(), 2);
        QTRY_COMPARE(evaluate(QStringLiteral("stack.currentItem.userCount")).toInt(), 2);
        // The right account is gone, not merely one of the three.
        for (const User &user : users()->users()->users())
            QVERIFY(user.name != QLatin1String("Web list"));
    }

    // An empty id is a row of its own: the address must still be well formed, with its last
    // parameter left empty.
    void qrCodeDecodesToTheDeviceLoginAddress_data()
    {
        QTest::addColumn<QString>("deviceId");
        QTest::newRow("an id") << "abc";
        QTest::newRow("no id: the address ends in device_serial=") << "";
        QTest::newRow("a UUID") << "6fb3e205-5489-44ee-ad3a-cc1f7828ed32";
    }

    // Follows the address through its whole way: built by DeviceLink, drawn by the image provider
    // and read back by a decoder that knows nothing of either.
    void qrCodeDecodesToTheDeviceLoginAddress()
    {
        QFETCH(QString, deviceId);
        DeviceIdentity identity(freshTestSecureStore());
        const DeviceLink link(identity, QUrl(QStringLiteral("https://web.zelto.example/")));
        // The base ends in a slash, and the result must hold exactly one between host and path.
        const QString address = link.deviceLoginUrlFor(deviceId);
        QCOMPARE(address, QStringLiteral("https://web.zelto.example/device/login?device_serial=") + deviceId);
        // Through the image provider, as the panel asks for it.
        QrImageProvider provider;
        QSize size;
        // The address is percent-encoded because it serves as the image id, where its own slashes
        // and question mark would otherwise be taken for parts of the image's address.
        const QImage image = provider.requestImage(QString::fromLatin1(QUrl::toPercentEncoding(address)), &size, QSize(100, 100));
        // The reported size must match the requested one.
        QCOMPARE(size, QSize(100, 100));
        // A pixel near the corner has to be white: a QR code needs a light margin around it to be
        // found by a reader.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(decodeQr(image, m_dir.path()), address);
    }
};

// The class is declared in a .cpp file, so the code moc generates for it is included after the
// class; without it the test slots would neither link nor be found.
QTEST_MAIN(TestAccountScreens)
#include "test_account_screens.moc"
