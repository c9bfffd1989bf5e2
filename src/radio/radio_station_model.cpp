/*
 * Exposes a list of stations to a view as flat rows. Replacing the list resets the whole model,
 * while a favourite change alters the matching rows in place and reports just those.
 */
#include "radio/radio_station_model.h"

int RadioStationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_stations.size());
}

QVariant RadioStationModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which keeps the at() below within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RadioStation &station = m_stations.at(index.row());
    switch (role) {
    case StationRole:
        return QVariant::fromValue(station);
    case UuidRole:
        return station.stationuuid;
    case Qt::DisplayRole:
    case NameRole:
        return station.name;
    case CountryRole:
        return station.countryText();
    case LanguageRole:
        return station.languageText();
    case FaviconRole:
        return station.faviconText();
    default:
        return {};
    }
}

QHash<int, QByteArray> RadioStationModel::roleNames() const
{
    return {{StationRole, "station"},   {UuidRole, "stationuuid"},   {NameRole, "name"},
            {CountryRole, "country"},   {LanguageRole, "language"}, {FaviconRole, "favicon"}};
}

void RadioStationModel::setStations(QList<RadioStation> stations)
{
    // Compared before the assignment, because the old size is gone afterwards.
    const bool countChanges = stations.size() != m_stations.size();
    beginResetModel();
    m_stations = std::move(stations);
    endResetModel();
    // Emitted after the reset has ended, so a handler reading count gets the new size.
    if (countChanges)
        Q_EMIT countChanged();
}

void RadioStationModel::setFavorite(const QString &uuid, bool favorite)
{
    for (qsizetype row = 0; row < m_stations.size(); ++row) {
        // Goes on past a match because a uuid may occur in several rows; rows that already have
        // the value emit nothing.
        if (m_stations[row].stationuuid != uuid || m_stations[row].isFavorite == favorite)
            continue;
        m_stations[row].isFavorite = favorite;
        const QModelIndex changed = index(int(row));
        // The flag has no role of its own and reaches the view inside the station record, so
        // StationRole alone changes.
        Q_EMIT dataChanged(changed, changed, {StationRole});
    }
}
