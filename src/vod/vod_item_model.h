#pragma once

#include "vod/vod_item_list.h"

#include <QAbstractListModel>
#include <QtQml/qqml.h>

/**
 * @brief The items of one catalogue grid; it grows by whole batches, and a refreshed list replaces
 * the shown one in place, so the view keeps its focus and scroll position. UI thread only.
 */
class VodItemModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed over by VodController")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { idRole = Qt::UserRole + 1, nameRole, extRole, catIdRole, ratingRole, imgRole, plotRole, yearRole, durRole, dirRole, castRole, genreRole, isMovieRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const VodItemList &items() const { return m_items; }
    void setItems(VodItemList items);
    void appendItems(const VodItemList &batch);
    /** @brief Takes @p items row by row: rows that stay change, rows past either end come or go. */
    void replaceItems(VodItemList items);
    /** @brief Adds the items past the shown ones; @p items must begin with the shown rows. */
    void growTo(VodItemList items);
    void clear() { setItems({}); }

Q_SIGNALS:
    void countChanged();

private:
    VodItemList m_items;
};
