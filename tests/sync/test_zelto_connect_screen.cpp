/*
 * Drives the sync screen end to end: keys go into the real QML window, and the results are read
 * from QML items, from the controller and from the service behind it. Before each test, init()
 * builds the service registry, a local installation and the controller, and only then loads the
 * QML, which has to find all of them in place; cleanup() takes them down in the opposite
 * direction. A test opens the screen with openScreen(), moves the focus by arrow keys, and waits
 * with QTRY checks because pages, dialogs and network work finish through the event loop. Pairing
 * tests bring up a second server on loopback.
 */
#include "core/translations/app_language.h"
#include "app/full_root.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/qml_test_scene.h"
#include "core/navigation/snackbar_service.h"
#include "core/registry/service_registry.h"
#include "sync/zelto_connect_controller.h"
#include "sync_installation.h"

#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The modules are linked statically, so their plugins must be imported here by name; otherwise the
// linker may drop them and the engine fails to find the QML types.
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_SyncPlugin)

// The sync screen in the application's root, driven by keys against a second installation on
// loopback. The screen's controller is this test's own, so its server and scan stay on loopback.
class TestZeltoConnectScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // cleanup() leaves this alive. It is replaced by the next init(), when the registry built on
    // it has already been cleared.
    std::unique_ptr<Preferences> m_preferences;
    // Declared before the controller and the engine, so implicit destruction also runs engine,
    // controller, installation.
    std::unique_ptr<SyncInstallation> m_here;
    std::unique_ptr<ZeltoConnectController> m_controller;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Owned by the engine as its root object, so it dangles from the engine's reset until init()
    // sets it again.
    QQuickWindow *m_window{nullptr};

    // Runs the expression with the root window as scope, so names such as pushNamed and stack
    // resolve as they do inside the root QML. A script error is only logged and gives an invalid
    // QVariant; toBool() turns that into false, so the caller's check fails or retries.
    QVariant evaluate(const QString &expression)
    {
        QQmlExpression script(qmlContext(m_window), m_window, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    // Depth-first search of the visual tree for the first visible match. isVisible() also takes
    // the ancestors into account, so an item on a hidden page is passed over. Returns nullptr when
    // nothing matches, which tests also use to assert that something is absent.
    QQuickItem *item(const QString &objectName) const
    {
        // A std::function rather than auto, because the lambda calls itself by name.
        std::function<QQuickItem *(QQuickItem *)> visit = [&](QQuickItem *at) -> QQuickItem * {
            if (at->objectName() == objectName && at->isVisible())
                return at;
            for (QQuickItem *child : at->childItems())
                if (QQuickItem *found = visit(child))
                    return found;
            return nullptr;
        };
        return visit(m_window->contentItem());
    }

    // Climbs from the focused item to the nearest named ancestor. Gives an empty string when
    // nothing has the focus or no ancestor has a name.
    QString focused() const
    {
        QQuickItem *at = m_window->activeFocusItem();
        // A text field's inner editor has no name; its field has.
        while (at && at->objectName().isEmpty())
            at = at->parentItem();
        return at ? at->objectName() : QString();
    }

    /** Presses Down until @p objectName has the focus, as a remote would. */
    void focusByKeys(const QString &objectName, Qt::Key key = Qt::Key_Down)
    {
        // Presses nothing if the focus is already there. The limit of 80 keeps an unreachable item
        // from looping forever; the comparison below then reports where the focus ended up.
        for (int i = 0; i < 80 && focused() != objectName; ++i)
            QTest::keyClick(m_window, key);
        QCOMPARE(focused(), objectName);
    }

    // Searches downwards only. For a control above the focus, tests call focusByKeys() with Key_Up
    // and press Return themselves.
    void choose(const QString &objectName)
    {
        focusByKeys(objectName);
        QTest::keyClick(m_window, Qt::Key_Return);
    }

    void typeText(const QString &text)
    {
        // Sends one key click per character to whatever has the focus. toLatin1() gives 0 for
        // characters outside Latin-1, so the text must stay within that set.
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }

    // Searches the QObject tree, since a QML Popup is not a QQuickItem and item() can't return it.
    // A closed popup is found too, so callers check "opened" or "visible" themselves.
    QObject *popup(const QString &objectName) const { return m_window->findChild<QObject *>(objectName); }

    // On top of another page, as the way in from the account list opens it, so Back has a page to return to.
    void openScreen(const QString &arguments)
    {
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"/UsersListScreen\", {}, true)")).toBool());
        // The arguments are pasted in as a JavaScript object literal: "{}" leads to the PIN gate,
        // "{ pinVerified: true }" goes past it.
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"/ZeltoConnectScreen\", %1, false)").arg(arguments)).toBool());
        // The route name can match while the page is still sliding in, so the stack must be idle
        // as well before keys are sent.
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/ZeltoConnectScreen\"")).toBool());
        allowKeysInQuickSuccession(m_window->contentItem());
    }

private Q_SLOTS:
    // Redirects the standard locations to test directories, so a run leaves the user's own
    // settings and data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_engine.reset();
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        // Set before the root is built from these preferences. The address is on loopback, so
        // backend calls don't leave the machine.
        m_preferences->setString(QStringLiteral("backend_url"), QStringLiteral("http://127.0.0.1:9"));
        buildFullRoot(m_dir.filePath(QStringLiteral("boxes")), *m_preferences);
        m_here = std::make_unique<SyncInstallation>();
        m_here->addUser(21, QStringLiteral("http://here.example"), QStringLiteral("hugo"));
        m_controller = std::make_unique<ZeltoConnectController>(*m_here->service, nullptr);
        // Must come before load(), so that the QML gets this controller. Ownership stays with
        // m_controller, which therefore has to outlive the engine.
        QmlSingleton<ZeltoConnectController>::provide(m_controller.get());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        // Initial properties only take effect if set before load(). The tests compare English
        // texts, hence the fixed language.
        m_engine->setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        // A failed load leaves rootObjects() empty; value(0) then gives a null pointer, which the
        // next check catches.
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        m_window->resize(1280, 720);
        m_window->show();
        m_window->requestActivate();
        // Key clicks depend on the active focus, which a window has only while it is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup()
    {
        // The engine goes first because its QML objects use the controller and the registered
        // services; the controller goes before the installation whose service it was given.
        m_engine.reset();
        m_controller.reset();
        m_here.reset();
        ServiceRegistry::global().clear();
    }

    // The way in asks for the app PIN; only then does the server start.
    void asksForTheAppPinFirst()
    {
        openScreen(QStringLiteral("{}"));
        QObject *pad = popup(QStringLiteral("zeltoConnectGatePin"));
        QVERIFY(pad);
        QTRY_VERIFY(pad->property("opened").toBool());
        // Checked while the gate is still open, to show that opening the screen alone starts no
        // server.
        QVERIFY(!m_here->service->isListening());
        typeText(QStringLiteral("1234"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(m_controller->isServerReady());
        // The port is known only once the server is bound, so the expected text is built from
        // boundPort().
        QTRY_COMPARE(item(QStringLiteral("localAddressLabel"))->property("text").toString(),
                     QStringLiteral("IP: 127.0.0.1:%1").arg(m_here->service->boundPort()));
        QCOMPARE(item(QStringLiteral("localPinChip"))->property("text").toString(), QStringLiteral("PIN: 1234"));

        // Escape closes the screen and with it the server (a key right after the PIN's OK counts as its bounce).
        QTRY_VERIFY(!m_here->service->isListening() || (QTest::keyClick(m_window, Qt::Key_Escape), false));
    }

    void cancellingThePinLeavesTheScreen()
    {
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"/UsersListScreen\", {}, true)")).toBool());
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"/ZeltoConnectScreen\", {}, false)")).toBool());
        QObject *pad = nullptr;
        // The popup may not exist yet right after the push, so it is looked up again on each
        // retry.
        QTRY_VERIFY((pad = popup(QStringLiteral("zeltoConnectGatePin"))) && pad->property("opened").toBool());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName !== \"/ZeltoConnectScreen\"")).toBool());
        QVERIFY(!m_here->service->isListening());
    }

    // Takes the code from the dialog's image source through the image provider to a PNG, and has
    // the external zbarimg tool read it back. That tool must be installed: if it can't start,
    // waitForFinished() returns false and the test fails.
    void theQrCodeDecodesBack()
    {
        openScreen(QStringLiteral("{ pinVerified: true }"));
        QTRY_VERIFY(m_controller->isServerReady());
        choose(QStringLiteral("showQrButton"));
        QObject *dialog = popup(QStringLiteral("qrDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(focused(), QStringLiteral("qrOkButton"));
        const QString source = item(QStringLiteral("qrCodeImage"))->property("source").toString();
        QVERIFY(source.startsWith(QStringLiteral("image://qr/")));
        QQuickImageProvider *provider = static_cast<QQuickImageProvider *>(m_engine->imageProvider(QStringLiteral("qr")));
        QVERIFY(provider);
        QSize size;
        const QImage image = provider->requestImage(source.mid(QStringLiteral("image://qr/").size()), &size, QSize(200, 200));
        QCOMPARE(size, QSize(200, 200));
        const QString file = m_dir.filePath(QStringLiteral("qr.png"));
        QVERIFY(image.save(file));
        QProcess zbar;
        // --raw prints the payload without its symbology prefix and -q drops the statistics, so
        // after trimming only the encoded text remains.
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        QVERIFY(zbar.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
                 QStringLiteral("http://127.0.0.1:%1?pin=1234").arg(m_here->service->boundPort()));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Starts with everything selected: the first Return clears one category and "select all" with
    // it, the second restores both. Clearing "select all" then clears the categories too.
    void itemsAndSelectAllFollowEachOther()
    {
        openScreen(QStringLiteral("{ pinVerified: true }"));
        choose(QStringLiteral("syncItem3"));
        QVERIFY(!m_controller->syncCategories());
        QVERIFY(!m_controller->selectAll());
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(m_controller->syncCategories() && m_controller->selectAll());
        focusByKeys(QStringLiteral("selectAllControl"), Qt::Key_Up);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(!m_controller->selectAll());
        QVERIFY(!m_controller->syncAccounts() && !m_controller->syncRadio());
        choose(QStringLiteral("replaceMode"));
        QTRY_VERIFY(m_controller->replaceMode());
    }

    void anEmptyTargetFailsAtOnce()
    {
        openScreen(QStringLiteral("{ pinVerified: true }"));
        // Attached before the button is pressed, so that a message emitted at once is still
        // counted.
        QSignalSpy shown(ServiceRegistry::global().find<SnackbarService>(), &SnackbarService::shown);
        choose(QStringLiteral("startSyncButton"));
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Sync Failed"));
        QCOMPARE(shown.at(0).at(1).toString(), QStringLiteral("Please enter target device IP address"));
        // No stage line means the sync never got under way.
        QVERIFY(!item(QStringLiteral("syncStageLine")));
    }

    // A PIN pasted with a space keeps its digits.
    void aPastedPinKeepsItsDigits()
    {
        openScreen(QStringLiteral("{ pinVerified: true }"));
        focusByKeys(QStringLiteral("targetPinField"));
        QGuiApplication::clipboard()->setText(QStringLiteral("47 11"));
        // A paste reaches the field as one piece, "47 11", unlike typeText(), so this covers
        // filtering of whole text rather than of single keys.
        QTest::keyClick(m_window, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(m_controller->targetPin(), QStringLiteral("4711"));
        QCOMPARE(item(QStringLiteral("targetPinField"))->property("text").toString(), QStringLiteral("4711"));
    }

    // In Arabic the address and the PIN stay left to right; each field's icon keeps to the room left
    // for it and its placeholder starts past the icon.
    void theTargetFieldsKeepTheirIconsClearOfTheTextInArabic()
    {
        // Switched after init() has loaded the root in English but before the screen is created.
        ServiceRegistry::global().find<AppLanguage>()->setLanguage(QStringLiteral("ar"));
        openScreen(QStringLiteral("{ pinVerified: true }"));
        for (const QString &name : {QStringLiteral("targetAddressField"), QStringLiteral("targetPinField")}) {
            QQuickItem *field = item(name);
            QVERIFY(field);
            const QList<QQuickItem *> children = field->childItems();
            // The children have no names to search for: the icon is recognised by its codePoint
            // property, the placeholder by a text equal to the field's placeholderText.
            const auto icon = std::find_if(children.begin(), children.end(), [](QQuickItem *child) { return child->property("codePoint").isValid(); });
            const auto placeholder = std::find_if(children.begin(), children.end(), [field](QQuickItem *child) {
                return child->property("text") == field->property("placeholderText");
            });
            QVERIFY(icon != children.end() && placeholder != children.end());
            // Mapped into the field's coordinates, so it can be compared with leftPadding and with
            // the x of the placeholder, a direct child.
            const QRectF iconBox = (*icon)->mapRectToItem(field, QRectF(0, 0, (*icon)->width(), (*icon)->height()));
            QVERIFY2(iconBox.right() <= field->property("leftPadding").toReal(), qPrintable(name));
            // The text may be narrower than its item, so its left edge depends on the alignment in
            // effect after mirroring. With x 40, width 200 and contentWidth 120, free is 80: the
            // text starts at 120 when right-aligned, at 80 when centred and at 40 when
            // left-aligned.
            const qreal free = (*placeholder)->width() - (*placeholder)->property("contentWidth").toReal();
            const int alignment = (*placeholder)->property("effectiveHorizontalAlignment").toInt();
            const qreal textLeft = (*placeholder)->x() + (alignment == Qt::AlignRight ? free : alignment == Qt::AlignHCenter ? free / 2 : 0);
            QVERIFY2(textLeft >= iconBox.right(), qPrintable(QStringLiteral("%1: the placeholder starts at %2, the icon ends at %3").arg(name).arg(textLeft).arg(iconBox.right())));
        }
    }

    // Auto-Discover tells that it searches for as long as the scan runs, then that it found nothing.
    void discoveryShowsThatItSearches()
    {
        // A peer that never answers: the scan waits for its probe's time-out.
        HttpFixtureServer silent;
        QVERIFY(silent.start());
        silent.route("GET", QStringLiteral("/api/zelto_connect/info"), FixtureResponse{.stall = true});
        ZeltoConnectEnvironment environment = SyncInstallation::loopback();
        environment.scanPorts = {silent.port()};
        environment.localIpv4 = [] { return QStringLiteral("127.0.0.9"); };
        // The controller is released before the installation it was built on is replaced. The new
        // one is provided before the screen opens, so the screen works with this environment.
        m_controller.reset();
        m_here = std::make_unique<SyncInstallation>(std::move(environment));
        m_controller = std::make_unique<ZeltoConnectController>(*m_here->service, nullptr);
        QmlSingleton<ZeltoConnectController>::provide(m_controller.get());

        openScreen(QStringLiteral("{ pinVerified: true }"));
        focusByKeys(QStringLiteral("discoverButton"));
        QQuickItem *button = item(QStringLiteral("discoverButton"));
        // True when a visible text matches and the presence of a running spinner equals the flag;
        // passing false thus demands that no spinner runs.
        const auto shows = [button](const QString &text, bool spinning) {
            const QList<QQuickItem *> parts = button->findChildren<QQuickItem *>();
            const bool hasText = std::any_of(parts.begin(), parts.end(), [&](QQuickItem *part) {
                return part->isVisible() && part->inherits("QQuickText") && part->property("text").toString() == text;
            });
            const bool hasSpinner = std::any_of(parts.begin(), parts.end(), [](QQuickItem *part) {
                return part->isVisible() && part->inherits("QQuickBusyIndicator") && part->property("running").toBool();
            });
            return hasText && hasSpinner == spinning;
        };
        QVERIFY(shows(QStringLiteral("Auto-Discover Devices"), false));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(m_controller->isScanning());
        // Checked without a retry: label and spinner must already have changed when isScanning()
        // turns true.
        QVERIFY(shows(QStringLiteral("Searching local Wi-Fi..."), true));
        QTRY_VERIFY_WITH_TIMEOUT(!m_controller->isScanning(), 20000);
        // Shows that the scan did reach the silent peer, so the empty result doesn't come from
        // probing nothing.
        QVERIFY(silent.requestCount(QStringLiteral("/api/zelto_connect/info")) > 0);
        QTRY_VERIFY(shows(QStringLiteral("Auto-Discover Devices"), false));
        QVERIFY(item(QStringLiteral("noDevicesFound")));
    }

    // Both ways through the screen: import the other's accounts here, then send ours there.
    void syncsWithAnotherInstallationBothWays()
    {
        SyncInstallation other;
        other.appPin = QStringLiteral("5678");
        other.addUser(31, QStringLiteral("http://other.example"), QStringLiteral("olga"));
        // The other side's server is started directly, without a screen or PIN gate of its own.
        QVERIFY(other.service->startServer());

        openScreen(QStringLiteral("{ pinVerified: true }"));
        QTRY_VERIFY(m_controller->isServerReady());
        focusByKeys(QStringLiteral("targetAddressField"));
        typeText(other.address());
        QCOMPARE(m_controller->targetAddress(), other.address());
        focusByKeys(QStringLiteral("targetPinField"));
        // The field drops what isn't a digit: "5a6-78" becomes "5678", the other installation's
        // PIN.
        typeText(QStringLiteral("5a6-78"));
        QCOMPARE(m_controller->targetPin(), QStringLiteral("5678"));

        focusByKeys(QStringLiteral("directionImport"), Qt::Key_Up);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(m_controller->directionValue(), ZeltoConnectController::pullFromTargetValue());
        choose(QStringLiteral("startSyncButton"));
        QObject *result = popup(QStringLiteral("syncResultDialog"));
        QTRY_VERIFY_WITH_TIMEOUT(result->property("opened").toBool(), 20000);
        // Only olga's account comes over, hence a count of 1; hugo's stays in place beside it in
        // the list below.
        QCOMPARE(result->property("lines").toStringList().value(0), QStringLiteral("• Accounts: 1"));
        QCOMPARE(m_here->userKeys(), (QStringList{"21 http://here.example hugo", "31 http://other.example olga"}));
        QCOMPARE(focused(), QStringLiteral("resultOkButton"));
        QTest::keyClick(m_window, Qt::Key_Return);
        // The same dialog object serves the second sync. It must be closed here, or the next wait
        // for "opened" would be met by this first result.
        QTRY_VERIFY(!result->property("visible").toBool());

        focusByKeys(QStringLiteral("directionExport"), Qt::Key_Up);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(m_controller->directionValue(), ZeltoConnectController::sendToTargetValue());
        choose(QStringLiteral("startSyncButton"));
        QTRY_VERIFY_WITH_TIMEOUT(result->property("opened").toBool(), 20000);
        // The other side started with account 31 alone, so equal lists mean that account 21 has
        // arrived there.
        QCOMPARE(other.userKeys(), m_here->userKeys());
    }
};

// The test class is defined in a .cpp, so its moc output has to be included below, after the
// class.
QTEST_MAIN(TestZeltoConnectScreen)
#include "test_zelto_connect_screen.moc"
