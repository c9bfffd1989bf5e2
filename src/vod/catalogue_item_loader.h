#pragma once

#include "core/async/alive_flag.h"
#include "vod/catalogue_context.h"
#include "vod/vod_item_list.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <optional>

class VodCatalogue;

/**
 * @brief Puts a category's items on its catalogue's grid: a stored list at once, the account's
 * cached "All" list first and then the panel's in its place, else the panel's or the playlist's
 * list in batches. A load that another selection or account outlives stops showing.
 */
class CatalogueItemLoader
{
public:
    CatalogueItemLoader(VodCatalogue &catalogue, const CatalogueContext &context);

    static constexpr qsizetype batchSize = 500;

    QCoro::Task<> fetch(QString categoryId);
    /** @brief A reload: no load counts as running any more. */
    void clear() { m_loading.clear(); }

private:
    QCoro::Task<> fetchXtreamItems(QString categoryId, quint64 account, std::optional<qint64> owner);
    /** @brief "All" shown from the cache: fetched anew and put in place of the cached list. */
    QCoro::Task<> refreshInPlace(quint64 account, qint64 owner, quint64 selection);
    /** @brief Puts a stored list on the grid: its first batch now, the rest right after. */
    void showStored(const QString &categoryId);
    /**
     * @brief Puts the items of a load on the grid in batches, while its category stays selected; "All"
     * is cached as @p owner's, the account that asked.
     */
    QCoro::Task<> showInBatches(QString categoryId, VodItemList full, quint64 account, std::optional<qint64> owner);

    VodCatalogue &m_catalogue;
    const CatalogueContext m_context;
    /** @brief Categories whose items are being fetched: a second ask joins the running load. */
    QSet<QString> m_loading;
    AliveFlag m_alive;
};
