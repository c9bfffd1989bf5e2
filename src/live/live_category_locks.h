#pragma once

#include "accounts/models/category_lock_list.h"
#include "core/async/alive_flag.h"
#include "live/channel_view.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

class CategoryRules;
class LiveAccount;

/**
 * @brief The account's locked categories and those unlocked with the app PIN until the account
 * changes. Until the locks are read, and when they cannot be, every category counts as locked; the
 * free-content account has none. UI thread only.
 */
class LiveCategoryLocks : public QObject
{
    Q_OBJECT

public:
    /** @brief No @p rules: nothing is locked and no PIN is right. */
    LiveCategoryLocks(const CategoryRules *rules, const LiveAccount &account, QObject *parent = nullptr);

    /** @brief Reads the locked ids; changed follows when they are not those held. */
    QCoro::Task<> read();
    /** @brief Opens @p categoryId when @p pin is the app PIN and the account is still the same. */
    QCoro::Task<bool> unlock(QString categoryId, QString pin);
    /** @brief Categories unlocked for one account lock again for the next. */
    void forgetUnlocks() { m_list.forgetUnlocks(); }

    bool isLocked(const QString &categoryId) const;
    /** @brief The channels of @p view outside locked categories. */
    ChannelView visible(const ChannelView &view) const;
    /** @brief How many of @p counts (channels per category) are in locked categories. */
    int lockedChannelCount(const QHash<qint64, int> &counts) const;

Q_SIGNALS:
    /** @brief The locked or unlocked ids changed: every list is shown again. */
    void changed();

private:
    const CategoryRules *m_rules;
    const LiveAccount &m_account;
    CategoryLockList m_list;
    AliveFlag m_alive;
};
