/*
 * Keeps items of locked categories out of a catalogue's lists, never treating "All" itself as
 * locked, and signals a new revision when such lists must be filtered again.
 */
#include "vod/catalogue_locks.h"

#include "accounts/models/row_filter.h"
#include "vod/catalogue_support.h"

CatalogueLocks::CatalogueLocks(const CategoryRules *rules, const VodAccount &account, QObject *parent)
    : PinLockedCategories(rules, parent), m_account(account)
{
}

void CatalogueLocks::clear()
{
    m_list.clear();
}

bool CatalogueLocks::isLocked(const QString &categoryId) const
{
    return categoryId != CatalogueSupport::allId && m_list.isLocked(categoryId);
}

VodItemList CatalogueLocks::visible(const VodItemList &items) const
{
    // With nothing locked the list goes back whole, without a lookup per item.
    if (m_list.noneLocked())
        return items;
    return items.pick(indexesWhere(items, [&](qsizetype index) {
        return !isLocked(QString::number(items.categoryId(index)));
    }));
}

void CatalogueLocks::raiseRevision()
{
    ++m_revision;
    Q_EMIT revisionRaised();
}
