/*
 * Declares the logging category shared by the recordings' source files.
 */
#pragma once

#include "core/log/log.h"

Q_DECLARE_LOGGING_CATEGORY(lcRecordings)
