/*
 * Builds the lists of start hooks that run after the interface is up, without running any of them.
 * Each hook is a name paired with a coroutine lambda that holds a raw pointer to a service found
 * in the registry. A service that is not registered adds no hook. The hooks go into three lists,
 * early, radio and late, and within a list they keep the order in which they are added here.
 */
#include "deferred_registrations.h"

#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"
#include "core/async/fire_and_forget.h"
#include "player/controller/player_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_controller.h"
#include "core/registry/service_registry.h"
#include "radio/radio_controller.h"
#include "recordings/scheduled_recordings_controller.h"
#include "ai/voice/speech_service.h"

namespace {
// Skips a null controller, so callers can pass the result of find() straight in. The hook keeps
// the bare pointer, so the controller must outlive the list.
template <class Controller>
void addStartHook(std::vector<DeferredInitializer::Registration> &hooks, QString name, Controller *controller)
{
    if (!controller)
        return;
    hooks.push_back({std::move(name), [controller]() -> QCoro::Task<> {
                         controller->onInit();
                         // Nothing is awaited here, so this statement is what makes the lambda a
                         // coroutine returning a task.
                         co_return;
                     }});
}
} // namespace

DeferredInitializer::Registrations deferredRegistrations(const ServiceRegistry &registry)
{
    DeferredInitializer::Registrations registrations;
    addStartHook(registrations.early, QStringLiteral("WatchlistController"), registry.find<WatchlistController>());
    addStartHook(registrations.early, QStringLiteral("PlayerController"), registry.find<PlayerController>());
    addStartHook(registrations.early, QStringLiteral("LiveChannelsController"), registry.find<LiveChannelsController>());
    addStartHook(registrations.early, QStringLiteral("FavoritesController"), registry.find<FavoritesController>());
    addStartHook(registrations.early, QStringLiteral("VodController"), registry.find<VodController>());
    addStartHook(registrations.early, QStringLiteral("ScheduledRecordingsController"),
                 registry.find<ScheduledRecordingsController>());
    // Radio has its own list and is begun with start(), not onInit(), so addStartHook does not fit
    // it.
    if (RadioController *radio = registry.find<RadioController>())
        registrations.radio.push_back({QStringLiteral("RadioController"), [radio]() -> QCoro::Task<> {
                                           radio->start();
                                           co_return;
                                       }});
    if (SpeechService *speech = registry.find<SpeechService>())
        registrations.late.push_back({QStringLiteral("SpeechService"), [speech]() -> QCoro::Task<> {
                                          // Awaited, so this hook's task finishes only when
                                          // initialize() has finished.
                                          co_await speech->initialize();
                                      }});
    if (TmdbGenresService *genres = registry.find<TmdbGenresService>())
        registrations.late.push_back({QStringLiteral("TmdbGenresService"), [genres]() -> QCoro::Task<> {
                                          // The refresh is only launched: the hook completes at
                                          // once and does not hold up whoever awaits it.
                                          Async::fireAndForget(genres->refreshGenres());
                                          co_return;
                                      }});
    return registrations;
}
