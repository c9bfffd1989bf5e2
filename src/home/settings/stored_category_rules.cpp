#include "home/settings/stored_category_rules.h"

#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"

// Each read keeps its store in its own frame: the rules may be gone before the read ends.
QCoro::Task<QStringList> StoredCategoryRules::readHiddenCategoryIds() const
{
    const CategoryListStore store(m_storage);
    co_return co_await store.readHiddenCategoryIds();
}

QCoro::Task<std::optional<QStringList>> StoredCategoryRules::readLockedCategoryIds() const
{
    const CategoryListStore store(m_storage);
    const CategoryLocks locks = co_await store.readLockedCategoryIds();
    co_return locks.isReadable() ? std::optional(locks.ids()) : std::nullopt;
}

QCoro::Task<bool> StoredCategoryRules::checkAppPin(QString pin) const
{
    const AppPinStore store(m_storage);
    co_return co_await store.checkAppPin(std::move(pin));
}
