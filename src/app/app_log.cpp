/*
 * Defines the logging category that start-up code logs under.
 */
#include "app/app_log.h"

// Qt's filter rules match this string, not the function name.
Q_LOGGING_CATEGORY(lcApp, "zelto.app")
