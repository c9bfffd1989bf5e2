#pragma once

#include "home/dashboard/continue_watching_player.h"
#include "home/dashboard/dashboard_account.h"
#include "home/dashboard/dashboard_category_list.h"
#include "home/dashboard/dashboard_content_area.h"
#include "home/dashboard/dashboard_titles_source.h"

#include <QPointer>

class AuthController;
class LiveChannelsController;
class PlayerController;
class VodController;
class WatchlistController;

/** @brief Live TV as the dashboard sees it; while it did not start nothing loads and no category counts. */
class LiveDashboardArea final : public DashboardContentArea, public DashboardCategoryList
{
public:
    explicit LiveDashboardArea(LiveChannelsController *live);

    bool isLoading() const override;
    bool lacksContent(SourceType source) const override;
    QCoro::Task<> refreshAll() override;
    int categoryCount() const override;
    QCoro::Task<Result<void>> fetchCategories() override;

private:
    QPointer<LiveChannelsController> m_live;
};

/** @brief The movies and series as the dashboard's content area and its recommendations. */
class CatalogueDashboardArea final : public DashboardContentArea, public DashboardTitlesSource
{
public:
    explicit CatalogueDashboardArea(VodController *vod);

    bool isLoading() const override;
    bool lacksContent(SourceType source) const override;
    QCoro::Task<> refreshAll() override;
    QList<DashboardTitle> firstMovies(qsizetype limit) const override;
    QList<DashboardTitle> firstSeries(qsizetype limit) const override;

private:
    QPointer<VodController> m_vod;
};

/** @brief The movie or the series categories of the catalogue, behind their main card. */
class CatalogueCategoryList final : public DashboardCategoryList
{
public:
    enum class Kind { movies, series };

    CatalogueCategoryList(VodController *vod, Kind kind);

    int categoryCount() const override;
    QCoro::Task<Result<void>> fetchCategories() override;

private:
    QPointer<VodController> m_vod;
    Kind m_kind;
};

/** @brief The active account's profile through the sign-in, and its watch entries. */
class ActiveAccountData final : public DashboardAccount
{
public:
    ActiveAccountData(AuthController *auth, WatchlistController *watchlist);

    QCoro::Task<std::optional<QJsonObject>> refreshProfile() override;
    QCoro::Task<> reloadWatchEntries() override;

private:
    QPointer<AuthController> m_auth;
    QPointer<WatchlistController> m_watchlist;
};

/** @brief A watched movie's address through the catalogue, and the player that stops first. */
class ContinueWatchingPlayback final : public ContinueWatchingPlayer
{
public:
    ContinueWatchingPlayback(VodController *vod, PlayerController *player);

    Result<QString> movieAddress(qint64 streamId, const QString &extension) const override;
    void stopPlayback() override;

private:
    QPointer<VodController> m_vod;
    QPointer<PlayerController> m_player;
};

/**
 * @brief The dashboard's views of the account, live TV, the catalogue and the player, built once by
 * the composition root; registered before the dashboard so that they outlive it.
 */
struct DashboardAdapters
{
    DashboardAdapters(AuthController *auth, WatchlistController *watchlist, LiveChannelsController *live, VodController *vod,
                      PlayerController *player);

    ActiveAccountData account;
    LiveDashboardArea live;
    CatalogueDashboardArea catalogue;
    CatalogueCategoryList movieCategories;
    CatalogueCategoryList seriesCategories;
    ContinueWatchingPlayback playback;
};
