#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

/** @brief One programme of a channel's guide; start and end are local times. */
struct EpgEntry
{
    QString id;
    std::optional<qint64> channelId;
    QString channelName;
    QDateTime start;
    QDateTime end;
    QString title;
    std::optional<QString> description;
    /** @brief "HH:mm" of the local start and end, as the guide strip shows them. */
    QString startTimeFormatted;
    QString endTimeFormatted;

    bool operator==(const EpgEntry &) const = default;

    /**
     * @brief One item of the guide answer; @p timeShiftHours moves start and end.
     * Times come from "start_timestamp" / "stop_timestamp" (else "start" / "end") in epoch seconds.
     * Servers often send title and description as Base64; such a text is decoded.
     */
    static EpgEntry fromXtream(const QJsonObject &item, int timeShiftHours);
};
