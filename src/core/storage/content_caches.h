#pragma once

#include <QCoroTask>

/**
 * @brief The caches the settings page empties, as the features that own them offer them. The
 * composition root fills it. UI thread only.
 */
class ContentCaches
{
public:
    virtual ~ContentCaches() = default;

    /** @brief False when the cache could not be emptied. */
    virtual bool clearLiveCache() = 0;
    virtual bool clearMoviesCache() = 0;
    virtual bool clearSeriesCache() = 0;
    /** @brief The recently watched live channels; nothing while live TV is not there. */
    virtual QCoro::Task<> clearRecentlyWatched() = 0;
};
