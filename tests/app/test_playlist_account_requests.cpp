/*
 * Signs in to two accounts served by one content fixture, then puts the second to three uses while
 * the fixture logs what reaches its Xtream side. initTestCase does both sign-ins once, and their
 * order matters: the panel account has to load first, so that its credentials have been in use
 * before the playlist account takes over. Each data row then clears the log, acts through services
 * found in the shared registry, and checks both the log and the routes requested. Rows run against
 * the same root, so what one stores is still there for the next.
 */
#include "accounts/sessions/auth_controller.h"
#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/navigation/app_navigator.h"
#include "core/registry/service_registry.h"
#include "core/storage/preferences.h"
#include "fixtures/content_fixture.h"
#include "full_root.h"
#include "home/dashboard/dashboard_rows.h"
#include "live/live_channels_controller.h"
#include "recordings/scheduled_recordings_controller.h"
#include "vod/vod_controller.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// An Xtream account, then a playlist account signed in after it on the whole composition root:
// what the playlist account does never reaches the Xtream panel with that panel's user name and
// password, which the Xtream client may still hold.
class TestPlaylistAccountRequests : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by buildOfflineFullRoot. Declared after m_dir, so it is destroyed before the
    // temporary directory is removed.
    std::unique_ptr<Preferences> m_preferences;
    ContentFixture m_content;

    static ServiceRegistry &registry() { return ServiceRegistry::global(); }

    void signIn(const User &account)
    {
        QCoro::waitFor(registry().find<UsersController>()->addUser(account));
        QVERIFY(QCoro::waitFor(registry().find<AuthController>()->activateUser(account)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_content.start());
        buildOfflineFullRoot(m_dir, m_preferences);
        // A failed check inside the helper returns only from the helper, so the failure has to be
        // looked for here before the registry is used.
        if (QTest::currentTestFailed())
            return;
        signIn(User{61, QStringLiteral("Panel"), m_content.username(), m_content.password(), m_content.serverUrl()});
        QCoro::waitFor(registry().find<LiveChannelsController>()->refreshAllData());
        // Proves the panel answered with these credentials; without it, a count of zero later
        // could just mean the panel was never reachable.
        QVERIFY(registry().find<LiveChannelsController>()->categoriesModel()->count() > 0);
        // No user name or password is given here, so the password searched for later can only come
        // from the panel account.
        signIn(User{.id = 62, .name = QStringLiteral("List"), .url = m_content.playlistUrl(), .sourceType = SourceType::m3uUrl});
        QCoro::waitFor(registry().find<LiveChannelsController>()->refreshAllData());
        QCoro::waitFor(registry().find<VodController>()->refreshAllData());
        QTRY_VERIFY(!registry().find<VodController>()->isLoading());
        QVERIFY(!registry().find<LiveChannelsController>()->isXtream());
    }

    void cleanupTestCase()
    {
        // Runs while the preferences and the content fixture still exist, as members are destroyed
        // only after this slot.
        ServiceRegistry::global().clear();
    }

    void nothingOfThePlaylistAccountGoesToThePanel_data()
    {
        // The value selects the branch in the test; one that matches neither comparison there
        // falls into the recording dialog branch.
        QTest::addColumn<QString>("use");
        QTest::newRow("continue watching a film") << "continue watching";
        QTest::newRow("channels of the recording dialog") << "recording dialog";
        QTest::newRow("scheduling a channel") << "schedule";
    }

    void nothingOfThePlaylistAccountGoesToThePanel()
    {
        QFETCH(QString, use);
        // Requests logged by the sign-ins or an earlier row would otherwise count towards the zero
        // expected below.
        m_content.xtream().clearRequests();
        QSignalSpy routes(registry().find<AppNavigator>(), &AppNavigator::routeRequested);
        if (use == QLatin1String("continue watching")) {
            WatchlistController *watchlist = registry().find<WatchlistController>();
            QCoro::waitFor(watchlist->upsertEntry(true, QStringLiteral("123"), QStringLiteral("Film"),
                                                  WatchEntryUpdate{.positionSeconds = 60}));
            registry().find<DashboardRows>()->openContinueWatchingItem(0);
        } else if (use == QLatin1String("schedule")) {
            ScheduledRecordingsController *recordings = registry().find<ScheduledRecordingsController>();
            QSignalSpy messages(recordings, &ScheduledRecordingsController::showMessage);
            const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
            recordings->saveSchedule({{QStringLiteral("streamId"), QStringLiteral("7")}, {QStringLiteral("name"), QStringLiteral("News")}},
                                     start, start.addSecs(600));
            // The save is expected to be refused with one message. Waiting for it matters, since
            // the list would also be empty before the save had been dealt with.
            QTRY_COMPARE(messages.size(), 1);
            QVERIFY(recordings->schedules().isEmpty());
        } else {
            ScheduledRecordingsController *recordings = registry().find<ScheduledRecordingsController>();
            QSignalSpy loaded(recordings, &ScheduledRecordingsController::channelsLoaded);
            const QVariantList categories = recordings->liveCategories();
            QVERIFY(!categories.isEmpty());
            recordings->loadChannelsOfCategory(categories.first().toMap().value(QStringLiteral("categoryId")).toString());
            // Wait for the load to finish, or the request count could be read before a request was
            // made.
            QTRY_COMPARE(loaded.size(), 1);
        }
        QCOMPARE(m_content.xtream().requestCount(QStringLiteral("get_live_streams")), 0);
        // Compared in the form a URL carries: a password such as "a/b" would appear as "a%2Fb",
        // which a search for the plain text would miss.
        const QString password = QString::fromLatin1(QUrl::toPercentEncoding(m_content.password()));
        for (const QList<QVariant> &route : std::as_const(routes))
            QVERIFY2(!route.at(1).toMap().value(QStringLiteral("fullUrl")).toString().contains(password),
                     qPrintable(route.at(0).toString()));
    }
};

QTEST_MAIN(TestPlaylistAccountRequests)
#include "test_playlist_account_requests.moc"
