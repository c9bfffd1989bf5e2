/*
 * Serves the sidebar categories to views, joining each with a channel count kept apart under its
 * numeric id, so lists and counts can arrive in either order.
 */
#include "live/live_category_model.h"

LiveCategoryModel::LiveCategoryModel(QObject *parent) : QAbstractListModel(parent) {}

int LiveCategoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant LiveCategoryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LiveCategory &category = m_categories.at(index.row());
    switch (role) {
    case idRole:
        return category.id;
    case Qt::DisplayRole:
    case nameRole:
        return category.name;
    case channelCountRole:
        return channelCount(category.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveCategoryModel::roleNames() const
{
    return {{idRole, "categoryId"}, {nameRole, "name"}, {channelCountRole, "channelCount"}};
}

void LiveCategoryModel::setCategories(QList<LiveCategory> categories)
{
    // An equal list causes no reset, so a reload that changes nothing leaves the view's delegates
    // alone.
    if (categories == m_categories)
        return;
    const int before = count();
    beginResetModel();
    m_categories = std::move(categories);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void LiveCategoryModel::setChannelCounts(QHash<qint64, int> counts)
{
    m_counts = std::move(counts);
    // Counts change no rows, so only their role is announced. An empty model has no last row to
    // name.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {channelCountRole});
}

int LiveCategoryModel::channelCount(const QString &categoryId) const
{
    // The text "12" looks up key 12; a text that is no number, or a number without a tally, gives
    // 0.
    bool numeric = false;
    const qint64 id = categoryId.toLongLong(&numeric);
    return numeric ? m_counts.value(id) : 0;
}
