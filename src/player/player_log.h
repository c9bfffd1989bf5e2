#pragma once

#include "core/log/log.h"

Q_DECLARE_LOGGING_CATEGORY(lcPlayer)

/** @brief The tag of the player controller's log lines, its auto-save's and its recovery's. */
inline const QString playerControllerLogTag = QStringLiteral("[PlayerController] ");
