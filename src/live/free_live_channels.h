#pragma once

#include "accounts/models/playlist_entry.h"

#include <QCoroTask>
#include <QList>

/** @brief The free-content account's live channels. */
class FreeLiveChannels
{
public:
    virtual ~FreeLiveChannels() = default;

    /** @brief The channels shipped with the program, shown at start and in the category lists. */
    virtual QList<PlaylistEntry> builtInChannels() const = 0;
    /** @brief The public list, which falls back to the built-in channels by itself. */
    virtual QCoro::Task<QList<PlaylistEntry>> publicLiveContent() const = 0;
};
