/*
 * Turns a User into the nine-key map and back, hands out clock-based ids and compares accounts.
 * Both reading paths, User::fromJson and the box adapter, end in User::fromMap, where the MapForm
 * decides how strict the id check is and whether the url is cleaned. The file-local helpers check
 * a QVariant's actual type before converting it, so a wrong type is noticed instead of turning
 * into a default. A failed read returns an error text and no half-filled User.
 */
#include "accounts/user.h"

#include <QDateTime>

#include <cmath>

namespace {
bool isIntegerType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// JSON readers may hand an integer over as a whole double.
std::optional<qint64> integralId(const QVariant &value)
{
    if (isIntegerType(value))
        return value.toLongLong();
    // A whole double such as 12.0 gives 12; 12.5, NaN and infinity give no id.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number))
            return qint64(number);
    }
    return std::nullopt;
}

std::optional<qint64> numericId(const QVariant &value)
{
    // Unlike integralId, this drops a fraction, so 12.7 becomes 12. NaN and infinity fall through
    // to the integer check and give no id.
    if (value.typeId() == QMetaType::Double && std::isfinite(value.toDouble()))
        return qint64(value.toDouble());
    return isIntegerType(value) ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
}

// Zero-width characters arrive with pasted addresses and break every request.
QString cleanUrl(QString url)
{
    // These go before trimming, because a space followed by a zero-width character at the end of
    // the text would otherwise be out of trimmed()'s reach.
    url.remove(QChar(0x200B)).remove(QChar(0x200C)).remove(QChar(0x200D)).remove(QChar(0xFEFF));
    return url.trimmed();
}

std::optional<QString> optionalText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

QVariant textOrNull(const std::optional<QString> &text)
{
    // A missing text stays in the map as an explicit null, so the key set does not vary.
    // optionalText reads that null back as no value.
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}
} // namespace

QVariantMap User::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("username"), username},
        {QStringLiteral("password"), password},
        {QStringLiteral("url"), url},
        {QStringLiteral("sourceType"), sourceTypeName(sourceType)},
        {QStringLiteral("m3uFilePath"), textOrNull(m3uFilePath)},
        {QStringLiteral("isProtected"), isProtected},
        {QStringLiteral("providerCode"), textOrNull(providerCode)},
    };
}

Result<User> User::fromJson(const QVariantMap &map)
{
    return fromMap(map, MapForm::json);
}

Result<User> User::fromMap(const QVariantMap &map, MapForm form)
{
    // JSON needs an integral id; a box record takes any number.
    const std::optional<qint64> id = form == MapForm::json ? integralId(map.value(QStringLiteral("id")))
                                                           : numericId(map.value(QStringLiteral("id")));
    if (!id)
        return Result<User>::failure(QStringLiteral("user id is missing or not a number"));
    // toString() on a missing value would quietly give an empty text, so the type is checked
    // first. An empty text that is present passes.
    for (const char *field : {"name", "username", "password", "url"}) {
        if (map.value(QLatin1String(field)).typeId() != QMetaType::QString)
            return Result<User>::failure(QStringLiteral("user %1 is missing or not text").arg(QLatin1String(field)));
    }
    User user;
    user.id = *id;
    user.name = map.value(QStringLiteral("name")).toString();
    user.username = map.value(QStringLiteral("username")).toString();
    user.password = map.value(QStringLiteral("password")).toString();
    const QString url = map.value(QStringLiteral("url")).toString();
    user.url = form == MapForm::json ? cleanUrl(url) : url;
    // A missing or non-text sourceType does not fail the read; sourceTypeFromName gets an empty
    // name and picks the result.
    user.sourceType = sourceTypeFromName(optionalText(map, QStringLiteral("sourceType")).value_or(QString()));
    user.m3uFilePath = optionalText(map, QStringLiteral("m3uFilePath"));
    const QVariant isProtected = map.value(QStringLiteral("isProtected"));
    // Only a real bool counts: a missing value, the number 1 or the text "true" leaves the account
    // unprotected.
    user.isProtected = isProtected.typeId() == QMetaType::Bool && isProtected.toBool();
    user.providerCode = optionalText(map, QStringLiteral("providerCode"));
    return Result<User>::success(std::move(user));
}

QString User::toString() const
{
    // The texts go in through one multi-argument arg() call, so a name that itself contains "%3"
    // is not filled in by a later value.
    return QStringLiteral("User(id: %1, name: %2, username: %3, sourceType: %4, isProtected: %5, providerCode: %6)")
        .arg(id)
        .arg(name, username, sourceTypeText(sourceType), isProtected ? QStringLiteral("true") : QStringLiteral("false"),
             providerCode.value_or(QStringLiteral("null")));
}

qint64 nextUserIdAt(qint64 epochMilliseconds)
{
    constexpr qint64 modulus = 4294967295LL;
    // The second step lifts a negative remainder, so the result lies between 0 and 4294967294:
    // 4294967296 gives 1, and -1 gives 4294967294.
    return ((epochMilliseconds % modulus) + modulus) % modulus;
}

qint64 nextUserId()
{
    return nextUserIdAt(QDateTime::currentMSecsSinceEpoch());
}

User emptyUser()
{
    return User{};
}

User copyUserWithProtection(const User &user, bool isProtected, const std::optional<QString> &providerCode)
{
    User copy = user;
    copy.isProtected = isProtected;
    // Leaving the code out keeps the one the user has, so this function cannot clear it.
    if (providerCode)
        copy.providerCode = providerCode;
    return copy;
}

bool matchesServerAndUsername(const User &user, const QString &serverUrl, const QString &username)
{
    // Both comparisons are exact: a difference in case or a trailing slash makes another account.
    return user.username == username && user.url == serverUrl;
}

bool isSameWebPlaylist(const User &user, const QString &name, const QString &url, const QString &username)
{
    return user.name == name && user.url == url && user.username == username;
}
