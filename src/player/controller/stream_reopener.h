#pragma once

#include "core/result.h"
#include "player/controller/stream_configuration.h"

#include <QCoroTask>
#include <QString>

/** @brief What a stall recovery asks of its player to open the stream again. UI thread only. */
class StreamReopener
{
public:
    virtual ~StreamReopener() = default;

    /** @brief Sets the options of a reopen and opens @p url again. */
    virtual QCoro::Task<Result<void>> reopenStream(QString url, Stream::ContentType kind) = 0;
};
