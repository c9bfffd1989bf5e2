/*
 * Gives QML awaitable calls to switch the account, sync the web playlists and read the current
 * user id and app PIN. The QmlTask methods wrap coroutines that do the work through the services
 * and turn failures into plain values: an error text that is empty on success, false, a fallback
 * id or an empty PIN.
 */
#include "accounts/screens/account_switcher.h"

#include "accounts/accounts_log.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/users/users_controller.h"
#include "core/async/with_timeout.h"
#include "core/device/device_identity.h"
#include "core/log/log.h"

#include <QPointer>

AccountSwitcher::AccountSwitcher(AccountSwitcherServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

QCoro::QmlTask AccountSwitcher::activate(qint64 userId)
{
    return activateUser(userId);
}

QCoro::Task<QString> AccountSwitcher::activateUser(qint64 userId)
{
    const QList<User> &users = m_services.users.users()->users();
    const auto it = std::find_if(users.begin(), users.end(), [userId](const User &user) { return user.id == userId; });
    if (it == users.end())
        co_return QStringLiteral("the account is no longer saved");
    // A copy, because the controller's list may change during the wait below, and isProtected is
    // still read after it.
    const User user = *it;
    const Result<void> activated = co_await m_services.auth.activateUser(user);
    if (activated)
        co_return QString();
    // The error quotes the address, which a protected account never shows.
    co_return user.isProtected ? QStringLiteral("Invalid URL format") : activated.error();
}

QCoro::QmlTask AccountSwitcher::currentUserId()
{
    // Without captures: the lambda object is gone once this function returns, while parameters are
    // kept in the coroutine's own frame.
    return [](CredentialsStore credentials) -> QCoro::Task<qint64> {
        co_return (co_await credentials.readCurrentUserId()).value_or(-2);
    }(m_services.credentials);
}

QCoro::QmlTask AccountSwitcher::syncWebPlaylists()
{
    return syncAndReload();
}

QCoro::Task<bool> AccountSwitcher::syncAndReload()
{
    const QPointer self(this);
    const auto sync = [](AuthController *auth, DeviceIdentity *identity) -> QCoro::Task<WebPlaylistSync> {
        co_return co_await auth->fetchWebPlaylists(co_await identity->deviceId());
    };
    const std::optional<WebPlaylistSync> result =
        co_await Async::withTimeout(sync(&m_services.auth, &m_services.identity), m_services.syncLimit);
    // The switcher may be destroyed during the wait, so this check comes before m_services is
    // touched again.
    if (!self)
        co_return false;
    // Runs after a failed or timed-out sync too, so the list is reloaded either way.
    co_await m_services.users.loadUsers();
    const QString error = result ? result->error : QStringLiteral("timed out");
    if (!error.isEmpty())
        Log::warning(lcAccounts(), QStringLiteral("Sync failed: ") + error);
    co_return error.isEmpty();
}

QCoro::QmlTask AccountSwitcher::appPin()
{
    return [](const AppPinReader *pin) -> QCoro::Task<QString> {
        co_return pin ? (co_await pin->readAppPin()).value_or(QString()) : QString();
    }(m_services.appPin);
}
