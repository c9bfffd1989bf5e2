/*
 * Converts one station between its JSON object and the RadioStation record. Reading goes through
 * small helpers that check the JSON type of one key, fill the field passed by reference and return
 * an error text, or nullopt when the value is acceptable. The first error ends the reading and
 * becomes the failure result. Writing emits null for an empty optional and reading takes null as
 * absent, so such a field comes back empty.
 */
#include "radio/radio_station.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using Error = QString;

// A missing key yields an undefined value, so it fails here just as null or a number does. An
// empty text passes.
std::optional<Error> readRequiredText(const QJsonObject &json, const QString &key, QString &field)
{
    const QJsonValue value = json.value(key);
    if (!value.isString())
        return QStringLiteral("\"%1\" must be a text").arg(key);
    field = value.toString();
    return std::nullopt;
}

// Leaves the field untouched when the key is missing or null, so a fresh station keeps nullopt. An
// empty text is stored as a present value, distinct from absent.
std::optional<Error> readText(const QJsonObject &json, const QString &key, std::optional<QString> &field)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        return QStringLiteral("\"%1\" must be a text").arg(key);
    field = value.toString();
    return std::nullopt;
}

// Any JSON number, its fraction dropped; clamped so that a huge value cannot overflow the conversion.
std::optional<Error> readInteger(const QJsonObject &json, const QString &key, std::optional<qint64> &field)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        return QStringLiteral("\"%1\" must be a number").arg(key);
    // Truncation goes toward zero: 127.9 becomes 127 and -1.5 becomes -1.
    const double number = std::trunc(value.toDouble());
    // Lies just below the qint64 maximum of about 9.22e18, so 1e300 is stored as
    // 9000000000000000000 instead of being an undefined conversion.
    constexpr double limit = 9.0e18;
    field = qint64(std::clamp(number, -limit, limit));
    return std::nullopt;
}

QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<qint64> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
} // namespace

Result<RadioStation> RadioStation::fromJson(const QJsonObject &json)
{
    RadioStation station;
    std::optional<Error> error;
    // Each condition assigns the helper's result and tests it, and && stops at the first error.
    // With both "name" and "url" missing, only "name" is reported.
    if (!(error = readRequiredText(json, QStringLiteral("stationuuid"), station.stationuuid))
        && !(error = readRequiredText(json, QStringLiteral("name"), station.name))
        && !(error = readRequiredText(json, QStringLiteral("url"), station.url))
        && !(error = readText(json, QStringLiteral("favicon"), station.favicon))
        && !(error = readText(json, QStringLiteral("country"), station.country))
        && !(error = readText(json, QStringLiteral("language"), station.language))
        && !(error = readInteger(json, QStringLiteral("currentListeners"), station.currentListeners))
        && !(error = readInteger(json, QStringLiteral("clickcount"), station.clickcount))
        && !(error = readInteger(json, QStringLiteral("bitrate"), station.bitrate))
        && !(error = readText(json, QStringLiteral("codec"), station.codec))) {
        // Missing or null keeps the default false. A 1 or the text "true" is no JSON boolean and
        // fails the whole station.
        const QJsonValue favorite = json.value(QStringLiteral("isFavorite"));
        if (favorite.isBool())
            station.isFavorite = favorite.toBool();
        else if (!favorite.isUndefined() && !favorite.isNull())
            error = QStringLiteral("\"isFavorite\" must be true or false");
    }
    if (error)
        return Result<RadioStation>::failure(*error);
    return Result<RadioStation>::success(std::move(station));
}

QJsonObject RadioStation::toJson() const
{
    // These keys must stay the same as those fromJson() reads; a renamed required key would make
    // stored stations unreadable, a renamed optional one would lose its value.
    return QJsonObject{
        {QStringLiteral("stationuuid"), stationuuid},
        {QStringLiteral("name"), name},
        {QStringLiteral("url"), url},
        {QStringLiteral("favicon"), orNull(favicon)},
        {QStringLiteral("country"), orNull(country)},
        {QStringLiteral("language"), orNull(language)},
        {QStringLiteral("currentListeners"), orNull(currentListeners)},
        {QStringLiteral("clickcount"), orNull(clickcount)},
        {QStringLiteral("bitrate"), orNull(bitrate)},
        {QStringLiteral("codec"), orNull(codec)},
        {QStringLiteral("isFavorite"), isFavorite},
    };
}
