#pragma once

#include <QString>

class QQmlApplicationEngine;

/**
 * @brief Shows why start-up stopped in a small window with a Close button, in place of the windows
 * the engine shows; closing it (or a termination request) ends the process with code 1. Exits with
 * 1 at once when no window loads.
 */
void showStartupFailure(QQmlApplicationEngine &engine, const QString &message);

/** @brief Ends the event loop with @p code as soon as it runs, also when it has not started yet. */
void exitSoon(int code);
