#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"
#include "app/splash/splash_state.h"
#include "app/startup/interface_controllers.h"
#include "cast/cast_service.h"
#include "full_root.h"
#include "core/device/device_info_service.h"
#include "core/navigation/routes.h"
#include "route_literals.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/qml/splash_logo.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/drawn_pixels.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/idle_dashboard_sources.h"
#include "core/storage/secure_storage_service.h"
#include "home/dashboard/dashboard_rows.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "home/notifications/notifications_controller.h"
#include "home/settings/settings_controller.h"
#include "home/update/update_checker.h"
#include "accounts/watch/watchlist_controller.h"
#include "ai/ai_assistant.h"
#include "ai/ai_service.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"
#include "player/pip/pip_service.h"
#include "radio/radio_controller.h"
#include "recordings/download_manager.h"
#include "recordings/scheduled_recordings_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/net/api_client.h"
#include "vod/detail/episode_preview_manager.h"
#include "vod/vod_controller.h"
#include "core/registry/started_controllers.h"
#include "core/topbar/top_navigation_bar_controller.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QColor>
#include <QFont>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QQmlContext>
#include <QPointer>
#include <QQmlExpression>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

class TestMediaPlayerApp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_preferences;
    // The dashboard's account and live TV here: nothing to load.
    IdleDashboardAccount m_dashboardAccount;
    IdleContentArea m_loadedContent;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window{nullptr};

    QQuickItem *stack() const { return m_window->findChild<QQuickItem *>(QStringLiteral("routeStack")); }
    int depth() const { return stack()->property("depth").toInt(); }
    QString topRoute() const
    {
        return stack()->property("currentItem").value<QQuickItem *>()->property("routeName").toString();
    }

    AppNavigator &navigator() const { return *ServiceRegistry::global().find<AppNavigator>(); }
    AppLanguage &language() const { return *ServiceRegistry::global().find<AppLanguage>(); }

    void load(const DeviceInfoService::PlatformInfo &platform)
    {
        m_engine.reset();
        buildServices(platform);
        showRoot();
    }

    void buildServices(const DeviceInfoService::PlatformInfo &platform)
    {
        ServiceRegistry &registry = ServiceRegistry::global();
        registry.clear();
        BoxStore *boxes = registry.put(new BoxStore(m_dir.filePath(QStringLiteral("boxes"))));
        registry.put(new DeviceInfoService)->detect(platform);
        auto *translations = registry.put(new AppTranslations);
        translations->setLanguage(QStringLiteral("en"));
        registry.put(new AppLanguage(*translations));
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        registry.put(new SettingsController(SecureStore(QStringLiteral("Zelto Player Test")), *m_preferences));
        registry.put(new SnackbarService);
        auto *navigator = registry.put(new AppNavigator);
        registry.put(new UpdatePrompt);
        // The radio page asks its directory at the closed port the backend gets.
        registry.put(new RadioController(*boxes, nullptr, QUrl(Preferences::shared().getString(QStringLiteral("backend_url")).value_or(QString()))));
        auto *secure = registry.put(new SecureStorageService(freshTestSecureStore(), *m_preferences));
        // The assistant's chat page; nothing is sent from it here.
        auto *ai = registry.put(new AIService(*m_preferences, *secure, *boxes, *translations, AIService::optionsFromSettings(*m_preferences)));
        registry.put(new AIAssistant(*ai, *boxes));
        // The dashboard page: its frame's bar and its state, on content that is already loaded.
        popAndPushRoutesOf(*registry.put(new TopNavigationBarController(TopNavigationBarController::defaultAutoHideDelay, nullptr, navigator)),
                           *navigator);
        auto *dashboard = registry.put(new DashboardScreenState(DashboardServices{
            .secure = *secure,
            .preferences = *m_preferences,
            .boxes = *boxes,
            .currentRoute = *navigator,
            .account = m_dashboardAccount,
            .live = m_loadedContent,
            .catalogue = nullptr,
        }));
        pushRoutesOf(*dashboard, *navigator);
        // The player screen's own; its engine is never started here.
        auto *watchlist = registry.put(new WatchlistController(*m_preferences, *secure));
        // The dashboard's rows over an empty watch list and no catalogue.
        pushRoutesOf(*registry.put(new DashboardRows(DashboardRowSources{.watchlist = watchlist})), *navigator);
        // The bell's notifications, never fetched here.
        registry.put(new NotificationsController(BackendConfig(QUrl(QStringLiteral("http://127.0.0.1:9")), {}), QStringLiteral("1.0.0"),
                                                 *m_preferences));
        // Without an account controller the splash flow stays on its page.
        registry.put(new SplashState(SplashState::Services{m_preferences.get(), boxes}));
        registry.put(new PipService);
        registry.put(new CastService);
        auto *player = registry.put(new PlayerController(PlaybackEngineFactory::create(), *m_preferences, *secure, *watchlist));
        // The title detail page and the player's episode stepping; no account, so nothing loads.
        auto *client = registry.put(new ApiClient(BackendConfig::fromSettings(*m_preferences)));
        auto *xtream = registry.put(new XtreamApiService(*client, *secure, XtreamContext{boxes}));
        auto *ready = registry.put(new CredentialsReadySignal);
        // The live pages; no account either.
        registry.put(new LiveChannelsController(LiveChannelsServices{.xtream = *xtream, .player = *player, .client = *client,
                                                                     .preferences = *m_preferences, .secure = *secure,
                                                                     .boxes = *boxes, .credentialsReady = *ready}));
        registry.put(new FavoritesController(*m_preferences));
        registry.put(new VodController(VodServices{.xtream = *xtream, .client = *client, .boxes = *boxes, .secure = *secure,
                                                   .preferences = *m_preferences, .credentialsReady = *ready}));
        registry.put(new EpisodePreviewManager([] { return PlaybackEngineFactory::create(); }));
        // The downloads' dialogs at the root and the recordings pages; nothing is downloaded here.
        registry.put(new DownloadManager);
        registry.put(new ScheduledRecordingsController(ScheduledRecordingsServices{.preferences = *m_preferences}));
        // Every page finds its controllers.
        auto *started = registry.put(new StartedControllers);
        for (const char *name : {"WatchlistController", "PlayerController", "LiveChannelsController", "FavoritesController",
                                 "VodController", "ScheduledRecordingsController", "RadioController"})
            started->add(QString::fromLatin1(name));
        InterfaceControllers::exposeToQml(registry);
    }

    void showRoot(const QVariantMap &properties = {{QStringLiteral("language"), QStringLiteral("en")}})
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setInitialProperties(properties);
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    // The whole start-up, so that the splash flow runs as in the player and stops at the disclaimer.
    void loadWithTheSplashFlow()
    {
        m_engine.reset();
        m_preferences->setString(QStringLiteral("backend_url"), Preferences::shared().getString(QStringLiteral("backend_url")).value_or(QString()));
        m_preferences->setString(QStringLiteral("radio_directory_url"), Preferences::shared().getString(QStringLiteral("backend_url")).value_or(QString()));
        buildFullRoot(m_dir.filePath(QStringLiteral("full-root-boxes")), *m_preferences);
        if (QTest::currentTestFailed())
            return;
        showRoot();
        ServiceRegistry::global().find<SplashState>()->initialize();
    }

private Q_SLOTS:
    // The splash page stops at the disclaimer: no agreement is stored in the test profile.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The splash talks to the backend: keep it on this machine, at a port nobody listens on.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        Preferences::shared().setString(QStringLiteral("backend_url"), QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    }

    void cleanupTestCase() { Preferences::shared().remove(QStringLiteral("backend_url")); }

    void init() { load({.productType = "windows"}); }

    void cleanup()
    {
        // A failed start-up may have left no language behind.
        if (auto *language = ServiceRegistry::global().find<AppLanguage>())
            language->setLanguage(QStringLiteral("en"));
        m_engine.reset();
        ServiceRegistry::global().clear();
    }

    // As the player starts: the window draws before start-up has made the controllers, and its
    // pages come with them. A controller that the window reached before would end the test.
    void theWindowDrawsBeforeTheControllersExist()
    {
        m_engine.reset();
        ServiceRegistry::global().clear();
        showRoot({{QStringLiteral("servicesReady"), false}});
        if (QTest::currentTestFailed())
            return;
        QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
        m_window->update();
        QTRY_VERIFY(frames.count() > 0);
        QCOMPARE(depth(), 0);

        buildServices({.productType = "windows"});
        m_window->setProperty("servicesReady", true);
        QTRY_COMPARE(depth(), 1);
        QCOMPARE(topRoute(), QStringLiteral("/"));
        auto *icon = m_window->findChild<QQuickItem *>(QStringLiteral("splashIcon"));
        QVERIFY(icon);
        QTRY_VERIFY(icon->isVisible());
    }

    void splashShowsItsContent()
    {
        for (const char *name : {"splashIcon", "splashBusy", "splashDisclaimerBottom"}) {
            auto *item = m_window->findChild<QQuickItem *>(QLatin1String(name));
            QVERIFY2(item, name);
            QTRY_VERIFY2(item->isVisible(), name);
        }
        // The built-in logo, 204 by 127 pixels, drawn in amber.
        QCOMPARE(QImage::fromData(splashLogoBytes(), "PNG").size(), QSize(204, 127));
        const int amber = amberPixelsIn(*m_window, *m_window->findChild<QQuickItem *>(QStringLiteral("splashIcon")));
        QVERIFY2(amber > 2000, qPrintable(QString::number(amber)));
    }

    void namedRoutesPushAndReplaceTheStack()
    {
        QCOMPARE(depth(), 1);
        navigator().pushNamed(QStringLiteral("/live"));
        QTRY_COMPARE(navigator().currentRouteName(), QStringLiteral("/live"));
        QCOMPARE(depth(), 2);

        navigator().pushNamed(QStringLiteral("/no_such_route"));
        QCOMPARE(depth(), 2);

        navigator().replaceAllNamed(QStringLiteral("/DashboardScreen"));
        QTRY_COMPARE(navigator().currentRouteName(), QStringLiteral("/DashboardScreen"));
        QCOMPARE(depth(), 1);
        QCOMPARE(topRoute(), QStringLiteral("/DashboardScreen"));
    }

    void everyRouteOfTheTableOpens_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("opens");
        for (const char *route : {"/DashboardScreen", "/live", "/player", "/downloads", "/vod_movies", "/vod_series",
                                  "/media_detail", "/favorites_channels", "/vod_watchlist", "/radio_home",
                                  "/RegisterUserScreen", "/LoginScreen"})
            QTest::newRow(route) << QString::fromLatin1(route) << QString::fromLatin1(route);
        // With no account saved the users list hands over to the register form.
        QTest::newRow("/UsersListScreen") << "/UsersListScreen" << "/RegisterUserScreen";
    }

    void everyRouteOfTheTableOpens()
    {
        QFETCH(QString, route);
        QFETCH(QString, opens);
        // The account screens reach the account controllers, and the catalogue's pages the catalogue's,
        // which only the whole start-up builds.
        if (route != opens || route.contains(QLatin1String("User")) || route.contains(QLatin1String("Login"))
            || route.startsWith(QLatin1String("/vod_")))
            loadWithTheSplashFlow();
        navigator().pushNamed(route);
        QTRY_COMPARE(topRoute(), opens);
        QVERIFY(!m_window->findChild<QObject *>(QStringLiteral("unavailableScreen")));
    }

    // The table holds exactly the routes of Routes::all(), which are the constants of routes.h but
    // the start page; C++ and QML sources under src/ name a route only through these constants.
    void everyRouteUsedInCodeIsInTheTable()
    {
        QStringList table = m_window->property("routes").toMap().keys();
        QStringList named = Routes::all();
        QVERIFY(!named.contains(QString::fromLatin1(Routes::start)));
        QStringList constants = routeConstants(QStringLiteral(ZELTO_SOURCE_DIR "/core/navigation/routes.h"));
        QVERIFY(constants.removeOne(QString::fromLatin1(Routes::start)));
        table.sort();
        named.sort();
        constants.sort();
        QCOMPARE(named, table);
        QCOMPARE(constants, table);
        const QStringList literals = routeLiteralsInSources(QStringLiteral(ZELTO_SOURCE_DIR), table);
        QVERIFY2(literals.isEmpty(), qPrintable(literals.join(QLatin1Char('\n'))));
    }

    void backClosesTheSnackbarBeforeTheRoute()
    {
        navigator().pushNamed(QStringLiteral("/live"));
        QTRY_COMPARE(depth(), 2);
        (*ServiceRegistry::global().find<SnackbarService>()).show(QStringLiteral("Error"), QStringLiteral("Incorrect PIN"), SnackbarService::Kind::error);
        QMetaObject::invokeMethod(m_window, "closeTopRouteClosure");
        QCOMPARE(depth(), 2);
        QMetaObject::invokeMethod(m_window, "closeTopRouteClosure");
        QTRY_COMPARE(depth(), 1);
        QMetaObject::invokeMethod(m_window, "closeTopRouteClosure");
        QCOMPARE(depth(), 1);
    }

    void interfaceScaleLaysOutALargerPageShrunkToFit()
    {
        auto *settings = ServiceRegistry::global().find<SettingsController>();
        m_window->resize(1280, 720);
        auto *area = m_window->findChild<QQuickItem *>(QStringLiteral("scaledArea"));
        settings->setUiScale(0.8);
        QTRY_COMPARE(area->size(), QSizeF(1600, 900));
        QCOMPARE(area->scale(), 0.8);
        settings->setUiScale(1.0005);
        QTRY_COMPARE(area->size(), QSizeF(1280, 720));
        QCOMPARE(area->scale(), 1.0);
    }

    void arabicMirrorsTheInterface()
    {
        auto *rootFocus = m_window->findChild<QQuickItem *>(QStringLiteral("rootFocus"));
        const auto mirrored = [&] {
            QQmlExpression expression(qmlContext(rootFocus), rootFocus, QStringLiteral("LayoutMirroring.enabled"));
            return expression.evaluate().toBool();
        };
        QVERIFY(!mirrored());
        language().setLanguage(QStringLiteral("ar"));
        QTRY_VERIFY(mirrored());
        language().setLanguage(QStringLiteral("en"));
        QTRY_VERIFY(!mirrored());
    }

    void updateCheckOffersTheDialog_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<int>("key");
        QTest::newRow("optional, Escape closes") << false << int(Qt::Key_Escape);
        QTest::newRow("optional, Back closes") << false << int(Qt::Key_Back);
        QTest::newRow("forced, Escape refused") << true << int(Qt::Key_Escape);
        QTest::newRow("forced, Back refused") << true << int(Qt::Key_Back);
    }

    // The update check finds a newer build on the backend and the root shows the dialog.
    void updateCheckOffersTheDialog()
    {
        QFETCH(bool, forced);
        QFETCH(int, key);
        // The splash's own disclaimer would take the keys: leave it first.
        navigator().replaceAllNamed(QStringLiteral("/DashboardScreen"));
        QTRY_COMPARE(topRoute(), QStringLiteral("/DashboardScreen"));
        HttpFixtureServer server;
        QVERIFY(server.start());
        const QJsonObject answer{{"success", true}, {"latest_version", "9.9.9"}, {"is_force_update", forced},
                                 {"release_notes", "Faster start-up"},
                                 {"download_links", QJsonObject{{"windows", "https:" "//dl.test/zelto.exe"}}}};
        server.route("GET", QStringLiteral("/api/player/check-update"), FixtureResponse{.body = QJsonDocument(answer).toJson()});
        UpdateChecker checker(BackendConfig(server.url().adjusted(QUrl::StripTrailingSlash), {}), QStringLiteral("1.0.0"),
                              *ServiceRegistry::global().find<UpdatePrompt>());
        QCoro::waitFor(checker.checkForUpdate());
        // The dialog is made when the first update is offered.
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<QObject *>(QStringLiteral("updateDialog"))));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("latestVersion").toString(), QStringLiteral("9.9.9"));
        QCOMPARE(dialog->property("forced").toBool(), forced);

        QTest::keyClick(m_window, Qt::Key(key));
        if (forced)
            QVERIFY(dialog->property("opened").toBool());
        else
            QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // A title's page reaches the assistant's check through its host: one dialog per title, gone once closed.
    void familySafetyCheckOpensItsDialogForTheTitle()
    {
        navigator().replaceAllNamed(QStringLiteral("/DashboardScreen"));
        QTRY_COMPARE(topRoute(), QStringLiteral("/DashboardScreen"));
        QQmlExpression open(qmlContext(m_window), m_window,
                            QStringLiteral("FamilySafetyHost.openFamilySafety(\"42\", \"Film\", \"A plot.\", false)"));
        open.evaluate();
        QVERIFY2(!open.hasError(), qPrintable(open.error().toString()));
        QPointer<QObject> dialog;
        QTRY_VERIFY((dialog = m_window->findChild<QObject *>(QStringLiteral("familySafetyDialog"))));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("titleId").toString(), QStringLiteral("42"));
        QCOMPARE(dialog->property("mediaTitle").toString(), QStringLiteral("Film"));
        QCOMPARE(dialog->property("description").toString(), QStringLiteral("A plot."));
        QCOMPARE(dialog->property("isMovie").toBool(), false);
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(dialog.isNull());
    }

    // A text that starts with the product's Latin name is laid out right to left in Arabic: the
    // name at the right end and the full stop at the left end; each bullet at the right of its line.
    void arabicTextsAreLaidOutRightToLeft()
    {
        loadWithTheSplashFlow();
        if (QTest::currentTestFailed())
            return;
        language().setLanguage(QStringLiteral("ar"));
        QObject *disclaimer = m_window->findChild<QObject *>(QStringLiteral("legalDisclaimer"));
        QVERIFY(disclaimer);
        QTRY_VERIFY_WITH_TIMEOUT(disclaimer->property("opened").toBool(), 20000);
        // The item's text laid out as Qt Quick lays it out: its font and width, a base direction
        // taken from the text; the caret before a character gives its place on the line.
        struct Caret
        {
            int line;
            qreal x;
        };
        const auto caret = [](QQuickItem *text, int position) {
            QString shown = text->property("text").toString();
            shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextLayout layout(shown, text->property("font").value<QFont>());
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(text->width());
            layout.endLayout();
            const QTextLine line = layout.lineForTextPosition(position);
            return Caret{line.lineNumber(), line.cursorToX(position)};
        };

        auto *bottom = m_window->findChild<QQuickItem *>(QStringLiteral("splashDisclaimerBottom"));
        QVERIFY(bottom);
        const QString line = bottom->property("text").toString();
        QVERIFY2(line.contains(QStringLiteral("Zelto Player")) && line.endsWith(QLatin1Char('.')), qPrintable(line));
        QCOMPARE(bottom->property("lineCount").toInt(), 1);
        const Caret name = caret(bottom, line.indexOf(QLatin1Char('Z')));
        const Caret fullStop = caret(bottom, line.size() - 1);
        QCOMPARE(name.line, fullStop.line);
        QVERIFY2(name.x > fullStop.x, qPrintable(QStringLiteral("name at %1, full stop at %2").arg(name.x).arg(fullStop.x)));

        auto *content = m_window->findChild<QQuickItem *>(QStringLiteral("legalDisclaimerContent"));
        QVERIFY(content);
        const QString text = content->property("text").toString();
        const int bullet = text.indexOf(QStringLiteral("• "));
        QVERIFY(bullet > 0);
        const Caret bulletCaret = caret(content, bullet);
        const Caret wordCaret = caret(content, bullet + 2);
        QCOMPARE(bulletCaret.line, wordCaret.line);
        QVERIFY2(bulletCaret.x > wordCaret.x, qPrintable(QStringLiteral("bullet at %1, its word at %2").arg(bulletCaret.x).arg(wordCaret.x)));
    }

    // The bundled style configuration gives every control the dark Material look with the emerald
    // accent: the splash's busy indicator is no longer drawn black on black.
    void controlsUseTheDarkMaterialStyle()
    {
        QCOMPARE(QQuickStyle::name(), QStringLiteral("Material"));
        auto *busy = m_window->findChild<QQuickItem *>(QStringLiteral("splashBusy"));
        QVERIFY(busy);
        auto *spinner = busy->property("contentItem").value<QQuickItem *>();
        QVERIFY(spinner);
        QCOMPARE(spinner->property("color").value<QColor>(), QColor(0x10, 0xB9, 0x81));
    }

    void desktopRoutesAnimateFor300ms()
    {
        QCOMPARE(m_window->property("transitionDuration").toInt(), 300);
    }

    void tvRoutesChangeAtOnce()
    {
        load({.productType = "android", .model = "TV Box", .systemFeatures = {"android.software.leanback"}});
        QCOMPARE(m_window->property("transitionDuration").toInt(), 0);
    }

    void storedScaleIsIgnoredWhereUnsupported()
    {
        load({.productType = "android", .model = "Pixel", .systemFeatures = {"android.hardware.telephony"}});
        m_window->resize(1280, 720);
        ServiceRegistry::global().find<SettingsController>()->setUiScale(0.8);
        auto *area = m_window->findChild<QQuickItem *>(QStringLiteral("scaledArea"));
        QTRY_COMPARE(area->size(), QSizeF(1280, 720));
        QCOMPARE(area->scale(), 1.0);
    }
};

QTEST_MAIN(TestMediaPlayerApp)
#include "test_media_player_app.moc"
