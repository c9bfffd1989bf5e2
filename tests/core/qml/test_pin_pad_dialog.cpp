/*
 * Drives the PIN dialog the way a user does, with digit keys, a remote's arrows and select, and
 * the mouse, and checks what it submits. Each data row gets a fresh QML engine and scene from
 * init(). A test then calls open(), which configures the dialog and gives its keys a clock under
 * the test's control, and run(), which plays a list of steps written as text. Results are read
 * back from properties of the scene, while wrong entries show up as signals of the snackbar
 * service that the whole class shares.
 */
#include "core/navigation/snackbar_service.h"
#include "fixtures/qml_test_scene.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Keeps the statically linked QML module in the program, so that the scene's "import Zelto.Core"
// can be resolved.
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// The scene records what the dialog reports. The submissions array is replaced through concat()
// rather than changed in place, since only an assignment notifies a var property.
// openWhenSubmitted keeps whether the dialog was still open at the moment the signal arrived,
// which could not be found out afterwards.
const QByteArray dialogScene = R"(
    import QtQuick
    import Zelto.Core
    Item {
        width: 600; height: 600
        property alias dialog: dialog
        property var submissions: []
        // The keys' clock: every step moves it on, so no press falls within a drop time.
        property QtObject clock: QtObject {
            property real ms: 0
            function now() { return ms }
        }
        property bool openWhenSubmitted: false
        PinPadDialog {
            id: dialog
            title: "Enter PIN"
            onSubmitted: (pin) => {
                openWhenSubmitted = dialog.opened
                submissions = submissions.concat([pin])
            }
        }
    })";

// Keys of the scene's steps.
const QHash<QString, Qt::Key> namedKeys{
    {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down},
    {"Enter", Qt::Key_Return}, {"Backspace", Qt::Key_Backspace}, {"Escape", Qt::Key_Escape}, {"Back", Qt::Key_Back},
};
} // namespace

class TestPinPadDialog : public QObject
{
    Q_OBJECT

private:
    // Declared before the engine and so destroyed after it, because the QML side holds on to this
    // object.
    SnackbarService m_snackbar;
    std::unique_ptr<QQmlEngine> m_engine;
    // Built on *m_engine, so it has to go first; the member order and cleanup() both see to that.
    std::unique_ptr<QmlTestScene> m_scene;

    // Looked up anew on every call, as init() replaces the scene for each row and a stored pointer
    // would be left dangling.
    QObject *dialog() const { return m_scene->rootObject()->property("dialog").value<QObject *>(); }
    QString pin() const { return dialog()->property("pin").toString(); }
    bool isOpen() const { return dialog()->property("opened").toBool(); }
    QStringList submissions() const { return m_scene->rootObject()->property("submissions").toStringList(); }
    QQuickItem *item(const QString &name) const { return m_scene->findItem(name); }

    QObject *clock() const { return m_scene->rootObject()->property("clock").value<QObject *>(); }

    // Further than the tap and key drop times of the pad's keys.
    void advanceClock() { clock()->setProperty("ms", clock()->property("ms").toDouble() + 1000); }

    // The clock moves before the press, so that two equal keys in a row, as in "main:0000", count
    // as separate presses.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        advanceClock();
        QTest::keyClick(m_scene->window(), key, modifiers);
    }

    // Steps: "main:1234" digits of the main row, "pad:1234" numeric keypad, "click:<objectName>",
    // or a key name of namedKeys.
    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            if (step.startsWith("main:") || step.startsWith("pad:")) {
                const bool keypad = step.startsWith("pad:");
                // Digit key codes follow one another, so '7' becomes Key_0 + 7. Main row and
                // keypad send the same code and differ in the modifier alone.
                for (const QChar digit : step.mid(step.indexOf(':') + 1))
                    key(Qt::Key(Qt::Key_0 + digit.digitValue()), keypad ? Qt::KeypadModifier : Qt::NoModifier);
            } else if (step.startsWith("click:")) {
                // Drops the six characters of "click:" and leaves the object name.
                QQuickItem *target = item(step.mid(6));
                QVERIFY2(target, qPrintable(step));
                advanceClock();
                // The click is given in window coordinates, so the centre of the item is mapped to
                // the scene first.
                QTest::mouseClick(m_scene->window(), Qt::LeftButton, {},
                                  target->mapToScene({target->width() / 2, target->height() / 2}).toPoint());
            } else {
                // A misspelt step must fail here; value() would otherwise return a default key and
                // the row would test something else.
                QVERIFY2(namedKeys.contains(step), qPrintable(step));
                key(namedKeys.value(step));
            }
        }
    }

    // Without an expected PIN the dialog takes any four digits.
    void open(const std::optional<QString> &expectedPin = std::nullopt)
    {
        // Two properties keep "no PIN required" apart from "PIN required but unknown": nullopt
        // gives false and an empty string, an empty PIN gives true and an empty string. Both are
        // set before the dialog opens.
        dialog()->setProperty("requiresPin", expectedPin.has_value());
        dialog()->setProperty("expectedPin", expectedPin.value_or(QString()));
        QVERIFY(QMetaObject::invokeMethod(dialog(), "open"));
        QTRY_VERIFY(isOpen());
        // All fourteen keys get the scene's clock. One left on its own clock would measure real
        // time, and quick test presses could fall within its drop time.
        for (const char *name : {"pinKey_1", "pinKey_2", "pinKey_3", "pinKey_4", "pinKey_5", "pinKey_6", "pinKey_7",
                                    "pinKey_8", "pinKey_9", "pinKey_0", "pinKey_C", "pinKey_backspace", "pinOk", "pinCancel"}) {
            QQuickItem *padKey = item(QLatin1String(name));
            QVERIFY2(padKey, name);
            padKey->setProperty("clock", QVariant::fromValue(clock()));
        }
    }

private Q_SLOTS:
    void init()
    {
        // Provided before the engine exists, so that QML loaded later finds the very service the
        // tests spy on.
        QmlSingleton<SnackbarService>::provide(&m_snackbar);
        m_engine = std::make_unique<QQmlEngine>();
        // The static module keeps its QML files in resources, under :/Zelto/Core.
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(dialogScene), qPrintable(m_scene->errors()));
    }

    void cleanup()
    {
        // The scene depends on the engine, so it is destroyed first.
        m_scene.reset();
        m_engine.reset();
    }

    // Arrow steps start from the "1" key. In the row that gives "1250", Enter types 1, Right leads
    // to 2, Down to 5, and two more Downs pass 8 and reach 0.
    void entersDigits_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("pin");
        QTest::newRow("main row") << QStringList{"main:1234"} << "1234";
        QTest::newRow("numeric keypad") << QStringList{"pad:1234"} << "1234";
        // Digits beyond the fourth are dropped; they neither replace the last one nor start a new
        // entry.
        QTest::newRow("fifth digit ignored") << QStringList{"main:12345"} << "1234";
        QTest::newRow("backspace removes the last") << QStringList{"main:123", "Backspace"} << "12";
        QTest::newRow("backspace on empty") << QStringList{"Backspace", "main:7"} << "7";
        QTest::newRow("pad keys by mouse") << QStringList{"click:pinKey_4", "click:pinKey_0", "click:pinKey_4"} << "404";
        QTest::newRow("pad backspace by mouse") << QStringList{"main:98", "click:pinKey_backspace"} << "9";
        // The pad opens on its "1" key.
        QTest::newRow("pad keys by arrows and select")
            << QStringList{"Enter", "Right", "Enter", "Down", "Enter", "Down", "Down", "Enter"} << "1250";
        // Select acts on the focused key even when the entry is complete, so it clears 1234 here
        // instead of submitting it.
        QTest::newRow("select on C with four digits clears")
            << QStringList{"main:1234", "Down", "Down", "Down", "Down", "Enter"} << "";
        QTest::newRow("typing while a pad key has the focus") << QStringList{"Right", "Right", "main:86"} << "86";
    }

    void entersDigits()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, pin);
        open();
        run(steps);
        // The fetched value hides the method of the same name, hence the explicit this.
        QCOMPARE(this->pin(), pin);
        QVERIFY(isOpen());
        // Four digits alone submit nothing, even in the rows that fill the entry; a separate Enter
        // or OK is needed.
        QCOMPARE(submissions(), QStringList());
        for (int i = 0; i < 4; ++i) {
            QQuickItem *dot = item("pinDot" + QString::number(i));
            QVERIFY(dot);
            // The dots fill from the left: after "404" dots 0 to 2 are filled and dot 3 is not.
            QCOMPARE(dot->property("filled").toBool(), i < pin.size());
        }
    }

    void submitsFourDigits_data()
    {
        // A null expected PIN is "no PIN required"; an empty one is a PIN that could not be read.
        QTest::addColumn<QVariant>("expectedPin");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("submitted");
        QTest::addColumn<int>("wrongPins");
        const QVariant anyPin;
        const QVariant pin(QStringLiteral("2580"));
        // Empty but not null, so submitsFourDigits() passes it on as a required PIN. A default
        // QVariant is null and means that any PIN will do.
        const QVariant unknownPin(QString(""));
        QTest::newRow("any PIN by Enter") << anyPin << QStringList{"main:0000", "Enter"} << QStringList{"0000"} << 0;
        QTest::newRow("any PIN by OK click") << anyPin << QStringList{"pad:9876", "click:pinOk"} << QStringList{"9876"} << 0;
        // Too short an entry is not a wrong PIN: both ways of submitting are tried, and no
        // snackbar may appear.
        QTest::newRow("Enter with three digits does nothing")
            << anyPin << QStringList{"main:123", "Enter", "click:pinOk"} << QStringList{} << 0;
        QTest::newRow("matching PIN") << pin << QStringList{"main:2580", "Enter"} << QStringList{"2580"} << 0;
        // Works only if the refused 1234 is cleared; otherwise the digits of 2580 would be ignored
        // as a fifth and later ones.
        QTest::newRow("wrong then right")
            << pin << QStringList{"main:1234", "Enter", "main:2580", "Enter"} << QStringList{"2580"} << 1;
        QTest::newRow("two wrong tries") << pin << QStringList{"main:1111", "Enter", "pad:2222", "Enter"}
                                         << QStringList{} << 2;
        QTest::newRow("unreadable PIN refuses every entry")
            << unknownPin << QStringList{"main:0000", "Enter", "main:2580", "click:pinOk"} << QStringList{} << 2;
        // Select on a focused pad key runs that key only, never also the submit.
        QTest::newRow("select on a pad key completing the entry")
            << anyPin << QStringList{"main:123", "Right", "Enter"} << QStringList{} << 0;
        // The second Enter comes right after the submission and must not produce another one.
        QTest::newRow("select on the focused OK submits once")
            << anyPin << QStringList{"main:4321", "Right", "Down", "Down", "Down", "Down", "Right", "Enter", "Enter"}
            << QStringList{"4321"} << 0;
    }

    void submitsFourDigits()
    {
        QFETCH(QVariant, expectedPin);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, submitted);
        QFETCH(int, wrongPins);
        // Created after init() and before the first step. The service lives as long as the test
        // class, but a new spy counts from zero, so each row sees its own messages.
        QSignalSpy snackbars(&m_snackbar, &SnackbarService::shown);
        open(expectedPin.isNull() ? std::nullopt : std::optional<QString>(expectedPin.toString()));
        run(steps);
        QCOMPARE(submissions(), submitted);
        QCOMPARE(snackbars.size(), wrongPins);
        // The signal carries title, message and colour in this order.
        for (const QList<QVariant> &shown : snackbars) {
            QCOMPARE(shown.at(0).toString(), QStringLiteral("Error"));
            QCOMPARE(shown.at(1).toString(), QStringLiteral("Incorrect PIN"));
            QCOMPARE(shown.at(2).value<QColor>(), SnackbarService::colorOf(SnackbarService::Kind::error));
        }
        // Without a submission the dialog must stay open for another try, and after a wrong PIN it
        // must be empty. The entry is not checked when no PIN was refused, as three typed digits
        // rightly remain there.
        if (submitted.isEmpty()) {
            QVERIFY(isOpen());
            if (wrongPins > 0)
                QCOMPARE(pin(), QString());
        } else {
            QTRY_VERIFY(!isOpen());
            // The dialog is already closed when it reports the PIN, so a handler of the signal
            // does not find it open.
            QCOMPARE(m_scene->rootObject()->property("openWhenSubmitted").toBool(), false);
        }
    }

    // Every row types a complete PIN first, so that a way of closing that also submitted would be
    // noticed.
    void closesWithoutSubmitting_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("Escape") << QStringList{"main:1234", "Escape"};
        QTest::newRow("remote Back") << QStringList{"main:1234", "Back"};
        QTest::newRow("Cancel click") << QStringList{"main:1234", "click:pinCancel"};
        QTest::newRow("select on Cancel") << QStringList{"main:1234", "Right", "Down", "Down", "Down", "Down", "Enter"};
    }

    void closesWithoutSubmitting()
    {
        QFETCH(QStringList, steps);
        open();
        run(steps);
        QTRY_VERIFY(!isOpen());
        QCOMPARE(submissions(), QStringList());

        // Opened again, it starts empty.
        open();
        // The same dialog object is opened twice here, so its old digits are gone only if the
        // dialog itself resets them.
        QCOMPARE(pin(), QString());
    }

    // The remote sees where it is from the start: the "1" key holds the focus and is lit, unlike
    // its neighbour; once digits are typed, Enter submits rather than pressing that key.
    void opensOnALitKey()
    {
        open();
        QQuickItem *one = item("pinKey_1");
        QQuickItem *two = item("pinKey_2");
        QTRY_VERIFY(one->hasActiveFocus());
        const auto fillOf = [this](QQuickItem *padKey) {
            // Six pixels in from the left edge at half height is on the key's fill and away from a
            // label in its middle.
            const QPointF inside = padKey->mapToScene(QPointF(6, padKey->height() / 2));
            return m_scene->window()->grabWindow().pixelColor(inside.toPoint());
        };
        // Tried repeatedly, as the lit colour need not be in the first frame that is grabbed.
        QTRY_VERIFY(fillOf(one) != fillOf(two));
        run({"main:2580", "Enter"});
        QCOMPARE(submissions(), QStringList{"2580"});
    }

    void okTakesTheFocusOnlyWithFourDigits()
    {
        open();
        // With two digits OK cannot take the focus, so the last Right stays on Cancel instead of
        // leading to a button that would do nothing.
        run({"main:12", "Right", "Down", "Down", "Down", "Down", "Right"});
        QVERIFY(item("pinCancel")->hasActiveFocus());
        // Two more digits complete the entry, and the same Right now reaches OK.
        run({"main:34", "Right"});
        QVERIFY(item("pinOk")->hasActiveFocus());
        // Leaving OK upwards leads back into the pad, to the backspace key.
        run({"Up"});
        QVERIFY(item("pinKey_backspace")->hasActiveFocus());
    }
};

// The tests open a window, send input and grab pixels, which takes a full GUI application.
QTEST_MAIN(TestPinPadDialog)
#include "test_pin_pad_dialog.moc"
