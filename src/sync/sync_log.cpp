/*
 * Defines the logging category under which the sync code writes.
 */
#include "sync/sync_log.h"

Q_LOGGING_CATEGORY(lcSync, "zelto.sync")
