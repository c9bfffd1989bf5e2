#pragma once

#include <QLatin1String>

/** @brief The preferences keys of the settings (the secure ones are in SecureKeys). */
namespace PreferenceKeys {
inline constexpr QLatin1String uiScale{"uiScale"};
inline constexpr QLatin1String enableTopNavigationBar{"enableTopNavigationBar"};
inline constexpr QLatin1String autoPlayNext{"auto_play_next"};
inline constexpr QLatin1String smartPreviewResume{"smart_preview_resume"};
inline constexpr QLatin1String subtitleColor{"subtitle_color"};
inline constexpr QLatin1String subtitleBackgroundColor{"subtitleBackgroundColor"};
inline constexpr QLatin1String subtitleFontSize{"subtitleFontSize"};
inline constexpr QLatin1String subtitleSize{"subtitle_size"};
inline constexpr QLatin1String recordingPath{"recording_path"};
} // namespace PreferenceKeys
