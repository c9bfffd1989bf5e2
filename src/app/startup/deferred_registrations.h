#pragma once

#include "deferred_initializer.h"

class ServiceRegistry;

/**
 * @brief The start hooks of the long-lived controllers, run after the first frame in their fixed
 * order; a controller that did not start has none.
 */
DeferredInitializer::Registrations deferredRegistrations(const ServiceRegistry &registry);
