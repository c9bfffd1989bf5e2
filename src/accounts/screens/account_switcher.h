#pragma once

#include "accounts/sessions/credentials_store.h"
#include "core/sync/app_pin_reader.h"
#include "core/qml/qml_singleton.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <optional>

class AuthController;
class DeviceIdentity;
class UsersController;

struct AccountSwitcherServices
{
    AuthController &auth;
    UsersController &users;
    CredentialsStore credentials;
    DeviceIdentity &identity;
    /** @brief The application PIN that guards device sync; without it the PIN is empty. */
    const AppPinReader *appPin{nullptr};
    std::chrono::milliseconds syncLimit{std::chrono::seconds(30)};
};

/**
 * @brief What the users list and the switch-user screen ask of the accounts: making a saved user
 * active, the current user's id, the web playlists sync and the PIN before device sync.
 * UI thread only.
 */
class AccountSwitcher : public QObject
{
    Q_OBJECT

public:
    explicit AccountSwitcher(AccountSwitcherServices services, QObject *parent = nullptr);

    /** @brief Resolves to the error text, or to an empty text once the user is active. */
    Q_INVOKABLE QCoro::QmlTask activate(qint64 userId);
    /** @brief Resolves to the stored current user's id, or -2 when none is stored. */
    Q_INVOKABLE QCoro::QmlTask currentUserId();
    /** @brief Resolves to true only when the sync ran to its end within its time limit. */
    Q_INVOKABLE QCoro::QmlTask syncWebPlaylists();
    /** @brief Resolves to the application PIN, or to an empty text when none is set. */
    Q_INVOKABLE QCoro::QmlTask appPin();

    QCoro::Task<QString> activateUser(qint64 userId);
    QCoro::Task<bool> syncAndReload();

private:
    AccountSwitcherServices m_services;
};

ZELTO_QML_SINGLETON(AccountSwitcher)
