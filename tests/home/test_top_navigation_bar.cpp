/*
 * Exercises TopNavigationBarController without any QML: showing and hiding, the auto-hide timer,
 * the reveal listeners and the route requests that choosing a tab produces. The tests build their
 * controllers on the stack, with a delay either short enough to wait for or long enough to stay
 * out of the way. Where settings matter, useSettings() creates them before the bar is constructed,
 * because the bar takes a plain pointer to them. Signal spies and recorded string lists then show
 * what came out and in which order.
 */
#include "core/navigation/app_navigator.h"
#include "core/storage/preferences.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "home/settings/settings_controller.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Tab = TopNavigationBarController::TopBarTab;

class TestTopNavigationBar : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Declared before m_settings, which is built on it, so that it is also destroyed after it.
    std::unique_ptr<Preferences> m_preferences;

    // Null until a test calls useSettings(). The bar is then given a null pointer, which is what
    // the "no settings" rows are about.
    std::unique_ptr<SettingsController> m_settings;

    // A settings controller whose top-bar flag is @p enabled.
    void useSettings(bool enabled)
    {
        m_settings = std::make_unique<SettingsController>(SecureStore(QStringLiteral("Zelto Player Test")), *m_preferences,
                                                          std::nullopt);
        m_settings->setTopNavigationBarEnabled(enabled);
    }

private Q_SLOTS:
    // Runs before each test function and each data row. The preferences object is new but the file
    // in m_dir is the same, so a flag may be left over from an earlier row; useSettings()
    // therefore writes the flag for false as well as for true.
    void init()
    {
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini")));
    }

    // Drops the settings before the next init() replaces the preferences they were built on, and
    // returns the pointer to null for tests that want no settings.
    void cleanup() { m_settings.reset(); }

    void startsHiddenOnHome()
    {
        TopNavigationBarController bar;
        QCOMPARE(bar.visible(), false);
        QCOMPARE(bar.currentTab(), Tab::home);
        QVERIFY(bar.isEnabled());
        // The bar is hidden and enabled here, so the refusal comes from having no reveal listener
        // registered.
        QVERIFY(!bar.revealFromKey());
    }

    void showSetsTheTabAndHidesAfterTheDelay()
    {
        TopNavigationBarController bar(80ms);
        QSignalSpy visible(&bar, &TopNavigationBarController::visibleChanged);
        QSignalSpy tab(&bar, &TopNavigationBarController::currentTabChanged);
        QElapsedTimer clock;
        clock.start();
        bar.show(Tab::movies);
        QCOMPARE(bar.currentTab(), Tab::movies);
        QVERIFY(bar.visible());
        QCOMPARE(tab.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!bar.visible(), 2000);
        // A coarse timer may fire 5 % early, so 80 ms can end at about 76; the limit of 75 allows
        // for that and still proves that the delay was waited out.
        QVERIFY(clock.elapsed() >= 75);
        // One change for showing and one for hiding. Hiding leaves the tab as it was, which the
        // next check confirms.
        QCOMPARE(visible.count(), 2);
        QCOMPARE(bar.currentTab(), Tab::movies);
    }

    void showAgainRestartsTheDelay()
    {
        TopNavigationBarController bar(10s);
        // The timer is reached as a child object of the bar, so this test and those below depend
        // on the controller parenting its QTimer to itself.
        auto *autoHide = bar.findChild<QTimer *>();
        QVERIFY(autoHide);
        // A coarse timer's remaining time may move by 5 % of the delay when it is restarted.
        autoHide->setTimerType(Qt::PreciseTimer);
        bar.show(Tab::live);
        const int afterFirstShow = autoHide->remainingTime();
        // Lets more than 50 ms run off before showing again. If the first reading was 10000, this
        // waits for less than 9950; a restarted timer then reads close to 10000 again, while one
        // left running would still be below 9950.
        QTRY_VERIFY(autoHide->remainingTime() < afterFirstShow - 50);
        bar.show(Tab::series);
        QVERIFY2(autoHide->remainingTime() > afterFirstShow - 50, "the second show must restart the delay");
        QVERIFY(bar.visible());
    }

    void hideCancelsTheTimer()
    {
        TopNavigationBarController bar(50ms);
        QSignalSpy visible(&bar, &TopNavigationBarController::visibleChanged);
        auto *autoHide = bar.findChild<QTimer *>();
        QVERIFY(autoHide);
        bar.show(Tab::live);
        bar.hide();
        // The second call must change nothing: the spy still counts two changes, one from show()
        // and one from the first hide().
        bar.hide();
        QVERIFY(!autoHide->isActive());
        QCOMPARE(visible.count(), 2);
        // A hidden bar has nothing to hide, so asking for a restart must not arm the timer.
        bar.restartAutoHide();
        QVERIFY(!autoHide->isActive());
        QCOMPARE(visible.count(), 2);
    }

    void focusInsideKeepsTheBarOpenUntilItLeaves()
    {
        TopNavigationBarController bar(80ms);
        auto *autoHide = bar.findChild<QTimer *>();
        QVERIFY(autoHide);
        bar.show(Tab::live);
        bar.setFocusInside(true);
        QVERIFY(!autoHide->isActive());
        // Neither a pointer over the bar nor another show starts the delay while the focus is inside.
        bar.restartAutoHide();
        bar.show(Tab::movies);
        QVERIFY(!autoHide->isActive());
        QElapsedTimer clock;
        // Started just before the focus leaves, so the measured time covers the whole delay and
        // none of the time the bar was held open.
        clock.start();
        bar.setFocusInside(false);
        QTRY_VERIFY_WITH_TIMEOUT(!bar.visible(), 2000);
        QVERIFY2(clock.elapsed() >= 75, "the delay counts from when the focus left");
    }

    void hideIfVisible_data()
    {
        QTest::addColumn<int>("settings"); // -1 none registered, 0 bar off, 1 bar on
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("visible, no settings") << -1 << true << true;
        QTest::newRow("visible, enabled") << 1 << true << true;
        // With the bar switched off, hideIfVisible() reports false and leaves the bar showing. In
        // numbers, shown is true and hidden is false, so the last check expects shown && !hidden,
        // which is true.
        QTest::newRow("visible, disabled") << 0 << true << false;
        QTest::newRow("not visible") << 1 << false << false;
    }

    void hideIfVisible()
    {
        QFETCH(int, settings);
        QFETCH(bool, shown);
        QFETCH(bool, hidden);
        // The value -1 skips this, so m_settings stays null and the bar runs without settings.
        if (settings >= 0)
            useSettings(settings == 1);
        TopNavigationBarController bar(10s, m_settings.get());
        if (shown)
            bar.show(Tab::live);
        QCOMPARE(bar.hideIfVisible(), hidden);
        QCOMPARE(bar.visible(), shown && !hidden);
    }

    void revealFromKeyRunsTheLatestListener_data()
    {
        QTest::addColumn<int>("settings");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("revealed");
        QTest::newRow("hidden, no settings") << -1 << false << true;
        QTest::newRow("hidden, enabled") << 1 << false << true;
        QTest::newRow("hidden, disabled") << 0 << false << false;
        QTest::newRow("already visible") << 1 << true << false;
    }

    void revealFromKeyRunsTheLatestListener()
    {
        QFETCH(int, settings);
        QFETCH(bool, shown);
        QFETCH(bool, revealed);
        if (settings >= 0)
            useSettings(settings == 1);
        TopNavigationBarController bar(10s, m_settings.get());
        QStringList calls;
        // Both listeners are registered, but a reveal may only run the one added last: calls must
        // end up as "live" alone, or empty when the reveal is refused.
        bar.addRevealListener([&] { calls << "dashboard"; });
        bar.addRevealListener([&] { calls << "live"; });
        if (shown)
            bar.show(Tab::home);
        QCOMPARE(bar.revealFromKey(), revealed);
        QCOMPARE(calls, revealed ? QStringList{"live"} : QStringList());
    }

    void removedListenerNoLongerAnswers()
    {
        TopNavigationBarController bar(10s, m_settings.get());
        QStringList calls;
        bar.addRevealListener([&] { calls << "dashboard"; });
        // Unlike the first listener, this one really shows the bar, as a page would. The returned
        // number is the handle for removing it later.
        const int live = bar.addRevealListener([&, &barRef = bar] {
            calls << "live";
            barRef.show(Tab::live);
        });
        QVERIFY(bar.revealFromKey());
        QCOMPARE(bar.currentTab(), Tab::live);
        // A visible bar refuses another reveal, so it has to be hidden before the next listener
        // can be tried.
        bar.hide();
        bar.removeRevealListener(live);
        // With the newer listener gone, the older one answers again.
        QVERIFY(bar.revealFromKey());
        QCOMPARE(calls, QStringList({"live", "dashboard"}));
        // Removing the same handle a second time must be tolerated.
        bar.removeRevealListener(live);
    }

    void selectTab_data()
    {
        QTest::addColumn<QString>("currentRoute");
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<bool>("navigated");
        QTest::addColumn<QStringList>("requests");

        // Choosing the tab of the page already open requests no route, yet selectTab() still sets
        // the tab and shows the bar, as the checks common to all rows demand.
        QTest::newRow("Live on the live page only shows the bar") << "/live" << Tab::live << false << QStringList{};
        QTest::newRow("Home on the dashboard only shows the bar") << "/DashboardScreen" << Tab::home << false << QStringList{};
        QTest::newRow("Home from the series page goes back to the dashboard")
            << "/vod_series" << Tab::home << true << QStringList{"popUntil /DashboardScreen"};
        QTest::newRow("Movies from the live page")
            << "/live" << Tab::movies << true << QStringList{"popUntil /DashboardScreen", "push /vod_movies"};
        // The pop to the dashboard is requested before the push even when the dashboard is already
        // the current route.
        QTest::newRow("Series from the dashboard")
            << "/DashboardScreen" << Tab::series << true << QStringList{"popUntil /DashboardScreen", "push /vod_series"};
    }

    void selectTab()
    {
        QFETCH(QString, currentRoute);
        QFETCH(Tab, tab);
        QFETCH(bool, navigated);
        QFETCH(QStringList, requests);

        AppNavigator navigator;
        navigator.reportCurrentRoute(currentRoute);
        QStringList seen;
        // The context object is the test itself, but the navigator is local to the row, so these
        // connections end with it and rows do not record each other's requests.
        connect(&navigator, &AppNavigator::popUntilRequested, this,
                [&seen](const QString &route) { seen.append(QStringLiteral("popUntil ") + route); });
        connect(&navigator, &AppNavigator::routeRequested, this, [&seen](const QString &route, const QVariantMap &, bool replace) {
            seen.append((replace ? QStringLiteral("replace ") : QStringLiteral("push ")) + route);
        });
        TopNavigationBarController bar(10min, nullptr, &navigator);
        // Joins the bar to the navigator. It has to be done before selectTab(), because the
        // expected requests are recorded from the navigator's signals.
        popAndPushRoutesOf(bar, navigator);
        QCOMPARE(bar.selectTab(tab), navigated);
        QCOMPARE(seen, requests);
        QCOMPARE(bar.currentTab(), tab);
        QVERIFY(bar.visible());
    }

    void qmlSingletonIsTheRegisteredOne()
    {
        TopNavigationBarController provided;
        QmlSingleton<TopNavigationBarController>::provide(&provided);
        // Null engines are enough because the registered object is returned as it is. Asking twice
        // shows that the same object comes back each time.
        QCOMPARE(TopNavigationBarControllerSingleton::create(nullptr, nullptr), &provided);
        QCOMPARE(TopNavigationBarControllerSingleton::create(nullptr, nullptr), &provided);
    }
};

// No window is opened here; a core application supplies the event loop that the timers need.
QTEST_GUILESS_MAIN(TestTopNavigationBar)
#include "test_top_navigation_bar.moc"
