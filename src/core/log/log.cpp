#include "core/log/log.h"

#include "core/log/redaction.h"

// Each helper checks the level first, so a line the logging rules switch off is never redacted.
namespace Log {
void info(const QLoggingCategory &category, const QString &line)
{
    if (category.isInfoEnabled())
        QMessageLogger().info(category).noquote() << redactText(line);
}

void debug(const QLoggingCategory &category, const QString &line)
{
    if (category.isDebugEnabled())
        QMessageLogger().debug(category).noquote() << redactText(line);
}

void warning(const QLoggingCategory &category, const QString &line)
{
    if (category.isWarningEnabled())
        QMessageLogger().warning(category).noquote() << redactText(line);
}
} // namespace Log
