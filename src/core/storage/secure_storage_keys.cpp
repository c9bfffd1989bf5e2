#include "core/storage/secure_storage_keys.h"

namespace {
QString userOrDefault(const QString &username)
{
    return username.isEmpty() ? QStringLiteral("default") : username;
}
} // namespace

namespace SecureKeys {
QString hiddenCategoriesKey(const QString &username)
{
    return userOrDefault(username) + QStringLiteral("_hide_categories");
}

QString lockedCategoryIdsKey(const QString &username)
{
    return userOrDefault(username) + QStringLiteral("_locked_category_ids");
}

QString userCategoriesKey(qint64 accountId, const QString &kind)
{
    return QStringLiteral("user_%1_%2_categories").arg(accountId).arg(kind);
}
} // namespace SecureKeys
