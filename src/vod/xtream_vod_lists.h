#pragma once

#include "accounts/models/category.h"
#include "core/result.h"
#include "core/async/alive_flag.h"
#include "vod/vod_item_list.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>

#include <chrono>

class VodMetadata;
class XtreamApiService;

/** @brief The panel's movie and series categories and lists, read into catalogue items. */
class XtreamVodLists
{
public:
    /** @brief @p metadata, when given, holds the genre file that fills missing genres. */
    XtreamVodLists(XtreamApiService &xtream, const VodMetadata *metadata);

    /** @brief The kind's categories; fails when the panel fails or has not answered within @p limit. */
    QCoro::Task<Result<QList<Category>>> fetchCategories(bool isMovie, std::chrono::milliseconds limit);
    /** @brief A category's list ("-1" for all of the kind), decoded on a worker; an unreadable list is empty. */
    QCoro::Task<Result<VodItemList>> fetchList(bool isMovie, QString categoryId);
    /** @brief The first @p count items of a category, as the similar row needs them. */
    QCoro::Task<Result<VodItemList>> fetchFirst(bool isMovie, QString categoryId, qsizetype count);
    /** @brief A lookup in the genre file as it is now; empty while there is none. */
    GenreLookup genreLookup() const;

private:
    VodItemList convertMaps(const QList<QJsonObject> &maps, qsizetype count, bool isMovie) const;

    XtreamApiService &m_xtream;
    const VodMetadata *m_metadata;
    AliveFlag m_alive;
};
