/*
 * Mirrors the stored favourite ids into a list for the interface, replacing it and signalling only
 * when the stored ids differ.
 */
#include "live/favorites_controller.h"

#include "core/async/fire_and_forget.h"
#include "live/channel_id_list.h"

FavoritesController::FavoritesController(Preferences &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{
}

void FavoritesController::onInit()
{
    Async::fireAndForget(loadFavorites());
}

QCoro::Task<> FavoritesController::loadFavorites()
{
    std::optional<QStringList> stored = ChannelIdList::read(m_preferences, QString::fromLatin1(favoritesKey));
    if (stored && *stored != m_ids) {
        m_ids = std::move(*stored);
        Q_EMIT idsChanged();
    }
    // Makes this a coroutine although it waits for nothing; QCoro tasks start at once, so the ids
    // are set before the call returns.
    co_return;
}
