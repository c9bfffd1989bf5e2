/*
 * Stores and reads users as box records through User's own map form.
 */
#include "accounts/user_adapter.h"

QVariantMap UserAdapter::write(const User &user)
{
    return user.toJson();
}

Result<User> UserAdapter::read(const QVariantMap &fields)
{
    return User::fromMap(fields, User::MapForm::boxRecord);
}
