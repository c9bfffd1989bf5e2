#include "core/qml/app_log.h"

#include "core/log/log.h"

void AppLog::info(const QString &line)
{
    Log::info(line);
}

void AppLog::debug(const QString &line)
{
    Log::debug(line);
}

void AppLog::warning(const QString &line)
{
    Log::warning(line);
}
