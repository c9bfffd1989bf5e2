/*
 * Builds the recording services in dependency order and returns pointers to them. Scheduled
 * recordings go through the deferred builder and may come back null, the download manager is
 * registered in every case, and instant recording exists only when there is a player. Callers
 * therefore check scheduled and instant before use.
 */
#include "recordings_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"
#include "recordings_adapters.h"

#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "recordings/download_manager.h"
#include "recordings/instant_recording.h"
#include "recordings/scheduled_recordings_controller.h"

RecordingsWiring wireRecordings(const Foundations &base, const DeferredBuilder &deferred, LiveChannelsController *live,
                                PlayerController *player)
{
    const SecureStorageService &storage = base.storage;
    Preferences &preferences = base.preferences;
    BoxStore &boxes = base.boxes;
    auto *scheduled = deferred.build<ScheduledRecordingsController>("ScheduledRecordingsController", [&] {
        // Made inside the build callback, just before the controller that is given pointers into
        // it.
        auto *adapters = base.registry.put(new RecordingsAdapters{
            LiveRecordableChannels(base.xtream, live), AccountLiveStreams(storage, preferences, boxes)});
        return new ScheduledRecordingsController(ScheduledRecordingsServices{
            .preferences = preferences,
            .channels = &adapters->channels,
            .streams = &adapters->streams,
        });
    });
    auto *downloads = base.registry.put(new DownloadManager);
    InstantRecording *instant = nullptr;
    // InstantRecording takes the player by reference, so it cannot be made without one; the player
    // is then given the pointer back.
    if (player) {
        instant = base.registry.put(new InstantRecording(InstantRecordingServices{preferences, *player}));
        player->setLiveRecording(instant);
    }
    return RecordingsWiring{.scheduled = scheduled, .downloads = downloads, .instant = instant};
}
