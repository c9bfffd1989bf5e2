/*
 * Tests how key events are sorted into arrows, back and select, and two helpers for the user
 * interface: opening web addresses and clearing text fields. The classifiers are called both from
 * C++ with whole events and from QML with plain key numbers. URL opening is observed through
 * handlers that record the address in place of a browser. The field tests load a small QML scene
 * and type into its window, so the text arrives by the route real keys take.
 */
#include "core/qml/key_classifier.h"
#include "core/qml/ui_utilities.h"
#include "fixtures/qml_test_scene.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked statically, and without this line the linker may drop its plugin, after
// which "import Zelto.Core" fails at run time.
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// Receives what QDesktopServices would have handed to the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices finds the handler by its name through the meta-object system, so it has to
    // remain a slot called "open" that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};
// Keys go to the window, which passes them to the item with the active focus; a scene without a
// focused field would lose them.
void typeText(QWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}
} // namespace

class TestKeyClassifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each expected string lists its letters in the order in which classifiesKeyEvents() appends
    // them. An auto-repeated press counts like a first press, and a release matches nothing except
    // "select up".
    void classifiesKeyEvents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("release");
        QTest::addColumn<bool>("autoRepeat");
        // Which classifiers hold, as letters: R L U D (arrows), B (back), S (select), s (select up).
        QTest::addColumn<QString>("expected");

        QTest::newRow("right") << int(Qt::Key_Right) << false << false << "R";
        QTest::newRow("left repeat") << int(Qt::Key_Left) << false << true << "L";
        QTest::newRow("up") << int(Qt::Key_Up) << false << false << "U";
        QTest::newRow("down") << int(Qt::Key_Down) << false << false << "D";
        QTest::newRow("right released") << int(Qt::Key_Right) << true << false << "";
        // In Qt the codes of these three characters are 0x27, 0x25 and 0x28, the numbers web key
        // codes use for the right, left and down arrows. A classifier that compared with the web
        // numbers would fail on these rows.
        QTest::newRow("apostrophe is no arrow") << int(Qt::Key_Apostrophe) << false << false << "";
        QTest::newRow("percent is no arrow") << int(Qt::Key_Percent) << false << false << "";
        QTest::newRow("parenleft is no arrow") << int(Qt::Key_ParenLeft) << false << false << "";
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << false << "B";
        QTest::newRow("remote back") << int(Qt::Key_Back) << false << false << "B";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << false << "B";
        QTest::newRow("escape released") << int(Qt::Key_Escape) << true << false << "";
        QTest::newRow("return") << int(Qt::Key_Return) << false << false << "S";
        QTest::newRow("keypad enter repeat") << int(Qt::Key_Enter) << false << true << "S";
        QTest::newRow("remote select") << int(Qt::Key_Select) << false << false << "S";
        QTest::newRow("space") << int(Qt::Key_Space) << false << false << "S";
        // A release gives "s" without "S", so an action bound to the press does not run a second
        // time when the key comes up.
        QTest::newRow("return released") << int(Qt::Key_Return) << true << false << "s";
        QTest::newRow("select released") << int(Qt::Key_Select) << true << false << "s";
        QTest::newRow("letter") << int(Qt::Key_A) << false << false << "";
        QTest::newRow("plus") << int(Qt::Key_Plus) << false << false << "";
    }

    void classifiesKeyEvents()
    {
        QFETCH(int, key);
        QFETCH(bool, release);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, expected);

        const QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QString matched;
        // Every classifier is asked for every event, so a row also fails when a key falls into a
        // second group it should not belong to.
        if (KeyClassifier::isArrowRightKey(event))
            matched += 'R';
        if (KeyClassifier::isArrowLeftKey(event))
            matched += 'L';
        if (KeyClassifier::isArrowUpKey(event))
            matched += 'U';
        if (KeyClassifier::isArrowDownKey(event))
            matched += 'D';
        if (KeyClassifier::isBackKey(event))
            matched += 'B';
        if (KeyClassifier::isSelectKey(event))
            matched += 'S';
        if (KeyClassifier::isSelectKeyUp(event))
            matched += 's';
        QCOMPARE(matched, expected);
    }

    // From QML the classifiers take a bare key number, which cannot say whether the key went down
    // or up. That is why isSelectKeyUp() is true here for Return alone.
    void classifiersAreReachableFromQml()
    {
        QQmlEngine engine;
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData(R"(
            import QtQuick
            import Zelto.Core
            Item {
                property var results: [KeyClassifier.isSelectKey(Qt.Key_Space), KeyClassifier.isBackKey(Qt.Key_Escape),
                                       KeyClassifier.isArrowRightKey(Qt.Key_Apostrophe), KeyClassifier.isSelectKeyUp(Qt.Key_Return)]
            })"),
                 qPrintable(scene.errors()));
        QCOMPARE(scene.rootObject()->property("results").toList(), QVariantList({true, true, false, true}));
    }

    void opensOnlyWebAddresses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QUrl("https://zelto.example/help") << true;
        // QUrl turns the scheme into lower case while parsing, so this address is equal to an
        // ordinary http one.
        QTest::newRow("http upper case") << QUrl("HTTP://zelto.example/") << true;
        QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QUrl("javascript:alert(1)") << false;
        QTest::newRow("custom scheme") << QUrl("zelto://open") << false;
        QTest::newRow("empty") << QUrl() << false;
    }

    void opensOnlyWebAddresses()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, opened);

        UrlRecorder recorder;
        // Handlers are set for the refused schemes too. If one of those addresses got through, it
        // would land in the recorder and fail the comparison instead of starting a program on the
        // test machine.
        for (const char *scheme : {"http", "https", "file", "javascript", "zelto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        QCOMPARE(UiUtilities::openExternalUrl(url), opened);
        // The return value alone is not enough: the address must have been handed over exactly
        // once and unchanged, or not at all.
        QCOMPARE(recorder.opened, opened ? QList<QUrl>{url} : QList<QUrl>{});
        // Handlers are registered for the whole process, and these point to a local object, so
        // they are removed before it goes out of scope.
        for (const char *scheme : {"http", "https", "file", "javascript", "zelto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // The three types have no common text base class in QML, so each must be shown to work with
    // the same helper. The focus is set in the markup so that typed keys arrive.
    void clearsTextFields_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("TextInput") << QByteArray("TextInput { objectName: 'field'; width: 200; height: 30; focus: true }");
        QTest::newRow("TextField") << QByteArray("TextField { objectName: 'field'; width: 200; focus: true }");
        QTest::newRow("TextEdit") << QByteArray("TextEdit { objectName: 'field'; width: 200; height: 30; focus: true }");
    }

    void clearsTextFields()
    {
        QFETCH(QByteArray, field);

        QQmlEngine engine;
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import QtQuick\nimport QtQuick.Controls\nItem { width: 300; height: 100\n" + field + "\n}"),
                 qPrintable(scene.errors()));
        QQuickItem *input = scene.findItem("field");
        QVERIFY(input);
        typeText(scene.window(), "matrix");
        QCOMPARE(input->property("text").toString(), QStringLiteral("matrix"));
        // Selects from position 1 up to but not including 4, which in "matrix" is "atr". Clearing
        // then starts from a field with a live selection and a cursor away from 0.
        QVERIFY(QMetaObject::invokeMethod(input, "select", Q_ARG(int, 1), Q_ARG(int, 4)));
        QCOMPARE(input->property("selectedText").toString(), QStringLiteral("atr"));

        UiUtilities::clearTextField(input);
        QCOMPARE(input->property("text").toString(), QString());
        QCOMPARE(input->property("selectedText").toString(), QString());
        QCOMPARE(input->property("cursorPosition").toInt(), 0);

        // The field must still have the focus and accept input after it was cleared, with nothing
        // of the old text coming back.
        typeText(scene.window(), "up");
        QCOMPARE(input->property("text").toString(), QStringLiteral("up"));
    }
};

// Windows and key events need a GUI application, so the guiless variant would not do.
QTEST_MAIN(TestKeyClassifier)
#include "test_key_classifier.moc"
