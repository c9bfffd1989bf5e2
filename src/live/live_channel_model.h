#pragma once

#include "live/channel_view.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqml.h>

/**
 * @brief A channel list as QML sees it: one row per channel of a ChannelView, read from the compact
 * list on demand. Ids are text: stream ids of playlist channels do not fit a JavaScript number.
 */
class LiveChannelModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LiveChannelsController gives the channel lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { streamIdRole = Qt::UserRole + 1, nameRole, logoRole, categoryIdRole, isFavoriteRole, channelIndexRole };

    explicit LiveChannelModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_view.size()); }
    const ChannelView &view() const { return m_view; }
    /** @brief @p channelIndexes: where each row stands in the full channel list; empty when the rows are that list. */
    void setView(ChannelView view, QList<qsizetype> channelIndexes = {});
    /** @brief The stars of the rows. */
    void setFavoriteIds(QSet<qint64> ids);

Q_SIGNALS:
    void countChanged();

private:
    ChannelView m_view;
    QList<qsizetype> m_channelIndexes;
    QSet<qint64> m_favoriteIds;
};
