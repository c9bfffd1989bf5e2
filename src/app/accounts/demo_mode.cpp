/*
 * Switches the application to a built-in demo account and then asks for the dashboard. The steps
 * run in order in one coroutine, and a failed store or activation ends it before the previous
 * account's lists are touched. Services that are not set are skipped, except the user box, without
 * which the switch fails.
 */
#include "demo_mode.h"

#include "accounts/playlists/demo_content.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "app/app_logging.h"
#include "core/async/fire_and_forget.h"
#include "core/navigation/routes.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"
#include "core/translations/app_translations.h"

#include <QPointer>

DemoMode::DemoMode(DemoModeServices services, QObject *parent) : QObject(parent), m_services(std::move(services)) {}

void DemoMode::launch()
{
    Async::fireAndForget(start());
}

QCoro::Task<> DemoMode::start()
{
    const QPointer<DemoMode> self(this);
    const Result<void> switched = co_await switchToDemo();
    // A failure is only logged; the navigation below follows either way, provided this object
    // still exists after the wait.
    if (!switched)
        Log::warning(lcApp(), QStringLiteral("Error launching demo mode: ") + switched.error());
    if (self)
        Q_EMIT navigateRequested(QString::fromLatin1(Routes::dashboard));
}

QCoro::Task<Result<void>> DemoMode::switchToDemo()
{
    // Copies: the controllers outlive this object, the flow may outlive it.
    const DemoModeServices services = m_services;
    const QString name = QStringLiteral("demo_mode");
    const User demo = DemoContent::buildDemoUser(services.translations ? services.translations->translate(name) : name);
    Box *box = services.boxes ? services.boxes->box(QString::fromLatin1(usersBoxName)) : nullptr;
    // The record is keyed by the demo user's id, so launching the demo again replaces it. It is
    // stored before the users are loaded, so the reload can find it.
    if (!box || !RecordBox<UserAdapter>(box).put(demo.id, demo))
        co_return Result<void>::failure(QStringLiteral("the demo user could not be stored"));
    if (services.users)
        co_await services.users->loadUsers();

    if (services.auth) {
        if (Result<void> activated = co_await services.auth->activateUser(demo); !activated)
            co_return activated;
    } else {
        // Without an AuthController the id and credentials are saved here, and readiness is
        // signalled only after both saves succeeded, as listeners may read them at once.
        if (Result<void> saved = co_await services.credentials.saveCurrentUserId(demo.id); !saved)
            co_return saved;
        if (Result<void> saved = co_await services.credentials.saveCredentials(demo.url, demo.username, QString(), demo.name); !saved)
            co_return saved;
        if (services.credentialsReady)
            services.credentialsReady->markCredentialsReady();
    }
    // Reached only once the demo user is active, so a failed switch leaves the watchlist as it
    // was.
    if (services.watchlist)
        services.watchlist->clearEntries();
    if (services.contentReload) {
        co_await services.contentReload->reloadCatalogue();
        co_await services.contentReload->reloadLive();
    }
    co_return Result<void>::success();
}
