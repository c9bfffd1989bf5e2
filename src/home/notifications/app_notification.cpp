/*
 * Converts the backend's JSON answer into AppNotification values, and those into maps for QML.
 * decodeNotifications walks the list and hands each object to fromJson, stopping at the first
 * failure, so a caller gets the whole list or an error and never a part of it. Absent members are
 * tolerated and leave the field's default, while members of the wrong kind are errors; the id
 * alone is converted from other kinds of value.
 */
#include "home/notifications/app_notification.h"

#include <QJsonArray>

namespace {
// QJsonObject::value gives Undefined for a missing member and Null for an explicit null; both
// count as absent.
bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// The id as text, whatever kind of value the server sent.
QString idText(const QJsonValue &value)
{
    if (isAbsent(value))
        return QStringLiteral("null");
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // JSON numbers arrive as doubles, and QString::number keeps six significant digits of a
        // double: 1234567 would become "1.23457e+06", and neighbouring ids would look the same.
        // Whole numbers therefore go through qint64 and give "1234567", while 1.5 stays "1.5".
        return number == double(qint64(number)) ? QString::number(qint64(number)) : QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Left for arrays and objects, which fromJson rejects before it calls this.
    return QString();
}
} // namespace

Result<AppNotification> AppNotification::fromJson(const QJsonObject &object)
{
    AppNotification notification;
    const QJsonValue id = object.value(QStringLiteral("id"));
    if (id.isArray() || id.isObject())
        return Result<AppNotification>::failure(QStringLiteral("id is not a text or a number"));
    notification.id = idText(id);
    // Pairs each member name with the field it fills, so one loop applies the same rule to all
    // six. With "type" null the field stays "general"; with "type" 5 the decoding fails with "type
    // is not a text".
    const std::pair<const char *, QString *> texts[] = {
        {"type", &notification.type},         {"title_ar", &notification.titleAr},
        {"title_en", &notification.titleEn},  {"message_ar", &notification.messageAr},
        {"message_en", &notification.messageEn}, {"date", &notification.date}};
    for (const auto &[key, field] : texts) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (isAbsent(value))
            continue;
        if (!value.isString())
            return Result<AppNotification>::failure(QStringLiteral("%1 is not a text").arg(QLatin1String(key)));
        *field = value.toString();
    }
    return Result<AppNotification>::success(std::move(notification));
}

// The keys repeat the member names that fromJson reads, so a renamed member has to change in both
// places.
QVariantMap AppNotification::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("type"), type},
            {QStringLiteral("title_ar"), titleAr},
            {QStringLiteral("title_en"), titleEn},
            {QStringLiteral("message_ar"), messageAr},
            {QStringLiteral("message_en"), messageEn},
            {QStringLiteral("date"), date}};
}

Result<QList<AppNotification>> decodeNotifications(const QJsonObject &answer)
{
    const QJsonValue list = answer.value(QStringLiteral("notifications"));
    // An answer without the list is a success with no notifications, not an error.
    if (isAbsent(list))
        return Result<QList<AppNotification>>::success({});
    if (!list.isArray())
        return Result<QList<AppNotification>>::failure(QStringLiteral("notifications is not a list"));
    QList<AppNotification> notifications;
    for (const QJsonValue &element : list.toArray()) {
        if (!element.isObject())
            return Result<QList<AppNotification>>::failure(QStringLiteral("a notification is not an object"));
        Result<AppNotification> notification = AppNotification::fromJson(element.toObject());
        if (!notification)
            return Result<QList<AppNotification>>::failure(notification.error());
        notifications.append(std::move(notification).value());
    }
    return Result<QList<AppNotification>>::success(std::move(notifications));
}
