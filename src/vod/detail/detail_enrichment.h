#pragma once

#include "vod/detail/media_detail.h"
#include "vod/detail/metadata_image_urls.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

namespace DetailEnrichment {
/**
 * @brief Stills, overviews and names of metadata episodes put on the episodes with the same number.
 * An episode without a match stays as it was; a name is taken only together with an overview.
 */
QList<Episode> mergeEpisodes(const QList<Episode> &episodes, const QList<QJsonObject> &metadata, const MetadataImageUrls &images);

/** @brief Credits pictures put on the members of the same name; with no members, the first 8 of the credits. */
QList<CastMember> mergeCredits(const QList<CastMember> &cast, const QList<TmdbCastMember> &credits);

/** @brief Bundle pictures put on the members by exact name, else by a name of 4+ letters contained either way. */
QList<CastMember> mergeBundleCast(const QList<CastMember> &cast, const QList<QJsonObject> &bundleCast, const MetadataImageUrls &images);

/** @brief The bundle's cast list: "cast", "cast"."cast" or "credits"."cast". */
QList<QJsonObject> bundleCast(const QJsonObject &bundle);
/** @brief The bundle's episode lists by season number text; a list of seasons is keyed by position. */
QHash<QString, QList<QJsonObject>> bundleSeasons(const QJsonObject &bundle);
} // namespace DetailEnrichment
