/*
 * Lets device sync read the PIN, write the hidden and locked category lists, and have features
 * reload, without knowing their stores or controllers. The PIN read and the list writes each
 * create a store for that one call over the shared secure storage.
 */
#include "sync_adapters.h"

#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/settings/settings_controller.h"
#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"

// Each store lives in the coroutine frame for as long as its read or write runs.

QCoro::Task<std::optional<QString>> StoredAppPin::readAppPin() const
{
    const AppPinStore store(m_secure);
    co_return co_await store.readAppPin();
}

QCoro::Task<> StoredCategoryLists::writeHiddenCategoryIds(QStringList ids)
{
    const CategoryListStore store(m_secure);
    co_await store.writeHiddenCategoryIds(std::move(ids));
}

QCoro::Task<> StoredCategoryLists::writeLockedCategoryIds(QStringList ids)
{
    const CategoryListStore store(m_secure);
    co_await store.writeLockedCategoryIds(std::move(ids));
}

FeatureReloads::FeatureReloads(LiveChannelsController *live, FavoritesController *favorites, SettingsController *settings)
    : m_live(live), m_favorites(favorites), m_settings(settings)
{
}

QCoro::Task<> FeatureReloads::reloadFavorites()
{
    if (m_live)
        co_await m_live->loadFavoriteIds();
    // Tested only now, after the first wait: a QPointer turns null when its object is destroyed,
    // which may have happened meanwhile.
    if (m_favorites)
        co_await m_favorites->loadFavorites();
}

QCoro::Task<> FeatureReloads::reloadSettings()
{
    if (m_settings)
        co_await m_settings->load();
}
