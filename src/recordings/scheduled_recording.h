#pragma once

#include "core/result.h"
#include "recordings/live_stream_source.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/** @brief Stored by index. interrupted: the application ended while the entry recorded. */
enum class RecordingStatus { pending = 0, recording = 1, finished = 2, failed = 3, interrupted = 4 };

/** @brief One recording of a live channel on a timetable. */
struct ScheduledRecording
{
    /** @brief The creation instant in milliseconds since the epoch, as decimal text. */
    QString id;
    QString channelName;
    /** @brief The whole address, as entries made before the source was stored keep it; empty otherwise. */
    QString streamUrl;
    QDateTime startTime;
    QDateTime endTime;
    RecordingStatus status{RecordingStatus::pending};
    std::optional<QString> savedFilePath;
    /** @brief What rebuilds the address when the entry records, kept in place of an address with credentials. */
    std::optional<LiveStreamSource> source;

    QJsonObject toJson() const;
    QString toJsonString() const;
    static Result<ScheduledRecording> fromJson(const QJsonObject &object);

    /** @brief The stored text of a whole list, and back; one bad entry fails the whole list. */
    static QByteArray encodeList(const QList<ScheduledRecording> &list);
    static Result<QList<ScheduledRecording>> decodeList(const QByteArray &text);
};
