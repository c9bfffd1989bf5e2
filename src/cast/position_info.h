#pragma once

#include "core/result.h"

#include <QString>

/** @brief Where a renderer is in its media, as GetPositionInfo tells it. */
struct PositionInfo
{
    QString trackDuration{QStringLiteral("00:00:00")};
    QString relTime{QStringLiteral("00:00:00")};

    /** @brief An empty reply keeps the defaults; a reply that is no XML or lacks either element fails. */
    static Result<PositionInfo> parse(const QString &reply);
};
