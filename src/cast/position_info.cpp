/*
 * Reads a renderer's XML reply in one pass and picks out two elements by local name, whatever
 * their namespace prefix.
 */
#include "cast/position_info.h"

#include <QXmlStreamReader>

#include <optional>

Result<PositionInfo> PositionInfo::parse(const QString &reply)
{
    PositionInfo info;
    if (reply.isEmpty())
        return Result<PositionInfo>::success(info);
    std::optional<QString> duration, relTime;
    QXmlStreamReader reader(reply);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        std::optional<QString> *slot = reader.name() == u"TrackDuration" ? &duration
                                     : reader.name() == u"RelTime"       ? &relTime
                                                                         : nullptr;
        // The first element of each name wins. Text of nested elements is joined in instead of
        // raising an error.
        if (slot && !slot->has_value())
            *slot = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (reader.hasError())
        return Result<PositionInfo>::failure(reader.errorString());
    if (!duration || !relTime)
        return Result<PositionInfo>::failure(QStringLiteral("the reply lacks TrackDuration or RelTime"));
    // An empty element counts as present, so the reply is accepted, but the default 00:00:00
    // stays.
    if (!duration->isEmpty())
        info.trackDuration = *duration;
    if (!relTime->isEmpty())
        info.relTime = *relTime;
    return Result<PositionInfo>::success(info);
}
