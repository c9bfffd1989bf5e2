#pragma once

#include "accounts/watch/resume_entry.h"

#include <QAbstractListModel>
#include <QtQml/qqml.h>

/**
 * @brief The watch entries as a list model, in insertion order; one role per entry field.
 *
 * Only WatchlistController changes it. UI thread only.
 */
class WatchEntriesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("WatchlistController.entries gives the list")

public:
    enum Role
    {
        MediaIdRole = Qt::UserRole + 1,
        MediaNameRole,
        MediaImageRole,
        IsMovieRole,
        PositionSecondsRole,
        DurationSecondsRole,
        ContainerExtensionRole,
        AddedAtRole,
        IsEpisodeRole,
        SeriesIdRole,
    };

    explicit WatchEntriesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ResumeEntry> &entries() const { return m_entries; }

    /** @brief One reset, so views see the new list as one change. */
    void replaceAll(QList<ResumeEntry> entries);
    void append(ResumeEntry entry);
    void replaceAt(qsizetype row, ResumeEntry entry);
    /** @brief Removes every entry of that kind and id; true when any went. */
    bool removeAll(WatchKind kind, const QString &mediaId);

private:
    QList<ResumeEntry> m_entries;
};
