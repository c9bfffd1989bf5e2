#pragma once

struct AccountsWiring;
struct Foundations;
class DashboardRows;
class DashboardScreenState;
class LiveChannelsController;
class PlayerController;
class VodController;
class WatchlistController;

struct DashboardWiring
{
    DashboardScreenState *screen;
    DashboardRows *rows;
};

/**
 * @brief The dashboard: its cards and their reloads, its rows, the notifications it starts and the
 * feedback form. A content area whose controller did not start shows nothing and loads nothing.
 */
DashboardWiring wireDashboard(const Foundations &base, const AccountsWiring &accounts, WatchlistController *watchlist,
                              LiveChannelsController *live, VodController *vod, PlayerController *player);
