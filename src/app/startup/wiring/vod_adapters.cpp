/*
 * Answers the catalogue's questions from objects that may be absent. The genre and metadata
 * services are looked up in the registry on every call rather than once, so a service registered
 * after the catalogue is found from then on.
 */
#include "vod_adapters.h"

#include "core/registry/service_registry.h"
#include "home/settings/settings_store.h"
#include "player/controller/player_controller.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/tmdb_genres_service.h"

GenreLookup RegisteredVodMetadata::genres() const
{
    const TmdbGenresService *genres = m_registry.find<TmdbGenresService>();
    // A default-made lookup is returned until the genre service is registered.
    return genres ? genres->snapshot() : GenreLookup();
}

TmdbApiService *RegisteredVodMetadata::tmdb() const
{
    return m_registry.find<TmdbApiService>();
}

void PlayerControllerStopper::stopAndSaveFinalPosition()
{
    if (m_player)
        m_player->stopAndSaveFinalPosition();
}

QCoro::Task<bool> StoredSmartPreviewResume::readSmartPreviewResume()
{
    // The store lives in the coroutine frame for as long as the read runs.
    const SettingsStore store(m_secure, m_preferences);
    co_return co_await store.readSmartPreviewResume();
}
