#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

/** @brief What the account-profile request told about a sign-in. */
struct ProfileAnswer
{
    std::optional<QJsonObject> profile;
    QString error;
    /** @brief The server said the user name or password is wrong. */
    bool credentialsRefused{false};
};

/** @brief What AuthController needs of the Xtream client. UI thread only. */
class XtreamSession
{
public:
    virtual ~XtreamSession() = default;

    /** @brief The active account changed: the client forgets the credentials it holds. */
    virtual void resetCredentials() = 0;
    virtual QCoro::Task<ProfileAnswer> fetchProfile(QString serverUrl, QString username, QString password) = 0;
};
