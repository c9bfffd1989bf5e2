#include "demo_mode.h"

#include "accounts/playlists/demo_content.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/log/log.h"
#include "core/navigation/app_navigator.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "core/translations/app_translations.h"

namespace {
QCoro::Task<Result<void>> switchToDemo(UsersController *users)
{
    const User demo = DemoContent::buildDemoUser(AppTranslations::instance().translate(QStringLiteral("demo_mode")));
    BoxStore *boxes = ServiceRegistry::global().find<BoxStore>();
    Box *box = boxes ? boxes->box(QString::fromLatin1(usersBoxName)) : nullptr;
    if (!box || !RecordBox<UserAdapter>(box).put(demo.id, demo))
        co_return Result<void>::failure(QStringLiteral("the demo user could not be stored"));
    if (users)
        co_await users->loadUsers();

    if (AuthController *auth = ServiceRegistry::global().find<AuthController>()) {
        if (Result<void> activated = co_await auth->activateUser(demo); !activated)
            co_return activated;
    } else {
        const CredentialsStore credentials(SecureStorageService::instance(), Preferences::shared());
        if (Result<void> saved = co_await credentials.saveCurrentUserId(demo.id); !saved)
            co_return saved;
        if (Result<void> saved = co_await credentials.saveCredentials(demo.url, demo.username, QString(), demo.name); !saved)
            co_return saved;
        CredentialsReadySignal::instance().markCredentialsReady();
    }
    if (WatchlistController *watchlist = ServiceRegistry::global().find<WatchlistController>())
        watchlist->clearEntries();
    co_return Result<void>::success();
}
} // namespace

QCoro::Task<> launchDemoMode(UsersController *users)
{
    const Result<void> switched = co_await switchToDemo(users);
    if (!switched)
        Log::warning(QStringLiteral("Error launching demo mode: ") + switched.error());
    AppNavigator::instance().replaceAllNamed(QStringLiteral("/DashboardScreen"));
}

void DemoMode::launch()
{
    launchDemoMode(ServiceRegistry::global().find<UsersController>());
}
