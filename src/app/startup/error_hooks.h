#pragma once

#include <exception>

class QQmlEngine;

/**
 * @brief Console hooks for errors that no caller handles. Every message, Qt's own included, is
 * redacted before it is printed, so no URL credential reaches the console.
 */
namespace ErrorHooks {
/** @brief Start-up: critical messages are tagged "[EarlyError] ". */
void installEarly();
/** @brief From the first frame on: critical messages and QML errors are tagged "[FrameworkError] ". */
void installFinal(QQmlEngine &engine);
/** @brief The last stop of an exception escaping a background task: "[ASYNC-ERROR] " and the error. */
void reportUncaught(const std::exception_ptr &error);
} // namespace ErrorHooks
