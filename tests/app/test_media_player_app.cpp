#include "app/splash/splash_state.h"
#include "app/startup/interface_controllers.h"
#include "core/device/device_info_service.h"
#include "core/navigation/routes.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/translations/app_language.h"
#include "home/settings/settings_controller.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QQmlContext>
#include <QQmlExpression>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

class TestMediaPlayerApp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window{nullptr};

    QQuickItem *stack() const { return m_window->findChild<QQuickItem *>(QStringLiteral("routeStack")); }
    int depth() const { return stack()->property("depth").toInt(); }
    QString topRoute() const
    {
        return stack()->property("currentItem").value<QQuickItem *>()->property("routeName").toString();
    }

    AppNavigator &navigator() const { return *ServiceRegistry::global().find<AppNavigator>(); }

    void load(const DeviceInfoService::PlatformInfo &platform)
    {
        m_engine.reset();
        ServiceRegistry &registry = ServiceRegistry::global();
        registry.clear();
        BoxStore *boxes = registry.put(new BoxStore(m_dir.filePath(QStringLiteral("boxes"))));
        registry.put(new DeviceInfoService)->detect(platform);
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        registry.put(new SettingsController(SecureStore(QStringLiteral("Zelto Player Test")), *m_preferences));
        registry.put(new SnackbarService);
        registry.put(new AppNavigator);
        // Without an account controller the splash flow stays on its page.
        registry.put(new SplashState(SplashState::Services{m_preferences.get(), boxes}));
        InterfaceControllers::exposeToQml(registry);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

private Q_SLOTS:
    // The splash page stops at the disclaimer: no agreement is stored in the test profile.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { load({.productType = "windows"}); }

    void cleanup()
    {
        m_engine.reset();
        ServiceRegistry::global().clear();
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
        for (const char *route : {"/DashboardScreen", "/live", "/player", "/downloads", "/vod_movies", "/vod_series",
                                  "/media_detail", "/favorites_channels", "/vod_watchlist", "/radio_home",
                                  "/UsersListScreen", "/RegisterUserScreen"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }

    void everyRouteOfTheTableOpens()
    {
        QFETCH(QString, route);
        navigator().pushNamed(route);
        QTRY_COMPARE(topRoute(), route);
    }

    void everyRouteUsedInCodeIsInTheTable()
    {
        const QVariantMap routes = m_window->property("routes").toMap();
        for (const QString &route : Routes::all())
            QVERIFY2(routes.contains(route), qPrintable(route));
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
        AppLanguage::instance().setLanguage(QStringLiteral("ar"));
        QTRY_VERIFY(mirrored());
        AppLanguage::instance().setLanguage(QStringLiteral("en"));
        QTRY_VERIFY(!mirrored());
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
