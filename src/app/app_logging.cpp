/*
 * Defines the logging category for the application's own messages.
 */
#include "app/app_logging.h"

Q_LOGGING_CATEGORY(lcApp, "zelto.app")
