/*
 * Builds a category from a server's JSON object, giving each unusable member a default instead of
 * failing.
 */
#include "accounts/models/category.h"

#include "accounts/models/json_field.h"

Category Category::fromJson(const QJsonObject &object)
{
    Category category;
    category.id = JsonRead::integerOr(JsonField::from(object.value(QLatin1String("category_id"))), 0);
    category.name = JsonRead::textOr(JsonField::from(object.value(QLatin1String("category_name"))), {});
    return category;
}
