/*
 * Reads one search item into a result, tolerating missing values but failing on most values of a
 * wrong type, and converts results for logs and QML. Two helpers draw that line: nothing there
 * gives an empty text or zero, a wrong type gives nullopt, which the parser turns into a failure.
 * Several fields have a second place to be read from, so the order of the lookups decides which
 * value wins.
 */
#include "player/subtitles/subtitle_search_result.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonValue>

namespace {
// An id may come as a number or as a text; anything else is a wrong type.
std::optional<QString> textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Going through an integer keeps long ids whole: 1234567 gives "1234567", where
    // QString::number on the double would give "1.23457e+06".
    if (value.isDouble())
        return QString::number(value.toInteger());
    if (value.isUndefined() || value.isNull())
        return QString();
    return std::nullopt;
}

std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return 0.0;
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}
} // namespace

Result<SubtitleSearchResult> SubtitleSearchResult::fromOpenSubtitlesJson(const QJsonObject &item)
{
    using Parsed = Result<SubtitleSearchResult>;
    const QJsonValue attributesValue = item.value(QLatin1String("attributes"));
    // A missing or null "attributes" passes; toObject then gives an empty object and the fields
    // below take their fallbacks.
    if (!attributesValue.isUndefined() && !attributesValue.isNull() && !attributesValue.isObject())
        return Parsed::failure(QStringLiteral("attributes is not an object"));
    const QJsonObject attributes = attributesValue.toObject();

    SubtitleSearchResult result;
    const QJsonValue language = attributes.value(QLatin1String("language"));
    // Unlike the release, a language of a wrong type is no failure and falls back to "en".
    result.language = language.isString() ? language.toString() : QStringLiteral("en");

    const QJsonValue release = attributes.value(QLatin1String("release"));
    if (!release.isUndefined() && !release.isNull() && !release.isString())
        return Parsed::failure(QStringLiteral("release is not a text"));
    // Provisional: a non-empty file_name of the first file replaces it below.
    result.fileName = release.isString() ? release.toString() : QStringLiteral("subtitle");

    const QJsonArray files = attributes.value(QLatin1String("files")).toArray();
    // Only the first file counts. Without one, fileId stays empty here and is filled from the
    // item's id further down.
    if (!files.isEmpty() && files.first().isObject()) {
        const QJsonObject file = files.first().toObject();
        const std::optional<QString> fileId = textOf(file.value(QLatin1String("file_id")));
        if (!fileId)
            return Parsed::failure(QStringLiteral("file_id has a wrong type"));
        result.fileId = *fileId;
        const QString fileName = file.value(QLatin1String("file_name")).toString();
        if (!fileName.isEmpty())
            result.fileName = fileName;
    }
    const std::optional<QString> id = textOf(item.value(QLatin1String("id")));
    if (!id)
        return Parsed::failure(QStringLiteral("id has a wrong type"));
    result.id = *id;
    // Downloading works by fileId, so the item's id stands in when no file gave one.
    if (result.fileId.isEmpty())
        result.fileId = *id;

    const QJsonValue ratings = attributes.value(QLatin1String("ratings"));
    std::optional<double> rating;
    // The rating is taken from the first shape that fits: {"average": 7.5} gives 7.5, a bare 7.5
    // gives the same, and anything else, even a text, is ignored in favour of the item's "score".
    // A missing average gives 0.0 without looking at the score.
    if (ratings.isObject())
        rating = numberOf(ratings.toObject().value(QLatin1String("average")));
    else if (ratings.isDouble())
        rating = ratings.toDouble();
    else
        rating = numberOf(item.value(QLatin1String("score")));
    if (!rating)
        return Parsed::failure(QStringLiteral("rating is not a number"));
    result.rating = *rating;

    QJsonValue count = attributes.value(QLatin1String("download_count"));
    // The item's own count is a second choice, used only when the attributes have none.
    if (count.isUndefined() || count.isNull())
        count = item.value(QLatin1String("download_count"));
    if (!count.isUndefined() && !count.isNull() && !count.isDouble())
        return Parsed::failure(QStringLiteral("download_count is not a number"));
    // A count found in neither place is still undefined here, and toInteger makes it 0.
    result.downloadCount = count.toInteger();
    return Parsed::success(std::move(result));
}

QString SubtitleSearchResult::toString() const
{
    return QStringLiteral("SubtitleSearchResult(id: ") + id + QStringLiteral(", fileId: ") + fileId +
           QStringLiteral(", fileName: ") + fileName + QStringLiteral(", language: ") + language + QLatin1Char(')');
}

QVariantMap SubtitleSearchResult::toVariantMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("fileId"), fileId},
            {QStringLiteral("fileName"), fileName},
            {QStringLiteral("language"), language},
            {QStringLiteral("downloadCount"), downloadCount},
            {QStringLiteral("rating"), rating},
            {QStringLiteral("downloadUrl"), downloadUrl.value_or(QString())}};
}

size_t qHash(const SubtitleSearchResult &result, size_t seed)
{
    // Has to use the same fields as operator==, or equal results could land in different buckets
    // and QSet would keep both.
    return qHashMulti(seed, result.id, result.fileId);
}
