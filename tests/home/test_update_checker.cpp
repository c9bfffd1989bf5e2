/*
 * Checks the update flow at separate points: the version comparison, the request that decides
 * whether a build is offered, the opening of download links, and the dialog that shows an offer.
 * The request test runs UpdateChecker against a local HTTP server and watches the signal of the
 * UpdatePrompt it was given. The dialog test goes round the checker and calls the dialog's own
 * offer() in a QML scene, so it needs no server.
 */
#include "fixtures/http_fixture_server.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/qml_test_scene.h"
#include "update/update_checker.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The dialog comes from Zelto.Home; both statically linked plugins have to be pulled in for the
// QML imports to resolve.
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

class TestUpdateChecker : public QObject
{
    Q_OBJECT

private:
    // The dialog mirrors its layout with the interface language.
    AppTranslations m_translations;
    AppLanguage m_language{m_translations};

private Q_SLOTS:
    // Registered before the first engine is created; the object lives as long as the test class,
    // so later scenes can keep using it.
    void initTestCase() { QmlSingleton<AppLanguage>::provide(&m_language); }

    void isNewerVersion_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        // Parts compare as numbers. Compared as text, "10" would sort before "9" and the update
        // would be missed.
        QTest::newRow("1.0.10 > 1.0.9") << "1.0.10" << "1.0.9" << true;
        QTest::newRow("1.0.9 < 1.0.10") << "1.0.9" << "1.0.10" << false;
        QTest::newRow("2.0 > 1.9.9") << "2.0" << "1.9.9" << true;
        QTest::newRow("equal") << "1.2.3" << "1.2.3" << false;
        QTest::newRow("fourth part ignored") << "1.2.3.4" << "1.2.3" << false;
        // A part that is not a number counts as 0, which makes 1.2.x equal to 1.2.0.
        QTest::newRow("non-number part") << "1.2.x" << "1.2.0" << false;
        QTest::newRow("empty latest") << "" << "0.0.1" << false;
        QTest::newRow("1.10.0 > 1.9.9") << "1.10.0" << "1.9.9" << true;
        // A missing part counts as 0 too, so 2.0 and 2.0.0 are the same version.
        QTest::newRow("2.0 = 2.0.0") << "2.0" << "2.0.0" << false;
        // The last part is "1-beta", not a number, so this is 2.0.0 against 2.0.0 and nothing
        // newer.
        QTest::newRow("beta part is 0") << "2.0.1-beta" << "2.0.0" << false;
        QTest::newRow("build suffix ignored") << "1.2.3+build7" << "1.2.3" << false;
        // Tells cutting the suffix off from reading the part as 0: cut, it is 1.2.4 against 1.2.3
        // and newer; read as 0, it would be 1.2.0 and older. The row above gives false either way.
        QTest::newRow("build suffix on a newer one") << "1.2.4+build7" << "1.2.3" << true;
    }

    void isNewerVersion()
    {
        QFETCH(QString, latest);
        QFETCH(QString, current);
        // Compares with the "newer" column by name, so that column needs no fetch of its own.
        QTEST(UpdateChecker::isNewerVersion(latest, current), "newer");
    }

    void offersOnlyAUsableNewerBuild_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("forced");
        // The forced flag is passed as a JSON value and not as a bool, so that a row can also send
        // it as text.
        const auto answer = [](bool success, const char *latest, QJsonValue forced, QJsonObject links) {
            return QJsonDocument(QJsonObject{{"success", success}, {"latest_version", latest}, {"is_force_update", forced},
                                             {"download_links", links}})
                .toJson();
        };
        const QJsonObject windows{{"windows", "https:" "//dl.test/z.exe"}};
        QTest::newRow("newer, forced") << answer(true, "9.0.0", true, windows) << true << true;
        // Only a JSON boolean forces the update. The text "true" still yields an offer, but one
        // the user may put off.
        QTest::newRow("forced as text is optional") << answer(true, "9.0.0", "true", windows) << true << false;
        QTest::newRow("no windows link") << answer(true, "9.0.0", false, {{"mac", "x"}}) << false << false;
        QTest::newRow("empty link") << answer(true, "9.0.0", false, {{"windows", ""}}) << false << false;
        QTest::newRow("not successful") << answer(false, "9.0.0", false, windows) << false << false;
        // Everything else about this answer is usable; it fails because 0.0.1 is below the 1.0.0
        // the checker is given.
        QTest::newRow("not newer") << answer(true, "0.0.1", false, windows) << false << false;
    }

    void offersOnlyAUsableNewerBuild()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, offered);
        QFETCH(bool, forced);
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/api/player/check-update"), FixtureResponse{.body = answer});
        UpdatePrompt prompt;
        QSignalSpy spy(&prompt, &UpdatePrompt::updateOffered);
        UpdateChecker checker(BackendConfig(server.url().adjusted(QUrl::StripTrailingSlash), {}), QStringLiteral("1.0.0"), prompt);
        // Runs the event loop until the coroutine has finished, so the spy is complete afterwards
        // and a missing offer is a real result and not one still to come.
        QCoro::waitFor(checker.checkForUpdate());
        // value(0) gives an empty request when none arrived, so that case fails the comparison
        // instead of reading past the end.
        QCOMPARE(server.requests().value(0).query.queryItemValue(QStringLiteral("current_version")), QStringLiteral("1.0.0"));
        QCOMPARE(spy.size(), offered ? 1 : 0);
        // The flag is the signal's second argument, and may only be read when the spy has recorded
        // an offer.
        if (offered)
            QCOMPARE(spy.first().at(1).toBool(), forced);
    }

    void onlySecureLinksAreOpened_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("plain http") << "http://dl.test/z.exe";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("local file") << "file:///etc/passwd";
    }

    void onlySecureLinksAreOpened()
    {
        QFETCH(QString, link);
        UpdatePrompt prompt;
        QSignalSpy shown(&prompt, &UpdatePrompt::showMessage);
        // A refused link returns false and tells the user once through showMessage; the rows cover
        // schemes other than https.
        QVERIFY(!prompt.openDownloadLink(link));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(0).value<UiMessage>().message, QStringLiteral("Could not open the link."));
    }

    void forcedDialogRefusesEscape_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("forced") << true;
        QTest::newRow("optional") << false;
    }

    void forcedDialogRefusesEscape()
    {
        QFETCH(bool, forced);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import QtQuick\nimport Zelto.Home\nItem { width: 640; height: 480\n"
                                "  property alias dialog: dialog\n  UpdateDialog { id: dialog } }"),
                 qPrintable(scene.errors()));
        QObject *dialog = scene.rootObject()->property("dialog").value<QObject *>();
        // Functions written in QML take their untyped parameters as QVariant, so each argument has
        // to be wrapped that way for the call to find offer().
        QMetaObject::invokeMethod(dialog, "offer", Q_ARG(QVariant, QStringLiteral("https://dl.test/z.exe")), Q_ARG(QVariant, forced),
                                  Q_ARG(QVariant, QStringLiteral("9.0.0")), Q_ARG(QVariant, QString()));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // A forced update leaves out the button for putting it off.
        QCOMPARE(scene.findItem(QStringLiteral("laterButton"))->isVisible(), !forced);
        QVERIFY(!scene.findItem(QStringLiteral("releaseNotes"))->isVisible());
        // Waits for the focus to be inside the dialog before Escape is sent, so the key reaches
        // the dialog and not the page beneath.
        QTRY_VERIFY(scene.findItem(QStringLiteral("updateNowButton"))->property("hasFocus").toBool());
        scene.sendKey(Qt::Key_Escape);
        if (forced) {
            // A popup that closes stops being "opened" as soon as its exit begins.
            bool handled = false;
            // Queued behind whatever Escape has already posted to the dialog. Once it has run, a
            // close would have begun, and "opened" still being true shows that the key was
            // refused.
            QMetaObject::invokeMethod(dialog, [&handled] { handled = true; }, Qt::QueuedConnection);
            QTRY_VERIFY(handled);
            QVERIFY(dialog->property("opened").toBool());
        }
        // The optional dialog stays visible until its exit has finished, so this waits for it to
        // go; the forced one has to be visible still.
        QTRY_COMPARE(dialog->property("visible").toBool(), forced);
    }
};

QTEST_MAIN(TestUpdateChecker)
#include "test_update_checker.moc"
