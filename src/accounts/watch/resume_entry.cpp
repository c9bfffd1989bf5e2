/*
 * Converts watch entries between ResumeEntry values and their stored JSON text. Encoding appends
 * each member by hand to one string, while decoding lets QJsonDocument parse the text and passes
 * each object to ResumeEntry::fromJson. The optional-field helpers return a fallback for an absent
 * value and nullopt for one of the wrong type, which is how fromJson tells the two apart. A bad
 * element costs only itself: decodeResumeEntries notes the reason and goes on with the next.
 */
#include "accounts/watch/resume_entry.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <optional>

namespace {
// These spellings are the stored format. After renaming one, lists already stored would fail on
// mediaId or mediaName, and silently fall back to defaults for the other fields.
const QString mediaIdKey = QStringLiteral("mediaId");
const QString mediaNameKey = QStringLiteral("mediaName");
const QString mediaImageKey = QStringLiteral("mediaImage");
const QString isMovieKey = QStringLiteral("isMovie");
const QString positionSecondsKey = QStringLiteral("positionSeconds");
const QString durationSecondsKey = QStringLiteral("durationSeconds");
const QString containerExtensionKey = QStringLiteral("containerExtension");
const QString addedAtKey = QStringLiteral("addedAt");
const QString isEpisodeKey = QStringLiteral("isEpisode");
const QString seriesIdKey = QStringLiteral("seriesId");

bool isAbsent(const QJsonValue &value)
{
    // A missing key reads as undefined, so it and an explicit null are treated alike.
    return value.isUndefined() || value.isNull();
}

std::optional<QString> optionalText(const QJsonValue &value, const QString &fallback)
{
    if (isAbsent(value))
        return fallback;
    if (value.isString())
        return value.toString();
    // Here nullopt means a value of the wrong type, not a missing one; callers must turn it into a
    // failure.
    return std::nullopt;
}

std::optional<bool> optionalFlag(const QJsonValue &value, bool fallback)
{
    if (isAbsent(value))
        return fallback;
    if (value.isBool())
        return value.toBool();
    return std::nullopt;
}

std::optional<qint64> optionalWholeNumber(const QJsonValue &value)
{
    if (isAbsent(value))
        return 0;
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 90.0 passes as 90, while 90.5 is refused rather than rounded.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return std::nullopt;
    // Taken from the JSON value and not from the double above, which cannot hold every integer
    // beyond 2^53 exactly.
    return value.toInteger();
}

QDateTime parseAddedAt(const QJsonValue &value)
{
    // A missing or non-text value gives an empty string, which does not parse, so the entry gets
    // the current time instead of failing. A text without a zone is read as local time, which
    // matches what formatAddedAt writes.
    const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime::currentDateTime();
}

void appendEscaped(QString &out, char16_t c)
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"': out += QLatin1String("\\\""); break;
    case '\\': out += QLatin1String("\\\\"); break;
    case '\b': out += QLatin1String("\\b"); break;
    case '\f': out += QLatin1String("\\f"); break;
    case '\n': out += QLatin1String("\\n"); break;
    case '\r': out += QLatin1String("\\r"); break;
    case '\t': out += QLatin1String("\\t"); break;
    default:
        out += QLatin1String("\\u00");
        // Only control characters below 0x20 get this far, so two hex digits are enough: 0x1b
        // gives 1 and then b.
        out += QLatin1Char(hex[c >> 4]);
        out += QLatin1Char(hex[c & 0xf]);
    }
}

// Written by hand because QJsonDocument sorts an object's keys, and the stored text keeps them in
// field order; the runs between escapes are copied whole, since a sync can write thousands at once.
void appendJsonString(QString &out, QStringView text)
{
    out += QLatin1Char('"');
    // Start of the text not copied yet. For a"b, the quote at index 1 copies "a", writes the
    // escape and moves the start to 2; the tail copy after the loop adds "b".
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out += text.sliced(run, i - run);
        appendEscaped(out, c);
        run = i + 1;
    }
    // If the last character was escaped, the start equals the size and this adds nothing.
    out += text.sliced(run);
    out += QLatin1Char('"');
}

// The member's key, after a comma unless it opens its object. The keys are plain names that need
// no escaping.
void appendKey(QString &out, const QString &key)
{
    // A text value that ends in a brace cannot be mistaken for an opening one, because its closing
    // quote comes after it.
    if (!out.endsWith(QLatin1Char('{')))
        out += QLatin1Char(',');
    out += QLatin1Char('"');
    out += key;
    out += QLatin1String("\":");
}

void appendMember(QString &out, const QString &key, const QString &text)
{
    appendKey(out, key);
    appendJsonString(out, text);
}

void appendMember(QString &out, const QString &key, qint64 number)
{
    appendKey(out, key);
    out += QString::number(number);
}

// Overloads are chosen by the value's type. A plain string literal passed as the value would land
// here, since C++ prefers pointer-to-bool over building a QString, so texts must be passed as
// QString.
void appendMember(QString &out, const QString &key, bool flag)
{
    appendKey(out, key);
    out += flag ? QLatin1String("true") : QLatin1String("false");
}
} // namespace

QString formatAddedAt(const QDateTime &time)
{
    // The text carries no zone, so the time is first moved to local time; a UTC time written as it
    // stands would be read back shifted.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

// Writes the same ten keys as encodeResumeEntries, which does not call this. A new field has to be
// added to both, and to fromJson.
QJsonObject ResumeEntry::toJson() const
{
    return {
        {mediaIdKey, mediaId},
        {mediaNameKey, mediaName},
        {mediaImageKey, mediaImage},
        {isMovieKey, isMovie},
        {positionSecondsKey, positionSeconds},
        {durationSecondsKey, durationSeconds},
        {containerExtensionKey, containerExtension},
        {addedAtKey, formatAddedAt(addedAt)},
        {isEpisodeKey, isEpisode},
        {seriesIdKey, seriesId},
    };
}

// Only mediaId and mediaName are required. The first failing group of checks decides the error
// text, and the entry is built once all have passed.
Result<ResumeEntry> ResumeEntry::fromJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(mediaIdKey);
    if (!id.isString())
        return Result<ResumeEntry>::failure(QStringLiteral("mediaId is missing or not a text"));
    const QJsonValue name = object.value(mediaNameKey);
    if (!name.isString())
        return Result<ResumeEntry>::failure(QStringLiteral("mediaName is missing or not a text"));

    const std::optional<QString> image = optionalText(object.value(mediaImageKey), QString());
    const std::optional<QString> extension = optionalText(object.value(containerExtensionKey), QString());
    const std::optional<QString> series = optionalText(object.value(seriesIdKey), QString());
    if (!image || !extension || !series)
        return Result<ResumeEntry>::failure(QStringLiteral("a text field holds another type"));
    // With neither flag stored, the entry is a movie. A series therefore needs isMovie stored as
    // false, and an episode needs isEpisode true as well.
    const std::optional<bool> movie = optionalFlag(object.value(isMovieKey), true);
    const std::optional<bool> episode = optionalFlag(object.value(isEpisodeKey), false);
    if (!movie || !episode)
        return Result<ResumeEntry>::failure(QStringLiteral("a flag holds another type"));
    const std::optional<qint64> position = optionalWholeNumber(object.value(positionSecondsKey));
    const std::optional<qint64> duration = optionalWholeNumber(object.value(durationSecondsKey));
    if (!position || !duration)
        return Result<ResumeEntry>::failure(
            QStringLiteral("positionSeconds or durationSeconds is not a whole number"));

    // Designated initializers must follow the order in which the struct declares its fields.
    return Result<ResumeEntry>::success(ResumeEntry{
        .mediaId = id.toString(),
        .mediaName = name.toString(),
        .mediaImage = *image,
        .isMovie = *movie,
        .positionSeconds = *position,
        .durationSeconds = *duration,
        .containerExtension = *extension,
        .addedAt = parseAddedAt(object.value(addedAtKey)),
        .isEpisode = *episode,
        .seriesId = *series,
    });
}

QString encodeResumeEntries(const QList<ResumeEntry> &entries)
{
    QString out;
    // A rough size per entry that saves repeated growth; longer entries still fit, as the string
    // grows when needed.
    out.reserve(entries.size() * 256 + 2);
    out += QLatin1Char('[');
    // The entries of one import share their time: it is formatted once for a run of them.
    std::optional<QDateTime> formattedTime;
    QString formatted;
    for (const ResumeEntry &entry : entries) {
        // The empty optional differs from any time, so the first entry is always formatted.
        // QDateTime compares moments and the text is in local time, so equal times in different
        // zones can share it.
        if (formattedTime != entry.addedAt) {
            formattedTime = entry.addedAt;
            formatted = formatAddedAt(entry.addedAt);
        }
        // A size of 1 means only the opening bracket is there, so the first object gets no comma;
        // an empty list becomes [].
        if (out.size() > 1)
            out += QLatin1Char(',');
        out += QLatin1Char('{');
        appendMember(out, mediaIdKey, entry.mediaId);
        appendMember(out, mediaNameKey, entry.mediaName);
        appendMember(out, mediaImageKey, entry.mediaImage);
        appendMember(out, isMovieKey, entry.isMovie);
        appendMember(out, positionSecondsKey, entry.positionSeconds);
        appendMember(out, durationSecondsKey, entry.durationSeconds);
        appendMember(out, containerExtensionKey, entry.containerExtension);
        appendMember(out, addedAtKey, formatted);
        appendMember(out, isEpisodeKey, entry.isEpisode);
        appendMember(out, seriesIdKey, entry.seriesId);
        out += QLatin1Char('}');
    }
    out += QLatin1Char(']');
    return out;
}

// Never fails as a whole: the caller has to look at errors to tell an empty list from an
// unreadable one.
DecodedResumeEntries decodeResumeEntries(const QString &text)
{
    DecodedResumeEntries decoded;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // An empty text ends up here too, since it is not valid JSON.
        decoded.errors.append(parseError.errorString());
        return decoded;
    }
    if (!document.isArray()) {
        decoded.errors.append(QStringLiteral("the stored list is not a JSON array"));
        return decoded;
    }
    const QJsonArray array = document.array();
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QJsonValue element = array.at(index);
        if (!element.isObject()) {
            // The number is the zero-based place in the stored array, not in entries: if element 1
            // of three is refused, entries holds two and the former element 2 sits at index 1.
            decoded.errors.append(QStringLiteral("element %1 is not an object").arg(index));
            continue;
        }
        Result<ResumeEntry> entry = ResumeEntry::fromJson(element.toObject());
        if (entry)
            decoded.entries.append(std::move(entry).value());
        else
            decoded.errors.append(QStringLiteral("element %1: %2").arg(index).arg(entry.error()));
    }
    return decoded;
}
