/*
 * Converts scheduled recordings to the JSON text kept in the preferences and back. Writing goes
 * through toJson() and then orderedJson(), which fixes the order of the fields; reading goes
 * through decodeList() to fromJson(), which checks the times and the status. Times are stored as
 * milliseconds since the epoch, and the three source fields are present only for entries that have
 * a source.
 */
#include "recordings/scheduled_recording.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QJsonValue nullable(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// A missing key or a text is no number and fails, and so does a fraction: 1.5 becomes 1 as an
// integer and no longer equals itself.
Result<QDateTime> timeOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    const double number = value.toDouble();
    if (!value.isDouble() || number != double(qint64(number)))
        return Result<QDateTime>::failure(key + QStringLiteral(" is not an integer"));
    return Result<QDateTime>::success(QDateTime::fromMSecsSinceEpoch(value.toInteger()));
}
// QJsonObject sorts its keys; the stored form keeps the fields in their own order.
QByteArray orderedJson(const ScheduledRecording &entry)
{
    const QJsonObject object = entry.toJson();
    QByteArray text = "{";
    // A field added to toJson() must be listed here too, otherwise it is silently left out of the
    // stored text.
    for (const char *key : {"id", "channelName", "streamUrl", "startTime", "endTime", "status", "savedFilePath", "accountId",
                            "streamId", "extension"}) {
        if (!object.contains(QLatin1String(key)))
            continue;
        // QJsonDocument takes only arrays and objects, so the value is wrapped in an array and the
        // brackets are cut off again: ["News"] becomes "News", with its quotes and escapes intact.
        const QByteArray value = QJsonDocument(QJsonArray{object.value(QLatin1String(key))}).toJson(QJsonDocument::Compact);
        // Above 1 means that something follows the opening brace, so skipped keys never leave a
        // stray comma.
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray(key) + "\":" + value.mid(1, value.size() - 2);
    }
    return text + '}';
}
} // namespace

QJsonObject ScheduledRecording::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("channelName"), channelName},
        {QStringLiteral("streamUrl"), streamUrl},
        {QStringLiteral("startTime"), startTime.toMSecsSinceEpoch()},
        {QStringLiteral("endTime"), endTime.toMSecsSinceEpoch()},
        {QStringLiteral("status"), int(status)},
        {QStringLiteral("savedFilePath"), nullable(savedFilePath)},
    };
    // Without a source the keys are absent, not null; fromJson() takes their absence as "no
    // source".
    if (source) {
        object.insert(QStringLiteral("accountId"), source->accountId);
        object.insert(QStringLiteral("streamId"), source->streamId);
        object.insert(QStringLiteral("extension"), source->extension);
    }
    return object;
}

QString ScheduledRecording::toJsonString() const
{
    return QString::fromUtf8(orderedJson(*this));
}

Result<ScheduledRecording> ScheduledRecording::fromJson(const QJsonObject &object)
{
    const Result<QDateTime> start = timeOf(object, QStringLiteral("startTime"));
    if (!start)
        return Result<ScheduledRecording>::failure(start.error());
    const Result<QDateTime> end = timeOf(object, QStringLiteral("endTime"));
    if (!end)
        return Result<ScheduledRecording>::failure(end.error());
    // A missing status reads as 0, pending. The range check must come before the cast below, and
    // its upper bound has to follow the last value of the enumeration: with interrupted at 4, a
    // stored 5 is refused.
    const qint64 status = object.value(QStringLiteral("status")).toInteger(0);
    if (status < 0 || status > int(RecordingStatus::interrupted))
        return Result<ScheduledRecording>::failure(QStringLiteral("status %1 is out of range").arg(status));
    ScheduledRecording entry{
        .id = object.value(QStringLiteral("id")).toString(),
        .channelName = object.value(QStringLiteral("channelName")).toString(),
        .streamUrl = object.value(QStringLiteral("streamUrl")).toString(),
        .startTime = start.value(),
        .endTime = end.value(),
        .status = RecordingStatus(status),
        .savedFilePath = std::nullopt,
    };
    // Null, as toJson() writes it for an entry without a file, is no string and leaves the path
    // unset.
    const QJsonValue path = object.value(QStringLiteral("savedFilePath"));
    if (path.isString())
        entry.savedFilePath = path.toString();
    const QJsonValue account = object.value(QStringLiteral("accountId"));
    const QJsonValue stream = object.value(QStringLiteral("streamId"));
    // Both numbers are needed to name a channel; with only one of them the entry counts as having
    // no source and its streamUrl is used.
    if (account.isDouble() && stream.isDouble())
        entry.source = LiveStreamSource{account.toInteger(), stream.toInteger(), object.value(QStringLiteral("extension")).toString()};
    return Result<ScheduledRecording>::success(std::move(entry));
}

// An empty list gives "[]", which decodeList() reads back as an empty list.
QByteArray ScheduledRecording::encodeList(const QList<ScheduledRecording> &list)
{
    QByteArray text = "[";
    for (const ScheduledRecording &entry : list) {
        if (text.size() > 1)
            text += ',';
        text += orderedJson(entry);
    }
    return text + ']';
}

Result<QList<ScheduledRecording>> ScheduledRecording::decodeList(const QByteArray &text)
{
    using Answer = Result<QList<ScheduledRecording>>;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return Answer::failure(error.errorString());
    if (!document.isArray())
        return Answer::failure(QStringLiteral("not a JSON array"));
    QList<ScheduledRecording> list;
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            return Answer::failure(QStringLiteral("an entry is not an object"));
        // The first bad entry ends the reading, so a caller gets either the whole list or an
        // error, never a part of it.
        Result<ScheduledRecording> entry = fromJson(value.toObject());
        if (!entry)
            return Answer::failure(entry.error());
        list.append(std::move(entry).value());
    }
    return Answer::success(std::move(list));
}
