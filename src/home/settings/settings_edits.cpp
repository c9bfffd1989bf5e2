/*
 * Decides, on a change report from the secure storage, whether the settings held in memory are
 * stale. Reports of the page's own writes are used up first, and what remains counts as foreign.
 */
#include "home/settings/settings_edits.h"

#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "home/settings/settings_category_lists.h"

namespace {
// The keychain values the page shows: a write of one of them by anyone else makes the memory copy stale.
bool isShownKey(const QString &key)
{
    static const QSet<QString> keys{
        SecureKeys::appLanguage,         SecureKeys::streamFormat,
        SecureKeys::tmdbEnabled,         SecureKeys::showContinueWatching,
        SecureKeys::showRecommendations, SecureKeys::hardwareDecoding,
        SecureKeys::autoPlayNext,        SecureKeys::smartPreviewResume,
        SecureKeys::epgTimeShift,        SecureKeys::subtitleSize,
        SecureKeys::subtitleColor,       SecureKeys::pinCode,
        SecureKeys::contentFilter,       SecureKeys::username,
        SecureKeys::playlistName,        SecureKeys::currentUserId,
        SecureKeys::expiresAt,           SecureKeys::serverUrl,
    };
    return keys.contains(key) || SettingsCategoryLists::isListKey(key);
}
} // namespace

SettingsEdits::SettingsEdits(const SecureStorageService &secure, SettingsCategoryLists &lists,
                             QObject *parent)
    : QObject(parent), m_lists(lists)
{
    connect(&secure, &SecureStorageService::changed, this, &SettingsEdits::onStorageChanged);
}

void SettingsEdits::onStorageChanged(const QString &key)
{
    // Own writes are counted per key, so two quick writes absorb two reports: the count goes 2, 1,
    // then the entry is erased, and a third report is foreign again.
    if (auto own = m_ownWrites.find(key); own != m_ownWrites.end()) {
        if (--own.value() == 0)
            m_ownWrites.erase(own);
        return;
    }
    // Must come before isShownKey(), which also accepts the list keys: the page's own list edit
    // would otherwise mark the memory copy stale.
    if (m_lists.takeOwnWrite(key))
        return;
    if (isShownKey(key))
        m_fresh = false;
}
