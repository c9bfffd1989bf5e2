#pragma once

#include "deferred_initializer.h"

/** @brief The controllers registered after the first frame, in their fixed order. */
DeferredInitializer::Registrations deferredRegistrations();
