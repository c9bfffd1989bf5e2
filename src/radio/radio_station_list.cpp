/*
 * Parses a station list in two stages and filters lists by name. A syntax error or a root that is
 * no array fails the whole call; after that each element goes through RadioStation::fromJson() on
 * its own, and its error text ends up in skipped.
 */
#include "radio/radio_station_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

Result<RadioStationList> parseRadioStationList(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return Result<RadioStationList>::failure(
            QStringLiteral("FormatException: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    // An object at the root fails here, while an empty array passes and gives a successful, empty
    // list.
    if (!document.isArray())
        return Result<RadioStationList>::failure(QStringLiteral("the answer is not a list of stations"));
    const QJsonArray array = document.array();
    RadioStationList list;
    list.stations.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QJsonValue element = array.at(index);
        if (!element.isObject()) {
            // Positions count from zero in the received array, so a bad second entry reads
            // "element 1".
            list.skipped << QStringLiteral("element %1 is not an object").arg(index);
            continue;
        }
        Result<RadioStation> station = RadioStation::fromJson(element.toObject());
        if (station)
            list.stations << std::move(station).value();
        else
            list.skipped << QStringLiteral("element %1: %2").arg(index).arg(station.error());
    }
    return Result<RadioStationList>::success(std::move(list));
}

QList<RadioStation> filterStationsByName(const QList<RadioStation> &stations, const QString &text)
{
    QList<RadioStation> matching;
    // An empty text is contained in every name, so it returns the full list.
    for (const RadioStation &station : stations)
        if (station.name.contains(text, Qt::CaseInsensitive))
            matching << station;
    return matching;
}
