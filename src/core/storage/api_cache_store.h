#pragma once

#include "core/result.h"

#include <QString>

#include <memory>

class Box;
class BoxStore;

/** @brief The cache box of API data; keys beginning "series_", "vod_" and "live_channels_". */
class ApiCacheStore
{
public:
    explicit ApiCacheStore(BoxStore &boxes);

    static constexpr auto boxName = "cache_box";

    Result<void> open();
    Box *box() const { return m_box; }

    Result<void> clearSeriesCache();
    Result<void> clearVodCache();
    Result<void> clearLiveChannelsCache();

private:
    /** @brief Deletes the keys that begin with @p prefix (at the start only, never a pattern match). */
    Result<void> clearByPrefix(const QString &prefix);

    BoxStore &m_boxes;
    Box *m_box{nullptr};
};

/** @brief Opens the cache box, wiping and opening it once more when it fails. */
Result<std::unique_ptr<ApiCacheStore>> openApiCacheStore(BoxStore &boxes);
