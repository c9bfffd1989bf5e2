#pragma once

#include <QLoggingCategory>
#include <QString>

/**
 * @brief The one way code writes a log line, into its module's category (lcPlayer(), from
 * "player/player_log.h"). Lines begin with their bracketed tag ("[Splash] ...") and pass through
 * redactText, so a URL inside an error text loses its credentials.
 */
namespace Log {
void info(const QLoggingCategory &category, const QString &line);
void debug(const QLoggingCategory &category, const QString &line);
void warning(const QLoggingCategory &category, const QString &line);
} // namespace Log
