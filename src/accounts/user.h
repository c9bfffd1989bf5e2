#pragma once

#include "accounts/source_type.h"
#include "core/result.h"

#include <QString>
#include <QVariantMap>

#include <optional>

/** @brief One saved account. An immutable value: changes make a new User under the same id. */
struct User
{
    qint64 id{0};
    QString name;
    QString username;
    QString password;
    QString url;
    SourceType sourceType{SourceType::xtreamCodes};
    std::optional<QString> m3uFilePath;
    bool isProtected{false};
    std::optional<QString> providerCode;

    bool operator==(const User &) const = default;

    /** @brief The map form used by device sync: exactly nine keys in field order. */
    QVariantMap toJson() const;
    /** @brief Rejects a map whose id, name, username, password or url is missing or mistyped; cleans the url. */
    static Result<User> fromJson(const QVariantMap &map);

    /** @brief The two readers of the map form differ only here (see UserAdapter). */
    enum class MapForm { json, boxRecord };
    static Result<User> fromMap(const QVariantMap &map, MapForm form);

    /** @brief For logs only: never the password or the url. */
    QString toString() const;
};

/** @brief Id 999999 is the demo account. */
inline constexpr qint64 demoUserId = 999999;

/** @brief A new id: milliseconds since the epoch modulo 4294967295. */
qint64 nextUserId();
qint64 nextUserIdAt(qint64 epochMilliseconds);

/** @brief The placeholder for "no user matched": id 0, everything empty. */
User emptyUser();

User copyUserWithProtection(const User &user, bool isProtected, const std::optional<QString> &providerCode = {});
bool matchesServerAndUsername(const User &user, const QString &serverUrl, const QString &username);
bool isSameWebPlaylist(const User &user, const QString &name, const QString &url, const QString &username);
