#include "shared_reads.h"

#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/update/update_checker.h"
#include "live/live_category_model.h"

#include <QCoreApplication>

QCoro::Task<std::optional<QString>> readAppPin(const SecureStorageService *secure)
{
    const AppPinStore store(*secure);
    co_return co_await store.readAppPin();
}

CategoryRules categoryRules(const SecureStorageService &storage)
{
    return CategoryRules{
        [&storage]() { return CategoryListStore(storage).readHiddenCategoryIds(); },
        [&storage]() -> QCoro::Task<std::optional<QStringList>> {
            const CategoryLocks locks = co_await CategoryListStore(storage).readLockedCategoryIds();
            co_return locks.isReadable() ? std::optional(locks.ids()) : std::nullopt;
        },
        [&storage](QString pin) { return AppPinStore(storage).checkAppPin(std::move(pin)); }};
}

QList<Category> categoriesOf(const LiveCategoryModel &model)
{
    QList<Category> categories;
    for (const LiveCategory &category : model.categories())
        categories.append(Category{category.id.toLongLong(), category.name});
    return categories;
}

QCoro::Task<> checkForUpdate(BackendConfig backend, UpdatePrompt *prompt)
{
    UpdateChecker checker(std::move(backend), QCoreApplication::applicationVersion(), *prompt);
    co_await checker.checkForUpdate();
}
