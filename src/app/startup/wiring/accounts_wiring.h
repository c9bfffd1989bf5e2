#pragma once

struct Foundations;
class AppPinReader;
class AuthController;
class DemoMode;
class LiveChannelsController;
class ProviderCodeResolver;
class SplashState;
class UpdateCheck;
class UpdatePrompt;
class UsersController;
class VodController;
class WatchlistController;

/** @brief The sign-in side that the splash and the first pages need before any deferred controller. */
struct AccountsWiring
{
    ProviderCodeResolver *providers;
    AuthController *auth;
    UpdatePrompt *prompt;
    /** @brief Asks the backend for a newer version and answers on the prompt. */
    UpdateCheck *updateCheck;
    SplashState *splash;
    UsersController *users;
    /** @brief The app PIN as the settings store it; device sync reads it too. */
    const AppPinReader *appPin;
};

AccountsWiring wireAccounts(const Foundations &base);

/** @brief Demo mode and the add-user form, which starts it; demo mode reloads the content areas. */
DemoMode *wireDemo(const Foundations &base, const AccountsWiring &accounts, WatchlistController *watchlist,
                   LiveChannelsController *live, VodController *vod);
