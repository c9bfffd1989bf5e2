#pragma once

#include "core/log/log.h"

Q_DECLARE_LOGGING_CATEGORY(lcLive)

/** @brief A debug line of the live channels, under the tag their lines have always carried. */
void logLiveChannels(const QString &line);
