/*
 * Picks the first page after start-up. initialize() starts run(), which syncs the device's
 * playlists, reads the session and then either calls navigate() or shows the disclaimer; in the
 * second case acceptTerms() calls navigate() later, with the login result run() kept. The flow is
 * a chain of coroutines that may resume after the object is deleted, so they test a QPointer to it
 * before using members again. m_navigated is set just before navigateRequested and tested after
 * waits, which keeps the route change to one.
 */
#include "splash_state.h"

#include "accounts/sessions/auth_controller.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "app/app_logging.h"
#include "core/async/fire_and_forget.h"
#include "core/async/with_timeout.h"
#include "core/navigation/routes.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"

#include <QCoroTimer>
#include <QTimer>

namespace {
const QString unknownDevice = QStringLiteral("unknown-device");

// The timer lives in the coroutine's frame, so it survives the suspension while the event loop
// keeps running. The caller's object may be gone when this resumes.
QCoro::Task<> pause(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

// A missing source, an answer later than the limit and an empty id all end in the same fallback,
// so callers can pass the result on untested.
QCoro::Task<QString> boundedDeviceId(DeviceIdSource *source, std::chrono::milliseconds limit)
{
    if (!source)
        co_return unknownDevice;
    const std::optional<QString> id = co_await Async::withTimeout(source->deviceId(), limit);
    co_return id && !id->isEmpty() ? *id : unknownDevice;
}
} // namespace

SplashState::SplashState(Services services, SplashTiming timing, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_timing(timing)
{
}

void SplashState::initialize()
{
    // The desktop asks for no storage permissions.
    Async::fireAndForget(run());
}

// A missing store or box counts as zero accounts, which makes run() wait for the playlist sync.
int SplashState::savedAccountCount() const
{
    Box *box = m_services.boxes ? m_services.boxes->box(QString::fromLatin1(usersBoxName)) : nullptr;
    return box ? box->count() : 0;
}

QCoro::Task<> SplashState::run()
{
    const QPointer<SplashState> self(this);
    if (!m_services.auth) {
        Log::warning(lcApp(), QStringLiteral("[Splash] no AuthController registered"));
        co_return;
    }
    // Without accounts the sync decides where to go, so the flow waits for it: with the default
    // limits up to 9 s for the device id plus 12 s for the playlists. With at least one account
    // the sync runs alongside and delays nothing.
    if (savedAccountCount() == 0)
        co_await syncDevicePlaylists();
    else
        Async::fireAndForget(syncDevicePlaylists());
    if (!self)
        co_return;
    if (m_services.updateCheck)
        Async::fireAndForget(m_services.updateCheck->checkForUpdate());

    const bool accepted = m_services.preferences->getBool(QLatin1String(acceptedTermsKey)).value_or(false);
    const bool loggedIn = co_await m_services.auth->checkSession();
    if (!self)
        co_return;
    // Stored before the disclaimer can show, because acceptTerms() reads it once the user agrees.
    m_loggedIn = loggedIn;
    if (accepted)
        co_await navigate(loggedIn);
    else
        setDisclaimerShown(true);
}

QCoro::Task<> SplashState::syncDevicePlaylists()
{
    if (m_playlistsSynced)
        co_return;
    const QPointer<SplashState> self(this);
    AuthController *auth = m_services.auth;
    const QString deviceId = co_await boundedDeviceId(m_services.deviceId, m_timing.deviceIdLimit);
    if (!self)
        co_return;
    if (!co_await Async::withTimeout(auth->syncWebPlaylists(deviceId), m_timing.syncLimit))
        Log::warning(lcApp(), QStringLiteral("[Splash] Playlist sync error: timed out"));
    // Set after a timeout as well, so navigate() does not send a second query when this one has
    // already used up its limit.
    if (self)
        m_playlistsSynced = true;
}

void SplashState::acceptTerms()
{
    if (!m_disclaimerShown)
        return;
    // The pointer is a parameter, not a capture: the lambda object is destroyed at the end of this
    // statement, while parameters are kept in the coroutine's frame. Up to the first wait the code
    // runs within this call, so self needs no test before the pause.
    Async::fireAndForget([](QPointer<SplashState> self) -> QCoro::Task<> {
        self->m_services.preferences->setBool(QLatin1String(acceptedTermsKey), true);
        self->setDisclaimerShown(false);
        co_await pause(self->m_timing.afterAgreement);
        if (self)
            co_await self->navigate(self->m_loggedIn);
    }(this));
}

QCoro::Task<> SplashState::navigate(bool loggedIn)
{
    const QPointer<SplashState> self(this);
    co_await pause(m_timing.beforeNavigation);
    if (!self || m_navigated)
        co_return;
    int count = savedAccountCount();
    Log::info(lcApp(), QStringLiteral("Initial users count: %1").arg(count));
    Log::info(
        lcApp(),
        QStringLiteral("Is logged in: %1").arg(loggedIn ? QStringLiteral("true") : QStringLiteral("false")));
    // Skipped when run() has already waited for a sync, since that sets the flag. The limits here
    // are shorter, 5 s and 8 s by default, because the user is waiting for a page.
    if (count == 0 && !m_playlistsSynced) {
        Log::info(lcApp(),
                  QStringLiteral(
                      "[Splash] No local users found. Querying backend for registered device playlists..."));
        AuthController *auth = m_services.auth;
        const QString deviceId = co_await boundedDeviceId(m_services.deviceId, m_timing.firstPageDeviceIdLimit);
        if (!self)
            co_return;
        // Set before the wait, so a syncDevicePlaylists() that begins meanwhile returns at once.
        m_playlistsSynced = true;
        if (co_await Async::withTimeout(auth->syncWebPlaylists(deviceId), m_timing.firstPageSyncLimit)) {
            if (!self)
                co_return;
            count = savedAccountCount();
            Log::info(lcApp(), QStringLiteral("[Splash] Post-sync users count: %1").arg(count));
        } else {
            Log::warning(lcApp(), QStringLiteral("[Splash] Initial sync failed or timed out: timed out"));
        }
    }
    if (!self || m_navigated)
        co_return;

    // A single account opens the dashboard even without a session; several do so only when logged
    // in. With three accounts, loggedIn true gives the dashboard and false gives the users list.
    if (count == 0) {
        Log::info(lcApp(),
                  QStringLiteral("No users found after backend check, navigating to register screen"));
        m_navigated = true;
        Q_EMIT navigateRequested(QString::fromLatin1(Routes::registerUser));
    } else if (count == 1 || loggedIn) {
        Log::info(lcApp(), QStringLiteral("Auto-login: %1 user(s)").arg(count));
        co_await activateForDashboard();
    } else {
        Log::info(lcApp(), QStringLiteral("Multiple users found, showing users list"));
        m_navigated = true;
        Q_EMIT navigateRequested(QString::fromLatin1(Routes::usersList));
    }
}

// With accounts 3 and 7, a current id of 7 picks the second. A current id of 9 matches nothing, so
// the stored username and server URL decide, and without a match account 3 is taken. An empty
// currentId equals no id. The list must not be empty, as first() requires an element.
User SplashState::accountToActivate(const QList<User> &accounts, std::optional<qint64> currentId,
                                    const StoredCredentials &stored)
{
    const auto current = std::find_if(accounts.begin(), accounts.end(), [&](const User &user) { return currentId == user.id; });
    if (current != accounts.end())
        return *current;
    if (stored.serverUrl && stored.username) {
        const auto match = std::find_if(accounts.begin(), accounts.end(), [&](const User &user) {
            return user.username == *stored.username && user.url == *stored.serverUrl;
        });
        if (match != accounts.end())
            return *match;
    }
    return accounts.first();
}

QCoro::Task<> SplashState::activateForDashboard()
{
    const QPointer<SplashState> self(this);
    // The box is used without a null test: navigate() comes here only after savedAccountCount()
    // returned at least one, which takes an existing box.
    const RecordBox<UserAdapter> users(m_services.boxes->box(QString::fromLatin1(usersBoxName)));
    const QList<User> accounts = users.values();
    if (accounts.isEmpty())
        co_return;
    CredentialsStore credentials(*m_services.secureStorage, *m_services.preferences);
    const std::optional<qint64> currentId = co_await credentials.readCurrentUserId();
    const StoredCredentials stored = co_await credentials.readCredentials();
    if (!self)
        co_return;
    const Result<void> activated = co_await m_services.auth->activateUser(accountToActivate(accounts, currentId, stored));
    // A failed activation is only logged; the dashboard still opens.
    if (!activated)
        Log::warning(lcApp(),
                     QStringLiteral("Auto-login activation failed or timed out: ") + activated.error());
    if (!self || m_navigated)
        co_return;
    m_navigated = true;
    Q_EMIT navigateRequested(QString::fromLatin1(Routes::dashboard));
}

void SplashState::setDisclaimerShown(bool shown)
{
    if (m_disclaimerShown == shown)
        return;
    m_disclaimerShown = shown;
    Q_EMIT disclaimerShownChanged();
}
