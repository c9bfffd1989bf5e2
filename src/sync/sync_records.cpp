/*
 * Turns the sync records into JSON and back, and takes apart the address a user typed. The readers
 * share one pattern: they start from a record that holds its defaults, let readValue overwrite the
 * fields whose keys are present, and return either the filled record or the text of the first
 * error. The keys written here are the keys read back, so both ends of a connection depend on
 * their spelling.
 */
#include "sync/sync_records.h"

#include <QJsonValue>

namespace {
// Null reads as absent; another type is an error that names the key.
template <class T>
bool readValue(const QJsonObject &object, const char *key, T &target, QString &error)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Returning true without touching target is what lets the caller's default stand.
    if (value.isUndefined() || value.isNull())
        return true;
    // The field's own type picks the branch at compile time: bool and QString fields accept only
    // their JSON type, and a field of another type is read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        // The comma expression stores the message first and then yields false, which stops the
        // caller's chain of reads.
        if (!value.isBool())
            return error = QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(key)), false;
        target = value.toBool();
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!value.isString())
            return error = QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)), false;
        target = value.toString();
    } else {
        if (!value.isDouble())
            return error = QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)), false;
        target = T(value.toInteger());
    }
    return true;
}
} // namespace

QJsonObject SyncOptions::toJson() const
{
    return QJsonObject{{QStringLiteral("syncAccounts"), syncAccounts},     {QStringLiteral("syncWatchlist"), syncWatchlist},
                       {QStringLiteral("syncFavorites"), syncFavorites},   {QStringLiteral("syncCategories"), syncCategories},
                       {QStringLiteral("syncSettings"), syncSettings},     {QStringLiteral("syncApiKeys"), syncApiKeys},
                       {QStringLiteral("syncRadio"), syncRadio},           {QStringLiteral("replaceMode"), replaceMode}};
}

Result<SyncOptions> SyncOptions::fromJson(const QJsonObject &object)
{
    SyncOptions options;
    QString error;
    // The chain stops at the first bad key, so error names that key and later ones are not read.
    // {"syncRadio": false} turns off the radio alone, whereas {"syncRadio": 0} fails.
    const bool ok = readValue(object, "syncAccounts", options.syncAccounts, error)
                    && readValue(object, "syncWatchlist", options.syncWatchlist, error)
                    && readValue(object, "syncFavorites", options.syncFavorites, error)
                    && readValue(object, "syncCategories", options.syncCategories, error)
                    && readValue(object, "syncSettings", options.syncSettings, error)
                    && readValue(object, "syncApiKeys", options.syncApiKeys, error)
                    && readValue(object, "syncRadio", options.syncRadio, error)
                    && readValue(object, "replaceMode", options.replaceMode, error);
    return ok ? Result<SyncOptions>::success(options) : Result<SyncOptions>::failure(error);
}

QJsonObject SyncDeviceInfo::toJson() const
{
    return QJsonObject{{QStringLiteral("deviceName"), deviceName},
                       {QStringLiteral("ipAddress"), ipAddress},
                       {QStringLiteral("port"), port},
                       {QStringLiteral("appVersion"), appVersion},
                       {QStringLiteral("requiresPin"), requiresPin}};
}

Result<SyncDeviceInfo> SyncDeviceInfo::fromJson(const QJsonObject &object)
{
    SyncDeviceInfo info;
    QString error;
    // A port sent as the text "8848" fails here, while an answer without a port keeps the number
    // 8848. Keys outside this list are ignored.
    const bool ok = readValue(object, "deviceName", info.deviceName, error)
                    && readValue(object, "ipAddress", info.ipAddress, error) && readValue(object, "port", info.port, error)
                    && readValue(object, "appVersion", info.appVersion, error)
                    && readValue(object, "requiresPin", info.requiresPin, error);
    return ok ? Result<SyncDeviceInfo>::success(info) : Result<SyncDeviceInfo>::failure(error);
}

QJsonObject SyncResult::toJson() const
{
    return QJsonObject{{QStringLiteral("success"), success},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("accountsCount"), accountsCount},
                       {QStringLiteral("watchlistCount"), watchlistCount},
                       {QStringLiteral("favoritesCount"), favoritesCount},
                       {QStringLiteral("categoriesCount"), categoriesCount},
                       {QStringLiteral("settingsSynced"), settingsSynced},
                       {QStringLiteral("apiKeysSynced"), apiKeysSynced},
                       {QStringLiteral("radioSynced"), radioSynced}};
}

Result<SyncResult> SyncResult::fromPushAnswer(const QJsonObject &object)
{
    // Starting from success, unlike a default SyncResult, makes an answer of {} count as a
    // finished push with its counts at 0. An explicit "success": false still overrides it.
    SyncResult result{.success = true, .message = QStringLiteral("Data pushed successfully")};
    QString error;
    const bool ok = readValue(object, "success", result.success, error) && readValue(object, "message", result.message, error)
                    && readValue(object, "accountsCount", result.accountsCount, error)
                    && readValue(object, "watchlistCount", result.watchlistCount, error)
                    && readValue(object, "favoritesCount", result.favoritesCount, error)
                    && readValue(object, "categoriesCount", result.categoriesCount, error)
                    && readValue(object, "settingsSynced", result.settingsSynced, error)
                    && readValue(object, "apiKeysSynced", result.apiKeysSynced, error)
                    && readValue(object, "radioSynced", result.radioSynced, error);
    return ok ? Result<SyncResult>::success(result) : Result<SyncResult>::failure(error);
}

// Cuts in a fixed order: scheme, outer spaces, query, path, port. " tv:9000/a?b=1 " becomes
// "tv:9000/a", then "tv:9000", and yields host "tv" with port 9000. Empty input gives an empty
// host and no port, since no error is reported from here.
SyncTargetAddress parseTargetAddress(const QString &target)
{
    QString text = target;
    // The scheme has to go before the cut at the first slash, which would otherwise leave only
    // "http:".
    text.remove(QStringLiteral("http://")).remove(QStringLiteral("https://"));
    text = text.trimmed();
    if (const qsizetype query = text.indexOf(QLatin1Char('?')); query >= 0)
        text.truncate(query);
    if (const qsizetype slash = text.indexOf(QLatin1Char('/')); slash >= 0)
        text.truncate(slash);
    if (!text.contains(QLatin1Char(':')))
        return SyncTargetAddress{text, std::nullopt};
    const QStringList pieces = text.split(QLatin1Char(':'));
    bool isNumber = false;
    // The colon found above ensures that a second piece exists. "tv:" and "tv:abc" do not convert,
    // so they keep the host and leave the port unset for the caller to choose.
    const int port = pieces.at(1).trimmed().toInt(&isNumber, 10);
    return SyncTargetAddress{pieces.at(0).trimmed(), isNumber ? std::optional(port) : std::nullopt};
}
