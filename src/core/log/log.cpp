#include "core/log/log.h"

#include "core/log/redaction.h"

Q_LOGGING_CATEGORY(lcZelto, "zelto")

namespace Log {
void info(const QString &line)
{
    qCInfo(lcZelto).noquote() << redactText(line);
}

void debug(const QString &line)
{
    qCDebug(lcZelto).noquote() << redactText(line);
}

void warning(const QString &line)
{
    qCWarning(lcZelto).noquote() << redactText(line);
}
} // namespace Log
