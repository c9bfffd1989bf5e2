#pragma once

#include <QCoroTask>
#include <QJsonObject>

#include <optional>

/** @brief What the dashboard refreshes of the active account. */
class DashboardAccount
{
public:
    virtual ~DashboardAccount() = default;

    /** @brief The Xtream account's profile; nothing when the request failed. */
    virtual QCoro::Task<std::optional<QJsonObject>> refreshProfile() = 0;
    /** @brief Reads the account's watch entries again, as after a switch. */
    virtual QCoro::Task<> reloadWatchEntries() = 0;
};
