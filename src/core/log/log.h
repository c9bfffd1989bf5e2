#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcZelto)

/**
 * @brief The one way code writes a log line. Lines begin with their bracketed tag
 * ("[Splash] ...") and pass through redactText, so a URL inside an error text loses its credentials.
 */
namespace Log {
void info(const QString &line);
void debug(const QString &line);
void warning(const QString &line);
} // namespace Log
