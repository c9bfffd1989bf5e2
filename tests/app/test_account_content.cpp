/*
 * Runs the real services and controllers against a local fixture server and checks the lists of
 * one signed-in account. initTestCase() builds them once and signs the account in, and the tests
 * then share that state through the global ServiceRegistry. Requests counted or failed at the
 * fixture show what the dashboard fetches and how it reports the outcome. QTest runs the tests in
 * the order they are declared, and the demo mode test comes last because it replaces the account's
 * lists.
 */
#include "accounts/sessions/auth_controller.h"
#include "accounts/users/users_controller.h"
#include "app/accounts/demo_mode.h"
#include "core/registry/service_registry.h"
#include "core/storage/preferences.h"
#include "fixtures/content_fixture.h"
#include "fixtures/secret_guard.h"
#include "full_root.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "vod/vod_controller.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// An Xtream account's lists on the whole composition root: what the dashboard reloads on a visit,
// what its card reloads report, and demo mode putting its own lists in their place.
class TestAccountContent : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so the preferences are destroyed before the folder that holds their
    // file.
    std::unique_ptr<Preferences> m_preferences;
    ContentFixture m_content;

    static ServiceRegistry &registry() { return ServiceRegistry::global(); }
    static DashboardScreenState *dashboard() { return registry().find<DashboardScreenState>(); }

    // Loads the dashboard as a visit does and returns once its background work is over, so that
    // request counts read afterwards no longer move.
    static void visitDashboard()
    {
        // Set up before the load, or a signal sent during it would be missed.
        QSignalSpy finished(dashboard(), &DashboardScreenState::backgroundLoadFinished);
        QCoro::waitFor(dashboard()->loadUserAndData(false));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        // The end of the background load is not taken as the end of the controllers' own loading,
        // so both are waited for too.
        QTRY_VERIFY_WITH_TIMEOUT(!registry().find<VodController>()->isLoading() && !registry().find<LiveChannelsController>()->isLoading(),
                                 30000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        SecretGuard::install();
        QVERIFY(m_content.start());
        // Films and no series, as some panels have.
        m_content.xtream().setBody(QStringLiteral("get_series_categories"), "[]");
        buildOfflineFullRoot(m_dir, m_preferences);
        // A QVERIFY that fails inside the helper returns from the helper alone; without this check
        // the lines below would look up services that were never built.
        if (QTest::currentTestFailed())
            return;
        const User account{71, QStringLiteral("Panel"), m_content.username(), m_content.password(), m_content.serverUrl()};
        // The account is saved as a user first and only then activated.
        QCoro::waitFor(registry().find<UsersController>()->addUser(account));
        QVERIFY(QCoro::waitFor(registry().find<AuthController>()->activateUser(account)));
    }

    // The services use m_preferences, so they are cleared while it still exists.
    void cleanupTestCase() { ServiceRegistry::global().clear(); }

    void aCatalogueWithFilmsOnlyLoadsOnce()
    {
        visitDashboard();
        QVERIFY(!registry().find<VodController>()->movieCategories().isEmpty());
        const int asked = m_content.xtream().requestCount(QStringLiteral("get_vod_categories"));
        // Without this, the comparison below would also hold if no request had ever been made, as
        // 0 equals 0.
        QVERIFY(asked > 0);
        // The empty series list must not count as a catalogue still to be loaded, or this visit
        // would ask for the films again.
        visitDashboard();
        QCOMPARE(m_content.xtream().requestCount(QStringLiteral("get_vod_categories")), asked);
    }

    void cardReloadsSayHowTheFetchEnded_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("serverAnswers");
        // Three cards, each with an answering and a failing server, make six rows, named like
        // "live, answered".
        for (const auto &[card, action] : {std::pair{"live", "get_live_categories"}, std::pair{"movies", "get_vod_categories"},
                                           std::pair{"series", "get_series_categories"}}) {
            QTest::addRow("%s, answered", card) << card << action << true;
            QTest::addRow("%s, the server failing", card) << card << action << false;
        }
    }

    void cardReloadsSayHowTheFetchEnded()
    {
        QFETCH(QString, card);
        QFETCH(QString, action);
        QFETCH(bool, serverAnswers);
        if (!serverAnswers)
            m_content.xtream().enqueue(action, FixtureResponse{.status = 503, .body = "down"});
        // Created after the setup and before the reload, so that it counts this reload's messages
        // alone.
        QSignalSpy messages(dashboard(), &DashboardScreenState::showMessage);
        if (card == QLatin1String("live"))
            QCoro::waitFor(dashboard()->reloadLiveCategories());
        else if (card == QLatin1String("movies"))
            QCoro::waitFor(dashboard()->reloadMovieCategories());
        else
            QCoro::waitFor(dashboard()->reloadSeriesCategories());
        // Exactly one message per reload. The answered series row expects success as well,
        // although its list is empty.
        QCOMPARE(messages.count(), 1);
        const auto message = messages.first().first().value<UiMessage>();
        QCOMPARE(message.title, serverAnswers ? QStringLiteral("Success") : QStringLiteral("Error"));
        QCOMPARE(message.kind, serverAnswers ? UiMessage::Kind::success : UiMessage::Kind::error);
        // Compares two truths: an answered reload must carry this key, and a failed one must carry
        // anything else.
        QVERIFY2(serverAnswers == (message.message == QLatin1String("categories_updated")), qPrintable(message.message));
    }

    // Demo mode replaces the account's lists itself, before the dashboard opens.
    void demoModePutsItsOwnLiveListsInPlace()
    {
        LiveChannelsController *live = registry().find<LiveChannelsController>();
        // Fills the lists from the account first, so that the check after start() sees them
        // replaced and not just filled.
        QCoro::waitFor(live->refreshAllData());
        QCOMPARE(live->categoriesModel()->count(), m_content.shape().liveCategories);
        QCoro::waitFor(registry().find<DemoMode>()->start());
        QVERIFY(!live->isXtream());
        QStringList names;
        for (const LiveCategory &category : live->categoriesModel()->categories())
            names << category.name;
        // Compares the whole list in order, so a category left over from the account would fail
        // it.
        QCOMPARE(names, (QStringList{QStringLiteral("Live Demo Channels"), QStringLiteral("Arabic News")}));
    }
};

QTEST_MAIN(TestAccountContent)
#include "test_account_content.moc"
