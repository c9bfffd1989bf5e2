#pragma once

#include "radio/radio_station.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqml.h>

/** @brief A list of stations for a view; the "station" role hands the whole record back to the controller. */
class RadioStationModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed over by RadioController")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { StationRole = Qt::UserRole + 1, UuidRole, NameRole, CountryRole, LanguageRole, FaviconRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<RadioStation> &stations() const { return m_stations; }
    void setStations(QList<RadioStation> stations);
    /** @brief Marks every row of that station, so a favourite shows as one wherever it is listed. */
    void setFavorite(const QString &uuid, bool favorite);

Q_SIGNALS:
    void countChanged();

private:
    QList<RadioStation> m_stations;
};
