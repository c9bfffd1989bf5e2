/*
 * Drives TopNavigationLayout in a real window with keys, pointer moves and touches, and checks how
 * the bar's visibility and the keyboard focus follow each other. init() registers a new bar
 * controller for each test, and show() then loads the page from page(), in that order because the
 * page reaches the bar through its singleton. Tests send input to the window or call the
 * controller directly, then read the outcome from the controller and from items found by object
 * name. cleanup() takes the window and engine down before the objects the page was using.
 */
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/storage/preferences.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "home/settings/settings_controller.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Pulls in the statically linked QML plugin, without which the import of Zelto.Core in the test
// page could not be resolved.
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

using namespace std::chrono_literals;

namespace {
// A page in its frame: a card in the content (unless @p withCard is false), a first control above
// it, and a page-current flag.
QByteArray page(bool withCard)
{
    // The frame fills the page and names live as its tab, so a reveal is expected to select and
    // focus that tab. Its active flag is bound to pageActive on the root item, which lets a test
    // switch the page off from outside.
    QByteArray qml = "import QtQuick\nimport Zelto.Core\n"
                     "Item { width: 1000; height: 600\n"
                     "  property bool pageActive: true\n"
                     "  TopNavigationLayout { id: frame; objectName: 'frame'; anchors.fill: parent; focus: true\n"
                     "    tab: TopNavigationBarController.TopBarTab.live; active: parent.pageActive\n";
    // The card takes the focus at the start although "first" lies above it at y 200 against 300.
    // That tells the two ways back from the bar apart: focus returned to the earlier item lands on
    // the card, the fallback lands on "first".
    if (withCard)
        qml += "    TVFocusable { objectName: 'first'; y: 200; width: 200; height: 80 }\n"
               "    TVFocusable { objectName: 'card'; y: 300; width: 200; height: 80; autofocus: true }\n";
    return qml + "  } }";
}

// Object name of the tab that the test page's frame declares as its own.
const QString liveTab = QStringLiteral("topbar_TopBarTab.live");
} // namespace

class TestTopNavigationLayout : public QObject
{
    Q_OBJECT

private:
    AppTranslations m_translations;
    // Built from m_translations, which therefore has to be declared before it.
    AppLanguage m_language{m_translations};
    DeviceInfoService m_device;
    AppNavigator m_navigator;
    std::unique_ptr<TestStores> m_stores;
    std::unique_ptr<SettingsController> m_settings;
    std::unique_ptr<TopNavigationBarController> m_bar;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;

    // Builds the engine and window for the test page. The bar must already be registered, and any
    // setting the page should start with must already be made.
    void show(bool withCard = true)
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(page(withCard)), qPrintable(m_scene->errors()));
        // Waits for the autofocus to settle, so that later focus checks start from a known place.
        // Without the card there is nothing to wait for.
        if (withCard)
            QTRY_VERIFY(item(QStringLiteral("card"))->hasActiveFocus());
    }

    QQuickItem *item(const QString &name) const
    {
        QQuickItem *found = m_scene->findItem(name);
        // Stops the whole run with the missing name, so callers can use the result without
        // checking for null.
        if (!found)
            qFatal("no item %s", qPrintable(name));
        return found;
    }

    bool anyTabHasFocus() const
    {
        for (const char *tab : {"home", "live", "movies", "series"}) {
            if (item(QStringLiteral("topbar_TopBarTab.") + QLatin1String(tab))->hasActiveFocus())
                return true;
        }
        return false;
    }

private Q_SLOTS:
    // The language and the device stay the same for all tests, so they are registered once; the
    // bar is registered anew in init().
    void initTestCase()
    {
        m_device.detect(DeviceInfoService::PlatformInfo{});
        QmlSingleton<AppLanguage>::provide(&m_language);
        QmlSingleton<DeviceInfoService>::provide(&m_device);
    }

    void init()
    {
        m_stores = std::make_unique<TestStores>();
        m_settings = std::make_unique<SettingsController>(freshTestSecureStore(), m_stores->preferences,
                                                          std::nullopt);
        // Long enough that the bar never hides by itself during a test.
        m_bar = std::make_unique<TopNavigationBarController>(10min, m_settings.get(), &m_navigator);
        // Repeated for each new bar, since the connection to the navigator belongs to the bar just
        // made and the navigator is shared by all tests.
        popAndPushRoutesOf(*m_bar, m_navigator);
        QmlSingleton<TopNavigationBarController>::provide(m_bar.get());
    }

    // Users go before what they use: the window before its engine, both before the bar, and the
    // bar before the settings it points to. The stores go last because the settings were built on
    // their preferences.
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
        m_bar.reset();
        m_settings.reset();
        m_stores.reset();
    }

    void keyRevealFocusesTheFramesTabAfter60Ms()
    {
        show();
        // While the bar is hidden its tabs refuse focus, so keys on the page cannot wander into
        // it.
        QVERIFY(!item(liveTab)->property("canRequestFocus").toBool());
        QElapsedTimer clock;
        clock.start();
        m_scene->sendKey(Qt::Key_Up);
        QVERIFY(m_bar->visible());
        QCOMPARE(m_bar->currentTab(), TopNavigationBarController::TopBarTab::live);
        // The bar is already visible but the focus has not moved yet; it follows after a short
        // delay, which the clock measures.
        QVERIFY(item(QStringLiteral("card"))->hasActiveFocus());
        QTRY_VERIFY(item(liveTab)->hasActiveFocus());
        // Slightly under the nominal 60 ms, to leave room for a timer that fires a little early.
        QVERIFY(clock.elapsed() >= 55);

        // Right moves along the bar; Up there is not another reveal.
        m_scene->sendKey(Qt::Key_Right);
        QVERIFY(item(QStringLiteral("topbar_TopBarTab.movies"))->hasActiveFocus());
        // The bar is already visible, so a further reveal has to be refused.
        QVERIFY(!m_bar->revealFromKey());
    }

    void pointerRevealLeavesTheFocus()
    {
        show();
        // Four pixels from the top edge is inside the strip that watches for the pointer.
        QTest::mouseMove(m_scene->window(), QPoint(500, 4));
        QTRY_VERIFY(m_bar->visible());
        QCOMPARE(m_bar->currentTab(), TopNavigationBarController::TopBarTab::live);
        QVERIFY(item(liveTab)->property("canRequestFocus").toBool());
        // Focus stays put: wait out the key reveal's delay and beyond.
        QElapsedTimer clock;
        clock.start();
        // Keeps the event loop running for more than three times the 60 ms delay, so a focus
        // change that was wrongly scheduled would have happened by the next check.
        QTRY_VERIFY(clock.elapsed() > 200);
        QVERIFY(item(QStringLiteral("card"))->hasActiveFocus());
    }

    void hideMovesTheFocusDown_data()
    {
        QTest::addColumn<bool>("withCard");
        QTest::addColumn<bool>("byBack");
        QTest::newRow("to the card below") << true << false;
        QTest::newRow("Back hides it and the card takes the focus") << true << true;
        QTest::newRow("cleared when nothing lies below") << false << false;
    }

    void hideMovesTheFocusDown()
    {
        QFETCH(bool, withCard);
        QFETCH(bool, byBack);
        show(withCard);
        // Calls the reveal directly and not through a key, so the row without a card works too,
        // where no control on the page could receive the key.
        QVERIFY(m_bar->revealFromKey());
        QTRY_VERIFY(item(liveTab)->hasActiveFocus());
        if (byBack)
            m_scene->sendKey(Qt::Key_Escape);
        else
            m_bar->hide();
        QVERIFY(!m_bar->visible());
        QVERIFY(!anyTabHasFocus());
        // Without the card the test only asks that no tab keeps the focus, which was checked just
        // above.
        if (withCard)
            QVERIFY(item(QStringLiteral("card"))->hasActiveFocus());
        QVERIFY(!item(liveTab)->property("canRequestFocus").toBool());
    }

    void theBarStaysOpenWhileItHoldsTheFocus()
    {
        // Replaces the ten-minute bar from init() with one that would hide during the test. The
        // assignment destroys the registered bar, so the new one must be connected and registered
        // before show() loads the page.
        m_bar = std::make_unique<TopNavigationBarController>(100ms, m_settings.get(), &m_navigator);
        popAndPushRoutesOf(*m_bar, m_navigator);
        QmlSingleton<TopNavigationBarController>::provide(m_bar.get());
        show();
        m_scene->sendKey(Qt::Key_Up);
        QTRY_VERIFY(item(liveTab)->hasActiveFocus());
        QElapsedTimer clock;
        clock.start();
        // Five times the bar's delay: without the focus holding it open, it would have hidden long
        // before.
        QTRY_VERIFY(clock.elapsed() > 500);
        QVERIFY(m_bar->visible());
        QVERIFY(item(liveTab)->hasActiveFocus());

        // Once the focus is back below, the bar hides after its delay.
        m_scene->sendKey(Qt::Key_Down);
        QVERIFY(item(QStringLiteral("card"))->hasActiveFocus());
        QTRY_VERIFY(!m_bar->visible());
        QVERIFY(item(QStringLiteral("card"))->hasActiveFocus());
    }

    void hideWithTheEarlierFocusGoneFocusesThePagesFirstControl()
    {
        show();
        m_scene->sendKey(Qt::Key_Up);
        QTRY_VERIFY(item(liveTab)->hasActiveFocus());
        // Hides the item that had the focus before the reveal, so there is nothing to go back to
        // and the page's first control has to take over.
        item(QStringLiteral("card"))->setVisible(false);
        m_scene->sendKey(Qt::Key_Escape);
        QVERIFY(!m_bar->visible());
        QVERIFY(item(QStringLiteral("first"))->hasActiveFocus());
    }

    // One update's movement decides: more than 18 down on the strip reveals the bar, more than 24
    // up on the bar hides it; a slower swipe does neither.
    void swipesRevealAndHideTheBar_data()
    {
        QTest::addColumn<bool>("onTheBar");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("down on the strip by 19 a step reveals") << false << 19 << true;
        QTest::newRow("down on the strip by 18 a step does not") << false << 18 << false;
        QTest::newRow("up on the bar by 25 a step hides") << true << -25 << false;
        QTest::newRow("up on the bar by 24 a step does not") << true << -24 << true;
    }

    void swipesRevealAndHideTheBar()
    {
        QFETCH(bool, onTheBar);
        QFETCH(int, step);
        QFETCH(bool, visibleAfter);
        // Static, so that one touch device is made on first use and shared by all rows.
        static QPointingDevice *const finger = QTest::createTouchDevice();
        show();
        if (onTheBar) {
            m_bar->show(TopNavigationBarController::TopBarTab::live);
            // Waits until the panel has reached its resting place, so the finger comes down on the
            // bar and not on one still sliding in.
            QTRY_COMPARE(item(QStringLiteral("topBarPanel"))->y(), -24.0);
        }
        // Both starting points leave room for three steps inside the 600-high page: from 80 by -25
        // the finger ends at 5, and from 4 by 19 at 61.
        QPoint at(500, onTheBar ? 80 : 4);
        QQuickWindow *window = m_scene->window();
        QTest::touchEvent(window, finger).press(0, at, window);
        // Three steps show that movement is not added up. At 18 a step the finger travels 54 in
        // all, well over the threshold, and still must not reveal the bar.
        for (int update = 0; update < 3; ++update) {
            at.ry() += step;
            QTest::touchEvent(window, finger).move(0, at, window);
            // The window hands a move over with its next frame, the moves before it merged into one.
            QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
            // The spy exists before the frame is requested, so the swap cannot be missed. Waiting
            // for it in each round keeps the three moves separate; merged, 18 a step would count
            // as one larger movement.
            window->update();
            QVERIFY(drawn.wait());
        }
        QTest::touchEvent(window, finger).release(0, at, window);
        QCOMPARE(m_bar->visible(), visibleAfter);
        // Lifting the finger that hid the bar over a tab chose nothing.
        if (onTheBar && !visibleAfter)
            QCOMPARE(m_bar->currentTab(), TopNavigationBarController::TopBarTab::live);
        // The strip only watches: the page keeps its focus.
        if (!onTheBar)
            QVERIFY(item(QStringLiteral("card"))->hasActiveFocus());
    }

    void noRevealWhereTheBarMustNotAnswer_data()
    {
        QTest::addColumn<bool>("pageActive");
        QTest::addColumn<bool>("barEnabled");
        QTest::newRow("a page hidden below another") << false << true;
        QTest::newRow("the bar switched off") << true << false;
    }

    void noRevealWhereTheBarMustNotAnswer()
    {
        QFETCH(bool, pageActive);
        QFETCH(bool, barEnabled);
        // Made before show(), so the page starts with the setting in place. The page is switched
        // off only after show(), which waits for the card to take the focus.
        m_settings->setTopNavigationBarEnabled(barEnabled);
        show();
        m_scene->rootObject()->setProperty("pageActive", pageActive);
        QVERIFY(!m_bar->revealFromKey());
        m_scene->sendKey(Qt::Key_Up);
        QVERIFY(!m_bar->visible());
        QVERIFY(item(QStringLiteral("card"))->hasActiveFocus());
        // The strip depends on the setting alone: on the inactive page it is still visible, though
        // a reveal is refused there.
        QCOMPARE(item(QStringLiteral("topBarHotStrip"))->isVisible(), barEnabled);
    }

    void tabSelectedFromTheBarNavigates()
    {
        // The navigator outlives single tests, so the starting route is stated here and not
        // assumed.
        m_navigator.reportCurrentRoute(QStringLiteral("/live"));
        QStringList requests;
        connect(&m_navigator, &AppNavigator::popUntilRequested, this,
                [&requests](const QString &route) { requests.append(QStringLiteral("popUntil ") + route); });
        // The signal carries more arguments than this lambda takes; Qt drops the rest, so a
        // replace would be recorded as a push too.
        connect(&m_navigator, &AppNavigator::routeRequested, this,
                [&requests](const QString &route) { requests.append(QStringLiteral("push ") + route); });
        show();
        QVERIFY(m_bar->revealFromKey());
        QTRY_VERIFY(item(liveTab)->hasActiveFocus());
        m_scene->sendKey(Qt::Key_Right);
        m_scene->sendKey(Qt::Key_Return);
        QCOMPARE(requests, (QStringList{QStringLiteral("popUntil /DashboardScreen"), QStringLiteral("push /vod_movies")}));
        QCOMPARE(m_bar->currentTab(), TopNavigationBarController::TopBarTab::movies);
        // The lambdas write to the local list, while the navigator lives on into later tests, so
        // the connections are cut before the list goes.
        m_navigator.disconnect(this);
    }
};

// Real windows and input events need a GUI application.
QTEST_MAIN(TestTopNavigationLayout)
#include "test_top_navigation_layout.moc"
