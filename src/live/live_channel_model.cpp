#include "live/live_channel_model.h"

LiveChannelModel::LiveChannelModel(QObject *parent) : QAbstractListModel(parent) {}

int LiveChannelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_view.size());
}

QVariant LiveChannelModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype row = index.row();
    switch (role) {
    case streamIdRole:
        return QString::number(m_view.streamId(row));
    case Qt::DisplayRole:
    case nameRole:
        return m_view.name(row);
    case logoRole:
        return m_view.streamIcon(row);
    case categoryIdRole:
        return QString::number(m_view.categoryId(row));
    case isFavoriteRole:
        return m_favoriteIds.contains(m_view.streamId(row));
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveChannelModel::roleNames() const
{
    return {{streamIdRole, "streamId"},
            {nameRole, "name"},
            {logoRole, "logo"},
            {categoryIdRole, "categoryId"},
            {isFavoriteRole, "isFavorite"}};
}

void LiveChannelModel::setView(ChannelView view)
{
    const int before = count();
    beginResetModel();
    m_view = std::move(view);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void LiveChannelModel::setFavoriteIds(QSet<qint64> ids)
{
    if (ids == m_favoriteIds)
        return;
    m_favoriteIds = std::move(ids);
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {isFavoriteRole});
}
