#pragma once

#include "accounts/user.h"

#include <QAbstractListModel>

/** @brief The saved users as a list model; passwords, and protected accounts' addresses, are not exposed to QML. */
class UsersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, UsernameRole, UrlRole, SourceTypeRole, IsProtectedRole, M3uFilePathRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<User> &users() const { return m_users; }
    void replaceAll(QList<User> users);
    void append(const User &user);
    /** @brief Replaces the first user with the same id; false when none has it. */
    bool replace(const User &user);
    /** @brief Removes the first user with this id; false when none has it. */
    bool removeId(qint64 id);
    int indexOfId(qint64 id) const;

private:
    QList<User> m_users;
};
