#pragma once

class QQmlEngine;

/**
 * @brief Console hooks for errors that no caller handles. Every message, Qt's own included, is
 * redacted before it is printed, so no URL credential reaches the console.
 */
namespace ErrorHooks {
/** @brief Start-up: critical messages are tagged "[EarlyError] ". */
void installEarly();
/** @brief From the window on: critical messages and QML errors are tagged "[FrameworkError] ". */
void installFinal(QQmlEngine &engine);
} // namespace ErrorHooks
