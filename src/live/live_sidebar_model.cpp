/*
 * Presents the sidebar as one flat list: three fixed rows, then the controller's categories, both
 * filtered by the query. A new controller, category reset, query or set of fixed names runs
 * rebuild(), which resets the whole model. Channel counts are not kept in the rows: data() asks
 * the controller for them, so refreshCounts() only announces that role.
 */
#include "live/live_sidebar_model.h"

#include "live/live_channels_controller.h"

namespace {
// Both tables and m_fixedNames are read with the same index, 0 to 2, so their order must match.
const char *const fixedIds[] = {"-1", "-2", "-3"};
const char *const fixedKinds[] = {"favorites", "recent", "all"};
} // namespace

LiveSidebarModel::LiveSidebarModel(QObject *parent) : QAbstractListModel(parent) {}

int LiveSidebarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LiveSidebarModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case entryIdRole:
        return entry.id;
    case Qt::DisplayRole:
    case nameRole:
        return entry.name;
    case kindRole:
        return entry.kind;
    case channelCountRole:
        return m_controller ? m_controller->channelCountForCategory(entry.id) : -1;
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveSidebarModel::roleNames() const
{
    return {{entryIdRole, "entryId"}, {nameRole, "name"}, {kindRole, "kind"}, {channelCountRole, "channelCount"}};
}

QVariantMap LiveSidebarModel::entryAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return {{QStringLiteral("id"), m_entries.at(row).id}, {QStringLiteral("name"), m_entries.at(row).name}};
}

void LiveSidebarModel::setController(LiveChannelsController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller) {
        // Without this the previous controller would go on refreshing this model; its categories
        // model is a separate sender and needs its own disconnect.
        m_controller->disconnect(this);
        m_controller->categoriesModel()->disconnect(this);
    }
    m_controller = controller;
    if (m_controller) {
        LiveCategoryModel *categories = m_controller->categoriesModel();
        connect(categories, &QAbstractItemModel::modelReset, this, &LiveSidebarModel::rebuild);
        connect(categories, &QAbstractItemModel::dataChanged, this, &LiveSidebarModel::refreshCounts);
        connect(m_controller, &LiveChannelsController::channelCountsChanged, this, &LiveSidebarModel::refreshCounts);
    }
    rebuild();
    Q_EMIT controllerChanged();
}

void LiveSidebarModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
    Q_EMIT queryChanged();
}

void LiveSidebarModel::setFixedNames(const QStringList &names)
{
    // rebuild() reads names 0 to 2, so a list of any other size is ignored and the old names stay.
    if (names == m_fixedNames || names.size() != 3)
        return;
    m_fixedNames = names;
    rebuild();
    Q_EMIT fixedNamesChanged();
}

void LiveSidebarModel::rebuild()
{
    const int before = count();
    const QString query = m_query.toLower();
    QList<Entry> entries;
    const QList<LiveCategory> empty;
    // Both branches are const lists with a name, so the reference binds to one of them without a
    // copy.
    const QList<LiveCategory> &categories = m_controller ? m_controller->categories() : empty;
    // With nothing loaded and nothing asked the sidebar shows its empty text, not the fixed rows.
    if (!categories.isEmpty() || !query.isEmpty()) {
        // Case is ignored: the query "SP" becomes "sp" and keeps "Sports" but drops "News". An
        // empty query keeps every name.
        const auto keep = [&query](const QString &name) { return query.isEmpty() || name.toLower().contains(query); };
        for (int fixed = 0; fixed < 3; ++fixed) {
            if (keep(m_fixedNames.at(fixed)))
                entries.append({QString::fromLatin1(fixedIds[fixed]), m_fixedNames.at(fixed), QString::fromLatin1(fixedKinds[fixed])});
        }
        for (const LiveCategory &category : categories) {
            if (keep(category.name))
                entries.append({category.id, category.name, QStringLiteral("folder")});
        }
    }
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    // Only the number of rows matters here: five rows replaced by five others reset the model
    // without this signal.
    if (count() != before)
        Q_EMIT countChanged();
}

void LiveSidebarModel::refreshCounts()
{
    // With five rows the range is 0 to 4; with none, the last index would be -1, hence the check.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {channelCountRole});
}
