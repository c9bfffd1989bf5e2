/*
 * Reads locked ids and opens categories by PIN in coroutines, each checking after its wait that
 * the object still lives before touching members.
 */
#include "accounts/models/pin_locked_categories.h"

#include "accounts/models/category_rules.h"

PinLockedCategories::PinLockedCategories(const CategoryRules *rules, QObject *parent) : QObject(parent), m_rules(rules) {}

QCoro::Task<> PinLockedCategories::read()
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

QCoro::Task<bool> PinLockedCategories::unlock(QString categoryId, QString pin)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const quint64 account = accountGeneration();
    const bool right = m_rules && co_await m_rules->checkAppPin(pin);
    // The alive test comes first because accountGeneration() is called on this object; an account
    // change during the wait refuses even a right PIN.
    if (!*alive || !right || account != accountGeneration())
        co_return false;
    m_list.unlock(categoryId);
    Q_EMIT changed();
    co_return true;
}
