#pragma once

#include "accounts/models/category_lock_list.h"
#include "accounts/models/category_rules.h"
#include "core/async/alive_flag.h"
#include "vod/vod_account.h"
#include "vod/vod_item_list.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

/**
 * @brief The locked categories of the account and those unlocked with the PIN until the account
 * changes. Until the locks are read, and when they cannot be, every category counts as locked.
 */
class CatalogueLocks : public QObject
{
    Q_OBJECT

public:
    /** @brief No @p rules: nothing is locked and no PIN is right. An unlock answered after a reload of @p account began is refused. */
    CatalogueLocks(const CategoryRules *rules, const VodAccount &account, QObject *parent = nullptr);

    /** @brief Reads the locked ids; changed follows when they are not those held. */
    QCoro::Task<> read();
    /** @brief Unlocks @p categoryId when @p pin is right and no reload came in between. */
    QCoro::Task<bool> unlock(QString categoryId, QString pin);
    /** @brief A reload: nothing is read and nothing unlocked any more. */
    void clear();

    bool isRead() const { return m_list.isRead(); }
    bool isLocked(const QString &categoryId) const;
    /** @brief The items of @p items that an open category holds; locked ones stay out of "All". */
    VodItemList visible(const VodItemList &items) const;

    /** @brief Changes with the locks and whenever what leaves locked titles out must look again. */
    int revision() const { return m_revision; }
    void raiseRevision();

Q_SIGNALS:
    /** @brief The locked or unlocked ids changed: the lists are shown again. */
    void changed();
    void revisionRaised();

private:
    const CategoryRules *m_rules;
    const VodAccount &m_account;
    CategoryLockList m_list;
    int m_revision{0};
    AliveFlag m_alive;
};
