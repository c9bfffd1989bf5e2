#pragma once

#include "core/result.h"

#include <QString>

/** @brief Plays a movie of the continue-watching row again. */
class ContinueWatchingPlayer
{
public:
    virtual ~ContinueWatchingPlayer() = default;

    /** @brief The stream address of a movie; fails without the account's credentials. */
    virtual Result<QString> movieAddress(qint64 streamId, const QString &extension) const = 0;
    /** @brief Ends what plays, saving its position. */
    virtual void stopPlayback() = 0;
};
