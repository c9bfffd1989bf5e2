/*
 * Puts the live page into a window for tests, with a fixture server, an activated account and a
 * real controller and player behind it. prepare() has to come first, as it creates the controller
 * and registers the singletons that the page reaches; load() then builds the engine and the window
 * around the chosen page. After that a test presses keys, evaluates QML expressions and waits for
 * a row to take the focus. The struct owns the objects it registers, so it must outlive any use of
 * the page.
 */
#pragma once

#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/qml_test_scene.h"
#include "live_test_rig.h"
#include "player/pip/pip_service.h"

#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>

// The live page in a window of its own, on a real controller and player against the content
// fixture's account; the singletons the page reaches are the test's own.
struct LiveScreenScene
{
    // The fixture and the rig come first, so they are destroyed last, after everything that was
    // working against them.
    ContentFixture fixture;
    LiveTestRig rig;
    std::unique_ptr<LiveChannelsController> controller;
    AppTranslations translations;
    AppLanguage language{translations};
    DeviceInfoService device;
    AppNavigator navigator;
    SnackbarService snackbar;
    // Ten minutes keeps the bar from hiding by itself during a test. The navigator is declared
    // above it because the bar holds a pointer to it.
    TopNavigationBarController bar{std::chrono::minutes(10), nullptr, &navigator};
    PipService pip;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QmlTestScene> scene;

    explicit LiveScreenScene(ContentShape shape = {}, PlayerTimings timings = {}) : fixture(shape), rig(timings) {}

    /** Starts the fixture and the account; call before load(). */
    void prepare()
    {
        QVERIFY(fixture.start());
        rig.activate(LiveTestRig::xtreamUser(7, fixture), fixture.serverUrl());
        controller = rig.makeController();
        // Done before the controller is registered, so a page loaded later finds it already
        // initialised.
        initAndSettle(*controller);
        device.detect(DeviceInfoService::PlatformInfo{});
        QmlSingleton<LiveChannelsController>::provide(controller.get());
        QmlSingleton<PlayerController>::provide(rig.player.get());
        QmlSingleton<AppLanguage>::provide(&language);
        QmlSingleton<DeviceInfoService>::provide(&device);
        QmlSingleton<AppNavigator>::provide(&navigator);
        QmlSingleton<SnackbarService>::provide(&snackbar);
        popAndPushRoutesOf(bar, navigator);
        QmlSingleton<TopNavigationBarController>::provide(&bar);
        QmlSingleton<PipService>::provide(&pip);
    }

    /** Shows @p route's page ("LiveChannelsScreen" or "FavoriteChannelsScreen") at @p size. */
    void load(const QString &page = QStringLiteral("LiveChannelsScreen"), QSize size = {1280, 720})
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        scene = std::make_unique<QmlTestScene>(*engine);
        // A clock that moves a second per reading: no key counts as a bounce of the one before.
        const QByteArray qml = QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import Zelto.Core
ApplicationWindow {
    width: %2; height: %3
    visible: true
    property alias page: loader.item
    FocusScope {
        anchors.fill: parent
        focus: true
        LayoutMirroring.enabled: Bidi.rightToLeft
        LayoutMirroring.childrenInherit: true
        Loader {
            id: loader
            anchors.fill: parent
            focus: true
            source: "qrc:/Zelto/Live/screens/%1.qml"
            onLoaded: item.keyClock = stepClock
        }
    }
    QtObject {
        id: stepClock
        property real t: 0
        function now() { t += 1000; return t }
    }
}
)").arg(page).arg(size.width()).arg(size.height()).toUtf8();
        QVERIFY2(scene->loadData(qml), qPrintable(scene->errors()));
        // The window can be ready before the Loader has its item, so this waits until the page
        // exists and its key clock can be used.
        QTRY_VERIFY(evaluate(QStringLiteral("page !== null")).toBool());
    }

    // Runs in the root object's context, where names such as page resolve. A failing script only
    // logs a warning, so the caller sees its check fail on the returned value.
    QVariant evaluate(const QString &expression) const
    {
        QObject *root = scene->rootObject();
        QQmlExpression script(qmlContext(root), root, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    // Gives an empty string when nothing has the focus, so the waits below can keep polling
    // without a null check.
    QString focusedName() const
    {
        const QQuickItem *focused = scene->window()->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { scene->sendKey(key, modifiers); }

    /** Waits until the sidebar's row @p row holds the focus. */
    void waitCategoryFocus(int row) { QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("categoryRow_%1").arg(row), 10000); }
    // Reads the focused name again on each try, for up to ten seconds, since rows may appear and
    // take the focus late.
    void waitChannelFocus(int row) { QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("channelRow_%1").arg(row), 10000); }

    // The window goes before its engine, and both before the controller that the page was using.
    // The remaining members follow in reverse order of declaration.
    ~LiveScreenScene()
    {
        scene.reset();
        engine.reset();
        controller.reset();
    }
};
