#pragma once

#include "accounts/models/playlist_entry.h"
#include "accounts/user.h"

#include <QList>
#include <QString>

/** @brief The fixed data of demo mode: its user record and its built-in live channels. */
namespace DemoContent {

/** @brief Where the demo account points; it has no server of its own to log in to. */
inline constexpr auto demoServiceBaseUrl = "https://demo.zelto.example";

/**
 * @brief The demo user: always id 999999, user name "demo", no password, kind freeContent,
 * protected. @p name is the translation of "demo_mode" at the time of the start.
 */
User buildDemoUser(const QString &name);

/** @brief A new list of the six built-in live channels, in their fixed order with fixed ids. */
QList<PlaylistEntry> demoLiveChannels();

} // namespace DemoContent
