/*
 * Keeps the user list shown to QML in step with users_box. Loading opens the box, wraps it in
 * m_usersBox and replaces the model's rows; add, update and delete use that wrapper, so they
 * report failure until a load has found the box. A change reaches the model only after the box has
 * accepted it, and ends in a showMessage notice.
 */
#include "accounts/users/users_controller.h"

#include "accounts/accounts_log.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"
#include "core/storage/users_box_opener.h"

#include <QCoroTimer>
#include <QPointer>
#include <QStringBuilder>
#include <QTimer>

#include <algorithm>

UsersController::UsersController(BoxStore &boxes, std::chrono::milliseconds deleteNoticeDelay, QObject *parent)
    : QObject(parent), m_boxes(boxes), m_deleteNoticeDelay(deleteNoticeDelay)
{
    // loadUsers awaits nothing and a QCoro task starts running when called, so the first load is
    // over before the constructor returns.
    Async::fireAndForget(loadUsers());
}

void UsersController::loadUsersAction()
{
    Async::fireAndForget(loadUsers());
}

void UsersController::deleteUserAction(qint64 id)
{
    Async::fireAndForget(deleteUser(id));
}

QCoro::Task<> UsersController::loadUsers()
{
    if (const Box *box = openUsersBox())
        populate(*box, m_usersBox->values());
    co_return;
}

void UsersController::showStoredUsers(QList<User> stored)
{
    if (const Box *box = openUsersBox())
        populate(*box, std::move(stored));
}

Box *UsersController::openUsersBox()
{
    Box *box = m_boxes.box(QString::fromLatin1(usersBoxName));
    if (!box) {
        Log::warning(lcAccounts(),
                     QStringLiteral("[UsersController] loading users failed: users_box is not open"));
        // A failed load also ends the loading state, so a view bound to isLoading does not wait
        // forever.
        finishLoading();
        return nullptr;
    }
    m_usersBox.emplace(box);
    return box;
}

void UsersController::populate(const Box &box, QList<User> users)
{
    const QStringList keys = box.keys();
    Log::info(lcAccounts(), QStringLiteral("[UsersController] users_box keys: %1 (%2 stored)")
                                .arg(keys.join(QStringLiteral(", ")))
                                .arg(keys.size()));
    // One line per account; built in one piece, as an import logs thousands of them.
    for (const User &user : std::as_const(users)) {
        Log::info(lcAccounts(), u"Loaded user: " % user.name % u" (" % user.username % u") id="
                                    % QString::number(user.id) % u" type=" % sourceTypeText(user.sourceType)
                                    % u" m3uPath=" % user.m3uFilePath.value_or(QStringLiteral("null")) % u" url="
                                    % user.url);
    }
    // The list is moved away here, so the log lines above must come first and the count below is
    // asked of the model.
    m_users.replaceAll(std::move(users));
    finishLoading();
    Log::info(lcAccounts(), QStringLiteral("Users list populated with %1 users").arg(m_users.rowCount()));
}

qint64 UsersController::freeUserId()
{
    Box *box = m_boxes.box(QString::fromLatin1(usersBoxName));
    // Without the box there is nothing to check against, so the plain clock id is returned.
    return box ? nextFreeUserId(RecordBox<UserAdapter>(box)) : nextUserId();
}

QCoro::Task<> UsersController::addUser(User user)
{
    if (!m_usersBox || !m_usersBox->put(user.id, user)) {
        notify(false, QStringLiteral("user_add_failed"));
        co_return;
    }
    // append does not look for an existing row, so the user needs an id that is not in the list
    // yet, such as one from freeUserId.
    m_users.append(user);
    notify(true, QStringLiteral("user_added"));
}

QCoro::Task<> UsersController::updateUser(User user)
{
    if (!m_usersBox || !m_usersBox->put(user.id, user)) {
        notify(false, QStringLiteral("user_update_failed"));
        co_return;
    }
    m_users.replace(user);
    notify(true, QStringLiteral("user_updated"));
}

QCoro::Task<> UsersController::deleteUser(qint64 id)
{
    // The order matters: an id that is not listed never reaches the box, and the row goes only if
    // the box removed its record.
    const bool deleted = m_users.indexOfId(id) >= 0 && m_usersBox && m_usersBox->remove(id);
    if (deleted)
        m_users.removeId(id);
    QTimer delay;
    delay.setSingleShot(true);
    delay.start(m_deleteNoticeDelay);
    // The controller may be destroyed while the coroutine waits. The timer lives in the coroutine
    // frame, but members may be touched afterwards only if this pointer is still set.
    const QPointer self(this);
    co_await delay;
    if (!self)
        co_return;
    notify(deleted, deleted ? QStringLiteral("user_deleted") : QStringLiteral("user_delete_failed"));
}

void UsersController::finishLoading()
{
    // m_isLoading is not set back to true here, so the signal fires for the first finished load
    // and later reloads are silent.
    if (!m_isLoading)
        return;
    m_isLoading = false;
    Q_EMIT isLoadingChanged();
}

void UsersController::notify(bool success, const QString &message)
{
    Q_EMIT showMessage(UiMessage{success ? QStringLiteral("success") : QStringLiteral("error"), message,
                                 success ? UiMessage::Kind::success : UiMessage::Kind::error, std::chrono::seconds(2)});
}

qint64 nextFreeUserId(const RecordBox<UserAdapter> &usersBox, qint64 atLeast)
{
    qint64 id = std::max(nextUserId(), nextUserIdAt(atLeast));
    // Stepping through nextUserIdAt wraps at the end of the range: if 4294967294 is taken, the
    // next candidate is 0, which is refused, and then 1. A clock value of 999999 moves on to
    // 1000000. The loop relies on at least one id being free.
    while (id == 0 || id == demoUserId || usersBox.box()->contains(QString::number(id)))
        id = nextUserIdAt(id + 1);
    return id;
}
