#include "deferred_registrations.h"

#include "home/app_controller.h"

DeferredInitializer::Registrations deferredRegistrations()
{
    DeferredInitializer::Registrations registrations;
    registrations.early.push_back(
        DeferredInitializer::putIfAbsent<AppController>(QStringLiteral("AppController"), [] { return new AppController; }));
    return registrations;
}
