/*
 * Copies the id, name, image, rating and year of the leading catalogue items into the dashboard's
 * own records.
 */
#include "dashboard_titles.h"

#include "vod/vod_item_model.h"

#include <algorithm>

QList<DashboardTitle> firstDashboardTitles(const VodItemModel &model, qsizetype limit)
{
    QList<DashboardTitle> titles;
    const VodItemList &items = model.items();
    // A limit of 10 over 3 items gives 3, so the index stays in range; an empty model gives an
    // empty list.
    const qsizetype count = std::min(limit, items.size());
    titles.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const VodItem item = items.at(i);
        titles.append(DashboardTitle{item.id, item.name, item.img, item.rating, item.year});
    }
    return titles;
}
