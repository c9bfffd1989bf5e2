#pragma once

#include "core/result.h"

#include <QString>

/**
 * @brief The secret shared with the backend service, asked of the outside library "native_lib"
 * (native_lib.dll on Windows) in the application's own folder each time, never stored.
 * @p directory is that folder unless a caller names another.
 */
Result<QString> loadNativeSecretKey(const QString &directory = {});
