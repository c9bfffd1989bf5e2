#pragma once

#include "core/result.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

/** @brief One subtitle a search offers. Equal, and hashed alike, by id and fileId only. */
struct SubtitleSearchResult
{
    QString id;
    /** @brief The OpenSubtitles file id (digits), or the YTS subtitle page path. */
    QString fileId;
    QString fileName;
    QString language;
    qint64 downloadCount{0};
    double rating{0.0};
    /** @brief A direct file URL; only YTS results have one. */
    std::optional<QString> downloadUrl{};

    /** @brief One item of the OpenSubtitles "data" array; fails on a value of the wrong type. */
    static Result<SubtitleSearchResult> fromOpenSubtitlesJson(const QJsonObject &item);

    QString toString() const;
    /** @brief For the results sheet: the fields above, downloadUrl empty when none. */
    QVariantMap toVariantMap() const;

    friend bool operator==(const SubtitleSearchResult &a, const SubtitleSearchResult &b)
    {
        return a.id == b.id && a.fileId == b.fileId;
    }
};

size_t qHash(const SubtitleSearchResult &result, size_t seed = 0);

Q_DECLARE_METATYPE(SubtitleSearchResult)
