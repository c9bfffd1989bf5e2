/*
 * Defines one logging category, once for the whole program.
 */
#include "core/core_log.h"

// Logging filter rules match this string, not the variable's name.
Q_LOGGING_CATEGORY(lcCore, "zelto.core")
