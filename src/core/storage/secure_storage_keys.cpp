/*
 * Account 7 with kind "live" gives the key "user_7_live_categories".
 */
#include "core/storage/secure_storage_keys.h"

namespace SecureKeys {
QString userCategoriesKey(qint64 accountId, const QString &kind)
{
    return QStringLiteral("user_%1_%2_categories").arg(accountId).arg(kind);
}
} // namespace SecureKeys
