/*
 * Presents a VodItemList to Qt views as a flat list with one role for each item field. Reads go
 * straight to the packed list without building a VodItem. Each change to the list is wrapped in
 * the begin and end calls that Qt requires or followed by dataChanged, and countChanged comes
 * last, once the new size can be read.
 */
#include "vod/vod_item_model.h"

int VodItemModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant VodItemModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are invalid, out of range, of another model or below a parent,
    // before the row is used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype row = index.row();
    const auto text = [this, row](VodItemList::TextField field) { return QVariant(m_items.text(row, field)); };
    switch (role) {
    // Ids as text: a playlist's 64-bit ids do not survive a JavaScript number.
    case idRole:
        return QString::number(m_items.id(row));
    case nameRole:
    case Qt::DisplayRole:
        return text(VodItemList::nameText);
    case extRole:
        return text(VodItemList::extText);
    case catIdRole:
        return QString::number(m_items.categoryId(row));
    case ratingRole:
        return text(VodItemList::ratingText);
    case imgRole:
        return text(VodItemList::imgText);
    case plotRole:
        return text(VodItemList::plotText);
    case yearRole:
        return text(VodItemList::yearText);
    case durRole:
        return text(VodItemList::durText);
    case dirRole:
        return text(VodItemList::dirText);
    case castRole:
        return text(VodItemList::castText);
    case genreRole:
        return text(VodItemList::genreText);
    case isMovieRole:
        return m_items.isMovie(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> VodItemModel::roleNames() const
{
    return {{idRole, "id"},     {nameRole, "name"}, {extRole, "ext"},   {catIdRole, "catId"}, {ratingRole, "rating"},
            {imgRole, "img"},   {plotRole, "plot"}, {yearRole, "year"}, {durRole, "dur"},     {dirRole, "dir"},
            {castRole, "cast"}, {genreRole, "genre"}, {isMovieRole, "isMovie"}};
}

void VodItemModel::setItems(VodItemList items)
{
    // Compared before the move, since the old size is gone afterwards.
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void VodItemModel::appendItems(const VodItemList &batch)
{
    if (batch.isEmpty())
        return;
    // The last row is inclusive: 20 shown rows and a batch of 5 announce 20 to 24. An empty batch
    // would make the range run backwards, hence the early return.
    beginInsertRows({}, int(m_items.size()), int(m_items.size() + batch.size() - 1));
    m_items.append(batch);
    endInsertRows();
    Q_EMIT countChanged();
}

void VodItemModel::replaceItems(VodItemList items)
{
    const qsizetype before = m_items.size();
    // Surplus rows leave first: going from 10 items to 7 removes rows 7 to 9 while the old items
    // are still in place.
    if (items.size() < before) {
        beginRemoveRows({}, int(items.size()), int(before - 1));
        m_items = m_items.first(items.size());
        endRemoveRows();
    }
    // The rows that stay take their new items, then the rest comes as new rows.
    const qsizetype common = std::min(before, items.size());
    // The row count does not change here, so dataChanged is enough and the view keeps its rows.
    m_items = items.first(common);
    if (common > 0)
        Q_EMIT dataChanged(index(0), index(int(common - 1)));
    // Going from 7 items to 10 changes rows 0 to 6, then growTo inserts 7 to 9 and emits
    // countChanged itself; only a shrunken list needs the signal here.
    if (items.size() > common)
        growTo(std::move(items));
    else if (items.size() != before)
        Q_EMIT countChanged();
}

void VodItemModel::growTo(VodItemList items)
{
    // A list that is no longer than the shown one is ignored, even if its items differ.
    if (items.size() <= m_items.size())
        return;
    beginInsertRows({}, int(m_items.size()), int(items.size() - 1));
    m_items = std::move(items);
    endInsertRows();
    Q_EMIT countChanged();
}
