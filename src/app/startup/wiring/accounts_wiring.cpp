/*
 * Builds the sign-in side of the application in two steps and puts each new object into the shared
 * service registry. wireAccounts goes first and orders its objects so that each one can be given
 * those made before it, then returns the pointers that later wiring needs. wireDemo takes that
 * result together with the watchlist, live and catalogue controllers, so it can only run once
 * those have been decided.
 */
#include "accounts_wiring.h"

#include "foundations.h"

#include "accounts/providers/native_secret.h"
#include "accounts/providers/provider_code_resolver.h"
#include "accounts/screens/account_switcher.h"
#include "accounts/screens/device_link.h"
#include "accounts/screens/user_form_controller.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "accounts/users/users_controller.h"
#include "app/accounts/demo_mode.h"
#include "app/splash/splash_state.h"
#include "demo_content_adapter.h"
#include "sync_adapters.h"
#include "update_check_adapter.h"
#include "core/device/device_identity.h"
#include "core/navigation/app_navigator.h"
#include "core/registry/service_registry.h"
#include "home/update/update_checker.h"
#include "live/live_channels_controller.h"
#include "vod/vod_controller.h"

AccountsWiring wireAccounts(const Foundations &base)
{
    ServiceRegistry &registry = base.registry;
    DeviceIdentity *identity = base.identity;
    // The resolver gets a function that loads the key, not the key itself, so this code never
    // holds the value.
    auto *providers = registry.put(new ProviderCodeResolver(base.client, [] { return loadNativeSecretKey(); }));
    auto *auth = registry.put(new AuthController(CredentialsStore(base.storage, base.preferences), base.boxes,
                                                 AuthServices{base.client, base.credentialsReady, base.navigator},
                                                 &base.xtream, providers));
    // Created before the update check, which takes the prompt by reference.
    auto *prompt = registry.put(new UpdatePrompt);
    auto *updateCheck = registry.put(new UpdateCheckAdapter(base.backend, *prompt));
    auto *splash = registry.put(
        new SplashState(SplashState::Services{&base.preferences, &base.boxes, auth, identity, updateCheck, &base.storage}));
    // Looked up, not created: a UsersController must already be registered, because the account
    // switcher below dereferences this pointer without a null test.
    auto *users = registry.find<UsersController>();
    const auto *appPin = registry.put(new StoredAppPin(base.storage));
    registry.put(new AccountSwitcher(AccountSwitcherServices{
        *auth, *users, CredentialsStore(base.storage, base.preferences), *identity, appPin}));
    registry.put(new DeviceLink(*identity, base.backend.baseUrl()));
    return AccountsWiring{
        .providers = providers, .auth = auth, .prompt = prompt, .updateCheck = updateCheck, .splash = splash, .users = users, .appPin = appPin};
}

DemoMode *wireDemo(const Foundations &base, const AccountsWiring &accounts, WatchlistController *watchlist,
                   LiveChannelsController *live, VodController *vod)
{
    // The watchlist is passed on as a plain pointer, while the catalogue and live controllers go
    // in behind an adapter that accepts null for either.
    auto *demo = base.registry.put(new DemoMode(DemoModeServices{
        .boxes = &base.boxes,
        .credentials = CredentialsStore(base.storage, base.preferences),
        .auth = accounts.auth,
        .users = accounts.users,
        .watchlist = watchlist,
        .credentialsReady = &base.credentialsReady,
        .translations = base.translations,
        .contentReload = base.registry.put(new DemoContentAdapter(vod, live)),
    }));
    // The form takes demo mode by reference, so demo mode has to be built first.
    base.registry.put(new UserFormController(UserFormServices{*accounts.users, accounts.providers, *demo}));
    return demo;
}
