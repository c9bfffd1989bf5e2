#include "shared_reads.h"

#include "home/settings/app_pin_store.h"
#include "home/settings/stored_category_rules.h"
#include "home/update/update_checker.h"
#include "live/live_category_model.h"

#include <QCoreApplication>

QCoro::Task<std::optional<QString>> readAppPin(const SecureStorageService *secure)
{
    const AppPinStore store(*secure);
    co_return co_await store.readAppPin();
}

std::shared_ptr<const CategoryRules> categoryRules(const SecureStorageService &storage)
{
    return std::make_shared<const StoredCategoryRules>(storage);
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
