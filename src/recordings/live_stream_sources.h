#pragma once

#include "core/result.h"
#include "recordings/live_stream_source.h"

#include <QCoroTask>
#include <QString>

/** @brief Where a scheduled channel's live address comes from, when it is added and when it records. */
class LiveStreamSources
{
public:
    virtual ~LiveStreamSources() = default;

    /** @brief What rebuilds the channel's live address, in the stream format of the settings. */
    virtual QCoro::Task<Result<LiveStreamSource>> sourceOf(qint64 streamId) = 0;
    /** @brief The live address of a stored source, from its own account. */
    virtual Result<QString> addressOf(const LiveStreamSource &source) const = 0;
};
