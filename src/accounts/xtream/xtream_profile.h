#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

/** @brief What the account profile request learnt. */
struct MyProfileResult
{
    enum class Status {
        answered,
        /** @brief The server refused the user name and password ("auth" 0, or 401/403 to every agent). */
        credentialsRejected,
        failed,
    };

    Status status{Status::failed};
    /** @brief The server's answer; also kept when it refused the credentials with "auth" 0. */
    QJsonObject answer;
    QString error;

    bool ok() const { return status == Status::answered; }
};

/** @brief The User-Agents the profile request tries, in order. */
QStringList profileUserAgents();

/** @brief A copy of @p answer without any "password" member at any depth, for the "User info:" log line. */
QJsonObject withoutPasswords(const QJsonObject &answer);
