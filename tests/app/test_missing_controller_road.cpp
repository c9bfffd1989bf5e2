#include "accounts/watch/watchlist_controller.h"
#include "ai/voice/speech_service.h"
#include "app/startup/deferred_registrations.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/registry/service_registry.h"
#include "fixtures/content_fixture.h"
#include "fixtures/secret_guard.h"
#include "home/app_controller.h"
#include "home/dashboard/dashboard_rows.h"
#include "home/settings/settings_model.h"
#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "radio/radio_controller.h"
#include "recordings/scheduled_recordings_controller.h"
#include "road_root.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_controller.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <stdexcept>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

namespace {
// The real builder of every deferred controller, except the one named, which throws.
InterfaceControllers::DeferredFactory failingFactoryFor(const QString &typeName)
{
    return [typeName](const QString &name, const std::function<QObject *()> &build) -> QObject * {
        if (name == typeName)
            throw std::runtime_error("made to fail");
        return build();
    };
}

// The deferred controllers the registry holds, by name.
QStringList registeredDeferredTypes()
{
    const ServiceRegistry &registry = ServiceRegistry::global();
    const std::pair<const char *, bool> types[] = {
        {"AppController", registry.contains<AppController>()},
        {"WatchlistController", registry.contains<WatchlistController>()},
        {"PlayerController", registry.contains<PlayerController>()},
        {"LiveChannelsController", registry.contains<LiveChannelsController>()},
        {"FavoritesController", registry.contains<FavoritesController>()},
        {"VodController", registry.contains<VodController>()},
        {"ScheduledRecordingsController", registry.contains<ScheduledRecordingsController>()},
        {"TmdbApiService", registry.contains<TmdbApiService>()},
        {"RadioController", registry.contains<RadioController>()},
        {"SpeechService", registry.contains<SpeechService>()},
        {"TmdbGenresService", registry.contains<TmdbGenresService>()},
    };
    QStringList names;
    for (const auto &[name, registered] : types) {
        if (registered)
            names.append(QString::fromLatin1(name));
    }
    return names;
}

// The start hooks main runs after the first frame, less the two the road has run already.
DeferredInitializer::Registrations remainingStartHooks()
{
    DeferredInitializer::Registrations hooks = deferredRegistrations(ServiceRegistry::global());
    std::erase_if(hooks.early, [](const DeferredInitializer::Registration &hook) {
        return hook.name == QLatin1String("PlayerController") || hook.name == QLatin1String("LiveChannelsController");
    });
    return hooks;
}

const QStringList allDeferredTypes{
    QStringLiteral("AppController"), QStringLiteral("WatchlistController"), QStringLiteral("PlayerController"),
    QStringLiteral("LiveChannelsController"), QStringLiteral("FavoritesController"), QStringLiteral("VodController"),
    QStringLiteral("ScheduledRecordingsController"), QStringLiteral("TmdbApiService"), QStringLiteral("RadioController"),
    QStringLiteral("SpeechService"), QStringLiteral("TmdbGenresService")};
} // namespace

// A deferred controller whose constructor throws costs the player only that controller (and those
// that cannot work without it): the rest is built, started and usable, and a page that needs the
// missing one says so and lets the user go back, by keys on the real root.
class TestMissingControllerRoad : public QObject
{
    Q_OBJECT

    ContentFixture m_content;
    RoadRoot m_road;

    void stepTo(Qt::Key key, const QString &name) { m_road.stepTo(key, name); }

    /** Opens @p page (a route, or a page type) as the dashboard would and checks that its notice
        shows; Back leaves it. */
    void openAndLeaveUnavailable(const QString &page)
    {
        const QString before = m_road.route();
        AppNavigator *navigator = ServiceRegistry::global().find<AppNavigator>();
        const bool isRoute = page.startsWith(QLatin1Char('/'));
        isRoute ? navigator->pushNamed(page) : navigator->pushPage(page);
        const QString route = isRoute ? page : QLatin1Char('/') + page;
        QTRY_COMPARE(m_road.route(), route);
        QVERIFY(m_road.shown(QStringLiteral("unavailableScreen")));
        QTRY_VERIFY(m_road.shown(QStringLiteral("unavailableMessage")));
        QCOMPARE(m_road.item(QStringLiteral("unavailableMessage"))->property("text").toString(),
                 QStringLiteral("This section could not start. Restart the player to try again."));
        m_road.pressUntil(Qt::Key_Escape, [&] { return m_road.route() == before; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_road.prepare();
        QVERIFY(m_content.start());
    }

    void cleanupTestCase() { m_road.finish(); }

    void init() { SecretGuard::clearCaptured(); }

    void aFailingControllerIsLostAlone_data()
    {
        QTest::addColumn<QString>("failing");
        // Those that cannot be built without it are lost with it, each with its own line.
        QTest::addColumn<QStringList>("lost");
        // The pages that need a lost one.
        QTest::addColumn<QStringList>("pages");
        const auto row = [](const char *failing, QStringList lost, QStringList pages) {
            QTest::newRow(failing) << QString::fromLatin1(failing) << lost << pages;
        };
        row("AppController", {QStringLiteral("AppController")}, {});
        row("WatchlistController",
            {QStringLiteral("WatchlistController"), QStringLiteral("PlayerController"), QStringLiteral("LiveChannelsController")},
            {QStringLiteral("/live"), QStringLiteral("/player"), QStringLiteral("/vod_watchlist"), QStringLiteral("/media_detail")});
        row("PlayerController", {QStringLiteral("PlayerController"), QStringLiteral("LiveChannelsController")},
            {QStringLiteral("/favorites_channels"), QStringLiteral("/player")});
        row("LiveChannelsController", {QStringLiteral("LiveChannelsController")}, {QStringLiteral("/live")});
        row("FavoritesController", {QStringLiteral("FavoritesController")}, {});
        row("VodController", {QStringLiteral("VodController")}, {QStringLiteral("/vod_movies"), QStringLiteral("/vod_series")});
        row("ScheduledRecordingsController", {QStringLiteral("ScheduledRecordingsController")},
            {QStringLiteral("ScheduledRecordingsScreen")});
        row("TmdbApiService", {QStringLiteral("TmdbApiService")}, {});
        row("RadioController", {QStringLiteral("RadioController")}, {QStringLiteral("/radio_home")});
        row("SpeechService", {QStringLiteral("SpeechService")}, {});
        row("TmdbGenresService", {QStringLiteral("TmdbGenresService")}, {});
    }

    void aFailingControllerIsLostAlone()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, lost);
        QFETCH(QStringList, pages);
        m_road.start(failingFactoryFor(failing));
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[DeferredInitializer] %1: made to fail").arg(failing)), 1);
        for (const QString &dependent : lost.mid(1))
            QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[DeferredInitializer] %1: ").arg(dependent)
                                                       + lost.at(lost.indexOf(dependent) - 1) + QStringLiteral(" is missing")),
                     1);
        QStringList kept = allDeferredTypes;
        for (const QString &name : lost)
            kept.removeAll(name);
        QCOMPARE(registeredDeferredTypes(), kept);

        // The start hooks of the others run to their end.
        ServiceRegistry &registry = ServiceRegistry::global();
        DeferredInitializer deferred(remainingStartHooks());
        QSignalSpy finished(&deferred, &DeferredInitializer::finished);
        deferred.start();
        QVERIFY(finished.wait(20000));
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[DeferredInitializer] done (weak=false)")), 1);

        // The first start's form (behind the disclaimer once per machine), then each page that
        // needs a lost controller, and the settings page.
        const QString form = QStringLiteral("/RegisterUserScreen");
        QTRY_VERIFY_WITH_TIMEOUT(m_road.focusedName() == QLatin1String("agreeButton") || m_road.route() == form, 30000);
        if (m_road.focusedName() == QLatin1String("agreeButton"))
            m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), form, 30000);
        for (const QString &page : pages) {
            openAndLeaveUnavailable(page);
            if (QTest::currentTestFailed())
                return;
        }
        registry.find<AppNavigator>()->pushNamed(QStringLiteral("/SettingsScreen"));
        QTRY_COMPARE(m_road.route(), QStringLiteral("/SettingsScreen"));
        QVERIFY(!m_road.shown(QStringLiteral("unavailableScreen")));
        QVERIFY(registry.find<SettingsModel>());
    }

    // The catalogue fails to start: the dashboard opens, Movies says it is unavailable, Back returns
    // to the card, and live TV still plays its channels.
    void withoutTheCatalogueLiveTvStillWorksByKeys()
    {
        m_road.start(failingFactoryFor(QStringLiteral("VodController")));
        QVERIFY(!QTest::currentTestFailed());
        ServiceRegistry &registry = ServiceRegistry::global();
        m_road.storeSignedInAccount(m_content, 41);
        m_road.waitForDashboard();
        QVERIFY(!QTest::currentTestFailed());

        stepTo(Qt::Key_Right, QStringLiteral("MainCard_Movies"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/vod_movies"); });
        QTRY_VERIFY(m_road.shown(QStringLiteral("unavailableMessage")));
        QTRY_COMPARE(m_road.focusedName(), QStringLiteral("headerBackButton"));
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });
        QTRY_VERIFY(m_road.focusOn(QStringLiteral("MainCard_Movies")));

        LiveChannelsController *live = registry.find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->categoriesModel()->count() > 0, 30000);
        stepTo(Qt::Key_Left, QStringLiteral("MainCard_Live"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/live"); });
        QVERIFY(!m_road.shown(QStringLiteral("unavailableScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(RoadRoot::showsCategoryChannels(live, 3), 20000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("channelRow_0"); });
        PlayerController *player = registry.find<PlayerController>();
        m_road.pressUntil(Qt::Key_Return, [player] { return !player->currentUrl().isEmpty(); });
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 30000);
    }

    // A TV does not build the radio controller at start; the radio page makes it when it first asks.
    void onATvTheRadioPageMakesItsController()
    {
        QTemporaryDir folder;
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        Preferences preferences(folder.filePath(QStringLiteral("preferences.ini")));
        preferences.setString(QStringLiteral("backend_url"), QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        ServiceRegistry &registry = ServiceRegistry::global();
        registry.clear();
        Startup startup(StartupEnvironment{folder.filePath(QStringLiteral("boxes")), freshTestSecureStore(), &preferences});
        const Result<QString> language = QCoro::waitFor(startup.run());
        QVERIFY2(language, qPrintable(language.error()));
        registry.find<DeviceInfoService>()->detect(
            {.productType = "android", .model = "TV Box", .systemFeatures = {"android.software.leanback"}});
        InterfaceControllers::build(registry, preferences);
        InterfaceControllers::exposeToQml(registry);
        QVERIFY(!registry.contains<RadioController>());

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent page(&engine);
        page.setData("import QtQml\nimport Zelto.Core\nimport Zelto.Radio\n"
                     "QtObject { property bool started: StartedControllers.has(\"RadioController\");"
                     " property var controller: started ? RadioController : null }",
                     QUrl());
        std::unique_ptr<QObject> made(page.create());
        QVERIFY2(made, qPrintable(page.errorString()));
        QVERIFY(made->property("started").toBool());
        QVERIFY(registry.contains<RadioController>());
        QCOMPARE(made->property("controller").value<QObject *>(), registry.find<RadioController>());
        registry.clear();
    }
};

QTEST_MAIN(TestMissingControllerRoad)
#include "test_missing_controller_road.moc"
