#include "live/live_log.h"

Q_LOGGING_CATEGORY(lcLive, "zelto.live")
