#include "accounts/sessions/credentials_store.h"
#include "accounts/user.h"
#include "accounts/user_adapter.h"
#include "core/navigation/app_navigator.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/users_box_opener.h"
#include "core/device/device_info_service.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "home/navigation/top_navigation_bar_controller.h"
#include "home/dashboard/dashboard_screen_state.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <stdexcept>
#include <utility>

using namespace std::chrono_literals;

Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
// One pending sleep of the fake clock; told once when it is due.
class Sleeper : public QObject
{
    Q_OBJECT

public:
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
    qint64 now{1'700'000'000'000};
    QList<qint64> requestedSleeps;

    void advance(std::chrono::milliseconds step)
    {
        now += step.count();
        const QList<std::shared_ptr<Sleeper>> pending = std::exchange(m_sleepers, {});
        for (const std::shared_ptr<Sleeper> &sleeper : pending) {
            if (sleeper->dueAt <= now)
                Q_EMIT sleeper->due();
            else
                m_sleepers.append(sleeper);
        }
        Q_EMIT advanced();
    }

    DashboardClock clock()
    {
        return DashboardClock{[this] { return now; },
                              [this](std::chrono::milliseconds delay) -> QCoro::Task<> {
                                  requestedSleeps.append(delay.count());
                                  auto sleeper = std::make_shared<Sleeper>(now + delay.count());
                                  m_sleepers.append(sleeper);
                                  co_await qCoro(sleeper.get(), &Sleeper::due);
                              }};
    }

Q_SIGNALS:
    void advanced();

private:
    QList<std::shared_ptr<Sleeper>> m_sleepers;
};

// A content area that counts its full reloads; it holds data once reloaded.
struct CountedContent
{
    bool empty{true};
    int refreshes{0};

    DashboardContent area()
    {
        return DashboardContent{[] { return false; }, [this](SourceType) { return empty; },
                                [this]() -> QCoro::Task<> {
                                    ++refreshes;
                                    empty = false;
                                    co_return;
                                }};
    }
};

// What a profile request answers in a test: a profile, a failure, or nothing until the clock moves.
enum class ProfileAnswer { expiresIn30Days, expZero, noExpDate, failure, never };
} // namespace

Q_DECLARE_METATYPE(ProfileAnswer)
Q_DECLARE_METATYPE(SourceType)

class TestDashboardScreenState : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestStores> m_stores;
    std::unique_ptr<BoxStore> m_boxes;
    AppNavigator m_navigator;
    FakeClock m_clock;
    CountedContent m_live;
    CountedContent m_catalogue;
    int m_watchReloads{0};
    bool m_watchReloadFails{false};
    int m_profileRequests{0};
    ProfileAnswer m_profileAnswer{ProfileAnswer::failure};

    std::unique_ptr<DashboardScreenState> makeState()
    {
        return std::make_unique<DashboardScreenState>(DashboardServices{
            .secure = m_stores->storage,
            .preferences = m_stores->preferences,
            .boxes = *m_boxes,
            .navigator = m_navigator,
            .refreshAccountProfile = [this]() -> QCoro::Task<std::optional<QJsonObject>> { return profile(); },
            .reloadWatchlist = [this]() -> QCoro::Task<> {
                ++m_watchReloads;
                if (m_watchReloadFails)
                    throw std::runtime_error("watch list unreadable");
                co_return;
            },
            .live = m_live.area(),
            .catalogue = m_catalogue.area(),
            .fetchLiveCategories = {},
            .fetchMovieCategories = {},
            .fetchSeriesCategories = {},
            .clock = m_clock.clock(),
        });
    }

    QCoro::Task<std::optional<QJsonObject>> profile()
    {
        ++m_profileRequests;
        const qint64 nowSeconds = m_clock.now / 1000;
        auto withExpiry = [](const QJsonValue &exp) {
            return QJsonObject{{QStringLiteral("user_info"), QJsonObject{{QStringLiteral("exp_date"), exp}}}};
        };
        switch (m_profileAnswer) {
        case ProfileAnswer::expiresIn30Days:
            co_return withExpiry(QString::number(nowSeconds + 30 * 86400 + 3600));
        case ProfileAnswer::expZero:
            co_return withExpiry(QStringLiteral("0"));
        case ProfileAnswer::noExpDate:
            co_return QJsonObject{{QStringLiteral("user_info"), QJsonObject{}}};
        case ProfileAnswer::failure:
            co_return std::nullopt;
        case ProfileAnswer::never:
            co_await m_clock.clock().sleep(24h);
            co_return std::nullopt;
        }
        co_return std::nullopt;
    }

    void addUser(const User &user)
    {
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(user.id, user));
    }

    void makeCurrent(qint64 id, const QString &playlistName = QStringLiteral("My playlist"))
    {
        const CredentialsStore credentials(m_stores->storage, m_stores->preferences);
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(id)));
        QVERIFY(QCoro::waitFor(credentials.saveCredentials({}, {}, {}, playlistName)));
    }

    static User playlistUser(qint64 id, const QString &name = QStringLiteral("Playlist"))
    {
        return User{.id = id, .name = name, .url = QStringLiteral("http://127.0.0.1:1/list.m3u"),
                    .sourceType = SourceType::m3uUrl};
    }

    static void loadAndSettle(DashboardScreenState &state, bool force = false)
    {
        QSignalSpy finished(&state, &DashboardScreenState::backgroundLoadFinished);
        QCoro::waitFor(state.loadUserAndData(force));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    }

private Q_SLOTS:
    void init()
    {
        m_stores = std::make_unique<TestStores>();
        m_boxes = std::make_unique<BoxStore>(m_stores->dir.filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        QVERIFY(m_boxes->open(QString::fromLatin1(usersBoxName), QByteArray(32, 'k')));
        m_live = {};
        m_catalogue = {};
        m_watchReloads = 0;
        m_watchReloadFails = false;
        m_profileRequests = 0;
        m_profileAnswer = ProfileAnswer::failure;
        m_navigator.reportCurrentRoute(QStringLiteral("/DashboardScreen"));
    }

    void cleanup()
    {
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
        QTest::newRow("a tap 700 ms after the accepted one is accepted, the route already shown")
            << "/DashboardScreen" << "/live" << QList<int>{0, 400, 700} << QList<bool>{true, false, true} << 1;
        QTest::newRow("599 ms is still too soon, 600 ms is not")
            << "/DashboardScreen" << "/vod_movies" << QList<int>{0, 599, 600} << QList<bool>{true, false, true} << 1;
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
            m_clock.now = start + at;
            answers.append(state->safeNavigate(route));
        }
        disconnect(connection);
        QCOMPARE(answers, accepted);
        QCOMPARE(pushed, QStringList(QList<QString>(pushes, route)));
    }

    void userName_data()
    {
        QTest::addColumn<bool>("recordExists");
        QTest::addColumn<QString>("recordName");
        QTest::addColumn<QString>("playlistName");
        QTest::addColumn<QString>("userName");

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
        m_live.empty = liveEmpty;
        m_catalogue.empty = catalogueEmpty;
        auto state = makeState();
        loadAndSettle(*state);
        // The first load after start-up is not a change of account.
        QCOMPARE(m_watchReloads, 0);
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

        loadAndSettle(*state);
        QCOMPARE(m_watchReloads, 0);
        QCOMPARE(m_live.refreshes, 1);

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
        QSignalSpy finished(state.get(), &DashboardScreenState::backgroundLoadFinished);
        QCoro::waitFor(state->loadBackgroundData(false));
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_watchReloads, 1);
        QCOMPARE(m_live.refreshes, 1);

        m_watchReloadFails = false;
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
        QTest::addColumn<int>("remainingDays");

        QTest::newRow("Xtream profile with a future expiry")
            << SourceType::xtreamCodes << ProfileAnswer::expiresIn30Days << false << 30;
        QTest::newRow("Xtream exp_date 0 changes nothing") << SourceType::xtreamCodes << ProfileAnswer::expZero << false << -1;
        QTest::newRow("Xtream without exp_date changes nothing")
            << SourceType::xtreamCodes << ProfileAnswer::noExpDate << false << -1;
        QTest::newRow("Xtream profile request failed") << SourceType::xtreamCodes << ProfileAnswer::failure << true << -1;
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

        QCOMPARE(m_profileRequests, source == SourceType::xtreamCodes ? 1 : 0);
        QCOMPARE(messages.count(), loginFailedShown ? 1 : 0);
        if (loginFailedShown) {
            const auto message = messages.first().first().value<UiMessage>();
            QCOMPARE(message.kind, UiMessage::Kind::error);
            QCOMPARE(message.duration, 10s);
            QVERIFY(message.message.endsWith(QStringLiteral("Login failed or expired")));
        }
        const std::optional<QString> stored =
            QCoro::waitFor(m_stores->storage.read(QString(SecureKeys::expiresAt)));
        QCOMPARE(state->hasExpiry(), remainingDays >= 0);
        QCOMPARE(stored.has_value(), remainingDays >= 0);
        if (remainingDays >= 0) {
            QCOMPARE(state->remainingDays(), remainingDays);
            QCOMPARE(stored->toLongLong(), state->expiryDate().toSecsSinceEpoch());
        }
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
        QTRY_COMPARE_WITH_TIMEOUT(m_clock.requestedSleeps.contains(10000), true, 10000);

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
        AppTranslations translations;
        AppLanguage language(translations);
        DeviceInfoService device;
        device.detect(DeviceInfoService::PlatformInfo{});
        TopNavigationBarController bar(10min, nullptr, &m_navigator);
        auto state = makeState();
        QmlSingleton<AppLanguage>::provide(&language);
        QmlSingleton<DeviceInfoService>::provide(&device);
        QmlSingleton<TopNavigationBarController>::provide(&bar);
        QmlSingleton<DashboardScreenState>::provide(state.get());
        QStringList pushed;
        connect(&m_navigator, &AppNavigator::routeRequested, this,
                [&pushed](const QString &route) { pushed.append(route); });

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import QtQuick\nimport Zelto.Home\n"
                                "Item { width: 1280; height: 720\n"
                                "  Loader { anchors.fill: parent; focus: true\n"
                                "    source: 'qrc:/Zelto/Home/dashboard/DashboardScreen.qml' } }"),
                 qPrintable(scene.errors()));
        QTRY_COMPARE(scene.findItem(QStringLiteral("dashboardUserName"))->property("text").toString(),
                     QStringLiteral("Living room"));
        QTRY_VERIFY(scene.findItem(QStringLiteral("MainCard_Live"))->hasActiveFocus());

        // OK on each card in turn opens its route.
        const QStringList routes{QStringLiteral("/live"), QStringLiteral("/vod_movies"), QStringLiteral("/vod_series")};
        for (int card = 0; card < routes.size(); ++card) {
            // A card drops a key pressed right after the one it last handled, as a remote's bounce.
            const QQuickItem *target = scene.findItem(QStringList{"MainCard_Live", "MainCard_Movies", "MainCard_Series"}[card]);
            QTRY_VERIFY((target->hasActiveFocus() || (scene.sendKey(Qt::Key_Right), false)));
            m_clock.advance(1s);
            scene.sendKey(Qt::Key_Return);
            QCOMPARE(pushed, routes.mid(0, card + 1));
        }
        m_navigator.disconnect(this);
    }

    void cardReloadRunsOnceWhileBusy()
    {
        FakeClock gate;
        int fetches = 0;
        DashboardServices services{
            .secure = m_stores->storage,
            .preferences = m_stores->preferences,
            .boxes = *m_boxes,
            .navigator = m_navigator,
            .refreshAccountProfile = {},
            .reloadWatchlist = {},
            .live = m_live.area(),
            .catalogue = std::nullopt,
            .fetchLiveCategories = [&]() -> QCoro::Task<> {
                ++fetches;
                co_await qCoro(&gate, &FakeClock::advanced);
            },
            .fetchMovieCategories = {},
            .fetchSeriesCategories = {},
            .clock = m_clock.clock(),
        };
        DashboardScreenState state(std::move(services));
        QSignalSpy messages(&state, &DashboardScreenState::showMessage);
        state.requestLiveCategoriesReload();
        QVERIFY(state.isUpdatingLive());
        state.requestLiveCategoriesReload();
        QCOMPARE(fetches, 1);
        gate.advance(1ms);
        QTRY_VERIFY(!state.isUpdatingLive());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().value<UiMessage>().message, QStringLiteral("categories_updated"));
        QVERIFY(!state.isUpdatingMovies());
    }
};

QTEST_MAIN(TestDashboardScreenState)
#include "test_dashboard_screen_state.moc"
