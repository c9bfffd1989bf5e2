/*
 * Presents the saved users to QML as a flat list and announces each change to attached views.
 * Every mutation wraps or follows its edit of m_users with the matching model signal, and changes
 * to a single user find their row through indexOfId.
 */
#include "accounts/users/users_model.h"

int UsersModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_users.size());
}

QVariant UsersModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const User &user = m_users.at(index.row());
    switch (role) {
    case IdRole:
        return user.id;
    case Qt::DisplayRole:
    case NameRole:
        return user.name;
    case UsernameRole:
        return user.username;
    case UrlRole:
        // A protected account's server address stays out of every screen.
        return user.isProtected ? QString() : user.url;
    case M3uFilePathRole:
        return user.m3uFilePath.value_or(QString());
    case SourceTypeRole:
        return sourceTypeName(user.sourceType);
    case IsProtectedRole:
        return user.isProtected;
    default:
        return {};
    }
}

QHash<int, QByteArray> UsersModel::roleNames() const
{
    return {{IdRole, "userId"},       {NameRole, "name"},           {UsernameRole, "username"},
            {UrlRole, "url"},         {SourceTypeRole, "sourceType"}, {IsProtectedRole, "isProtected"},
            {M3uFilePathRole, "m3uFilePath"}};
}

void UsersModel::replaceAll(QList<User> users)
{
    // A reset makes views drop their selection and persistent indexes, so single changes use the
    // finer methods below.
    beginResetModel();
    m_users = std::move(users);
    endResetModel();
}

void UsersModel::append(const User &user)
{
    // The range is inclusive and must be announced before the list grows: with three users, first
    // and last are both 3.
    beginInsertRows({}, int(m_users.size()), int(m_users.size()));
    m_users.append(user);
    endInsertRows();
}

bool UsersModel::replace(const User &user)
{
    const int row = indexOfId(user.id);
    if (row < 0)
        return false;
    m_users[row] = user;
    // Without a role list, dataChanged tells views to read every role again.
    Q_EMIT dataChanged(index(row), index(row));
    return true;
}

bool UsersModel::removeId(qint64 id)
{
    const int row = indexOfId(id);
    // Returning before beginRemoveRows matters, as an announced removal must be carried out and
    // ended.
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_users.removeAt(row);
    endRemoveRows();
    return true;
}

int UsersModel::indexOfId(qint64 id) const
{
    // A linear search; if two rows shared an id, the first would win.
    for (int row = 0; row < m_users.size(); ++row) {
        if (m_users.at(row).id == id)
            return row;
    }
    return -1;
}
