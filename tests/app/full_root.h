#pragma once

#include "app/startup/interface_controllers.h"
#include "app/startup/startup.h"
#include "core/registry/service_registry.h"
#include "core/storage/preferences.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QTest>

// The services and controllers the player builds before its root QML loads, on a keychain entry
// and box folder of the test's own: what a test needs when the splash flow must really run.
inline void buildFullRoot(const QString &boxFolder, Preferences &preferences)
{
    ServiceRegistry::global().clear();
    Startup startup(StartupEnvironment{boxFolder, freshTestSecureStore(),
                                       &preferences});
    const Result<QString> language = QCoro::waitFor(startup.run());
    QVERIFY2(language, qPrintable(language.error()));
    InterfaceControllers::build(ServiceRegistry::global(), preferences);
    InterfaceControllers::exposeToQml(ServiceRegistry::global());
}
