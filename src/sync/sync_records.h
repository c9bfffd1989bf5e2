#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

/** @brief Whether this device sends its data to the target or imports the target's data. */
enum class ZeltoConnectDirection { sendToTarget, pullFromTarget };

/** @brief What a sync carries and whether the receiver replaces its data instead of merging. */
struct SyncOptions
{
    bool syncAccounts{true};
    bool syncWatchlist{true};
    bool syncFavorites{true};
    bool syncCategories{true};
    bool syncSettings{true};
    bool syncApiKeys{true};
    bool syncRadio{true};
    bool replaceMode{false};

    bool operator==(const SyncOptions &) const = default;

    QJsonObject toJson() const;
    /** @brief Absent or null flags read as true, replaceMode as false; any other type fails. */
    static Result<SyncOptions> fromJson(const QJsonObject &object);
};

/** @brief How an installation describes itself to the network. */
struct SyncDeviceInfo
{
    QString deviceName{QStringLiteral("Zelto Player Device")};
    QString ipAddress;
    int port{8848};
    QString appVersion{QStringLiteral("1.0.0")};
    bool requiresPin{true};

    bool operator==(const SyncDeviceInfo &) const = default;

    QJsonObject toJson() const;
    /** @brief Absent or null keys take the defaults above; a value of the wrong type fails. */
    static Result<SyncDeviceInfo> fromJson(const QJsonObject &object);
};

/** @brief The outcome of one pull, push or import. */
struct SyncResult
{
    bool success{false};
    QString message;
    int accountsCount{0};
    int watchlistCount{0};
    int favoritesCount{0};
    int categoriesCount{0};
    bool settingsSynced{false};
    bool apiKeysSynced{false};
    bool radioSynced{false};

    static SyncResult failure(const QString &message) { return SyncResult{.message = message}; }

    QJsonObject toJson() const;
    /** @brief A target's answer to a push: missing keys read as success with "Data pushed successfully". */
    static Result<SyncResult> fromPushAnswer(const QJsonObject &object);
};

struct SyncTargetAddress
{
    QString host;
    std::optional<int> port;

    bool operator==(const SyncTargetAddress &) const = default;
};

/** @brief The answer of a search for a target's sync server; no info and 8848 when none answered. */
struct SyncProbeResult
{
    std::optional<SyncDeviceInfo> info;
    int port{8848};
};

/** @brief Failed PIN attempts from one client address. */
struct PinAttemptRecord
{
    int count{0};
    std::optional<QDateTime> blockedUntil;
};

/** @brief The target as the user typed it: an address, optionally a port, scheme and path cut off. */
SyncTargetAddress parseTargetAddress(const QString &target);

namespace SyncWire {
inline constexpr int firstPort = 8848;
inline constexpr auto version = "1.0.0";
} // namespace SyncWire
