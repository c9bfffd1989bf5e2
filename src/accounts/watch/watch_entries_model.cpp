/*
 * Presents a list of watch entries to QML and announces each change to attached views. It holds
 * the entries in the order given and neither sorts nor checks for duplicates; callers choose the
 * row to replace, while removal goes by kind and id.
 */
#include "accounts/watch/watch_entries_model.h"

WatchEntriesModel::WatchEntriesModel(QObject *parent) : QAbstractListModel(parent) {}

int WatchEntriesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant WatchEntriesModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is invalid, out of range or from another model, so at() below gets an
    // existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ResumeEntry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case MediaNameRole:
        return entry.mediaName;
    case MediaIdRole:
        return entry.mediaId;
    case MediaImageRole:
        return entry.mediaImage;
    case IsMovieRole:
        return entry.isMovie;
    case PositionSecondsRole:
        return entry.positionSeconds;
    case DurationSecondsRole:
        return entry.durationSeconds;
    case ContainerExtensionRole:
        return entry.containerExtension;
    case AddedAtRole:
        return entry.addedAt;
    case IsEpisodeRole:
        return entry.isEpisode;
    case SeriesIdRole:
        return entry.seriesId;
    default:
        return {};
    }
}

QHash<int, QByteArray> WatchEntriesModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks its bindings without a compile
    // error.
    return {
        {MediaIdRole, "mediaId"},
        {MediaNameRole, "mediaName"},
        {MediaImageRole, "mediaImage"},
        {IsMovieRole, "isMovie"},
        {PositionSecondsRole, "positionSeconds"},
        {DurationSecondsRole, "durationSeconds"},
        {ContainerExtensionRole, "containerExtension"},
        {AddedAtRole, "addedAt"},
        {IsEpisodeRole, "isEpisode"},
        {SeriesIdRole, "seriesId"},
    };
}

void WatchEntriesModel::replaceAll(QList<ResumeEntry> entries)
{
    beginResetModel();
    // Must stay between the begin and end calls, so views do not read rows while the list is
    // swapped.
    m_entries = std::move(entries);
    endResetModel();
}

void WatchEntriesModel::append(ResumeEntry entry)
{
    // Taken before the append: the old size is the new entry's row.
    const int row = int(m_entries.size());
    beginInsertRows({}, row, row);
    m_entries.append(std::move(entry));
    endInsertRows();
}

// The row must exist, as it is not checked here. Views are told to read every role of it again.
void WatchEntriesModel::replaceAt(qsizetype row, ResumeEntry entry)
{
    m_entries[row] = std::move(entry);
    const QModelIndex changed = index(int(row));
    Q_EMIT dataChanged(changed, changed);
}

bool WatchEntriesModel::removeAll(WatchKind kind, const QString &mediaId)
{
    bool removed = false;
    // From the back, so the rows still to visit keep their numbers.
    for (qsizetype row = m_entries.size() - 1; row >= 0; --row) {
        // The id alone is not enough: a movie and a series may both have id 42, and only the one
        // of the given kind goes.
        if (!m_entries.at(row).is(kind, mediaId))
            continue;
        // Matches need not be adjacent, so each is announced as its own one-row removal.
        beginRemoveRows({}, int(row), int(row));
        m_entries.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    return removed;
}
