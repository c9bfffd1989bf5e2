/*
 * Defines the lcRadio logging category, which logs under "zelto.radio".
 */
#include "radio/radio_log.h"

Q_LOGGING_CATEGORY(lcRadio, "zelto.radio")
