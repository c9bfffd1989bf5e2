/*
 * Decides whether a category is locked from the last list read and the unlocks made since, where
 * an unlock wins.
 */
#include "accounts/models/category_lock_list.h"

bool CategoryLockList::take(std::optional<QStringList> locked)
{
    if (locked == m_lockedIds)
        return false;
    if (locked && m_lockedIds) {
        // With "5" held and both unlocked, a new list of "5" and "7" drops only the unlock of "7".
        for (const QString &id : std::as_const(*locked)) {
            if (!m_lockedIds->contains(id))
                m_unlockedIds.remove(id);
        }
    }
    m_lockedIds = std::move(locked);
    return true;
}

void CategoryLockList::clear()
{
    m_unlockedIds.clear();
    m_lockedIds.reset();
}

bool CategoryLockList::isLocked(const QString &categoryId) const
{
    if (m_unlockedIds.contains(categoryId))
        return false;
    return !m_lockedIds || m_lockedIds->contains(categoryId);
}
