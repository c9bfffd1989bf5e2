#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqml.h>

/** @brief One sidebar category: the id as text (a server's id, or the hash of a playlist group) and its name. */
struct LiveCategory
{
    QString id;
    QString name;

    bool operator==(const LiveCategory &) const = default;
};

/** @brief The sidebar categories with the number of channels of each, for QML. */
class LiveCategoryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LiveChannelsController gives the categories")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { idRole = Qt::UserRole + 1, nameRole, channelCountRole };

    explicit LiveCategoryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_categories.size()); }
    const QList<LiveCategory> &categories() const { return m_categories; }
    void setCategories(QList<LiveCategory> categories);
    /** @brief Channels per category id, counted once over the whole channel list. */
    void setChannelCounts(QHash<qint64, int> counts);
    int channelCount(const QString &categoryId) const;
    const QHash<qint64, int> &channelCounts() const { return m_counts; }

Q_SIGNALS:
    void countChanged();

private:
    QList<LiveCategory> m_categories;
    QHash<qint64, int> m_counts;
};
