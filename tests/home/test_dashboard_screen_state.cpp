/*
 * Tests the dashboard's state object, its card rows and its QML page, with real stores in a
 * temporary directory and fakes around them. The test class itself acts as the account that the
 * state asks for profiles and watch entries. FakeClock supplies the time and the sleeps, so
 * throttles and time-outs run without real waiting, and CountedContent shows which lists were
 * reloaded. ScreenRig adds the singletons, rows and window for tests that press keys on the page.
 * The usual order is to store a user, make it current, create the state, then load it or show the
 * page.
 */
#include "core/net/poster_address.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/user.h"
#include "accounts/user_adapter.h"
#include "core/navigation/app_navigator.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/users_box_opener.h"
#include "core/device/device_info_service.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/idle_dashboard_sources.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "home/dashboard/continue_watching_player.h"
#include "home/dashboard/dashboard_category_list.h"
#include "home/dashboard/dashboard_rows.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "home/notifications/notifications_controller.h"

#include <QAbstractItemModelTester>
#include <QCoroSignal>
#include <QCoroTask>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace std::chrono_literals;

// Refers to the statically linked QML plugins by name so that the linker keeps them; the scene
// built in ScreenRig::show() imports the Core and Home modules.
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// One pending sleep of the fake clock; told once when it is due.
class Sleeper : public QObject
{
    Q_OBJECT

public:
    // Takes a point in time on the fake clock, not a delay: a 10000 ms sleep asked for when now is
    // 5000 is due at 15000.
    explicit Sleeper(qint64 dueAt) : dueAt(dueAt) {}
    const qint64 dueAt;

Q_SIGNALS:
    void due();
};

// Time that moves only when the test says so.
class FakeClock : public QObject
{
    Q_OBJECT

public:
    // Milliseconds since the epoch; profile() divides it by 1000 to get the seconds that an expiry
    // date uses.
    qint64 now{1'700'000'000'000};
    // The delays asked for, in milliseconds. They stay listed after the sleep has ended, so a test
    // can look for a time-out by its length.
    QList<qint64> requestedSleeps;

    // Moves the time first and wakes sleepers afterwards, so code resumed here already reads the
    // new time. A sleeper due exactly now is woken; later ones go back into the list.
    void advance(std::chrono::milliseconds step)
    {
        now += step.count();
        // Takes the list out before signalling, because a resumed coroutine may start another
        // sleep and append to m_sleepers during the loop. Such a new sleep waits for a later
        // advance. The local copy also keeps a sleeper alive until its signal has returned.
        const QList<std::shared_ptr<Sleeper>> pending = std::exchange(m_sleepers, {});
        for (const std::shared_ptr<Sleeper> &sleeper : pending) {
            if (sleeper->dueAt <= now)
                Q_EMIT sleeper->due();
            else
                m_sleepers.append(sleeper);
        }
        // Sent after the due sleepers and whatever the step was, which lets a test use a FakeClock
        // as a plain gate: a step of 1 ms opens it.
        Q_EMIT advanced();
    }

    DashboardClock clock()
    {
        // Both functions hold a pointer to this FakeClock, so it has to outlive whatever uses the
        // returned clock.
        return DashboardClock{[this] { return now; },
                              [this](std::chrono::milliseconds delay) -> QCoro::Task<> {
                                  // A QCoro task runs from the call until its first wait, so the
                                  // delay is recorded and the due time fixed before the caller
                                  // awaits the result.
                                  requestedSleeps.append(delay.count());
                                  auto sleeper = std::make_shared<Sleeper>(now + delay.count());
                                  m_sleepers.append(sleeper);
                                  // The coroutine shares ownership of the sleeper, so the object
                                  // it waits on stays alive while advance() rebuilds the list.
                                  co_await qCoro(sleeper.get(), &Sleeper::due);
                              }};
    }

Q_SIGNALS:
    void advanced();

private:
    QList<std::shared_ptr<Sleeper>> m_sleepers;
};

// A content area that counts its full reloads; it holds data once reloaded.
struct CountedContent : DashboardContentArea
{
    // True at first, so that a new area asks for its first load; a test clears it to stand for a
    // filled cache.
    bool empty{true};
    bool loading{false};
    // Counts the calls, including one that is still waiting at the gate.
    int refreshes{0};
    /** @brief When set, the first reload goes on loading until it moves. */
    FakeClock *gate{nullptr};

    bool isLoading() const override { return loading; }
    // Gives the same answer for every source type, as these tests vary the cache and not the kind
    // of content.
    bool lacksContent(SourceType) const override { return empty; }
    QCoro::Task<> refreshAll() override
    {
        // The call is counted and the area marked as filled before the wait, so a held reload
        // already shows in refreshes and in lacksContent().
        ++refreshes;
        empty = false;
        // Just the first call waits. A second one made meanwhile returns at once, which lets a
        // newer load overtake the held one.
        if (gate && refreshes == 1) {
            loading = true;
            co_await qCoro(gate, &FakeClock::advanced);
            loading = false;
        }
    }
};

// A card's category list of a fixed count, whose fetch the test writes.
struct TestCategories : DashboardCategoryList
{
    using Fetch = std::function<QCoro::Task<Result<void>>()>;

    // A list made without a fetch serves for its count alone: calling fetchCategories() on it
    // would throw std::bad_function_call from the empty std::function.
    explicit TestCategories(int count, Fetch fetch = {}) : count(count), fetch(std::move(fetch)) {}

    const int count;
    const Fetch fetch;

    int categoryCount() const override { return count; }
    QCoro::Task<Result<void>> fetchCategories() override { return fetch(); }
};

// A movie entry of the watch list as the player leaves it.
struct WatchedEntry
{
    // Kept as text so that a test can store an id that is not a number, such as abc.
    QString id;
    QString name;
    bool isMovie{true};
    // In seconds, as upsertEntry() receives it.
    qint64 position{0};
    // Usually a file extension. A row may put a complete address here, or the word locked, for
    // which ScreenRig::movieAddress() fails.
    QString extension;
    bool isEpisode{false};
};

// The singletons the dashboard page reads, its rows over a real watch list, and the page itself
// in a window of the given size and language.
struct ScreenRig : DashboardTitlesSource, ContinueWatchingPlayer
{
    AppTranslations translations;
    AppLanguage language{translations};
    DeviceInfoService device;
    std::unique_ptr<TopNavigationBarController> bar;
    std::unique_ptr<WatchlistController> watchlist;
    std::unique_ptr<DashboardRows> rows;
    // The model testers watch the two row models for the rig's whole life and check their signals
    // and indexes at each change. They are declared after the rows, so they are destroyed before
    // the models they watch.
    std::unique_ptr<QAbstractItemModelTester> continueWatchingTester;
    std::unique_ptr<QAbstractItemModelTester> recommendationsTester;
    std::unique_ptr<NotificationsController> notifications;
    // Read through firstMovies() and firstSeries(). A test that fills these lists after
    // construction has to call rebuildRecommendations() for the row to follow.
    QList<DashboardTitle> movies;
    QList<DashboardTitle> series;
    mutable QStringList builtUrls;
    // Counts the requests to stop playback, so a test can tell whether opening a card interrupted
    // the player.
    int stops{0};
    // The count appears on the page: the live card's reload label reads 42 Categories.
    TestCategories liveCategories{42};
    TestCategories movieCategories{7};
    TestCategories seriesCategories{3};
    // Members are destroyed in reverse order, so the scene goes first, then its engine, and after
    // them the rows, controllers and language object that the page reads.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QmlTestScene> scene;

    ScreenRig(TestStores &stores, AppNavigator &navigator)
    {
        device.detect(DeviceInfoService::PlatformInfo{});
        bar = std::make_unique<TopNavigationBarController>(10min, nullptr, &navigator);
        popAndPushRoutesOf(*bar, navigator);
        watchlist = std::make_unique<WatchlistController>(stores.preferences, stores.storage);
        // The rig passes itself as the source of titles and as the player, so the rows call back
        // into this object and it must stay where it was built.
        rows = std::make_unique<DashboardRows>(DashboardRowSources{
            .watchlist = watchlist.get(),
            .titles = this,
            .liveCategories = &liveCategories,
            .movieCategories = &movieCategories,
            .seriesCategories = &seriesCategories,
            .player = this,
        });
        pushRoutesOf(*rows, navigator);
        continueWatchingTester = std::make_unique<QAbstractItemModelTester>(rows->continueWatching());
        recommendationsTester = std::make_unique<QAbstractItemModelTester>(rows->recommendations());
        // The page reads these objects as QML singletons, so they are registered before show()
        // loads it. The screen state is registered in show(), since the test creates it
        // separately.
        QmlSingleton<AppLanguage>::provide(&language);
        QmlSingleton<AppNavigator>::provide(&navigator);
        QmlSingleton<DeviceInfoService>::provide(&device);
        QmlSingleton<TopNavigationBarController>::provide(bar.get());
        // Never started here: the page only reads its unread count.
        notifications = std::make_unique<NotificationsController>(BackendConfig(QUrl(QStringLiteral("http://127.0.0.1:9")), {}),
                                                                  QStringLiteral("1.0.0"), stores.preferences);
        QmlSingleton<DashboardRows>::provide(rows.get());
        QmlSingleton<NotificationsController>::provide(notifications.get());
    }

    // Returns at most limit titles and fewer when the list is shorter: 20 movies with a limit of
    // 15 give 15.
    QList<DashboardTitle> firstMovies(qsizetype limit) const override { return movies.mid(0, limit); }
    QList<DashboardTitle> firstSeries(qsizetype limit) const override { return series.mid(0, limit); }

    Result<QString> movieAddress(qint64 id, const QString &extension) const override
    {
        // The extension locked stands for an account whose credentials are not loaded, which lets
        // a test reach the failure path with an ordinary watch entry.
        if (extension == QLatin1String("locked"))
            return Result<QString>::failure(QStringLiteral("Credentials not fully loaded"));
        const QString url = QStringLiteral("http://127.0.0.1:1/movie/viewer/secret/%1.%2").arg(id).arg(extension);
        builtUrls.append(url);
        return Result<QString>::success(url);
    }

    void stopPlayback() override { ++stops; }

    void add(const WatchedEntry &entry)
    {
        // Waits for the write to finish, so the entry is in the watch list when add() returns.
        QCoro::waitFor(watchlist->upsertEntry(entry.isMovie, entry.id, entry.name,
                                              WatchEntryUpdate{.positionSeconds = entry.position,
                                                               .containerExtension = entry.extension,
                                                               .isEpisode = entry.isEpisode}));
    }

    /** The page in a window of @p size, mirrored for a right-to-left @p languageCode. */
    bool show(DashboardScreenState &state, QSize size, const QString &languageCode = QStringLiteral("en"))
    {
        QmlSingleton<DashboardScreenState>::provide(&state);
        // The language is set before the page is loaded, so mirroring is already in force when the
        // first layout and the initial focus are worked out.
        language.setLanguage(languageCode);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        scene = std::make_unique<QmlTestScene>(*engine);
        // The page gets a clock of its own that returns fakeNow from the root item. It is separate
        // from FakeClock, which drives the C++ state; advanceClock() moves this one.
        const QByteArray qml = QStringLiteral("import QtQuick\nimport Zelto.Core\nimport Zelto.Home\n"
                                              "Item { width: %1; height: %2\n"
                                              "  property real fakeNow: 1000000\n"
                                              "  LayoutMirroring.enabled: AppLanguage.rightToLeft; LayoutMirroring.childrenInherit: true\n"
                                              "  DashboardScreen { objectName: 'dashboard'; anchors.fill: parent; focus: true\n"
                                              "    clock: ({ now: () => parent.fakeNow }) } }")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .toUtf8();
        const bool loaded = scene->loadData(qml);
        // The loader's errors go to the test log, since the caller's check would report no more
        // than a false result.
        if (!loaded)
            qWarning("%s", qPrintable(scene->errors()));
        return loaded;
    }

    QQuickItem *item(const QString &name) const
    {
        QQuickItem *found = scene->findItem(name);
        // Ends the whole run on an unknown name, so callers can use the result without a null
        // check.
        if (!found)
            qFatal("no item %s", qPrintable(name));
        return found;
    }

    QObject *page() const { return item(QStringLiteral("dashboard")); }

    void focus(const QString &label) const
    {
        // A failed QVERIFY leaves this helper but not the calling test, so callers check where the
        // focus went afterwards.
        QVERIFY(QMetaObject::invokeMethod(page(), "focusLabel", Q_ARG(QVariant, QVariant(label))));
    }

    /** The label of the node that has the focus; "" for none. */
    QString focused() const
    {
        // The focus may sit on an inner item without a label, so the search climbs to the nearest
        // labelled ancestor. An empty result can mean that nothing has the focus or that an
        // unlabelled item has it; the caller must tell these apart.
        QQuickItem *at = scene->window()->activeFocusItem();
        for (; at; at = at->parentItem()) {
            const QString label = at->property("debugLabel").toString();
            if (!label.isEmpty())
                return label;
        }
        return QString();
    }

    /** Lets every item take keys and taps in quick succession: a test presses faster than a remote bounces. */
    void withoutBounceGuard() const
    {
        // Walks the item tree with a list instead of recursion and changes the items that declare
        // keyDropMs. Items created after the call keep their own limits, so focusPaths() repeats
        // it before each key.
        QList<QQuickItem *> pending{scene->window()->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            if (item->property("keyDropMs").isValid()) {
                item->setProperty("keyDropMs", 0);
                item->setProperty("tapDropMs", 0);
            }
            pending.append(item->childItems());
        }
    }

    // Moves the page's clock alone, by adding to the root item's fakeNow; sleeps and taps timed by
    // FakeClock are not affected.
    void advanceClock(qint64 ms) const
    {
        QObject *root = scene->rootObject();
        root->setProperty("fakeNow", root->property("fakeNow").toReal() + ms);
    }
};

// What a profile request answers in a test: a profile, a failure, or nothing until the clock moves.
enum class ProfileAnswer { expiresIn30Days, expiresIn30DaysAsNumber, expZero, noExpDate, failure, never };
} // namespace

// These macros have to stand outside any namespace, so they follow the end of the unnamed one.
// They let the types travel through test data columns and variants.
Q_DECLARE_METATYPE(ProfileAnswer)
Q_DECLARE_METATYPE(WatchedEntry)
Q_DECLARE_METATYPE(SourceType)

class TestDashboardScreenState : public QObject, public DashboardAccount
{
    Q_OBJECT

private:
    std::unique_ptr<TestStores> m_stores;
    // Its files lie in the directory owned by m_stores, so it is created after the stores and
    // released before them.
    std::unique_ptr<BoxStore> m_boxes;
    // Lives as long as the test class and is shared by the tests. A test that connects a lambda
    // holding references to its locals must disconnect it before returning.
    AppNavigator m_navigator;
    // Not renewed by init(), so time runs on from one test to the next; tests work from the
    // current value of now and not from a fixed date.
    FakeClock m_clock;
    CountedContent m_live;
    CountedContent m_catalogue;
    int m_watchReloads{0};
    // Makes reloadWatchEntries() throw after it has counted the call.
    bool m_watchReloadFails{false};
    int m_profileRequests{0};
    // Chosen by a test before it loads; profile() reads it when the state asks.
    ProfileAnswer m_profileAnswer{ProfileAnswer::failure};
    IdleDashboardAccount m_idleAccount;

    QCoro::Task<std::optional<QJsonObject>> refreshProfile() override { return profile(); }

    QCoro::Task<> reloadWatchEntries() override
    {
        ++m_watchReloads;
        if (m_watchReloadFails)
            throw std::runtime_error("watch list unreadable");
        // This keyword makes the function a coroutine, so the exception above is kept in the task
        // and rethrown where the caller awaits it, instead of leaving the call directly.
        co_return;
    }

    std::unique_ptr<DashboardScreenState> makeState()
    {
        // The state works on the stores, clock and content areas of this class. Tests hold it in a
        // local variable, so it is gone before cleanup() releases the stores.
        auto state = std::make_unique<DashboardScreenState>(DashboardServices{
            .secure = m_stores->storage,
            .preferences = m_stores->preferences,
            .boxes = *m_boxes,
            .currentRoute = m_navigator,
            .account = *this,
            .live = m_live,
            .catalogue = &m_catalogue,
            .clock = m_clock.clock(),
        });
        pushRoutesOf(*state, m_navigator);
        return state;
    }

    /** Services for the cards' reload buttons only. */
    DashboardServices cardServices(DashboardCategoryList *live, DashboardCategoryList *movies)
    {
        // Uses the idle account and no catalogue, since the card tests run a reload and no account
        // load. A null list is passed for a card that the test leaves alone.
        return DashboardServices{
            .secure = m_stores->storage,
            .preferences = m_stores->preferences,
            .boxes = *m_boxes,
            .currentRoute = m_navigator,
            .account = m_idleAccount,
            .live = m_live,
            .catalogue = nullptr,
            .liveCategories = live,
            .movieCategories = movies,
            .clock = m_clock.clock(),
        };
    }

    QCoro::Task<std::optional<QJsonObject>> profile()
    {
        ++m_profileRequests;
        // Expiry dates count seconds, the clock milliseconds.
        const qint64 nowSeconds = m_clock.now / 1000;
        auto withExpiry = [](const QJsonValue &exp) {
            return QJsonObject{{QStringLiteral("user_info"), QJsonObject{{QStringLiteral("exp_date"), exp}}}};
        };
        switch (m_profileAnswer) {
        case ProfileAnswer::expiresIn30Days:
            // The extra hour keeps the count of whole days at 30: 30 * 86400 + 3600 is 2595600
            // seconds, a little over 30 days, so rounding down cannot give 29.
            co_return withExpiry(QString::number(nowSeconds + 30 * 86400 + 3600));
        case ProfileAnswer::expiresIn30DaysAsNumber:
            // The same moment as a JSON number, because the expiry has to be read from either
            // form.
            co_return withExpiry(nowSeconds + 30 * 86400 + 3600);
        case ProfileAnswer::expZero:
            co_return withExpiry(QStringLiteral("0"));
        case ProfileAnswer::noExpDate:
            // A profile that arrives without an expiry, in contrast to the failure case, which has
            // no profile at all.
            co_return QJsonObject{{QStringLiteral("user_info"), QJsonObject{}}};
        case ProfileAnswer::failure:
            co_return std::nullopt;
        case ProfileAnswer::never:
            // Stays open until a test advances the clock by a day, far beyond the time-out that
            // the state puts on the request.
            co_await m_clock.clock().sleep(24h);
            co_return std::nullopt;
        }
        co_return std::nullopt;
    }

    void addUser(const User &user)
    {
        // Stored under the user's own id, the one makeCurrent() then names. The box must be open,
        // which init() sees to.
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(user.id, user));
    }

    void makeCurrent(qint64 id, const QString &playlistName = QStringLiteral("My playlist"))
    {
        const CredentialsStore credentials(m_stores->storage, m_stores->preferences);
        // Saves the id without checking that a record exists, so a test can point at a missing
        // user. The playlist name saved next is the fallback for the user's name.
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(id)));
        QVERIFY(QCoro::waitFor(credentials.saveCredentials({}, {}, {}, playlistName)));
    }

    static User playlistUser(qint64 id, const QString &name = QStringLiteral("Playlist"))
    {
        // An M3U account asks for no profile, which keeps expiry and login messages out of tests
        // about other things. Tests that need a profile change sourceType.
        return User{.id = id, .name = name, .url = QStringLiteral("http://127.0.0.1:1/list.m3u"),
                    .sourceType = SourceType::m3uUrl};
    }

    static void loadAndSettle(DashboardScreenState &state, bool force = false)
    {
        // The spy exists before the load starts, so a background load that ends during the wait
        // below is counted as well.
        QSignalSpy finished(&state, &DashboardScreenState::backgroundLoadFinished);
        QCoro::waitFor(state.loadUserAndData(force));
        // loadUserAndData() can return before the background part is done, so the signal marks the
        // end. A load that fails does not send it, so this helper suits successful loads.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each data row too, so every row starts with an empty directory and no stored
        // account.
        m_stores = std::make_unique<TestStores>();
        m_boxes = std::make_unique<BoxStore>(m_stores->dir.filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        QVERIFY(m_boxes->open(QString::fromLatin1(usersBoxName), QByteArray(32, 'k')));
        // Assigning a fresh value resets the counters and also the gate pointer, which may still
        // refer to a FakeClock that was local to the last test.
        m_live = {};
        m_catalogue = {};
        m_watchReloads = 0;
        m_watchReloadFails = false;
        m_profileRequests = 0;
        m_profileAnswer = ProfileAnswer::failure;
        // The navigator is not renewed, so the route that an earlier test reported last is
        // replaced here.
        m_navigator.reportCurrentRoute(QStringLiteral("/DashboardScreen"));
    }

    void cleanup()
    {
        // Releases the boxes while the directory that holds their files still exists.
        m_boxes.reset();
        m_stores.reset();
    }

    void safeNavigate_data()
    {
        QTest::addColumn<QString>("currentRoute");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QList<int>>("tapsAtMs");
        QTest::addColumn<QList<bool>>("accepted");
        QTest::addColumn<int>("pushes");

        QTest::newRow("two taps 400 ms apart open once")
            << "/DashboardScreen" << "/live" << QList<int>{0, 400} << QList<bool>{true, false} << 1;
        // The refused tap at 400 ms does not restart the wait: 700 ms is measured from the
        // accepted tap at 0. The accepted tap pushes nothing, as the route is already on top.
        QTest::newRow("a tap 700 ms after the accepted one is accepted, the route already shown")
            << "/DashboardScreen" << "/live" << QList<int>{0, 400, 700} << QList<bool>{true, false, true} << 1;
        // Fixes the limit at 600 ms, inclusive: 599 is refused and 600 accepted.
        QTest::newRow("599 ms is still too soon, 600 ms is not")
            << "/DashboardScreen" << "/vod_movies" << QList<int>{0, 599, 600} << QList<bool>{true, false, true} << 1;
        // Accepted and pushed are separate answers: the call returns true although no route is
        // requested.
        QTest::newRow("the route on top is not pushed again")
            << "/vod_series" << "/vod_series" << QList<int>{0} << QList<bool>{true} << 0;
        QTest::newRow("any other route opens by name")
            << "/DashboardScreen" << "/favorites_channels" << QList<int>{0} << QList<bool>{true} << 1;
    }

    void safeNavigate()
    {
        QFETCH(QString, currentRoute);
        QFETCH(QString, route);
        QFETCH(QList<int>, tapsAtMs);
        QFETCH(QList<bool>, accepted);
        QFETCH(int, pushes);

        m_navigator.reportCurrentRoute(currentRoute);
        // The route stack of the root: a pushed route becomes the current one.
        QStringList pushed;
        const auto connection = connect(&m_navigator, &AppNavigator::routeRequested, this,
                                        [this, &pushed](const QString &name, const QVariantMap &, bool replaceAll) {
                                            QVERIFY(!replaceAll);
                                            pushed.append(name);
                                            m_navigator.reportCurrentRoute(name);
                                        });
        auto state = makeState();
        const qint64 start = m_clock.now;
        QList<bool> answers;
        for (const int at : tapsAtMs) {
            // Sets the time directly as an offset from the start, so the numbers in a row are
            // moments and not steps.
            m_clock.now = start + at;
            answers.append(state->safeNavigate(route));
        }
        // The lambda writes to the local list pushed, and the navigator outlives this function.
        disconnect(connection);
        QCOMPARE(answers, accepted);
        // Builds the expected list as the route repeated pushes times; 0 gives an empty list.
        QCOMPARE(pushed, QStringList(QList<QString>(pushes, route)));
    }

    void userName_data()
    {
        QTest::addColumn<bool>("recordExists");
        QTest::addColumn<QString>("recordName");
        QTest::addColumn<QString>("playlistName");
        QTest::addColumn<QString>("userName");

        // The rows go down the order of choice: the record's name, then the playlist name, then
        // the word User.
        QTest::newRow("the record's name") << true << "Living room" << "My playlist" << "Living room";
        QTest::newRow("an unnamed record takes the playlist name") << true << "" << "My playlist" << "My playlist";
        QTest::newRow("no record for the stored id") << false << "" << "My playlist" << "My playlist";
        QTest::newRow("neither gives User") << false << "" << "" << "User";
    }

    void userName()
    {
        QFETCH(bool, recordExists);
        QFETCH(QString, recordName);
        QFETCH(QString, playlistName);
        QFETCH(QString, userName);

        if (recordExists)
            addUser(playlistUser(7, recordName));
        makeCurrent(7, playlistName);
        auto state = makeState();
        loadAndSettle(*state);
        QCOMPARE(state->userName(), userName);
        // Follows the record and not the name: with a missing record the page can still show the
        // playlist name while hasUser() is false.
        QCOMPARE(state->hasUser(), recordExists);
    }

    void firstStartReloadsOnlyWhatIsEmpty_data()
    {
        QTest::addColumn<bool>("liveEmpty");
        QTest::addColumn<bool>("catalogueEmpty");

        QTest::newRow("empty caches reload both sets") << true << true;
        QTest::newRow("a filled live list is kept") << false << true;
        QTest::newRow("filled lists are kept") << false << false;
    }

    void firstStartReloadsOnlyWhatIsEmpty()
    {
        QFETCH(bool, liveEmpty);
        QFETCH(bool, catalogueEmpty);

        addUser(playlistUser(1));
        makeCurrent(1);
        // init() has left both areas empty, so a row with false has to mark its cache as filled
        // before the state loads.
        m_live.empty = liveEmpty;
        m_catalogue.empty = catalogueEmpty;
        auto state = makeState();
        loadAndSettle(*state);
        // The first load after start-up is not a change of account.
        QCOMPARE(m_watchReloads, 0);
        // The two sets are judged separately: with a filled live list and an empty catalogue the
        // counts are 0 and 1.
        QCOMPARE(m_live.refreshes, liveEmpty ? 1 : 0);
        QCOMPARE(m_catalogue.refreshes, catalogueEmpty ? 1 : 0);
    }

    void userSwitchAndReloadLoadEverything()
    {
        addUser(playlistUser(1));
        addUser(playlistUser(2));
        makeCurrent(1);
        auto state = makeState();
        loadAndSettle(*state);
        QCOMPARE(m_live.refreshes, 1);
        QCOMPARE(m_catalogue.refreshes, 1);

        // The same account again, without force: the first load filled the lists, so the counts
        // stay as they were.
        loadAndSettle(*state);
        QCOMPARE(m_watchReloads, 0);
        QCOMPARE(m_live.refreshes, 1);

        // Now the id differs from the one last loaded, which reloads the lists although they are
        // filled, and the watch entries with them.
        makeCurrent(2);
        loadAndSettle(*state);
        QCOMPARE(m_watchReloads, 1);
        QCOMPARE(m_live.refreshes, 2);
        QCOMPARE(m_catalogue.refreshes, 2);

        // The Reload button: everything again for the same account.
        loadAndSettle(*state, true);
        QCOMPARE(m_watchReloads, 2);
        QCOMPARE(m_live.refreshes, 3);
        QCOMPARE(m_catalogue.refreshes, 3);
    }

    void failedLoadIsRetriedOnTheNextVisit()
    {
        addUser(playlistUser(1));
        addUser(playlistUser(2));
        makeCurrent(1);
        auto state = makeState();
        loadAndSettle(*state);

        makeCurrent(2);
        m_watchReloadFails = true;
        // loadAndSettle() would wait here for a signal that a failed load does not send, so the
        // background load is awaited directly.
        QSignalSpy finished(state.get(), &DashboardScreenState::backgroundLoadFinished);
        QCoro::waitFor(state->loadBackgroundData(false));
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_watchReloads, 1);
        // Still 1 from the first account: the watch entries come before the lists, and their
        // failure stops the load there.
        QCOMPARE(m_live.refreshes, 1);

        m_watchReloadFails = false;
        // The id has not changed since the failed attempt, yet everything is loaded. The failed
        // load must therefore not count as done for account 2, or the visit would find filled
        // lists and keep those of account 1.
        loadAndSettle(*state);
        QCOMPARE(m_watchReloads, 2);
        QCOMPARE(m_live.refreshes, 2);
        QCOMPARE(m_catalogue.refreshes, 2);
    }

    void accountExpiry_data()
    {
        QTest::addColumn<SourceType>("source");
        QTest::addColumn<ProfileAnswer>("answer");
        QTest::addColumn<bool>("loginFailedShown");
        // The value -1 stands for no expiry expected, neither in the state nor in storage.
        QTest::addColumn<int>("remainingDays");

        QTest::newRow("Xtream profile with a future expiry")
            << SourceType::xtreamCodes << ProfileAnswer::expiresIn30Days << false << 30;
        QTest::newRow("Xtream expiry sent as a number")
            << SourceType::xtreamCodes << ProfileAnswer::expiresIn30DaysAsNumber << false << 30;
        // An answer that holds no usable expiry is still an answer, so no login message is shown.
        QTest::newRow("Xtream exp_date 0 changes nothing") << SourceType::xtreamCodes << ProfileAnswer::expZero << false << -1;
        QTest::newRow("Xtream without exp_date changes nothing")
            << SourceType::xtreamCodes << ProfileAnswer::noExpDate << false << -1;
        QTest::newRow("Xtream profile request failed") << SourceType::xtreamCodes << ProfileAnswer::failure << true << -1;
        // The answer is set to failure on purpose: if a profile were requested, the message would
        // appear and the row would fail.
        QTest::newRow("an M3U account asks no profile") << SourceType::m3uUrl << ProfileAnswer::failure << false << -1;
        QTest::newRow("the free content asks no profile") << SourceType::freeContent << ProfileAnswer::failure << false << -1;
    }

    void accountExpiry()
    {
        QFETCH(SourceType, source);
        QFETCH(ProfileAnswer, answer);
        QFETCH(bool, loginFailedShown);
        QFETCH(int, remainingDays);

        User user = playlistUser(3);
        user.sourceType = source;
        addUser(user);
        makeCurrent(3);
        m_profileAnswer = answer;
        auto state = makeState();
        QSignalSpy messages(state.get(), &DashboardScreenState::showMessage);
        loadAndSettle(*state);

        // Checks the request itself, since for the other sources a missing message alone would not
        // show that nothing was asked.
        QCOMPARE(m_profileRequests, source == SourceType::xtreamCodes ? 1 : 0);
        QCOMPARE(messages.count(), loginFailedShown ? 1 : 0);
        if (loginFailedShown) {
            const auto message = messages.first().first().value<UiMessage>();
            QCOMPARE(message.kind, UiMessage::Kind::error);
            QCOMPARE(message.duration, 10s);
            // The message carries a translation key, not the text that the user reads.
            QCOMPARE(message.message, QStringLiteral("login_failed_or_expired"));
        }
        // The expiry is also kept in secure storage, in seconds since the epoch, and must be the
        // same moment that the state reports.
        const std::optional<QString> stored =
            QCoro::waitFor(m_stores->storage.read(QString(SecureKeys::expiresAt)));
        QCOMPARE(state->hasExpiry(), remainingDays >= 0);
        QCOMPARE(stored.has_value(), remainingDays >= 0);
        if (remainingDays >= 0) {
            QCOMPARE(state->remainingDays(), remainingDays);
            QCOMPARE(stored->toLongLong(), state->expiryDate().toSecsSinceEpoch());
        }
    }

    // The footer shows the expiry of the account now current: an M3U account after an Xtream one has none.
    void switchingAccountDropsTheLastExpiry()
    {
        User panel = playlistUser(3);
        panel.sourceType = SourceType::xtreamCodes;
        addUser(panel);
        addUser(playlistUser(4));
        makeCurrent(3);
        m_profileAnswer = ProfileAnswer::expiresIn30Days;
        auto state = makeState();
        loadAndSettle(*state);
        QVERIFY(state->hasExpiry());

        makeCurrent(4);
        // Created after the first load, so it counts the changes made by the switch: the expiry is
        // dropped with one signal.
        QSignalSpy changed(state.get(), &DashboardScreenState::expiryChanged);
        loadAndSettle(*state);
        QVERIFY(!state->hasExpiry());
        QCOMPARE(state->remainingDays(), 0);
        QCOMPARE(changed.count(), 1);
    }

    // A switch of account while the first account's lists still load reloads them for the new one:
    // the controllers queue it behind the load that runs.
    void aSwitchWhileTheLastAccountLoadsReloadsForTheNewOne()
    {
        addUser(playlistUser(1));
        addUser(playlistUser(2));
        makeCurrent(1);
        // A separate clock serves as the gate, so opening it does not move the time that the state
        // itself uses.
        FakeClock gate;
        m_live.gate = &gate;
        auto state = makeState();
        QSignalSpy finished(state.get(), &DashboardScreenState::backgroundLoadFinished);
        // loadAndSettle() would time out here, because the first background load is held at the
        // live lists.
        QCoro::waitFor(state->loadUserAndData(false));
        QTRY_VERIFY(m_live.loading);

        makeCurrent(2);
        QCoro::waitFor(state->loadUserAndData(false));
        // This is the second load finishing first; the load for account 1 still waits at the gate.
        QTRY_COMPARE(finished.count(), 1);
        // One reload is the held one for account 1, the other belongs to account 2.
        QCOMPARE(m_live.refreshes, 2);
        // The held load has not come to the catalogue yet, so this single reload was made for
        // account 2.
        QCOMPARE(m_catalogue.refreshes, 1);
        QCOMPARE(m_watchReloads, 1);
        gate.advance(1ms);
        // With the gate open the first load finishes as well, and it must not reload the live
        // lists a third time.
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(m_live.refreshes, 2);
    }

    void profileTimeOutShowsTheSnackbarOnce()
    {
        User user = playlistUser(4);
        user.sourceType = SourceType::xtreamCodes;
        addUser(user);
        makeCurrent(4);
        m_profileAnswer = ProfileAnswer::never;
        auto state = makeState();
        QSignalSpy messages(state.get(), &DashboardScreenState::showMessage);
        QSignalSpy finished(state.get(), &DashboardScreenState::backgroundLoadFinished);
        QCoro::waitFor(state->loadUserAndData(false));
        // Waits until the state has asked for its 10000 ms limit. Advancing earlier would start
        // the sleep at a later time, and the 9999 and 1 ms steps below would miss the limit.
        QTRY_COMPARE_WITH_TIMEOUT(m_clock.requestedSleeps.contains(10000), true, 10000);

        // One millisecond short of the limit: 9999 of 10000 ms have passed, so neither the message
        // nor the end of the load may appear.
        m_clock.advance(9999ms);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(finished.count(), 0);
        m_clock.advance(1ms);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(messages.count(), 1);
        // The data steps still ran after the time-out.
        QCOMPARE(m_live.refreshes, 1);

        // The abandoned request ending later shows nothing more.
        m_clock.advance(24h);
        QCOMPARE(messages.count(), 1);
    }

    void pageShowsTheAccountAndOpensTheCards()
    {
        addUser(playlistUser(5, QStringLiteral("Living room")));
        makeCurrent(5);
        ScreenRig rig(*m_stores, m_navigator);
        auto state = makeState();
        QStringList pushed;
        connect(&m_navigator, &AppNavigator::routeRequested, this,
                [&pushed](const QString &route) { pushed.append(route); });

        QVERIFY(rig.show(*state, {1280, 720}));
        QTRY_COMPARE(rig.item(QStringLiteral("dashboardUserName"))->property("text").toString(), QStringLiteral("Living room"));
        QTRY_VERIFY(rig.item(QStringLiteral("MainCard_Live"))->hasActiveFocus());
        // Nothing unread: no badge on the bell.
        QVERIFY(rig.item(QStringLiteral("AppBar_Notifications"))->isVisible());
        QVERIFY(!rig.item(QStringLiteral("notificationsBadge"))->isVisible());

        // OK on each card in turn opens its route.
        const QStringList routes{QStringLiteral("/live"), QStringLiteral("/vod_movies"), QStringLiteral("/vod_series")};
        for (int card = 0; card < routes.size(); ++card) {
            // A card drops a key pressed right after the one it last handled, as a remote's bounce.
            const QQuickItem *target = rig.item(QStringList{"MainCard_Live", "MainCard_Movies", "MainCard_Series"}[card]);
            // Sends Right on each poll until the target has the focus. The comma expression yields
            // false after a key, so the macro tries again; a key that was dropped is thus
            // repeated. The first card already has the focus and gets no key.
            QTRY_VERIFY((target->hasActiveFocus() || (rig.scene->sendKey(Qt::Key_Right), false)));
            // Moves past the 600 ms in which the state refuses another navigation, or the second
            // card's OK would open nothing.
            m_clock.advance(1s);
            rig.scene->sendKey(Qt::Key_Return);
            // After card n the list must be the first n + 1 routes, which also catches a key that
            // opens a route twice.
            QCOMPARE(pushed, routes.mid(0, card + 1));
        }
        QCOMPARE(rig.item(QStringLiteral("MainCard_LiveReload"))->findChild<QQuickItem *>(QStringLiteral("reloadLabel"))
                     ->property("text").toString(),
                 QStringLiteral("42 Categories"));
        // Ends the connection whose lambda refers to the local list, since the navigator lives on
        // into the next test.
        m_navigator.disconnect(this);
    }

    // Arrow walks through the header, the cards, the rows and the rail, as written and mirrored.
    void focusPaths_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        // Each step: a key (L, R, U, D) and the node that then has the focus.
        QTest::addColumn<QStringList>("steps");

        // A repeated target means that the key finds nothing further and the focus stays, as on
        // the last card. Up from the first row goes to the live card's reload button, not back to
        // the series button it came down from.
        const QStringList cardsRowsAndMenu{"R:MainCard_Movies", "R:MainCard_Series", "R:MainCard_Series",
                                           "D:MainCard_SeriesReload", "D:FirstContinueWatching", "D:FirstRec",
                                           "U:FirstContinueWatching", "U:MainCard_LiveReload", "L:Sidebar_0",
                                           "D:Sidebar_1", "L:Sidebar_1", "R:MainCard_Live"};
        QTest::newRow("cards, rows and menu") << "en" << "MainCard_Live" << cardsRowsAndMenu;
        QStringList mirrored;
        // Swaps left and right and keeps the targets: R:MainCard_Movies becomes L:MainCard_Movies.
        // Up and down stay as they are.
        for (const QString &step : cardsRowsAndMenu)
            mirrored << (step.startsWith(u'L') ? u'R' + step.mid(1) : step.startsWith(u'R') ? u'L' + step.mid(1) : step);
        QTest::newRow("cards, rows and menu in Arabic") << "ar" << "MainCard_Live" << mirrored;
        // Down from the header depends on the button: the switch button leads to the series card,
        // the users button to the movies card.
        QTest::newRow("header")
            << "en" << "MainCard_Live"
            << QStringList{"U:AppBar_Reload", "R:AppBar_Users", "R:AppBar_SwitchUser", "D:MainCard_Series",
                           "U:AppBar_SwitchUser", "L:AppBar_Users", "D:MainCard_Movies"};
        QTest::newRow("header in Arabic")
            << "ar" << "AppBar_Reload" << QStringList{"L:AppBar_Users", "R:AppBar_Reload", "D:MainCard_Live"};
        // Down on the last entry keeps the focus there. Leaving the reload buttons to the left
        // leads to the top of the rail.
        QTest::newRow("the last rail entry and the reload buttons")
            << "en" << "Sidebar_8"
            << QStringList{"D:Sidebar_9", "D:Sidebar_9", "R:MainCard_Live", "D:MainCard_LiveReload", "R:MainCard_MoviesReload",
                           "U:MainCard_Movies", "D:MainCard_MoviesReload", "L:MainCard_LiveReload", "L:Sidebar_0"};
        QTest::newRow("the rail's top and the bell")
            << "en" << "Sidebar_1"
            << QStringList{"U:Sidebar_0", "U:AppBar_Notifications", "R:AppBar_Reload", "L:AppBar_Notifications", "D:MainCard_Live"};
        // The empty target stands for the second card, which has no label of its own.
        QTest::newRow("the second card of a row and back")
            << "en" << "FirstContinueWatching" << QStringList{"R:", "L:FirstContinueWatching", "L:Sidebar_0"};
    }

    void focusPaths()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        QFETCH(QStringList, steps);

        addUser(playlistUser(5));
        makeCurrent(5);
        ScreenRig rig(*m_stores, m_navigator);
        // Two entries, so that the row has a second card for Right to reach.
        rig.add({QStringLiteral("11"), QStringLiteral("First film"), true, 2700, QStringLiteral("mkv")});
        rig.add({QStringLiteral("12"), QStringLiteral("Second film"), true, 60, QStringLiteral("mp4")});
        rig.movies = {DashboardTitle{.id = 1, .name = QStringLiteral("Recommended")},
                      DashboardTitle{.id = 2, .name = QStringLiteral("Also good")}};
        // The rows were built with the rig, before these titles were set, so the recommendations
        // are built again.
        rig.rows->rebuildRecommendations();
        auto state = makeState();
        QVERIFY(rig.show(*state, {1280, 720}, language));
        // Waits for the page to place its initial focus. Moving the focus earlier could be undone
        // when the page sets its own.
        QTRY_VERIFY(rig.item(QStringLiteral("MainCard_Live"))->hasActiveFocus());
        QTRY_VERIFY(rig.item(QStringLiteral("FirstRec"))->isVisible());
        rig.focus(start);
        QTRY_COMPARE(rig.focused(), start);

        const QHash<QChar, Qt::Key> keys{{u'L', Qt::Key_Left}, {u'R', Qt::Key_Right}, {u'U', Qt::Key_Up}, {u'D', Qt::Key_Down}};
        QString previous = start;
        for (const QString &step : steps) {
            rig.withoutBounceGuard();
            // The first character selects the key and the text after the colon is the target:
            // R:MainCard_Movies sends Right and expects MainCard_Movies.
            rig.scene->sendKey(keys.value(step.at(0)));
            // The check for an active item is needed with an empty target, because focused() also
            // returns an empty label when nothing has the focus.
            const QString expected = step.mid(2);
            // An empty target: the focus left the named nodes for a card of its own.
            if (expected.isEmpty())
                QTRY_VERIFY2(rig.focused().isEmpty() && rig.scene->window()->activeFocusItem(), qPrintable(step));
            else
                QTRY_COMPARE(rig.focused(), expected);
            previous = expected;
        }
    }

    // Below 800 px the menu moves into a drawer that the header's menu button opens.
    void compactLayoutOpensTheDrawer()
    {
        addUser(playlistUser(5));
        makeCurrent(5);
        ScreenRig rig(*m_stores, m_navigator);
        auto state = makeState();
        // Just under the 800 px limit, so the compact layout must be in use.
        QVERIFY(rig.show(*state, {790, 700}));
        // Looked up as a plain QObject, since item() finds visual items and the drawer need not be
        // one.
        QObject *drawer = rig.page()->findChild<QObject *>(QStringLiteral("dashboardDrawer"));
        QVERIFY(drawer);
        QVERIFY(!rig.item(QStringLiteral("Sidebar_0"))->isVisible());
        QVERIFY(!rig.item(QStringLiteral("AppBar_Users"))->isVisible());
        QQuickItem *menuButton = rig.item(QStringLiteral("dashboardMenuButton"));
        QTRY_VERIFY(menuButton->isVisible());
        menuButton->forceActiveFocus();
        rig.scene->sendKey(Qt::Key_Return);
        QTRY_VERIFY(drawer->property("opened").toBool());

        // An entry tapped in the drawer closes it and opens its page.
        QStringList pages;
        connect(&m_navigator, &AppNavigator::pageRequested, this, [&pages](const QString &page) { pages.append(page); });
        QQuickItem *recordings = rig.item(QStringLiteral("drawer_scheduled_recordings"));
        recordings->forceActiveFocus();
        rig.scene->sendKey(Qt::Key_Return);
        // Waits on visible instead of opened, so the drawer has gone completely and not just begun
        // to close.
        QTRY_VERIFY(!drawer->property("visible").toBool());
        QCOMPARE(pages, QStringList{QStringLiteral("ScheduledRecordingsScreen")});
        // The index counts from 0 and is shared with the side rail, where entry 6 opens the same
        // page.
        QCOMPARE(rig.page()->property("selectedMenuIndex").toInt(), 6);
        m_navigator.disconnect(this);
    }

    // Focus coming back to the avatar right after the menu closed does not open it again.
    void userMenuIgnoresASecondPressWithinOneSecond()
    {
        addUser(playlistUser(5, QStringLiteral("living room")));
        makeCurrent(5);
        ScreenRig rig(*m_stores, m_navigator);
        auto state = makeState();
        QVERIFY(rig.show(*state, {700, 900}));
        QObject *menu = rig.page()->findChild<QObject *>(QStringLiteral("dashboardUserMenu"));
        QVERIFY(menu);
        QQuickItem *avatar = rig.item(QStringLiteral("dashboardUserMenuButton"));
        QTRY_VERIFY(avatar->isVisible());

        // Focus alone opens the menu; no key is sent. This is why the focus returning after a
        // close could open it again.
        avatar->forceActiveFocus();
        QTRY_VERIFY(menu->property("opened").toBool());
        rig.scene->sendKey(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        // The focus is back on the avatar and the menu has stayed closed, which is the case that
        // the waiting time protects.
        QTRY_VERIFY(avatar->hasActiveFocus());
        // Without the items' own bounce limits, a refused tap below can be put down to the page's
        // one-second rule.
        rig.withoutBounceGuard();
        // The page's clock has stood at 1000000 since loading, so the menu closed at that time. At
        // 1000999 a tap is refused, and 1 ms later, at 1001000, it opens the menu.
        rig.advanceClock(999);
        QVERIFY(QMetaObject::invokeMethod(avatar, "triggerTap"));
        QVERIFY(!menu->property("visible").toBool());

        rig.advanceClock(1);
        QVERIFY(QMetaObject::invokeMethod(avatar, "triggerTap"));
        QTRY_VERIFY(menu->property("opened").toBool());
    }

    // The continue-watching row: what it lists and what OK on a card opens.
    void continueWatchingOpensTheEntry_data()
    {
        QTest::addColumn<QList<WatchedEntry>>("entries");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");

        // The title is cut for the card after 16 characters, A film with a lo, and gets three
        // dots; the player still receives the full name.
        const QList<WatchedEntry> movies{{QStringLiteral("1234"), QStringLiteral("A film with a long title"), true, 2700, QStringLiteral("mkv")},
                                         {QStringLiteral("99"), QStringLiteral("Later film"), true, 30, QStringLiteral("mp4")}};
        QTest::newRow("a movie plays from its saved place")
            << movies << QStringList{"A film with a lo...", "Later film"} << "/player"
            << QVariantMap{{"fullUrl", "http://127.0.0.1:1/movie/viewer/secret/1234.mkv"}, {"vodName", "A film with a long title"},
                           {"mediaId", "1234"}, {"isMovie", true}, {"containerExtension", "mkv"}};
        // The extension field holds a complete address here, so it is passed on unchanged instead
        // of being built from the id.
        QTest::newRow("a complete address plays as it is")
            << QList<WatchedEntry>{{QStringLiteral("7"), QStringLiteral("Remote"), true, 10, QStringLiteral("https://127.0.0.1:1/a.mp4")}}
            << QStringList{"Remote"} << "/player"
            << QVariantMap{{"fullUrl", "https://127.0.0.1:1/a.mp4"}, {"vodName", "Remote"}, {"mediaId", "7"}, {"isMovie", true},
                           {"containerExtension", "https://127.0.0.1:1/a.mp4"}};
        // Of three entries one is left: e1 is an episode, abc is not a number, and 55 is a series.
        // A series without a rating passes on 0.
        QTest::newRow("a series opens its detail page; episodes and ids that are no number are left out")
            << QList<WatchedEntry>{{QStringLiteral("e1"), QStringLiteral("Episode 1"), false, 100, QString(), true},
                                   {QStringLiteral("abc"), QStringLiteral("No number"), true, 100, QStringLiteral("mkv")},
                                   {QStringLiteral("55"), QStringLiteral("A series"), false, 0, QString()}}
            << QStringList{"A series"} << "/media_detail"
            << QVariantMap{{"movieId", "55"}, {"isMovie", false}, {"name", "A series"}, {"image", ""}, {"rating", "0"}, {"year", ""}};
    }

    void continueWatchingOpensTheEntry()
    {
        QFETCH(QList<WatchedEntry>, entries);
        QFETCH(QStringList, titles);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);

        addUser(playlistUser(5));
        makeCurrent(5);
        ScreenRig rig(*m_stores, m_navigator);
        // The row with the abc entry logs that it skips it. The message has to be announced before
        // the entries are added, and the test fails if it does not come.
        if (entries.size() > 1 && entries.at(1).id == QLatin1String("abc"))
            QTest::ignoreMessage(QtInfoMsg, "[Dashboard] Continue watching skips an entry whose media id is not a number: abc");
        for (const WatchedEntry &entry : entries)
            rig.add(entry);
        auto state = makeState();
        QVERIFY(rig.show(*state, {1280, 720}));
        QTRY_VERIFY(rig.item(QStringLiteral("FirstContinueWatching"))->isVisible());

        QStringList shown;
        for (const DashboardCard &card : rig.rows->continueWatching()->cards())
            shown << card.title;
        // Compares the whole list, so a skipped entry that slipped in or a changed order fails
        // here.
        QCOMPARE(shown, titles);

        QList<QPair<QString, QVariantMap>> pushed;
        connect(&m_navigator, &AppNavigator::routeRequested, this,
                [&pushed](const QString &name, const QVariantMap &args) { pushed.append({name, args}); });
        rig.focus(QStringLiteral("FirstContinueWatching"));
        QTRY_VERIFY(rig.item(QStringLiteral("FirstContinueWatching"))->hasActiveFocus());
        rig.scene->sendKey(Qt::Key_Return);
        // One key press must open exactly one route.
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().first, route);
        QCOMPARE(pushed.first().second, arguments);
        // Playback is stopped before the player opens, while a detail page leaves it running.
        QCOMPARE(rig.stops, route == QLatin1String("/player") ? 1 : 0);
        // The player resumes from the entry's saved place.
        QCOMPARE(rig.watchlist->savedPositionSeconds(watchKindOf(entries.first().isMovie, entries.first().isEpisode),
                                                  arguments.value("mediaId", arguments.value("movieId")).toString()),
                 entries.first().isEpisode ? 0 : entries.first().position);
        m_navigator.disconnect(this);
    }

    void rowCards_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<double>("progress");
        QTest::newRow("nothing watched") << qint64(0) << 0.0;
        // An hour counts as the full bar: 2700 / 3600 is 0.75.
        QTest::newRow("three quarters of an hour") << qint64(2700) << 0.75;
        // 7200 / 3600 would be 2, so the value is capped at 1.
        QTest::newRow("two hours fill the bar") << qint64(7200) << 1.0;
    }

    void rowCards()
    {
        QFETCH(qint64, seconds);
        QFETCH(double, progress);
        QCOMPARE(watchProgress(seconds), progress);
        // Sixteen characters are the longest title kept whole; with 17 the first 16 stay and three
        // dots follow, so the shortened form is longer than the original.
        QCOMPARE(shortCardTitle(QStringLiteral("Sixteen chars ok")), QStringLiteral("Sixteen chars ok"));
        QCOMPARE(shortCardTitle(QStringLiteral("Seventeen chars!!")), QStringLiteral("Seventeen chars!..."));
        // A local file address gives an empty poster address, while an https one passes through
        // unchanged.
        QCOMPARE(posterAddress(QStringLiteral("file:///etc/passwd")).toString(), QString());
        QCOMPARE(posterAddress(QStringLiteral("https://127.0.0.1/p.jpg")).toString(), QStringLiteral("https://127.0.0.1/p.jpg"));
    }

    // 15 movies and 15 series at most, and each opens its detail page.
    void recommendations()
    {
        ScreenRig rig(*m_stores, m_navigator);
        // More movies than the row takes and fewer series: 15 of 20 movies and the 3 series make
        // 18 cards.
        for (int i = 0; i < 20; ++i)
            rig.movies << DashboardTitle{.id = 100 + i, .name = QStringLiteral("Movie %1").arg(i),
                                         .image = QStringLiteral("http://127.0.0.1:1/%1.jpg").arg(i),
                                         .rating = QStringLiteral("7.5"), .year = QStringLiteral("2020")};
        for (int i = 0; i < 3; ++i)
            rig.series << DashboardTitle{.id = 200 + i, .name = QStringLiteral("Series %1").arg(i)};
        rig.rows->rebuildRecommendations();
        const QList<DashboardCard> &cards = rig.rows->recommendations()->cards();
        QCOMPARE(cards.size(), 18);
        // Movies come first, so index 14 is the last movie and index 15 the first series.
        QCOMPARE(cards.at(14).title, QStringLiteral("Movie 14"));
        QCOMPARE(cards.at(15).title, QStringLiteral("Series 0"));
        // A series card has isMovie set here as well. What opens does not follow that flag: card
        // 17 below passes isMovie as false.
        QVERIFY(cards.at(15).hasProgressTrack && cards.at(15).isMovie && cards.at(15).progress == 0);

        QList<QVariantMap> opened;
        connect(&m_navigator, &AppNavigator::routeRequested, this,
                [&opened](const QString &, const QVariantMap &args) { opened.append(args); });
        rig.rows->openRecommendation(0);
        // Card 17 is the third series, 17 - 15 = 2, so its id is 200 + 2.
        rig.rows->openRecommendation(17);
        QCOMPARE(opened.value(0), (QVariantMap{{"movieId", "100"}, {"isMovie", true}, {"name", "Movie 0"},
                                             {"image", "http://127.0.0.1:1/0.jpg"}, {"rating", "7.5"}, {"year", "2020"}}));
        QCOMPARE(opened.value(1), (QVariantMap{{"movieId", "202"}, {"isMovie", false}, {"name", "Series 2"},
                                             {"image", ""}, {"rating", "0"}, {"year", ""}}));
        m_navigator.disconnect(this);
    }

    // Without the account's credentials a movie cannot be played: nothing is stopped or opened.
    void movieWithoutCredentialsOpensNothing()
    {
        ScreenRig rig(*m_stores, m_navigator);
        // The extension makes movieAddress() fail, so the entry is listed but has no address to
        // play.
        rig.add({QStringLiteral("5"), QStringLiteral("Locked"), true, 10, QStringLiteral("locked")});
        QSignalSpy pushed(&m_navigator, &AppNavigator::routeRequested);
        QTest::ignoreMessage(QtWarningMsg, "[Dashboard] Cannot play Locked: Credentials not fully loaded");
        rig.rows->openContinueWatchingItem(0);
        QCOMPARE(pushed.count(), 0);
        // The address has to be found before playback is stopped, or a failed card would end what
        // the user is watching.
        QCOMPARE(rig.stops, 0);
    }

    // The side-menu entries open their routes or pages; those not built yet open their placeholders.
    void menuEntriesOpenTheirScreens()
    {
        addUser(playlistUser(5));
        makeCurrent(5);
        ScreenRig rig(*m_stores, m_navigator);
        auto state = makeState();
        QVERIFY(rig.show(*state, {1280, 720}));
        QStringList opened;
        connect(&m_navigator, &AppNavigator::routeRequested, this, [&opened](const QString &route) { opened.append(route); });
        connect(&m_navigator, &AppNavigator::pageRequested, this, [&opened](const QString &page) { opened.append(page); });
        rig.withoutBounceGuard();
        // Taps the ten entries in rail order with no wait between them, which works because the
        // bounce limits were set to 0 above.
        for (int entry = 0; entry < 10; ++entry)
            QVERIFY(QMetaObject::invokeMethod(rig.item(QStringLiteral("Sidebar_%1").arg(entry)), "triggerTap"));
        // The position in this list is the entry's index, so the order of the rail is checked
        // together with its targets.
        QCOMPARE(opened, (QStringList{"/UsersListScreen", "/favorites_channels", "/vod_watchlist", "/radio_home",
                                      "/external_player", "/downloads", "ScheduledRecordingsScreen", "SettingsScreen",
                                      "AIChatScreen", "FeedbackScreen"}));
        QCOMPARE(rig.page()->property("selectedMenuIndex").toInt(), 9);
        m_navigator.disconnect(this);
    }

    // The card's message says how the fetch ended.
    void cardReloadSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("fetched") << "fetched" << "Success" << "categories_updated";
        // The text of a failed result is shown as it is.
        QTest::newRow("the server did not answer") << "failed" << "Error" << "Error loading categories: Connection refused";
        // An exception counts as an error too, and its what() text becomes the message.
        QTest::newRow("the fetch threw") << "threw" << "Error" << "broken";
    }

    void cardReloadSaysWhatHappened()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // The outcome is captured by value in the function object that movies stores, so it stays
        // valid while the fetch runs.
        TestCategories movies{0, [outcome]() -> QCoro::Task<Result<void>> {
            if (outcome == QLatin1String("threw"))
                throw std::runtime_error("broken");
            co_return outcome == QLatin1String("fetched")
                ? Result<void>::success()
                : Result<void>::failure(QStringLiteral("Error loading categories: Connection refused"));
        }};
        DashboardScreenState state(cardServices(nullptr, &movies));
        QSignalSpy messages(&state, &DashboardScreenState::showMessage);
        QCoro::waitFor(state.reloadMovieCategories());
        QCOMPARE(messages.count(), 1);
        const auto shown = messages.first().first().value<UiMessage>();
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.message, message);
        QCOMPARE(shown.kind, title == QLatin1String("Success") ? UiMessage::Kind::success : UiMessage::Kind::error);
        // Holds for all three rows: the busy mark is taken off after a failure and an exception
        // too, or the button would stay blocked.
        QVERIFY(!state.isUpdatingMovies());
    }

    void cardReloadRunsOnceWhileBusy()
    {
        FakeClock gate;
        int fetches = 0;
        // Counts the call and then waits at the gate, so the reload is still busy when the second
        // request arrives.
        TestCategories live{0, [&]() -> QCoro::Task<Result<void>> {
            ++fetches;
            co_await qCoro(&gate, &FakeClock::advanced);
            co_return Result<void>::success();
        }};
        DashboardScreenState state(cardServices(&live, nullptr));
        QSignalSpy messages(&state, &DashboardScreenState::showMessage);
        state.requestLiveCategoriesReload();
        QVERIFY(state.isUpdatingLive());
        // Refused while the first runs and not queued: the fetch count stays 1, and a single
        // message follows once the gate opens.
        state.requestLiveCategoriesReload();
        QCOMPARE(fetches, 1);
        // Any step opens the gate, since the fetch waits for the advanced signal and not for a
        // length of time.
        gate.advance(1ms);
        QTRY_VERIFY(!state.isUpdatingLive());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().value<UiMessage>().message, QStringLiteral("categories_updated"));
        // The cards have separate busy marks; reloading the live one leaves the movie card free.
        QVERIFY(!state.isUpdatingMovies());
    }
};

// Creates a GUI application, which the page tests need for their windows. The include after it
// brings in the meta-object code for the Q_OBJECT classes defined in this source file.
QTEST_MAIN(TestDashboardScreenState)
#include "test_dashboard_screen_state.moc"
