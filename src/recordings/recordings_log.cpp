/*
 * Defines the logging category that the recording code writes to.
 */
#include "recordings/recordings_log.h"

Q_LOGGING_CATEGORY(lcRecordings, "zelto.recordings")
