/*
 * Holds favourites and recents in memory as id texts and writes changes made by the user back to
 * the preferences. Loading and clearing go through setters that signal only a real difference,
 * while a toggle always changes the list and so signals directly. Nothing is read on construction;
 * the load methods have to be called first, or a toggle writes a list built without the stored
 * ids.
 */
#include "live/favorite_and_recent_ids.h"

#include "core/storage/preferences.h"
#include "live/channel_id_list.h"
#include "live/stream_id_text.h"

FavoriteAndRecentIds::FavoriteAndRecentIds(Preferences &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{
}

void FavoriteAndRecentIds::loadFavorites()
{
    if (std::optional<QStringList> ids =
            ChannelIdList::read(m_preferences, QString::fromLatin1(favoritesKey)))
        setFavoriteIds(std::move(*ids));
}

void FavoriteAndRecentIds::loadRecents()
{
    if (std::optional<QStringList> ids = ChannelIdList::read(m_preferences, QString::fromLatin1(recentKey)))
        setRecentIds(std::move(*ids));
}

void FavoriteAndRecentIds::toggleFavorite(const QString &id)
{
    // A held id is removed, and a new one goes to the end, so favourites keep the order in which
    // they were added.
    if (const qsizetype at = m_favoriteIds.indexOf(id); at >= 0)
        m_favoriteIds.removeAt(at);
    else
        m_favoriteIds.append(id);
    ChannelIdList::write(m_preferences, QString::fromLatin1(favoritesKey), m_favoriteIds);
    Q_EMIT favoriteIdsChanged();
}

void FavoriteAndRecentIds::addRecent(const QString &id)
{
    // Works on a copy so that the setter can compare old and new: adding c to a, b, c gives c, a,
    // b, while adding the id already in front signals nothing.
    QStringList ids = m_recentIds;
    ids.removeAll(id);
    ids.prepend(id);
    // A new id on top of 50 makes 51, and the last, oldest one is cut.
    if (ids.size() > maxRecent)
        ids.resize(maxRecent);
    setRecentIds(ids);
    ChannelIdList::write(m_preferences, QString::fromLatin1(recentKey), m_recentIds);
}

void FavoriteAndRecentIds::clearRecents()
{
    setRecentIds({});
    m_preferences.remove(QString::fromLatin1(recentKey));
}

void FavoriteAndRecentIds::clear()
{
    setFavoriteIds({});
    setRecentIds({});
}

QSet<qint64> FavoriteAndRecentIds::favoriteStreamIds() const
{
    QSet<qint64> marked;
    for (const QString &favorite : m_favoriteIds) {
        // Ids that do not parse as numbers are left out here but stay in the stored list.
        if (const std::optional<qint64> streamId = StreamIdText::parse(favorite))
            marked.insert(*streamId);
    }
    return marked;
}

void FavoriteAndRecentIds::setFavoriteIds(QStringList ids)
{
    if (ids == m_favoriteIds)
        return;
    m_favoriteIds = std::move(ids);
    Q_EMIT favoriteIdsChanged();
}

void FavoriteAndRecentIds::setRecentIds(QStringList ids)
{
    if (ids == m_recentIds)
        return;
    m_recentIds = std::move(ids);
    Q_EMIT recentIdsChanged();
}
