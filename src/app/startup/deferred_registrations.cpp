#include "deferred_registrations.h"

#include "player/controller/player_controller.h"
#include "accounts/watch/watchlist_controller.h"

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
    return registrations;
}
