/*
 * Drives the next-episode prompt in a real QML window and checks its countdown, its digit colour,
 * its keyboard focus and the answer it gives. A test calls open() first, which loads a fresh
 * scene, attaches a spy to the finished signal and waits for focus to settle. After that tick()
 * and sendKey() are the only input, and the tests read the result from item properties and from
 * the recorded answers. One language and one QML engine serve all the tests, while the scene and
 * the spy are dropped after each.
 */
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/qml_test_scene.h"

#include <QColor>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin is registered only when it is imported like this; otherwise the
// import in open() may not find its types.
Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

// The prompt's clock is driven by hand: its own ticks are a day apart.
class TestNextEpisodeOverlay : public QObject
{
    Q_OBJECT

private:
    // The interface in English, as a user sees it.
    AppTranslations m_translations;
    // Built from m_translations, so it must stay declared below it.
    AppLanguage m_language{m_translations};
    QQmlEngine m_engine;
    // Declared after the engine so that it is destroyed first, as the scene is built on the
    // engine.
    std::unique_ptr<QmlTestScene> m_scene;
    std::unique_ptr<QSignalSpy> m_answers;

    QObject *prompt() const { return m_scene->findItem(QStringLiteral("nextEpisodeOverlay")); }
    // A QVERIFY that fails here marks the test as failed but returns only from this helper, so the
    // calling test carries on.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QVERIFY(QMetaObject::invokeMethod(prompt(), "onTick"));
    }
    QString status() const { return m_scene->findItem(QStringLiteral("nextEpisodeStatus"))->property("text").toString(); }
    QString focusedName() const
    {
        QQuickItem *focused = m_scene->window()->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }

    void open(const QString &label)
    {
        m_scene = std::make_unique<QmlTestScene>(m_engine);
        // The label is pasted into the QML source unescaped, so it must not contain a double quote
        // or a backslash.
        QVERIFY2(m_scene->loadData(QStringLiteral("import QtQuick\nimport Zelto.Player\n"
                                                  "Item { width: 800; height: 450\n"
                                                  "  NextEpisodeOverlay { anchors.fill: parent; focus: true; tickMs: 86400000; label: \"%1\" } }")
                                       .arg(label)
                                       .toUtf8()),
                 qPrintable(m_scene->errors()));
        // The prompt is a QML item reached as a plain QObject, so the signal is named by string.
        // The spy can only be made once the scene has loaded.
        m_answers = std::make_unique<QSignalSpy>(prompt(), SIGNAL(finished(bool)));
        QTRY_COMPARE(focusedName(), QStringLiteral("nextEpisodeNext"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_language.setLanguage(QStringLiteral("en"));
        m_engine.addImportPath(QStringLiteral("qrc:/"));
    }

    void cleanup()
    {
        // The spy watches an item inside the scene, so it goes first.
        m_answers.reset();
        m_scene.reset();
    }

    void countsDownAndAnswersTrueAfterTheTenthTick()
    {
        open(QStringLiteral("Episode 2"));
        QCOMPARE(m_scene->findItem(QStringLiteral("nextEpisodeTitle"))->property("text").toString(), QStringLiteral("Next: Episode 2"));
        QCOMPARE(status(), QStringLiteral("Starting in 10 s"));
        QQuickItem *digits = m_scene->findItem(QStringLiteral("countdownDigits"));
        // Six ticks leave 4 s and white digits; the seventh leaves 3 s and turns them red.
        tick(6);
        QCOMPARE(digits->property("color").value<QColor>(), QColor(Qt::white));
        tick();
        QCOMPARE(digits->property("color").value<QColor>(), QColor(QStringLiteral("#FF5252")));
        tick(2);
        QCOMPARE(status(), QStringLiteral("Starting in 1 s"));
        QCOMPARE(m_answers->count(), 0);
        tick();
        QCOMPARE(m_answers->count(), 1);
        QCOMPARE(m_answers->at(0).at(0).toBool(), true);
        // A tick after the answer must not give a second one.
        tick();
        QCOMPARE(m_answers->count(), 1);
    }

    // Next pressed as the last tick comes answers true exactly once.
    void nextOnTheLastTickAnswersOnce()
    {
        open(QStringLiteral("Episode 2"));
        // Nine ticks leave 1 s, so the tick after the key press is the one that would have
        // answered by itself.
        tick(9);
        m_scene->sendKey(Qt::Key_Return);
        tick();
        QCOMPARE(m_answers->count(), 1);
        QCOMPARE(m_answers->at(0).at(0).toBool(), true);
    }

    void escapeAnswersFalseAtOnce_data()
    {
        QTest::addColumn<bool>("onCancel");
        QTest::newRow("on Next") << false;
        QTest::newRow("on Cancel") << true;
    }

    void escapeAnswersFalseAtOnce()
    {
        QFETCH(bool, onCancel);
        open(QString());
        QCOMPARE(m_scene->findItem(QStringLiteral("nextEpisodeTitle"))->property("text").toString(), QStringLiteral("Auto Play Next"));
        if (onCancel) {
            m_scene->sendKey(Qt::Key_Left);
            QCOMPARE(focusedName(), QStringLiteral("nextEpisodeCancel"));
            QVERIFY(!prompt()->property("playFocused").toBool());
        }
        m_scene->sendKey(Qt::Key_Escape);
        QCOMPARE(m_answers->count(), 1);
        QCOMPARE(m_answers->at(0).at(0).toBool(), false);
        // Ten ticks are a whole countdown, enough to show that the cancelled prompt no longer
        // answers true.
        tick(10);
        QCOMPARE(m_answers->count(), 1);
    }
};

int main(int argc, char *argv[])
{
    // The application must exist before the test object, whose members include a QML engine.
    QGuiApplication app(argc, argv);
    TestNextEpisodeOverlay test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_next_episode_overlay.moc"
