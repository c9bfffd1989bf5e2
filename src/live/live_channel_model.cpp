#include "live/live_channel_model.h"

#include "live/channel_logo.h"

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
    case logoRole: {
        const QString icon = m_view.streamIcon(row);
        return webLogo(icon.isEmpty() ? m_view.at(row).stream_display_icon.value_or(QString()) : icon);
    }
    case categoryIdRole:
        return QString::number(m_view.categoryId(row));
    case isFavoriteRole:
        return m_favoriteIds.contains(m_view.streamId(row));
    case channelIndexRole:
        return int(m_channelIndexes.isEmpty() ? row : m_channelIndexes.value(row, row));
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
            {isFavoriteRole, "isFavorite"},
            {channelIndexRole, "channelIndex"}};
}

void LiveChannelModel::setView(ChannelView view, QList<qsizetype> channelIndexes)
{
    const int before = count();
    beginResetModel();
    m_view = std::move(view);
    m_channelIndexes = std::move(channelIndexes);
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
