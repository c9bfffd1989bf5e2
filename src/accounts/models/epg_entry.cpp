/*
 * Turns one item of a guide answer into an EpgEntry. Each member becomes a JsonField first, so a
 * time sent as a number and one sent as decimal text read alike. The "HH:mm" texts are made from
 * the shifted times and so must be set after them. Title and description go through a strict
 * Base64 test and stay as sent when they fail it.
 */
#include "accounts/models/epg_entry.h"

#include "accounts/models/json_field.h"

#include <QStringDecoder>

#include <algorithm>

namespace {
JsonField member(const QJsonObject &item, const char *key)
{
    return JsonField::from(item.value(QLatin1String(key)));
}

QDateTime localTime(const QJsonObject &item, const char *timestampKey, const char *fallbackKey, int shiftHours)
{
    const JsonField timestamp = member(item, timestampKey);
    // Only a missing or null timestamp leads to the fallback key; one that is present but
    // unreadable counts as 0, the epoch.
    const JsonField seconds = timestamp.kind == JsonField::Kind::absent ? member(item, fallbackKey) : timestamp;
    // With a shift of 2 hours, 1700000000 becomes 1700007200.
    return QDateTime::fromSecsSinceEpoch(JsonRead::integerOr(seconds, 0)).addSecs(qint64(shiftHours) * 3600);
}

bool isBase64Character(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

// Only canonical, padded Base64 of printable UTF-8 counts, so ordinary titles ("News", "1080")
// are left alone: their bytes are not valid UTF-8 or not printable.
std::optional<QString> decodedBase64(const QString &text)
{
    // "TmV3cw==" has 8 characters, 2 of them padding, and passes every test below to become
    // "News".
    if (text.size() < 4 || text.size() % 4 != 0)
        return std::nullopt;
    const qsizetype padding = text.endsWith(QLatin1String("==")) ? 2 : text.endsWith(u'=') ? 1 : 0;
    if (!std::all_of(text.cbegin(), text.cend() - padding, isBase64Character))
        return std::nullopt;
    const QByteArray encoded = text.toLatin1();
    const QByteArray bytes = QByteArray::fromBase64(encoded);
    // fromBase64 is lenient, so the bytes are encoded again and compared: "QR==" decodes to "A",
    // which encodes as "QQ==", and is therefore left as text.
    if (bytes.isEmpty() || bytes.toBase64() != encoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    const bool printable = std::all_of(decoded.cbegin(), decoded.cend(), [](QChar c) {
        // Line breaks and tabs are control characters too, but they may occur in a description.
        return !c.isNonCharacter() && (c.category() != QChar::Other_Control || c == u'\n' || c == u'\t' || c == u'\r');
    });
    return printable ? std::optional<QString>(decoded) : std::nullopt;
}

std::optional<QString> guideText(const JsonField &field)
{
    const std::optional<QString> text = JsonRead::text(field);
    if (!text)
        return std::nullopt;
    return decodedBase64(*text).value_or(*text);
}
} // namespace

EpgEntry EpgEntry::fromXtream(const QJsonObject &item, int timeShiftHours)
{
    EpgEntry entry;
    entry.id = JsonRead::textFormOr(member(item, "id"), {});
    entry.channelId = JsonRead::integer(member(item, "channel_id"));
    entry.channelName = JsonRead::textOr(member(item, "channel_name"), {});
    entry.start = localTime(item, "start_timestamp", "start", timeShiftHours);
    entry.end = localTime(item, "stop_timestamp", "end", timeShiftHours);
    entry.title = guideText(member(item, "title")).value_or(QString());
    entry.description = guideText(member(item, "description"));
    entry.startTimeFormatted = entry.start.toString(QStringLiteral("HH:mm"));
    entry.endTimeFormatted = entry.end.toString(QStringLiteral("HH:mm"));
    return entry;
}
