#pragma once

#include "accounts/sessions/credentials_store.h"
#include "accounts/user.h"
#include "app/splash/update_check.h"
#include "core/device/device_id_source.h"
#include "core/qml/qml_singleton.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>

class AuthController;
class BoxStore;
class Preferences;
class SecureStorageService;

struct SplashTiming
{
    std::chrono::milliseconds beforeNavigation{600};
    std::chrono::milliseconds afterAgreement{300};
    std::chrono::milliseconds deviceIdLimit{9000};
    std::chrono::milliseconds syncLimit{12000};
    std::chrono::milliseconds firstPageDeviceIdLimit{5000};
    std::chrono::milliseconds firstPageSyncLimit{8000};
};

/**
 * @brief The splash flow: device playlists, the update check, the disclaimer until it is agreed to
 * once, the restored login, and then exactly one replacement of the route stack by the first page.
 * UI thread only.
 */
class SplashState : public QObject
{
    Q_OBJECT
    /** @brief The disclaimer waits for "I Agree". */
    Q_PROPERTY(bool disclaimerShown READ disclaimerShown NOTIFY disclaimerShownChanged)

public:
    struct Services
    {
        Preferences *preferences{nullptr};
        BoxStore *boxes{nullptr};
        AuthController *auth{nullptr};
        /** @brief Without it the device playlists are asked for an unknown device. */
        DeviceIdSource *deviceId{nullptr};
        /** @brief Without it no update is looked for. */
        UpdateCheck *updateCheck{nullptr};
        const SecureStorageService *secureStorage{nullptr};
    };

    SplashState(Services services, SplashTiming timing = {}, QObject *parent = nullptr);

    /** @brief Starts the flow; the root calls it once the first frame is on screen. */
    Q_INVOKABLE void initialize();
    /** @brief The disclaimer's "I Agree". */
    Q_INVOKABLE void acceptTerms();

    bool disclaimerShown() const { return m_disclaimerShown; }
    bool navigated() const { return m_navigated; }

    static constexpr auto acceptedTermsKey = "has_accepted_terms";

    /** @brief The account the first page opens with: the current id's, else the stored credentials',
     *  else the first of @p accounts, which is not empty. */
    static User accountToActivate(const QList<User> &accounts, std::optional<qint64> currentId,
                                  const StoredCredentials &stored);

Q_SIGNALS:
    void disclaimerShownChanged();
    /** @brief The application root replaces the route stack by @p route. */
    void navigateRequested(const QString &route);

private:
    QCoro::Task<> run();
    QCoro::Task<> syncDevicePlaylists();
    QCoro::Task<> navigate(bool loggedIn);
    QCoro::Task<> activateForDashboard();
    int savedAccountCount() const;
    void setDisclaimerShown(bool shown);

    Services m_services;
    SplashTiming m_timing;
    bool m_navigated{false};
    bool m_playlistsSynced{false};
    bool m_loggedIn{false};
    bool m_disclaimerShown{false};
};

ZELTO_QML_SINGLETON(SplashState)
