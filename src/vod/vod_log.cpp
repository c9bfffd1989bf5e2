/*
 * Defines the logging category behind lcVod(), which log filter rules address as zelto.vod.
 */
#include "vod/vod_log.h"

Q_LOGGING_CATEGORY(lcVod, "zelto.vod")
