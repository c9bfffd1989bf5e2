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
    if (locked == m_lockedIds)
        co_return;
    // A category locked anew asks for the PIN again, even if it was unlocked before.
    if (locked && m_lockedIds) {
        for (const QString &id : std::as_const(*locked)) {
            if (!m_lockedIds->contains(id))
                m_unlockedIds.remove(id);
        }
    }
    m_lockedIds = std::move(locked);
    Q_EMIT changed();
}

QCoro::Task<bool> CatalogueLocks::unlock(QString categoryId, QString pin)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const quint64 account = m_account.generation();
    const bool right = m_rules && co_await m_rules->checkAppPin(pin);
    if (!*alive || !right || account != m_account.generation())
        co_return false;
    m_unlockedIds.insert(categoryId);
    Q_EMIT changed();
    co_return true;
}

void CatalogueLocks::clear()
{
    m_unlockedIds.clear();
    m_lockedIds.reset();
}

bool CatalogueLocks::isLocked(const QString &categoryId) const
{
    if (categoryId == CatalogueSupport::allId || m_unlockedIds.contains(categoryId))
        return false;
    return !m_lockedIds || m_lockedIds->contains(categoryId);
}

VodItemList CatalogueLocks::visible(const VodItemList &items) const
{
    if (m_lockedIds && m_lockedIds->isEmpty())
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
