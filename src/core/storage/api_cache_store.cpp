/*
 * Borrows one box from the box store and clears groups of its entries by key prefix. Until open()
 * succeeds the box pointer is null and clearing reports a failure. The free function at the end
 * joins the steps: open, and on failure delete the files and open once more.
 */
#include "core/storage/api_cache_store.h"

#include "core/core_log.h"
#include "core/storage/box_store.h"

ApiCacheStore::ApiCacheStore(BoxStore &boxes) : m_boxes(boxes) {}

Result<void> ApiCacheStore::open()
{
    Result<Box *> opened = m_boxes.open(QString::fromLatin1(boxName));
    if (!opened)
        return Result<void>::failure(opened.error());
    m_box = opened.value();
    return Result<void>::success();
}

Result<void> ApiCacheStore::clearSeriesCache()
{
    return clearByPrefix(QStringLiteral("series_"));
}

Result<void> ApiCacheStore::clearVodCache()
{
    return clearByPrefix(QStringLiteral("vod_"));
}

Result<void> ApiCacheStore::clearLiveChannelsCache()
{
    return clearByPrefix(QStringLiteral("live_channels_"));
}

Result<void> ApiCacheStore::clearByPrefix(const QString &prefix)
{
    if (!m_box)
        return Result<void>::failure(QStringLiteral("cache_box is not open"));
    QStringList doomed;
    for (const QString &key : m_box->keys()) {
        if (key.startsWith(prefix))
            doomed.append(key);
    }
    // The first failed removal ends the loop; keys removed before it stay removed, as no
    // transaction surrounds them.
    for (const QString &key : std::as_const(doomed)) {
        if (!m_box->remove(key))
            return Result<void>::failure(m_box->lastError());
    }
    return Result<void>::success();
}

Result<std::unique_ptr<ApiCacheStore>> openApiCacheStore(BoxStore &boxes)
{
    using R = Result<std::unique_ptr<ApiCacheStore>>;
    auto store = std::make_unique<ApiCacheStore>(boxes);
    Result<void> opened = store->open();
    if (!opened) {
        Log::warning(
            lcCore(),
            QStringLiteral("Error opening cache_box: %1. Wiping and retrying...").arg(opened.error()));
        // A damaged box that the store has already moved aside leaves nothing here to delete, and
        // the retry then creates an empty one.
        if (Result<void> deleted = boxes.deleteFromDisk(QString::fromLatin1(ApiCacheStore::boxName)); !deleted)
            return R::failure(deleted.error());
        opened = store->open();
        if (!opened)
            return R::failure(opened.error());
    }
    return R::success(std::move(store));
}
