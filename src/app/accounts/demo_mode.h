#pragma once

#include "accounts/screens/demo_launcher.h"
#include "accounts/sessions/credentials_store.h"
#include "app/accounts/demo_content_reload.h"
#include "core/qml/qml_singleton.h"
#include "core/result.h"

#include <QCoroTask>
#include <QObject>

class AppTranslations;
class AuthController;
class CredentialsReadySignal;
class BoxStore;
class UsersController;
class WatchlistController;

/** @brief What demo mode changes; a missing controller is skipped. */
struct DemoModeServices
{
    BoxStore *boxes{nullptr};
    CredentialsStore credentials;
    AuthController *auth{nullptr};
    UsersController *users{nullptr};
    WatchlistController *watchlist{nullptr};
    /** @brief Marked once the credentials are stored when there is no AuthController to do it. */
    CredentialsReadySignal *credentialsReady{nullptr};
    /** @brief Names the demo user in the interface language; without it the name is the key. */
    const AppTranslations *translations{nullptr};
    /** @brief Clears the lists of the account before and loads the demo's; none skips the step. */
    DemoContentReload *contentReload{nullptr};
};

/**
 * @brief Demo mode for the register screen: stores the demo user, makes it active, replaces the
 * content of the previous account by the demo's and opens the dashboard, also after a failure.
 * UI thread only.
 */
class DemoMode : public QObject, public DemoLauncher
{
    Q_OBJECT

public:
    explicit DemoMode(DemoModeServices services, QObject *parent = nullptr);

    Q_INVOKABLE void launch();
    QCoro::Task<> start() override;

Q_SIGNALS:
    /** @brief The application root replaces the route stack by @p route. */
    void navigateRequested(const QString &route);

private:
    QCoro::Task<Result<void>> switchToDemo();

    DemoModeServices m_services;
};

ZELTO_QML_SINGLETON(DemoMode)
