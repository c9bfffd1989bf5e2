#pragma once

#include <QSet>
#include <QStringList>

#include <optional>

/**
 * @brief The locked category ids as last read and those unlocked with the PIN since. Until a list
 * is read, and when it cannot be, every category counts as locked.
 */
class CategoryLockList
{
public:
    /** @brief Takes the ids read; false when they are those held. A category locked anew loses its unlock. */
    bool take(std::optional<QStringList> locked);
    void unlock(const QString &categoryId) { m_unlockedIds.insert(categoryId); }
    void forgetUnlocks() { m_unlockedIds.clear(); }
    /** @brief Nothing read and nothing unlocked any more. */
    void clear();

    bool isRead() const { return m_lockedIds.has_value(); }
    /** @brief A list was read and holds no category. */
    bool noneLocked() const { return m_lockedIds && m_lockedIds->isEmpty(); }
    bool isLocked(const QString &categoryId) const;

private:
    std::optional<QStringList> m_lockedIds;
    QSet<QString> m_unlockedIds;
};
