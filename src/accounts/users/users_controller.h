#pragma once

#include "accounts/user_adapter.h"
#include "accounts/users/users_model.h"
#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "core/storage/record_box.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <optional>

class BoxStore;

/**
 * @brief The saved users: an observable copy of users_box and the add, update and delete changes,
 * each written to the box first and ended with a notice. UI thread only.
 */
class UsersController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UsersModel *users READ users CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    /** @brief Starts the first load at once; @p boxes must outlive the controller. */
    explicit UsersController(BoxStore &boxes, std::chrono::milliseconds deleteNoticeDelay = std::chrono::milliseconds(300),
                             QObject *parent = nullptr);

    UsersModel *users() { return &m_users; }
    bool isLoading() const { return m_isLoading; }

    QCoro::Task<> loadUsers();
    /**
     * @brief What loadUsers shows, from @p stored instead of a second read of users_box: for a caller
     * that has just read and written the box and holds every user it now stores, in its key order.
     */
    void showStoredUsers(QList<User> stored);
    /** @brief An id for a user to add: see nextFreeUserId. */
    qint64 freeUserId();
    QCoro::Task<> addUser(User user);
    QCoro::Task<> updateUser(User user);
    QCoro::Task<> deleteUser(qint64 id);

    /** @brief loadUsers and deleteUser for QML, which cannot await them. */
    Q_INVOKABLE void loadUsersAction();
    Q_INVOKABLE void deleteUserAction(qint64 id);

Q_SIGNALS:
    void isLoadingChanged();
    /** @brief For the snackbar of the application root. */
    void showMessage(const UiMessage &message);

private:
    Box *openUsersBox();
    void populate(const Box &box, QList<User> users);
    void finishLoading();
    void notify(bool success, const QString &message);

    BoxStore &m_boxes;
    std::chrono::milliseconds m_deleteNoticeDelay;
    std::optional<RecordBox<UserAdapter>> m_usersBox;
    UsersModel m_users;
    bool m_isLoading{true};
};

/**
 * @brief A fresh user id that is neither 0, the demo id nor one already in @p usersBox. Ids come
 * from the clock; @p atLeast lets a caller that takes many in the same millisecond start past the
 * last one it took instead of probing every id taken before it.
 */
qint64 nextFreeUserId(const RecordBox<UserAdapter> &usersBox, qint64 atLeast = 0);

ZELTO_QML_SINGLETON(UsersController)
