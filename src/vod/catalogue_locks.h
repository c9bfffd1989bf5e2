#pragma once

#include "accounts/models/pin_locked_categories.h"
#include "vod/vod_account.h"
#include "vod/vod_item_list.h"

/** @brief The catalogue's locked categories; "All" is never locked. */
class CatalogueLocks : public PinLockedCategories
{
    Q_OBJECT

public:
    /** @brief No @p rules: nothing is locked and no PIN is right. An unlock answered after a reload of @p account began is refused. */
    CatalogueLocks(const CategoryRules *rules, const VodAccount &account, QObject *parent = nullptr);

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
    void revisionRaised();

private:
    quint64 accountGeneration() const override { return m_account.generation(); }

    const VodAccount &m_account;
    int m_revision{0};
};
