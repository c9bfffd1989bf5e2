#pragma once

#include "core/result.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

/** @brief One notification of the backend service; every field is text. */
struct AppNotification
{
    /** @brief The member in text form; "null" when it is missing. */
    QString id;
    QString type{QStringLiteral("general")};
    QString titleAr;
    QString titleEn;
    QString messageAr;
    QString messageEn;
    /** @brief Shown as it stands, never parsed. */
    QString date;

    bool operator==(const AppNotification &) const = default;

    bool isUpdate() const { return type == QLatin1String("update"); }

    /** @brief Fails when a member other than "id" holds something other than text; null reads as absent. */
    static Result<AppNotification> fromJson(const QJsonObject &object);
    /** @brief The fields under the JSON member names, for QML. */
    QVariantMap toMap() const;
};

/** @brief The "notifications" list of an answer; fails as a whole on one bad element. */
Result<QList<AppNotification>> decodeNotifications(const QJsonObject &answer);
