/*
 * Writes the live channels' debug lines to the zelto.live logging category.
 */
#include "live/live_log.h"

Q_LOGGING_CATEGORY(lcLive, "zelto.live")

void logLiveChannels(const QString &line)
{
    Log::debug(lcLive(), QStringLiteral("[LiveChannelsController] ") + line);
}
