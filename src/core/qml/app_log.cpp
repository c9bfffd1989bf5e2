/*
 * Forwards each line from QML to the Log function of the same level, under one category.
 */
#include "core/qml/app_log.h"

#include "core/log/log.h"

namespace {
Q_LOGGING_CATEGORY(lcQml, "zelto.qml")
}

void AppLog::info(const QString &line)
{
    Log::info(lcQml(), line);
}

void AppLog::debug(const QString &line)
{
    Log::debug(lcQml(), line);
}

void AppLog::warning(const QString &line)
{
    Log::warning(lcQml(), line);
}
