#include "deferred_registrations.h"

DeferredInitializer::Registrations deferredRegistrations()
{
    DeferredInitializer::Registrations registrations;
    return registrations;
}
