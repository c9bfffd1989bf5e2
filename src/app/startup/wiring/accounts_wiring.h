#pragma once

struct Foundations;
class AuthController;
class DemoMode;
class LiveChannelsController;
class ProviderCodeResolver;
class SplashState;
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
    SplashState *splash;
    UsersController *users;
};

AccountsWiring wireAccounts(const Foundations &base);

/** @brief Demo mode and the add-user form, which starts it; demo mode reloads the content areas. */
DemoMode *wireDemo(const Foundations &base, const AccountsWiring &accounts, WatchlistController *watchlist,
                   LiveChannelsController *live, VodController *vod);
