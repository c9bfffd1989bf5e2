/*
 * Checks three sides of the app's look: QML sources outside the theme write no colours of their
 * own, the names in Glyphs agree with the icon font, and colours held in C++ equal those of Theme.
 * Some tests search text with regular expressions; others load small pieces of QML and compare
 * what the engine gives back. Those add qrc:/ as an import path before creating the component,
 * since the import of Zelto.Core is resolved then. The last test renders an icon, as the right
 * font name alone doesn't prove that a glyph is drawn.
 */
#include "fixtures/qml_test_scene.h"

#include "core/navigation/snackbar_service.h"

#include <QColor>
#include <QDirIterator>
#include <QFont>
#include <QHash>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A static plugin that nothing refers to can be dropped by the linker, and the import of
// Zelto.Core would then fail at run time.
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// What writes a colour in QML: a "#rgb"-style string, a colour function of Qt, or a colour name.
// "transparent" is no colour and stays allowed.
bool holdsColourLiteral(const QString &line)
{
    static const QRegularExpression hex(QStringLiteral(R"re("#[0-9A-Fa-f]{3,8}")re"));
    static const QRegularExpression function(QStringLiteral(R"re(\bQt\.(rgba|rgb|hsla|hsva|hsl|hsv|tint|lighter|darker)\s*\()re"));
    // Takes a whole string of lower-case letters: "white" is looked up, while "pinKey_backspace"
    // with its capital and underscore is not.
    static const QRegularExpression quoted(QStringLiteral(R"re("([a-z]+)")re"));
    if (hex.match(line).hasMatch() || function.match(line).hasMatch())
        return true;
    // Qt lists transparent among its names, so it is removed before the lookup; otherwise a clear
    // border would be reported.
    static const QStringList names = [] {
        QStringList list = QColor::colorNames();
        list.removeAll(QStringLiteral("transparent"));
        return list;
    }();
    for (auto it = quoted.globalMatch(line); it.hasNext();) {
        if (names.contains(it.next().captured(1)))
            return true;
    }
    return false;
}

// Turns a property name of Glyphs into the stylesheet's spelling: playCircle becomes play-circle.
// Digits stay joined to what precedes them, and a leading capital would give a leading hyphen.
QString kebabCase(const QString &camelCase)
{
    QString kebab;
    for (const QChar c : camelCase) {
        if (c.isUpper())
            kebab += QLatin1Char('-') + c.toLower();
        else
            kebab += c;
    }
    return kebab;
}

// Two icons alike in size and colour, so a difference between their images comes from the code
// point. 0x10FFFD is a private-use code point, taken here as one the font lacks.
const QByteArray glyphScene = R"(
    import QtQuick
    import Zelto.Core
    Rectangle {
        width: 200; height: 100
        color: "black"
        Icon { objectName: "known"; width: 80; height: 80; codePoint: Glyphs.playCircle; size: 64; color: "white" }
        Icon { objectName: "missing"; x: 100; width: 80; height: 80; codePoint: 0x10FFFD; size: 64; color: "white" }
    })";

// The grab finishes in a later frame, so the spy, though connected after the call, still catches
// the signal while wait() runs the event loop. An empty image means that the grab did not start or
// took over ten seconds; callers must check for it.
QImage grab(QQuickItem *item)
{
    const QSharedPointer<QQuickItemGrabResult> result = item->grabToImage();
    if (!result)
        return {};
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(10000))
        return {};
    return result->image().convertToFormat(QImage::Format_ARGB32);
}

// The grab holds the item without the black rectangle behind it, so what is not drawn stays
// transparent and alpha alone tells the glyph. The limit of 128 leaves out faint edge pixels.
int litPixels(const QImage &image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return lit;
}
} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourLiteralDetector_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("literal");
        QTest::newRow("hex") << R"(color: "#10B981")" << true;
        QTest::newRow("hex with alpha") << R"(color: "#8010B981")" << true;
        QTest::newRow("rgba") << "color: Qt.rgba(1, 1, 1, 0.7)" << true;
        QTest::newRow("name") << R"(color: hasFocus ? "white" : Theme.selection)" << true;
        QTest::newRow("transparent") << R"(border.color: "transparent")" << false;
        QTest::newRow("theme") << "color: Theme.whiteAt(0.7)" << false;
        QTest::newRow("other text") << R"(objectName: "pinKey_backspace")" << false;
    }

    void colourLiteralDetector()
    {
        QFETCH(QString, line);
        QTEST(holdsColourLiteral(line), "literal");
    }

    // Every screen takes its colours from Theme, so a change of the look is one edit.
    void colourLiteralsLiveOnlyInTheTheme()
    {
        QStringList offenders;
        int files = 0;
        QDirIterator it(QStringLiteral(ZELTO_SOURCE_DIR "/src"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/core/qml/Theme.qml")))
                continue;
            ++files;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
            int number = 0;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine());
                ++number;
                if (holdsColourLiteral(line))
                    offenders << QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(line.trimmed());
            }
        }
        // With a wrong source path the iterator finds nothing and the list of offenders stays
        // empty too; the count keeps that from passing.
        QVERIFY(files > 5);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }

    // A wrong code point shows some other icon of the font: each name is checked against the
    // font's own stylesheet.
    void glyphNamesMatchTheFontStylesheet()
    {
        QFile css(QStringLiteral(ZELTO_ICON_FONT_DIR "/materialdesignicons.css"));
        QVERIFY(css.open(QIODevice::ReadOnly));
        const QString stylesheet = QString::fromUtf8(css.readAll());
        // Captures the name without its mdi- prefix and the hex digits after the backslash, which
        // are read in base 16 below.
        static const QRegularExpression rule(QStringLiteral(R"re(\.mdi-([a-z0-9-]+)::before \{\s*content: "\\([0-9A-F]+)")re"));
        QHash<QString, int> codePoints;
        for (auto it = rule.globalMatch(stylesheet); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            codePoints.insert(match.captured(1), match.captured(2).toInt(nullptr, 16));
        }
        QVERIFY(codePoints.size() > 5000);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // Glyphs is a singleton and can't be created as an object here, so a property of a plain
        // QtObject hands its instance to C++.
        component.setData("import QtQml\nimport Zelto.Core\nQtObject { property QtObject glyphs: Glyphs }", QUrl());
        const std::unique_ptr<QObject> holder(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        QObject *glyphs = holder->property("glyphs").value<QObject *>();
        QVERIFY(glyphs);
        const QMetaObject *meta = glyphs->metaObject();
        // propertyOffset() skips inherited properties such as objectName, which is no glyph. If
        // the type declared none itself, the loop would not run and the test would pass unproven.
        QVERIFY(meta->propertyCount() > meta->propertyOffset());
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QString name = kebabCase(QString::fromLatin1(meta->property(i).name()));
            QVERIFY2(codePoints.contains(name), qPrintable(name + QStringLiteral(" is no glyph of the font")));
            QCOMPARE(meta->property(i).read(glyphs).toInt(), codePoints.value(name));
        }
    }

    // The snackbar, drawn from C++ requests, takes its colours from the theme as QML reads them.
    void snackbarColoursAreTheThemes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("shown");
        using Kind = SnackbarService::Kind;
        QTest::newRow("info") << "snackbarSurface" << SnackbarService::colorOf(Kind::info);
        QTest::newRow("success") << "snackbarSuccess" << SnackbarService::colorOf(Kind::success);
        QTest::newRow("warning") << "snackbarWarning" << SnackbarService::colorOf(Kind::warning);
        QTest::newRow("error") << "snackbarError" << SnackbarService::colorOf(Kind::error);
        SnackbarService snackbar;
        // The notice is not among the kinds asked through colorOf(), so its colour is read from
        // the third argument of the signal. The spy must exist before showNotice(), and the signal
        // has to come during that call.
        QSignalSpy notices(&snackbar, &SnackbarService::shown);
        snackbar.showNotice(QStringLiteral("display_mode"), QString());
        QTest::newRow("notice") << "noticeSurface" << notices.at(0).at(2).value<QColor>();
    }

    void snackbarColoursAreTheThemes()
    {
        QFETCH(QString, name);
        QFETCH(QColor, shown);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Zelto.Core\nQtObject { property QtObject theme: Theme }", QUrl());
        const std::unique_ptr<QObject> holder(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        const QVariant themed = holder->property("theme").value<QObject *>()->property(qPrintable(name));
        QVERIFY2(themed.isValid(), qPrintable(name + QStringLiteral(" is no colour of the theme")));
        QCOMPARE(shown, themed.value<QColor>());
    }

    void iconFontGlyphIsDrawn()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData(glyphScene), qPrintable(scene.errors()));
        QQuickItem *known = scene.findItem(QStringLiteral("known"));
        QQuickItem *missing = scene.findItem(QStringLiteral("missing"));
        QCOMPARE(known->property("font").value<QFont>().family(), QStringLiteral("Material Design Icons"));
        const QImage glyph = grab(known);
        const QImage emptyBox = grab(missing);
        QVERIFY(!glyph.isNull() && !emptyBox.isNull());
        // The item is 80 by 80, so at a scale of 1 it has 6400 pixels and 200 are about 3 percent.
        // A missing-glyph box could pass this as well, hence the comparison after it.
        QVERIFY2(litPixels(glyph) > 200, "the glyph drew almost nothing");
        QVERIFY2(glyph != emptyBox, "the glyph is drawn as the missing-glyph box");
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
