#pragma once

#include "accounts/sessions/auth_controller.h"

class XtreamApiService;

/** @brief The registered AuthController, made and registered with its services on first use. */
AuthController &registeredAuthController();

/** @brief What AuthController needs of the registered XtreamApiService; empty hooks without one. */
XtreamSession xtreamSession();
