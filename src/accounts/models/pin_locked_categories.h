#pragma once

#include "accounts/models/category_lock_list.h"
#include "core/async/alive_flag.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

class CategoryRules;

/**
 * @brief The account's locked categories, read from the category rules, and those unlocked with the
 * app PIN until the account changes. Until the locks are read, and when they cannot be, every
 * category counts as locked. Live TV and the catalogue each keep one. UI thread only.
 */
class PinLockedCategories : public QObject
{
    Q_OBJECT

public:
    /** @brief Reads the locked ids; changed follows when they are not those held. */
    QCoro::Task<> read();
    /** @brief Opens @p categoryId when @p pin is the app PIN and the account did not change meanwhile. */
    QCoro::Task<bool> unlock(QString categoryId, QString pin);

Q_SIGNALS:
    /** @brief The locked or unlocked ids changed: the lists are shown again. */
    void changed();

protected:
    /** @brief No @p rules: nothing is locked and no PIN is right. */
    explicit PinLockedCategories(const CategoryRules *rules, QObject *parent = nullptr);

    /** @brief Rises whenever the account changes or reloads; an unlock answered after a rise is refused. */
    virtual quint64 accountGeneration() const = 0;

    CategoryLockList m_list;

private:
    const CategoryRules *m_rules;
    AliveFlag m_alive;
};
