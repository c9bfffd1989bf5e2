#pragma once

#include "accounts/sessions/auth_controller.h"

class XtreamApiService;

/** @brief What AuthController needs of the XtreamApiService. */
XtreamSession xtreamSession(XtreamApiService &xtream);
