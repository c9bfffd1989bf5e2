#pragma once

#include "app/startup/interface_controllers.h"
#include "app/startup/startup.h"
#include "core/registry/service_registry.h"
#include "core/storage/preferences.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The services and controllers the player builds before its root QML loads, on a keychain entry
// and box folder of the test's own: what a test needs when the splash flow must really run.
// @p factory makes the deferred controllers.
inline void buildFullRoot(const QString &boxFolder, Preferences &preferences,
                          const InterfaceControllers::DeferredFactory &factory = {})
{
    ServiceRegistry::global().clear();
    Startup startup(StartupEnvironment{boxFolder, freshTestSecureStore(),
                                       &preferences});
    const Result<QString> language = QCoro::waitFor(startup.run());
    QVERIFY2(language, qPrintable(language.error()));
    InterfaceControllers::build(ServiceRegistry::global(), preferences, factory);
    InterfaceControllers::exposeToQml(ServiceRegistry::global());
}

// The same in @p folder, with the product's backend at a closed port so that nothing leaves the machine.
inline void buildOfflineFullRoot(const QTemporaryDir &folder, std::unique_ptr<Preferences> &preferences)
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    preferences = std::make_unique<Preferences>(folder.filePath(QStringLiteral("preferences.ini")));
    preferences->setString(QStringLiteral("backend_url"), QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    buildFullRoot(folder.filePath(QStringLiteral("boxes")), *preferences);
}
