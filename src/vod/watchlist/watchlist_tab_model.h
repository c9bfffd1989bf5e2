#pragma once

#include "accounts/watch/watchlist_controller.h"

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QtQml/qqml.h>

/**
 * @brief One tab of the watchlist screen: the movie entries or the series entries of the watch
 * list, in list order; episode entries show in neither. Follows the list live. UI thread only.
 */
class WatchlistTabModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WatchlistController *watchlist READ watchlist WRITE setWatchlist NOTIFY watchlistChanged)
    Q_PROPERTY(bool movies READ movies WRITE setMovies NOTIFY moviesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { watchedMinutesRole = Qt::UserRole + 100, progressRole };

    explicit WatchlistTabModel(QObject *parent = nullptr);

    WatchlistController *watchlist() const { return m_watchlist; }
    void setWatchlist(WatchlistController *watchlist);
    bool movies() const { return m_movies; }
    void setMovies(bool movies);
    int count() const { return rowCount(); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /** @brief Removes the title of that row from the watch list. */
    Q_INVOKABLE void removeAt(int row);

    /** @brief Whole minutes watched, 0 to 120. */
    static int watchedMinutes(qint64 positionSeconds);
    /** @brief 0 to 1; an unknown duration counts as two hours. */
    static double progress(qint64 positionSeconds, qint64 durationSeconds);
    /** @brief 2, 3, 4 or 5 columns for the available width. */
    Q_INVOKABLE static int columnsForWidth(qreal width);

Q_SIGNALS:
    void watchlistChanged();
    void moviesChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<WatchlistController> m_watchlist;
    bool m_movies{true};
};
