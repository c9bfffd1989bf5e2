/*
 * Defines the logging category under which the home code writes its warnings.
 */
#include "home/home_log.h"

Q_LOGGING_CATEGORY(lcHome, "zelto.home")
