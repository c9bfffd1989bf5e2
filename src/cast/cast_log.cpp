/*
 * Defines the logging category under which the casting code writes.
 */
#include "cast/cast_log.h"

Q_LOGGING_CATEGORY(lcCast, "zelto.cast")
