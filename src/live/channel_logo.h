#pragma once

#include "accounts/models/live_channel.h"

#include <QString>

/** @brief @p logo when it is an http(s) address, else empty: logos come from servers and playlists. */
QString webLogo(const QString &logo);

/** @brief The logo a channel shows: its icon, else its display icon, http(s) addresses only. */
QString channelLogo(const LiveChannel &channel);
