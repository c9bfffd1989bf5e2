/*
 * Feeds one dashboard row to QML: data() answers each role from the card at the index's row, and
 * replaceAll() swaps the whole list inside a model reset.
 */
#include "home/dashboard/dashboard_card_model.h"

QVariant DashboardCardModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index of another model or a row past the end, so at() below gets a row in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DashboardCard &card = m_cards.at(index.row());
    switch (role) {
    case titleRole:
        return card.title;
    case imageRole:
        return card.image;
    case isMovieRole:
        return card.isMovie;
    case hasProgressTrackRole:
        return card.hasProgressTrack;
    case progressRole:
        return card.progress;
    default:
        return {};
    }
}

QHash<int, QByteArray> DashboardCardModel::roleNames() const
{
    return {{titleRole, "title"},
            {imageRole, "image"},
            {isMovieRole, "isMovie"},
            {hasProgressTrackRole, "hasProgressTrack"},
            {progressRole, "progress"}};
}

void DashboardCardModel::replaceAll(QList<DashboardCard> cards)
{
    if (cards == m_cards)
        return;
    // Taken before the move overwrites m_cards; 5 cards replaced by 5 others reset the model
    // without countChanged.
    const bool countChanges = cards.size() != m_cards.size();
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
