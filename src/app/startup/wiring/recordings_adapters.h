#pragma once

#include "core/recordings/recordable_live_channels.h"
#include "recordings/account_live_streams.h"

class LiveChannelsController;
class XtreamApiService;

/** @brief The live controller's categories and, for an Xtream account, their channels from its server. */
class LiveRecordableChannels : public RecordableLiveChannels
{
public:
    /** @brief @p live may be null: then nothing is offered. */
    LiveRecordableChannels(XtreamApiService &xtream, LiveChannelsController *live)
        : m_xtream(xtream), m_live(live)
    {
    }

    QList<RecordableCategory> liveCategories() const override;
    QCoro::Task<QList<RecordableChannel>> channelsOfCategory(QString categoryId) override;

private:
    XtreamApiService &m_xtream;
    LiveChannelsController *m_live;
};

/** @brief What the scheduled recordings are handed; registered before them, so that it outlives them. */
struct RecordingsAdapters
{
    LiveRecordableChannels channels;
    AccountLiveStreams streams;
};
