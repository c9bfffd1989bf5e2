/*
 * Builds series, seasons and episodes from playlist entries, handed to add one at a time. The
 * title is split into show and episode code, and a hash of category and show picks the series.
 * That hash is the key shared by the item list and the season map, so both gain a new series
 * together. Seasons stay sorted by number, while episodes keep the order in which they arrive.
 */
#include "vod/playlist_series.h"

#include "accounts/streams/stream_urls.h"
#include "core/stable_hash.h"
#include "vod/vod_item.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

// "Show - S01E02 Pilot" gives "Show", 1 and 2; text after the code is dropped. A title that starts
// with its code keeps the whole title as the show.
PlaylistSeries::TitleParts PlaylistSeries::partsOf(const QString &title)
{
    static const QRegularExpression code(QStringLiteral("\\b[Ss](\\d{1,3})\\s*[Ee](\\d{1,4})\\b"));
    const QRegularExpressionMatch match = code.match(title);
    if (!match.hasMatch())
        return {title.trimmed(), 0, 0};
    static const QRegularExpression trailing(QStringLiteral("[\\s\\-:|.]+$"));
    const QString show = title.left(match.capturedStart()).remove(trailing).trimmed();
    return {show.isEmpty() ? title.trimmed() : show, match.captured(1).toLongLong(), match.captured(2).toLongLong()};
}

void PlaylistSeries::add(const PlaylistEntry &entry)
{
    const TitleParts parts = partsOf(entry.title);
    StableHasher hasher;
    hasher.add(QStringView(entry.category));
    // The separator keeps "ab" with "c" apart from "a" with "bc".
    hasher.add(QByteArrayView("\n"));
    hasher.add(QStringView(parts.show));
    const qint64 seriesId = hasher.value();

    auto found = m_seasons.find(seriesId);
    if (found == m_seasons.end()) {
        VodItem item = VodItem::fromPlaylistEntry(entry, false);
        item.id = seriesId;
        item.name = parts.show;
        // The series has no address of its own; its episodes keep theirs.
        item.ext.clear();
        m_items.append(item);
        found = m_seasons.insert(seriesId, {});
    }

    QList<Season> &seasons = *found;
    // Entries without a code, and season 0, go to season 1.
    const qint64 seasonNumber = std::max<qint64>(parts.season, 1);
    auto season = std::find_if(seasons.begin(), seasons.end(), [&](const Season &s) { return s.seasonNumber == seasonNumber; });
    if (season == seasons.end()) {
        // Finds the first higher season, so 2 lands between 1 and 3.
        season = std::upper_bound(seasons.begin(), seasons.end(), seasonNumber,
                                  [](qint64 number, const Season &s) { return number < s.seasonNumber; });
        season = seasons.insert(season, Season{seasonNumber, {}});
    }
    Episode episode;
    episode.id = stableHash64(QStringView(entry.id));
    episode.season = seasonNumber;
    // Without a number the episode takes the next place: after two episodes it becomes 3.
    episode.episodeNum = parts.episode >= 1 ? parts.episode : season->episodes.size() + 1;
    episode.title = entry.title;
    episode.image = entry.logo.value_or(QString());
    episode.plot = entry.description.value_or(QString());
    episode.movieUrl = entry.streamUrl;
    const QString suffix = QFileInfo(QUrl(entry.streamUrl).path()).suffix();
    episode.containerExtension = chooseContainerExtension(suffix);
    if (entry.durationSecs && *entry.durationSecs > 0)
        episode.info.insert(QStringLiteral("duration_secs"), *entry.durationSecs);
    season->episodes.append(episode);
}
