/*
 * Fetches the categories and item lists of an Xtream account and turns them into compact lists. A
 * full list is decoded on a worker from the raw body, while short previews and the fallback for
 * map answers convert parsed objects on the calling side through convertMaps(). Each fetch is a
 * coroutine that watches a life flag and checks it after every wait before it touches a member,
 * because the object can be destroyed in the meantime.
 */
#include "vod/xtream_vod_lists.h"

#include "accounts/xtream/xtream_api_service.h"
#include "core/async/with_timeout.h"
#include "vod/catalogue_support.h"
#include "vod/vod_items_decoder.h"
#include "vod/vod_log.h"
#include "vod/vod_metadata.h"

#include <QCoroFuture>

namespace {
// The error for a fetch whose object was destroyed during a wait; it lives outside the class so
// that it can still be read then.
const QString closed = QStringLiteral("the catalogue was closed");
}

XtreamVodLists::XtreamVodLists(XtreamApiService &xtream, const VodMetadata *metadata)
    : m_xtream(xtream), m_metadata(metadata)
{
}

GenreLookup XtreamVodLists::genreLookup() const
{
    // Asked anew for each list, so a genre file that arrives later serves the next fetch.
    return m_metadata ? m_metadata->genres() : GenreLookup();
}

QCoro::Task<Result<QList<Category>>> XtreamVodLists::fetchCategories(bool isMovie, std::chrono::milliseconds limit)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    auto request = isMovie ? m_xtream.getVodCategories() : m_xtream.getSeriesCategories();
    const std::optional<Result<QList<Category>>> answer = co_await Async::withTimeout(std::move(request), limit);
    // The deadline can pass after the catalogue has gone.
    if (!*alive)
        co_return Result<QList<Category>>::failure(closed);
    // An empty optional means the deadline passed, while a failure of the request itself is inside
    // it and is returned as it came. The limit shows in seconds: 1500 ms reads as 1.5.
    if (!answer)
        co_return Result<QList<Category>>::failure(
            QStringLiteral("Loading the categories took longer than %1 s").arg(limit.count() / 1000.0));
    co_return *answer;
}

// The id is taken by value because a reference could dangle once the coroutine is suspended. A
// failed request is returned as a failure, but a body that cannot be decoded ends as an empty
// list.
QCoro::Task<Result<VodItemList>> XtreamVodLists::fetchList(bool isMovie, QString categoryId)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const QString action = isMovie ? QStringLiteral("get_vod_streams") : QStringLiteral("get_series");
    // Named locals, not temporaries, in awaited expressions: GCC 12 destroys those twice.
    const QString listCategory = categoryId == CatalogueSupport::allId ? QString() : categoryId;
    const Result<QByteArray> body = co_await m_xtream.getStreamListBody(action, listCategory);
    if (!*alive)
        co_return Result<VodItemList>::failure(closed);
    if (!body)
        co_return Result<VodItemList>::failure(body.error());
    // Copied: the decoder runs on a worker while the user may change the filter.
    ListItemFilter keep = [filter = m_xtream.contentFilter()](const JsonField &categoryName, const JsonField &isAdult) {
        return filter.keepListItem(categoryName, isAdult);
    };
    // The lookup is obtained here, before the worker starts, so the worker calls only the lookup
    // and never reaches into this object.
    QFuture<Result<VodItemList>> decoding = decodeVodItems(body.value(), isMovie, std::move(keep), genreLookup());
    Result<VodItemList> items = co_await decoding;
    if (!*alive)
        co_return Result<VodItemList>::failure(closed);
    // Some panels answer a series category with a map; the service then filters the whole list.
    if (!items && !isMovie && categoryId != CatalogueSupport::allId && items.error().startsWith(QLatin1String("Expected List"))) {
        const Result<QList<QJsonObject>> maps = co_await m_xtream.getSeriesStreamsByCategoryId(categoryId);
        if (!*alive)
            co_return Result<VodItemList>::failure(closed);
        co_return maps ? Result<VodItemList>::success(convertMaps(maps.value(), maps.value().size(), isMovie))
                       : Result<VodItemList>::failure(maps.error());
    }
    if (!items) {
        Log::warning(lcVod(), CatalogueSupport::logTag + QStringLiteral("%1 list unreadable: ").arg(CatalogueSupport::kindName(isMovie))
                                  + items.error());
        // Success with no items: the caller sees an empty category, and only the log tells why.
        co_return Result<VodItemList>::success({});
    }
    co_return items;
}

// The count limits the conversion, not the download. Unreadable items are not made up for: with a
// count of 20 and 3 unreadable among the first 20, the result has 17.
QCoro::Task<Result<VodItemList>> XtreamVodLists::fetchFirst(bool isMovie, QString categoryId, qsizetype count)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    auto request = isMovie ? m_xtream.getVodStreamsByCategoryId(categoryId) : m_xtream.getSeriesStreamsByCategoryId(categoryId);
    const Result<QList<QJsonObject>> answer = co_await std::move(request);
    // Needed before convertMaps(), which reads the metadata member.
    if (!*alive)
        co_return Result<VodItemList>::failure(closed);
    if (!answer)
        co_return Result<VodItemList>::failure(answer.error());
    co_return Result<VodItemList>::success(convertMaps(answer.value(), std::min(count, answer.value().size()), isMovie));
}

// The count must not exceed the size of maps, as the loop indexes up to it; both callers keep to
// that.
VodItemList XtreamVodLists::convertMaps(const QList<QJsonObject> &maps, qsizetype count, bool isMovie) const
{
    const GenreLookup genres = genreLookup();
    VodItemList items;
    items.reserve(count);
    qsizetype skipped = 0;
    for (qsizetype index = 0; index < count; ++index) {
        if (std::optional<VodItem> item = VodItem::fromXtreamJson(maps.at(index), isMovie, genres))
            items.append(*item);
        else
            ++skipped;
    }
    // One warning with the total, so a list full of bad items does not flood the log.
    if (skipped > 0)
        Log::warning(lcVod(), CatalogueSupport::logTag + QStringLiteral("skipped %1 unreadable items").arg(skipped));
    return items;
}
