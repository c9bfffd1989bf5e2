/*
 * Gives callers a new rules reader over the secure storage on each call, and copies live
 * categories into the general category type, with text ids turned into numbers, 0 when the text is
 * not numeric.
 */
#include "shared_reads.h"

#include "home/settings/stored_category_rules.h"
#include "live/live_category_model.h"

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
