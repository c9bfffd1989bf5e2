/*
 * Translates the dashboard's narrow interfaces into calls on the account, live, catalogue and
 * player controllers. Controllers are held through QPointer, so one that was absent from the start
 * and one destroyed later both read as null. Queries then fall back to false, zero or an empty
 * list, and refreshes finish without work. Operations that return a Result report a failure text
 * instead, which lets a card tell a failed reload from an empty one.
 */
#include "dashboard_adapters.h"

#include "dashboard_titles.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "vod/vod_controller.h"
#include "vod/vod_item_model.h"

LiveDashboardArea::LiveDashboardArea(LiveChannelsController *live) : m_live(live) {}

bool LiveDashboardArea::isLoading() const
{
    return m_live && m_live->isLoading();
}

// A missing controller answers false, so a live area that did not start is not reported as one
// waiting to be filled. The source type plays no part here.
bool LiveDashboardArea::lacksContent(SourceType) const
{
    return m_live && m_live->categoriesModel()->count() == 0;
}

QCoro::Task<> LiveDashboardArea::refreshAll()
{
    if (m_live)
        co_await m_live->refreshAllData();
}

int LiveDashboardArea::categoryCount() const
{
    return m_live ? m_live->categoriesModel()->count() : 0;
}

// The controllers keep a failed fetch to themselves (the page shows it); a card's reload reports it.
QCoro::Task<Result<void>> LiveDashboardArea::fetchCategories()
{
    // The guarded pointer is copied into the coroutine frame, so after the await the code reads
    // this copy and not a member of the adapter, which may be gone by then.
    const QPointer<LiveChannelsController> live = m_live;
    if (!live)
        co_return Result<void>::failure(QStringLiteral("LiveChannelsController is missing"));
    co_await live->fetchCategories();
    // The controller can be destroyed while the fetch is suspended; the copy is null in that case,
    // and the error message must not be read from it.
    if (!live)
        co_return Result<void>::failure(QStringLiteral("closed"));
    if (!live->errorMessage().isEmpty())
        co_return Result<void>::failure(live->errorMessage());
    co_return Result<void>::success();
}

CatalogueDashboardArea::CatalogueDashboardArea(VodController *vod) : m_vod(vod) {}

bool CatalogueDashboardArea::isLoading() const
{
    return m_vod && m_vod->isLoading();
}

// An account may have films and no series, or the reverse: only a catalogue without any category
// is reloaded, and the demo's while it shows no film.
bool CatalogueDashboardArea::lacksContent(SourceType source) const
{
    // With no film categories but 3 series categories, the first test is false. The result is then
    // true only for the free-content source while the film model has no rows.
    return m_vod
           && ((m_vod->movieCategories().isEmpty() && m_vod->seriesCategories().isEmpty())
               || (source == SourceType::freeContent && m_vod->movies()->rowCount() == 0));
}

QCoro::Task<> CatalogueDashboardArea::refreshAll()
{
    if (m_vod)
        co_await m_vod->refreshAllData();
}

QList<DashboardTitle> CatalogueDashboardArea::firstMovies(qsizetype limit) const
{
    return m_vod ? firstDashboardTitles(*m_vod->movies(), limit) : QList<DashboardTitle>();
}

QList<DashboardTitle> CatalogueDashboardArea::firstSeries(qsizetype limit) const
{
    return m_vod ? firstDashboardTitles(*m_vod->series(), limit) : QList<DashboardTitle>();
}

CatalogueCategoryList::CatalogueCategoryList(VodController *vod, Kind kind) : m_vod(vod), m_kind(kind) {}

int CatalogueCategoryList::categoryCount() const
{
    if (!m_vod)
        return 0;
    // The kind fixed at construction selects the list, so the two instances over one controller
    // count separately.
    return int(m_kind == Kind::movies ? m_vod->movieCategories().size() : m_vod->seriesCategories().size());
}

QCoro::Task<Result<void>> CatalogueCategoryList::fetchCategories()
{
    const QPointer<VodController> vod = m_vod;
    // Read before the first suspension for the same reason as the pointer: the choice is needed
    // again after the await, when the adapter's own fields should not be touched.
    const bool movies = m_kind == Kind::movies;
    if (!vod)
        co_return Result<void>::failure(QStringLiteral("VodController is missing"));
    // A named task: GCC 12 destroys a temporary of an awaited expression twice.
    QCoro::Task<> fetch = movies ? vod->fetchVodCategories() : vod->fetchSeriesCategories();
    co_await std::move(fetch);
    if (!vod)
        co_return Result<void>::failure(QStringLiteral("closed"));
    // Films and series have separate failure flags, so a failed series fetch does not turn a film
    // reload into a failure. The message itself comes from the one shared accessor.
    if (movies ? vod->movieCategoriesFailed() : vod->seriesCategoriesFailed())
        co_return Result<void>::failure(vod->errorMessage());
    co_return Result<void>::success();
}

ActiveAccountData::ActiveAccountData(AuthController *auth, WatchlistController *watchlist) : m_auth(auth), m_watchlist(watchlist)
{
}

QCoro::Task<std::optional<QJsonObject>> ActiveAccountData::refreshProfile()
{
    // This method is not a coroutine itself; it hands the controller's task straight to the
    // caller, who awaits it.
    return m_auth->refreshAccountProfile();
}

QCoro::Task<> ActiveAccountData::reloadWatchEntries()
{
    if (m_watchlist)
        co_await m_watchlist->load();
}

ContinueWatchingPlayback::ContinueWatchingPlayback(VodController *vod, PlayerController *player) : m_vod(vod), m_player(player)
{
}

// Through the catalogue: a playlist account's film is never built with the Xtream client's credentials.
Result<QString> ContinueWatchingPlayback::movieAddress(qint64 streamId, const QString &extension) const
{
    if (!m_vod)
        return Result<QString>::failure(QStringLiteral("VodController is missing"));
    // Only the id and the extension are filled in, for example 42 and "mkv"; the other fields keep
    // their defaults, so the address has to be derivable from these two.
    VodItem film;
    film.id = streamId;
    film.ext = extension;
    return m_vod->movieStreamUrl(film);
}

void ContinueWatchingPlayback::stopPlayback()
{
    if (m_player)
        m_player->stopAndSaveFinalPosition();
}

// The same catalogue controller goes to four members, so a null one switches off the film and
// series area, both category lists and the film address together.
DashboardAdapters::DashboardAdapters(AuthController *auth, WatchlistController *watchlist, LiveChannelsController *live,
                                     VodController *vod, PlayerController *player)
    : account(auth, watchlist),
      live(live),
      catalogue(vod),
      movieCategories(vod, CatalogueCategoryList::Kind::movies),
      seriesCategories(vod, CatalogueCategoryList::Kind::series),
      playback(vod, player)
{
}
