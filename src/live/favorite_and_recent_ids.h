#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class Preferences;

/** @brief The favourite and the recently watched channel ids, stored in the preferences for every account. */
class FavoriteAndRecentIds : public QObject
{
    Q_OBJECT

public:
    static constexpr auto favoritesKey = "xtream_favorites";
    static constexpr auto recentKey = "xtream_recently_watched";
    static constexpr int maxRecent = 50;

    explicit FavoriteAndRecentIds(Preferences &preferences, QObject *parent = nullptr);

    /** @brief Reads the stored favourites; an absent or empty list leaves those held. */
    void loadFavorites();
    void loadRecents();
    void toggleFavorite(const QString &id);
    /** @brief Puts @p id first, once, keeping the newest maxRecent. */
    void addRecent(const QString &id);
    /** @brief Empties the recents, stored ones included. */
    void clearRecents();
    /** @brief Forgets what is held; the stored lists stay. */
    void clear();

    const QStringList &favoriteIds() const { return m_favoriteIds; }
    const QStringList &recentIds() const { return m_recentIds; }
    /** @brief The favourites that are stream ids. */
    QSet<qint64> favoriteStreamIds() const;

Q_SIGNALS:
    void favoriteIdsChanged();
    void recentIdsChanged();

private:
    void setFavoriteIds(QStringList ids);
    void setRecentIds(QStringList ids);

    Preferences &m_preferences;
    QStringList m_favoriteIds;
    QStringList m_recentIds;
};
