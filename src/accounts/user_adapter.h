#pragma once

#include "accounts/user.h"
#include "core/result.h"

#include <QVariantMap>

/** @brief The box record of User in users_box: record type 0, one map with the nine toJson keys. */
struct UserAdapter
{
    using Record = User;
    static constexpr int typeId = 0;

    static QVariantMap write(const User &user);
    /** @brief Takes the url as stored (no cleaning); a missing or non-text name, username, password or url fails. */
    static Result<User> read(const QVariantMap &fields);
};
