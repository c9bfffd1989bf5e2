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
template <class Controller>
DeferredInitializer::Registration startHook(QString name, Controller &controller)
{
    return {std::move(name), [&controller]() -> QCoro::Task<> {
                controller.onInit();
                co_return;
            }};
}
} // namespace

DeferredInitializer::Registrations deferredRegistrations(WatchlistController &watchlist, PlayerController &player,
                                                         LiveChannelsController &live, FavoritesController &favorites,
                                                         VodController &vod, TmdbGenresService &genres)
{
    DeferredInitializer::Registrations registrations;
    registrations.early.push_back(startHook(QStringLiteral("WatchlistController"), watchlist));
    registrations.early.push_back(startHook(QStringLiteral("PlayerController"), player));
    registrations.early.push_back(startHook(QStringLiteral("LiveChannelsController"), live));
    registrations.early.push_back(startHook(QStringLiteral("FavoritesController"), favorites));
    registrations.early.push_back(startHook(QStringLiteral("VodController"), vod));
    registrations.early.push_back({QStringLiteral("TmdbGenresService"), [&genres]() -> QCoro::Task<> {
                                       Async::fireAndForget(genres.refreshGenres());
                                       co_return;
                                   }});
    if (RadioController *radio = ServiceRegistry::global().find<RadioController>())
        registrations.radio.push_back({QStringLiteral("RadioController"), [radio]() -> QCoro::Task<> {
                                           radio->start();
                                           co_return;
                                       }});
    if (auto *recordings = ServiceRegistry::global().find<ScheduledRecordingsController>())
        registrations.late.push_back(startHook(QStringLiteral("ScheduledRecordingsController"), *recordings));
    if (SpeechService *speech = ServiceRegistry::global().find<SpeechService>())
        registrations.late.push_back({QStringLiteral("SpeechService"), [speech]() -> QCoro::Task<> {
                                          co_await speech->initialize();
                                      }});
    return registrations;
}
