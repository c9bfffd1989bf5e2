/*
 * Holds the names of the secure storage entries, so that the code that writes a value and the code
 * that reads it share one spelling. Fixed names are compile-time constants; the category names
 * depend on the account and are built by a function. The text is the address of the stored value,
 * so changing it, even from one naming style to the other, leaves values saved earlier out of
 * reach.
 */
#pragma once

#include <QLatin1String>
#include <QString>

/** @brief Every key that the system keeps in the secure storage. */
namespace SecureKeys {
// Start-up and device identity.
inline constexpr QLatin1String usersBoxKey{"users_box_key"};
inline constexpr QLatin1String appGeneratedDeviceUuid{"app_generated_device_uuid"};
inline constexpr QLatin1String appLanguage{"app_language"};

// The active account.
inline constexpr QLatin1String serverUrl{"serverUrl"};
// Each field of the account is an entry of its own with its own write, so one can fail while the
// others succeed.
inline constexpr QLatin1String username{"username"};
inline constexpr QLatin1String password{"password"};
inline constexpr QLatin1String playlistName{"playlist_name"};
inline constexpr QLatin1String currentUserId{"currentUserId"};
inline constexpr QLatin1String expiresAt{"expiresAt"};
inline constexpr QLatin1String streamFormat{"stream_format"};

// Settings.
inline constexpr QLatin1String contentFilter{"content_filter"};
inline constexpr QLatin1String pinCode{"pinCode"};
inline constexpr QLatin1String parentalControlPin{"parentalControlPin"};
// The store takes and gives text only, so flags and numbers are converted by whoever writes and
// reads them.
inline constexpr QLatin1String enableAdvancedTmdbGenres{"enableAdvancedTmdbGenres"};
inline constexpr QLatin1String enableCompatibilityMode{"enableCompatibilityMode"};
inline constexpr QLatin1String showRecommendations{"show_recommendations"};
inline constexpr QLatin1String showContinueWatching{"show_continue_watching"};
inline constexpr QLatin1String showAds{"show_ads"};
inline constexpr QLatin1String homeFavoritesEnabled{"home_favorites_enabled"};
inline constexpr QLatin1String loadOnDemandEnabled{"load_on_demand_enabled"};
inline constexpr QLatin1String watchHistory{"watch_history"};
inline constexpr QLatin1String autoPlayNext{"auto_play_next"};
inline constexpr QLatin1String smartPreviewResume{"smart_preview_resume"};
inline constexpr QLatin1String subtitleColor{"subtitle_color"};
inline constexpr QLatin1String subtitleSize{"subtitle_size"};
inline constexpr QLatin1String hardwareDecoding{"hardware_decoding"};
inline constexpr QLatin1String tmdbEnabled{"tmdb_enabled"};
// SecureStorageService uses this same text to look up the fallback in the preferences file, so the
// two places share the name.
inline constexpr QLatin1String epgTimeShift{"epg_time_shift"};

// OpenSubtitles credentials.
inline constexpr QLatin1String opensubtitlesApiKey{"opensubtitles_api_key"};
inline constexpr QLatin1String opensubtitlesUsername{"opensubtitles_username"};
inline constexpr QLatin1String opensubtitlesPassword{"opensubtitles_password"};

// The AI assistant's own provider key.
inline constexpr QLatin1String aiProviderApiKey{"ai_provider_api_key"};

/** @brief The per-user category cache of one kind: "live", "vod" or "series". */
QString userCategoriesKey(qint64 accountId, const QString &kind);
} // namespace SecureKeys
