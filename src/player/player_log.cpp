/*
 * Defines the logging category under which the player code writes its messages.
 */
#include "player/player_log.h"

Q_LOGGING_CATEGORY(lcPlayer, "zelto.player")
