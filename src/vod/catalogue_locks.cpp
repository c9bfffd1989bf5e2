#include "vod/catalogue_locks.h"

#include "accounts/models/row_filter.h"
#include "vod/catalogue_support.h"

CatalogueLocks::CatalogueLocks(const CategoryRules *rules, const VodAccount &account, QObject *parent)
    : QObject(parent), m_rules(rules), m_account(account)
{
}

QCoro::Task<> CatalogueLocks::read()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    std::optional<QStringList> locked = QStringList();
    if (m_rules) {
        locked = co_await m_rules->readLockedCategoryIds();
        if (!*alive)
            co_return;
    }
    if (!m_list.take(std::move(locked)))
        co_return;
    Q_EMIT changed();
}

QCoro::Task<bool> CatalogueLocks::unlock(QString categoryId, QString pin)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const quint64 account = m_account.generation();
    const bool right = m_rules && co_await m_rules->checkAppPin(pin);
    if (!*alive || !right || account != m_account.generation())
        co_return false;
    m_list.unlock(categoryId);
    Q_EMIT changed();
    co_return true;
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
