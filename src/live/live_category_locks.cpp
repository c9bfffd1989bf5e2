/*
 * Decides which channels and counts are withheld because their category is locked. Each question
 * first rules out the free-content account, then goes to the lock list of the base class, with
 * category numbers turned into text ids.
 */
#include "live/live_category_locks.h"

#include "live/live_account.h"
#include "live/stream_id_text.h"

LiveCategoryLocks::LiveCategoryLocks(const CategoryRules *rules, const LiveAccount &account, QObject *parent)
    : PinLockedCategories(rules, parent), m_account(account)
{
}

quint64 LiveCategoryLocks::accountGeneration() const
{
    return m_account.generation();
}

bool LiveCategoryLocks::isLocked(const QString &categoryId) const
{
    // The free-content account has no PIN to ask for.
    return !m_account.isFreeContent() && m_list.isLocked(categoryId);
}

ChannelView LiveCategoryLocks::visible(const ChannelView &view) const
{
    if (m_account.isFreeContent() || m_list.noneLocked())
        return view;
    // Remembers the verdict per category for this call, so a long list asks once per category:
    // rows of categories 5, 5, 8 need two lookups.
    QHash<qint64, bool> locked;
    return view.where([this, &view, &locked](qsizetype index) {
        const qint64 category = view.categoryId(index);
        auto known = locked.constFind(category);
        if (known == locked.constEnd())
            known = locked.insert(category, isLocked(StreamIdText::of(category)));
        return !*known;
    });
}

// With 10 channels in category 5, 4 in category 8 and only 8 locked, the result is 4.
int LiveCategoryLocks::lockedChannelCount(const QHash<qint64, int> &counts) const
{
    if (m_account.isFreeContent())
        return 0;
    int locked = 0;
    for (auto category = counts.constBegin(); category != counts.constEnd(); ++category) {
        if (isLocked(StreamIdText::of(category.key())))
            locked += category.value();
    }
    return locked;
}
