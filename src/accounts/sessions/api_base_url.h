#pragma once

#include "core/result.h"

#include <QString>

/**
 * @brief Checks a server address before it becomes the active one: cleaned of zero-width
 * characters and blanks, empty or a URL with a host. Requests always carry full addresses, so
 * nothing else depends on it.
 */
Result<void> setApiBaseUrl(const QString &url);
