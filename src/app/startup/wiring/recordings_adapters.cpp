/*
 * Turns the live feature's categories and channels into the plain records that recordings work
 * with. Categories are copied from the model already in memory, while channels are fetched from
 * the server by a coroutine. A missing controller, another account type or a failed request gives
 * an empty list, so callers cannot tell these apart.
 */
#include "recordings_adapters.h"

#include "accounts/xtream/xtream_api_service.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"

QList<RecordableCategory> LiveRecordableChannels::liveCategories() const
{
    QList<RecordableCategory> categories;
    if (!m_live)
        return categories;
    // Ids go from text to number: "42" becomes 42, and text that is not a number becomes 0.
    for (const LiveCategory &category : m_live->categoriesModel()->categories())
        categories.append(RecordableCategory{category.id.toLongLong(), category.name});
    return categories;
}

// Only an Xtream account has its channels on its server (the Xtream client may still hold another
// account's credentials).
QCoro::Task<QList<RecordableChannel>> LiveRecordableChannels::channelsOfCategory(QString categoryId)
{
    if (!m_live || !m_live->isXtream())
        co_return QList<RecordableChannel>();
    const Result<LiveChannelList> channels =
        co_await m_xtream.getLiveChannelsByCategoryId(std::move(categoryId));
    QList<RecordableChannel> recordable;
    if (!channels)
        co_return recordable;
    for (qsizetype i = 0; i < channels.value().size(); ++i)
        recordable.append(RecordableChannel{channels.value().streamId(i), channels.value().name(i)});
    co_return recordable;
}
