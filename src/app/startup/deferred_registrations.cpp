#include "deferred_registrations.h"

#include "player/controller/player_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/registry/service_registry.h"
#include "radio/radio_controller.h"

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

DeferredInitializer::Registrations deferredRegistrations(WatchlistController &watchlist, PlayerController &player)
{
    DeferredInitializer::Registrations registrations;
    registrations.early.push_back(startHook(QStringLiteral("WatchlistController"), watchlist));
    registrations.early.push_back(startHook(QStringLiteral("PlayerController"), player));
    if (RadioController *radio = ServiceRegistry::global().find<RadioController>())
        registrations.radio.push_back({QStringLiteral("RadioController"), [radio]() -> QCoro::Task<> {
                                           radio->start();
                                           co_return;
                                       }});
    return registrations;
}
