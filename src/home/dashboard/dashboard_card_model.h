#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

/** @brief What one card of a dashboard row shows. */
struct DashboardCard
{
    /** @brief Cut to 16 characters and "..." when longer. */
    QString title;
    /** @brief An http(s) address, or "" for the placeholder. */
    QString image;
    bool isMovie{true};
    /** @brief Whether the card draws its progress track. */
    bool hasProgressTrack{true};
    /** @brief Filled part of the track, 0 to 1. */
    double progress{0};

    bool operator==(const DashboardCard &) const = default;
};

/** @brief The cards of one dashboard row, replaced as a whole. UI thread only. */
class DashboardCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DashboardRows gives the rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { titleRole = Qt::UserRole + 1, imageRole, isMovieRole, hasProgressTrackRole, progressRole };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_cards.size()); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<DashboardCard> &cards() const { return m_cards; }
    /** @brief Leaves the views alone when nothing changed, so a focused card keeps its focus. */
    void replaceAll(QList<DashboardCard> cards);

Q_SIGNALS:
    void countChanged();

private:
    QList<DashboardCard> m_cards;
};
