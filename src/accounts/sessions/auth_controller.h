#pragma once

#include "accounts/sessions/credentials_store.h"
#include "accounts/sessions/xtream_session.h"
#include "accounts/user.h"
#include "core/navigation/current_route.h"
#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "core/result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <chrono>
#include <optional>

class ApiClient;
class Box;
class BoxStore;
class CredentialsReadySignal;
class ProviderCodeResolver;

/** @brief What AuthController needs of the application around it. */
struct AuthServices
{
    ApiClient &client;
    CredentialsReadySignal &credentialsReady;
    /** @brief Device playlists activate only on the first pages. */
    const CurrentRoute &currentRoute;
};

/** @brief How a fetch of the device's web playlists ended. */
struct WebPlaylistSync
{
    int added{0};
    /** @brief Why the sync stopped before its end; empty when it completed. */
    QString error;

    bool completed() const { return error.isEmpty(); }
};

struct AuthTiming
{
    std::chrono::milliseconds providerResolution{3000};
};

/**
 * @brief The active account: restoring it at start, making a saved user active, signing in with
 * typed Xtream credentials, migrating the legacy account, the device's cloud playlists and signing
 * out. UI thread only.
 */
class AuthController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    /** @brief A provider code is being resolved for the login screen. */
    Q_PROPERTY(bool isResolvingCode READ isResolvingCode NOTIFY isResolvingCodeChanged)

public:
    /** @brief Without @p xtream no profile is asked for and no client credentials are reset. */
    AuthController(CredentialsStore credentials, BoxStore &boxes, AuthServices services, XtreamSession *xtream,
                   const ProviderCodeResolver *providers, AuthTiming timing = {}, QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    QString errorMessage() const { return m_errorMessage; }
    bool isResolvingCode() const { return m_isResolvingCode; }

    QCoro::Task<bool> checkSession();
    QCoro::Task<> migrateLegacyAccount(std::optional<QString> serverUrl, std::optional<QString> username,
                                       std::optional<QString> password);
    /** @brief Fails only when the user's server address is invalid. */
    QCoro::Task<Result<void>> activateUser(User user);
    QCoro::Task<bool> login(QString serverUrl, QString username, QString password, QString playlistName,
                            bool isProtected = false, std::optional<QString> providerCode = std::nullopt);
    QCoro::Task<> logout();
    QCoro::Task<std::optional<QJsonObject>> refreshAccountProfile();
    /** @brief Adds the playlists the backend holds for this device; returns how many were added. */
    QCoro::Task<int> syncWebPlaylists(QString deviceId);
    /** @brief syncWebPlaylists that tells a sync that did not complete from one that added nothing. */
    QCoro::Task<WebPlaylistSync> fetchWebPlaylists(QString deviceId);

    /** @brief The login screen's Xtream sign-in. */
    Q_INVOKABLE void submitXtreamLogin(const QString &serverUrl, const QString &username, const QString &password,
                                       const QString &playlistName);
    /** @brief The login screen's provider-code sign-in. */
    Q_INVOKABLE void submitProviderCodeLogin(const QString &playlistName, const QString &providerCode, const QString &username,
                                             const QString &password);
    QCoro::Task<bool> providerCodeLogin(QString playlistName, QString providerCode, QString username, QString password);
    /** @brief The dashboard's "Logout & Exit": signs out, then quits. */
    Q_INVOKABLE void logoutAction();

    // Keys of the texts the snackbar shows.
    static constexpr auto unreachableMessage = "login_unreachable";
    static constexpr auto refusedMessage = "login_refused";
    static constexpr auto failedMessage = "login_failed_try_again";
    static constexpr auto profileFailedMessage = "profile_update_failed";

Q_SIGNALS:
    void isLoadingChanged();
    void errorMessageChanged();
    void isResolvingCodeChanged();
    /** @brief For the snackbar of the application root. */
    void showMessage(const UiMessage &message);
    /** @brief The application root replaces the route stack by @p route. */
    void navigateRequested(const QString &route);

private:
    QCoro::Task<User> withResolvedProvider(User user);
    QCoro::Task<> runXtreamLogin(QString serverUrl, QString username, QString password, QString playlistName);
    void setLoading(bool loading);
    void setErrorMessage(const QString &message);
    void setResolvingCode(bool resolving);
    Box *usersBox() const;

    CredentialsStore m_credentials;
    BoxStore &m_boxes;
    AuthServices m_services;
    XtreamSession *m_xtream{nullptr};
    const ProviderCodeResolver *m_providers{nullptr};
    AuthTiming m_timing;
    bool m_isLoading{false};
    QString m_errorMessage;
    bool m_isResolvingCode{false};
};

/** @brief The message a failed sign-in shows for its error text. */
QString loginFailureMessage(const QString &error);

ZELTO_QML_SINGLETON(AuthController)
