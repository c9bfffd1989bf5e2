/*
 * Defines the logging category that the provider store's warnings are filed under.
 */
#include "ai/ai_log.h"

Q_LOGGING_CATEGORY(lcAi, "zelto.ai")
