#include "recordings_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"
#include "shared_reads.h"

#include "accounts/xtream/xtream_api_service.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "recordings/download_manager.h"
#include "recordings/instant_recording.h"
#include "recordings/live_stream_source.h"
#include "recordings/scheduled_recordings_controller.h"

namespace {
// The add-schedule dialog lists a category's channels by name; only an Xtream account has them on
// its server (the Xtream client may still hold another account's credentials).
QCoro::Task<QList<RecordableChannel>> recordableChannels(XtreamApiService *xtream, const LiveChannelsController *live,
                                                         QString categoryId)
{
    if (!live || !live->isXtream())
        co_return QList<RecordableChannel>();
    const Result<LiveChannelList> channels = co_await xtream->getLiveChannelsByCategoryId(std::move(categoryId));
    QList<RecordableChannel> recordable;
    if (!channels)
        co_return recordable;
    for (qsizetype i = 0; i < channels.value().size(); ++i)
        recordable.append(RecordableChannel{channels.value().streamId(i), channels.value().name(i)});
    co_return recordable;
}
} // namespace

RecordingsWiring wireRecordings(const Foundations &base, const DeferredBuilder &deferred, LiveChannelsController *live,
                                PlayerController *player)
{
    const SecureStorageService &storage = base.storage;
    Preferences &preferences = base.preferences;
    BoxStore &boxes = base.boxes;
    auto *scheduled = deferred.build<ScheduledRecordingsController>("ScheduledRecordingsController", [&] {
        return new ScheduledRecordingsController(ScheduledRecordingsServices{
            .preferences = preferences,
            .liveCategories = [live] {
                QVariantList categories;
                if (!live)
                    return categories;
                for (const Category &category : categoriesOf(*live->categoriesModel()))
                    categories.append(QVariantMap{{QStringLiteral("categoryId"), QString::number(category.id)},
                                                  {QStringLiteral("name"), category.name}});
                return categories;
            },
            .channelsOfCategory = [xtream = &base.xtream, live](QString categoryId) {
                return recordableChannels(xtream, live, std::move(categoryId));
            },
            .streamSource = [&storage, &preferences, &boxes](qint64 streamId) {
                return currentLiveStreamSource(storage, preferences, boxes, streamId);
            },
            .streamAddress = [&boxes](LiveStreamSource source) { return liveStreamAddress(boxes, source); },
        });
    });
    auto *downloads = base.registry.put(new DownloadManager);
    InstantRecording *instant = nullptr;
    if (player) {
        instant = base.registry.put(new InstantRecording(InstantRecordingServices{preferences, *player}));
        player->setLiveRecording(instant);
    }
    return RecordingsWiring{.scheduled = scheduled, .downloads = downloads, .instant = instant};
}
