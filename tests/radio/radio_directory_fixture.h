/*
 * Builds JSON answers in the shape a station directory sends: objects for single stations, compact
 * bytes for whole lists. Values come from the index alone, so equal arguments give equal stations
 * and a test can predict them. stations() mixes normal and hostile elements for bulk reading,
 * while list() wraps exactly the objects it is given.
 */
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A directory answer of generated stations. Each 1,000th element is hostile: markup and
// right-to-left text in names, local and pseudo-protocol addresses, and elements that cannot be
// read at all (skipped). Station i has the uuid "station-<i>".
namespace RadioDirectoryFixture {
// Values cycle by remainder: station 7 gets names[2], countries[3] (Egypt), language arabic and 7
// listeners. clickcount falls as i rises, so index order is also most-clicked-first order. An
// empty url selects the loopback default, so a station with an empty address cannot be made here.
inline QJsonObject station(int i, const QString &url = {})
{
    static const QStringList names{QStringLiteral("Jazz FM"), QStringLiteral("Classic Rock"),
                                   QStringLiteral("\u0625\u0630\u0627\u0639\u0629 \u0627\u0644\u0642\u0631\u0622\u0646"),
                                   QStringLiteral("Radio Caf\u00e9"), QStringLiteral("News 24")};
    static const QStringList countries{QStringLiteral("Saudi Arabia"), QStringLiteral("Germany"),
                                       QStringLiteral("France"), QStringLiteral("Egypt")};
    return QJsonObject{
        {QStringLiteral("stationuuid"), QStringLiteral("station-%1").arg(i)},
        {QStringLiteral("name"), QStringLiteral("%1 %2").arg(names[i % names.size()]).arg(i)},
        {QStringLiteral("url"), url.isEmpty() ? QStringLiteral("http://127.0.0.1:9/stream/%1.mp3").arg(i) : url},
        {QStringLiteral("favicon"), QString()},
        {QStringLiteral("country"), countries[i % countries.size()]},
        {QStringLiteral("language"), i % 2 ? QStringLiteral("arabic") : QStringLiteral("english")},
        {QStringLiteral("currentListeners"), i % 300},
        {QStringLiteral("clickcount"), 10000 - i},
        {QStringLiteral("bitrate"), 128},
        {QStringLiteral("codec"), QStringLiteral("MP3")},
        {QStringLiteral("votes"), i},
    };
}

// Spoils a normal station according to its thousands: 1000 gives a file address, 3000 no url, 5000
// a bare string, and 6000 wraps round to the markup case.
inline QJsonValue hostile(int i)
{
    QJsonObject entry = station(i);
    switch ((i / 1000) % 6) {
    case 0:
        entry[QStringLiteral("name")] = QStringLiteral("<b>Bold</b><img src=\"http://127.0.0.1:9/x.png\"> %1").arg(i);
        entry[QStringLiteral("favicon")] = QStringLiteral("file:///etc/passwd");
        return entry;
    case 1:
        entry[QStringLiteral("url")] = QStringLiteral("file:///etc/passwd");
        return entry;
    case 2:
        entry[QStringLiteral("url")] = QStringLiteral("lavfi://sine=frequency=1000");
        // A valid JSON number far outside the range of int.
        entry[QStringLiteral("bitrate")] = 1e300;
        return entry;
    case 3:
        entry.remove(QStringLiteral("url"));
        return entry;
    case 4:
        entry[QStringLiteral("name")] = 5;
        return entry;
    default:
        return QStringLiteral("not a station");
    }
}

/** @brief @p count elements; those that cannot be read are the uuids i % 1000 == 0 with (i / 1000) % 6 >= 3. */
inline QByteArray stations(int count)
{
    QJsonArray array;
    // Index 0 stays normal, so the markup case first appears at 6000 and needs a count of at least
    // 6001.
    for (int i = 0; i < count; ++i)
        array.append(i % 1000 == 0 && i > 0 ? hostile(i) : QJsonValue(station(i)));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

inline QByteArray list(const QList<QJsonObject> &stations)
{
    QJsonArray array;
    for (const QJsonObject &entry : stations)
        array.append(entry);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
} // namespace RadioDirectoryFixture
