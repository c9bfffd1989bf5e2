#pragma once

#include "accounts/models/pin_locked_categories.h"
#include "live/channel_view.h"

#include <QHash>


class CategoryRules;
class LiveAccount;

/** @brief Live TV's locked categories; the free-content account has none. UI thread only. */
class LiveCategoryLocks : public PinLockedCategories
{
public:
    /** @brief No @p rules: nothing is locked and no PIN is right. */
    LiveCategoryLocks(const CategoryRules *rules, const LiveAccount &account, QObject *parent = nullptr);

    /** @brief Categories unlocked for one account lock again for the next. */
    void forgetUnlocks() { m_list.forgetUnlocks(); }

    bool isLocked(const QString &categoryId) const;
    /** @brief The channels of @p view outside locked categories. */
    ChannelView visible(const ChannelView &view) const;
    /** @brief How many of @p counts (channels per category) are in locked categories. */
    int lockedChannelCount(const QHash<qint64, int> &counts) const;

private:
    quint64 accountGeneration() const override;

    const LiveAccount &m_account;
};
