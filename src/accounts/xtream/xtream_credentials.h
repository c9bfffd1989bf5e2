#pragma once

#include <QString>

/** @brief The active account as the Xtream client holds it. */
struct XtreamCredentials
{
    QString serverUrl;
    QString username;
    QString password;
    QString playlistName;

    bool operator==(const XtreamCredentials &) const = default;

    /** @brief Server, user name and password all present: what a stream address needs. */
    bool isComplete() const { return !serverUrl.isEmpty() && !username.isEmpty() && !password.isEmpty(); }
};

/** @brief Zero-width characters removed, then the blanks at both ends. */
QString cleanXtreamServerUrl(QString url);
/** @brief The cleaned server address followed by "/player_api.php". */
QString playerApiUrl(const QString &serverUrl);
