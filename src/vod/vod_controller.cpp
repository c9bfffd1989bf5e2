/*
 * Joins the movie and series catalogues, the open title's detail, the playback launcher and the
 * watch entries into one object for the screens, passing most calls to those parts and relaying
 * their signals. Start-up waits for the credentials, then finds the source kind, the hidden ids
 * and the locks, in that order; a refresh empties the lists, repeats those three steps and then
 * fetches both category lists. The filters, the pending-refresh flag and the items version are
 * state of its own. Its coroutines check an alive flag before touching the object again after a
 * wait, and a refresh also compares the account's reload number.
 */
#include "vod/vod_controller.h"

#include "accounts/models/category_access.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"
#include "vod/catalogue_support.h"
#include "vod/vod_log.h"
#include "vod/watchlist/image_url.h"

#include <QTimer>

// Members are built in the order the class declares them, not the order written here. The services
// come first, since later members take them from m_services after the parameter has been moved
// from; the cache must precede both catalogues, which are given *m_cache, and the catalogues must
// precede the detail, launcher and watch view. Moving a declaration in the class can therefore
// hand a part something not yet built.
VodController::VodController(VodServices services, QObject *parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_account(m_services.secure, m_services.preferences, m_services.boxes),
      m_locks(m_services.categoryRules.get(), m_account),
      m_playlist(m_services, m_account),
      m_lists(m_services.xtream, m_services.metadata),
      m_cache(std::make_unique<VodCatalogueCache>(QString::fromLatin1(cacheBoxName),
                                                  m_services.boxes.filePath(QString::fromLatin1(cacheBoxName)))),
      m_movies(true, {m_services, m_account, m_locks, m_status, m_playlist, m_lists, *m_cache}),
      m_series(false, {m_services, m_account, m_locks, m_status, m_playlist, m_lists, *m_cache}),
      m_detail(m_services, m_account, m_locks, m_playlist, {m_movies, m_series}),
      m_launcher(m_services, m_account, m_playlist, {m_movies, m_series}, m_detail),
      m_watch(m_services.watchlist, {m_movies, m_series}, m_detail)
{
    // The change is relayed before the postponed refresh is looked at, so listeners hear that the
    // load ended before the next one begins.
    connect(&m_status, &VodLoadStatus::isLoadingChanged, this, [this] {
        Q_EMIT isLoadingChanged();
        if (!isLoading() && m_refreshPending) {
            // Cleared before the refresh is queued, so requests made during one load fold into a
            // single run: three reloads asked while loading give one refresh afterwards.
            m_refreshPending = false;
            // Queued: the finishing load still has its own steps to take.
            QTimer::singleShot(0, this, [this] { Async::fireAndForget(refreshAllData()); });
        }
    });
    connect(&m_status, &VodLoadStatus::errorMessageChanged, this, &VodController::errorMessageChanged);
    // A lock change travels in two hops: both catalogues are filtered again first, and the
    // revision raised at the end of that is what the screens hear as locksChanged.
    connect(&m_locks, &CatalogueLocks::changed, this, &VodController::reapplyLocks);
    connect(&m_locks, &CatalogueLocks::revisionRaised, this, &VodController::locksChanged);
    connect(&m_movies, &VodCatalogue::categoriesChanged, this, &VodController::movieCategoriesChanged);
    connect(&m_series, &VodCatalogue::categoriesChanged, this, &VodController::seriesCategoriesChanged);
    // Both catalogues feed the same signals, so a selection change in one also makes the bindings
    // of the other read their index and id again.
    for (VodCatalogue *catalogue : {&m_movies, &m_series}) {
        connect(catalogue, &VodCatalogue::selectionChanged, this, &VodController::selectionChanged);
        connect(catalogue, &VodCatalogue::categoryLocked, this, &VodController::categoryLocked);
        // The counter carries no meaning beyond being different from before; it is raised ahead of
        // the signal so that a binding woken by it reads the new number.
        connect(catalogue, &VodCatalogue::similarItemsStored, this, [this] {
            ++m_itemsVersion;
            Q_EMIT itemsVersionChanged();
        });
    }
    connect(&m_detail, &TitleDetail::detailChanged, this, &VodController::detailChanged);
    connect(&m_detail, &TitleDetail::castChanged, this, &VodController::castChanged);
    connect(&m_detail, &TitleDetail::seasonsChanged, this, &VodController::seasonsChanged);
    connect(&m_detail, &TitleDetail::selectedSeasonIndexChanged, this, &VodController::selectedSeasonIndexChanged);
    connect(&m_detail, &TitleDetail::showMessage, this, &VodController::showMessage);
    connect(&m_detail.enrichment(), &TitleEnrichment::episodeArtworkFound, this, &VodController::episodeArtworkFound);
    connect(&m_launcher, &PlaybackLauncher::playerRouteRequested, this, &VodController::playerRouteRequested);
    connect(&m_launcher, &PlaybackLauncher::showMessage, this, &VodController::showMessage);
}

QCoro::Task<> VodController::initData()
{
    // Taken before the first wait, while the object surely exists. The shared flag outlives the
    // controller, so it can still be read after a wait during which the controller was destroyed.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    // A timeout is only logged: the set-up goes on with whatever the account can tell by then.
    if (!co_await m_services.credentialsReady.credentialsReady(m_services.credentialsWait))
        Log::info(lcVod(), CatalogueSupport::logTag + QStringLiteral("credentialsReady timeout"));
    if (!*alive)
        co_return;
    Log::debug(lcVod(), QStringLiteral("DEBUG-TRACE: Starting vod_controller _initData"));
    co_await detectSourceKind();
    if (!*alive)
        co_return;
    // The cache box is opened by the cache's own worker, off this thread.
    co_await loadHiddenCategoryIds();
    // Nothing of this object is used after this last wait, so no further check follows. No
    // categories are fetched here; that is left to loadInitialContent or a refresh.
    if (*alive)
        co_await readCategoryLocks();
}

QCoro::Task<> VodController::loadHiddenCategoryIds()
{
    // Without category rules the catalogues keep the hidden ids they have.
    if (!m_services.categoryRules)
        co_return;
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const QStringList ids = co_await m_services.categoryRules->readHiddenCategoryIds();
    if (!*alive)
        co_return;
    // One set serves both catalogues, so an id in it applies to movies and series alike; a
    // repeated id counts once.
    const QSet<QString> hidden(ids.begin(), ids.end());
    m_movies.setHiddenIds(hidden);
    m_series.setHiddenIds(hidden);
}

// A plain function that returns the catalogue's own task, so awaiting it waits for the catalogue's
// fetch itself. The other one-line task methods work the same way.
QCoro::Task<> VodController::fetchMoviesForCategory(QString categoryId)
{
    return m_movies.fetchItems(std::move(categoryId));
}

QCoro::Task<> VodController::fetchSeriesForCategory(QString categoryId)
{
    return m_series.fetchItems(std::move(categoryId));
}

QCoro::Task<> VodController::refreshAllData()
{
    // A call during a load only leaves a note and finishes at once, so a caller awaiting it does
    // not wait for the postponed reload. The isLoadingChanged handler picks the note up.
    if (isLoading()) {
        m_refreshPending = true;
        co_return;
    }
    const std::shared_ptr<const bool> alive = m_alive.watch();
    // This run's reload number. After each step it is compared with the current one: if this run
    // holds 4 and the account has moved on to 5, its remaining steps are skipped.
    const quint64 account = m_account.beginReload();
    // The old content goes before the first wait, so no screen shows it while the new is read. Of
    // the filters only the search text is emptied; genre, year and minimum rating stay.
    m_movies.clear();
    m_series.clear();
    m_filters.searchQuery.clear();
    m_locks.clear();
    m_playlist.clear();
    // Sent once everything is emptied, so listeners do not read a half-cleared state.
    Q_EMIT selectionChanged();
    Q_EMIT filtersChanged();
    // Comes before the first wait, so that a second refresh asked while this one is suspended
    // meets the loading check at the top.
    m_status.beginLoad();
    co_await detectSourceKind();
    if (*alive && account == m_account.generation())
        co_await loadHiddenCategoryIds();
    if (*alive && account == m_account.generation())
        co_await readCategoryLocks();
    if (!*alive)
        co_return;
    if (account == m_account.generation()) {
        // QCoro tasks start running when called, so both fetches are under way before either is
        // awaited, and the slower one sets the total wait.
        QCoro::Task<> movies = fetchVodCategories();
        QCoro::Task<> series = fetchSeriesCategories();
        co_await movies;
        co_await series;
    }
    if (!*alive)
        co_return;
    // Reached also when the reload number has changed and the fetches were skipped. Otherwise
    // loading would stay on, and later refreshes would only be noted, never run.
    m_status.endLoad();
}

QCoro::Task<> VodController::ensureSimilarItemsLoaded(bool isMovie, qint64 categoryId)
{
    return catalogue(isMovie).ensureSimilarItemsLoaded(categoryId);
}

QCoro::Task<bool> VodController::unlockCategory(QString categoryId, QString pin)
{
    return m_locks.unlock(std::move(categoryId), std::move(pin));
}

QVariantList VodController::movieCategoriesWithAllMaps() const
{
    return categoryMaps(movieCategoriesWithAll());
}

QVariantList VodController::seriesCategoriesWithAllMaps() const
{
    return categoryMaps(seriesCategoriesWithAll());
}

void VodController::requestUnlock(const QString &categoryId, const QString &pin)
{
    // The lambda captures nothing on purpose: coroutine parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the end of this statement. The
    // id is kept unmoved because the answering signal needs it.
    Async::fireAndForget([](VodController *self, QString id, QString entered) -> QCoro::Task<> {
        const std::shared_ptr<const bool> alive = self->m_alive.watch();
        const bool unlocked = co_await self->unlockCategory(id, std::move(entered));
        if (!*alive)
            co_return;
        if (unlocked)
            Q_EMIT self->categoryUnlocked(id);
        else
            Q_EMIT self->categoryUnlockRefused(id);
    }(this, categoryId, pin));
}

bool VodController::isCategoryLocked(const QString &categoryId) const
{
    return m_locks.isLocked(categoryId);
}

void VodController::requestCategoryAccess(const QString &categoryId)
{
    answerCategoryAccess(this, categoryId);
}

// The positions refer to the list shown at the time of the call, so use them before that list
// changes; filteredItems picks its rows with them.
QList<qsizetype> VodController::filteredIndexes(bool isMovie) const
{
    return catalogue(isMovie).filteredIndexes(m_filters);
}

void VodController::setSearchQuery(const QString &query)
{
    // Writing the same value sends no signal, which spares the screens a needless filtering pass
    // and stops two-way bindings from echoing. The other filter setters do the same, and all share
    // filtersChanged.
    if (query == m_filters.searchQuery)
        return;
    m_filters.searchQuery = query;
    Q_EMIT filtersChanged();
}

void VodController::setSelectedGenre(const QString &genre)
{
    if (genre == m_filters.selectedGenre)
        return;
    m_filters.selectedGenre = genre;
    Q_EMIT filtersChanged();
}

void VodController::setSelectedYear(const QString &year)
{
    if (year == m_filters.selectedYear)
        return;
    m_filters.selectedYear = year;
    Q_EMIT filtersChanged();
}

void VodController::setMinRating(double rating)
{
    if (rating == m_filters.minRating)
        return;
    m_filters.minRating = rating;
    Q_EMIT filtersChanged();
}

QCoro::Task<> VodController::fetchMovieDetails(QString movieId)
{
    return m_detail.fetchMovieDetails(std::move(movieId));
}

QCoro::Task<> VodController::fetchFullSeriesDetails(QString seriesId, QString seriesTitle)
{
    return m_detail.fetchFullSeriesDetails(std::move(seriesId), std::move(seriesTitle));
}

void VodController::openMovieDetails(const QString &movieId)
{
    // The call copies the text into the task's own parameter, so the load may go on after the
    // caller's string is gone.
    Async::fireAndForget(fetchMovieDetails(movieId));
}

void VodController::openSeriesDetails(const QString &seriesId, const QString &seriesTitle)
{
    Async::fireAndForget(fetchFullSeriesDetails(seriesId, seriesTitle));
}

VodItemList VodController::similarItems(bool isMovie, std::optional<qint64> id) const
{
    return m_detail.similarItems(isMovie, id);
}

QVariantList VodController::similarItemMaps(bool isMovie, const QString &id) const
{
    bool ok = false;
    // Spaces around the number are accepted: " 42 " gives 42, while "" or "12x" fails and falls
    // back to the selected title.
    const qint64 number = id.trimmed().toLongLong(&ok);
    const VodItemList items = similarItems(isMovie, ok ? std::optional(number) : std::nullopt);
    QVariantList maps;
    for (qsizetype index = 0; index < items.size(); ++index) {
        QVariantMap map = items.at(index).toJson().toVariantMap();
        // Both ids replace what toJson wrote under these keys. As text they keep all digits, where
        // a QML number is exact only up to 2^53, and they match the textual ids used elsewhere in
        // this interface.
        map.insert(QStringLiteral("id"), QString::number(items.id(index)));
        map.insert(QStringLiteral("category_id"), QString::number(items.categoryId(index)));
        maps.append(map);
    }
    return maps;
}

void VodController::loadSimilarItems(bool isMovie, const QString &categoryId)
{
    // An id of zero or below starts no load.
    if (const qint64 id = CatalogueSupport::idOf(categoryId); id > 0)
        Async::fireAndForget(ensureSimilarItemsLoaded(isMovie, id));
}

void VodController::loadMissingArtwork(const QString &episodeId, const QString &seriesName, int seasonNumber)
{
    Async::fireAndForget(findMissingArtwork(episodeId, seriesName, seasonNumber));
}

QCoro::Task<> VodController::findMissingArtwork(QString episodeId, QString seriesName, int seasonNumber)
{
    return m_detail.enrichment().findMissingArtwork(std::move(episodeId), std::move(seriesName), seasonNumber);
}

bool VodController::holdsDetailOf(bool isMovie, const QString &id) const
{
    return m_detail.holdsDetailOf(isMovie, id);
}

QString VodController::movieStreamUrlOf(const QString &id, const QString &name) const
{
    // The image is left empty because only the address is wanted; the reason for a failure is
    // dropped.
    const Result<QString> url = movieStreamUrl(listItemFor(true, id, name, QString()));
    return url ? url.value() : QString();
}

QString VodController::episodeStreamUrlOf(const QString &episodeId) const
{
    return m_launcher.episodeStreamUrlOf(episodeId);
}

VodItem VodController::listItemFor(bool isMovie, const QString &id, const QString &name, const QString &image) const
{
    return catalogue(isMovie).listItemFor(id, name, image);
}

bool VodController::playTitle(bool isMovie, const QString &id, const QString &name, const QString &image)
{
    return m_launcher.playTitle(isMovie, id, name, image);
}

qint64 VodController::resumePositionOf(bool isMovie, const QString &id) const
{
    return m_watch.resumePositionOf(isMovie, id);
}

double VodController::episodeWatchedShare(const QString &episodeId, qint64 lengthSeconds) const
{
    return m_watch.episodeWatchedShare(episodeId, lengthSeconds);
}

bool VodController::isInWatchlist(bool isMovie, const QString &id) const
{
    return m_watch.isInWatchlist(isMovie, id);
}

void VodController::toggleWatchlist(bool isMovie, const QString &id, const QString &name, const QString &image)
{
    m_watch.toggleWatchlist(isMovie, id, name, image);
}

QVariantMap VodController::resumeEpisodeOf(const QString &seriesId) const
{
    return m_watch.resumeEpisodeOf(seriesId);
}

QCoro::Task<> VodController::openEpisode(QString episodeId, QString seriesName, qint64 previewSecond)
{
    return m_launcher.openEpisode(std::move(episodeId), std::move(seriesName), previewSecond);
}

void VodController::openEpisodeFromCard(const QString &episodeId, const QString &seriesName, qint64 previewSecond)
{
    Async::fireAndForget(openEpisode(episodeId, seriesName, previewSecond));
}

void VodController::playEpisode(const Episode &episode, const QString &seriesName, bool replace)
{
    m_launcher.playEpisode(episode, seriesName, replace);
}

void VodController::playEpisodeWithId(const QString &episodeId, const QString &seriesName, bool replace)
{
    m_launcher.playEpisodeWithId(episodeId, seriesName, replace);
}

void VodController::playNextEpisode(const QString &episodeId, const QString &seriesName)
{
    m_launcher.playNextEpisode(episodeId, seriesName);
}

void VodController::playPreviousEpisode(const QString &episodeId, const QString &seriesName)
{
    m_launcher.playPreviousEpisode(episodeId, seriesName);
}

bool VodController::hasNextEpisode(const QString &episodeId, const QString &) const
{
    return m_launcher.hasNextEpisode(episodeId);
}

QString VodController::nextEpisodeLabel(const QString &episodeId, const QString &) const
{
    return m_launcher.nextEpisodeLabel(episodeId);
}

std::optional<QString> VodController::accountServerBase() const
{
    // Read from the service at each call rather than stored, so image addresses follow a change of
    // credentials.
    return serverBaseOf(m_services.xtream.credentials());
}

QString VodController::resolveImageUrl(const QString &reference) const
{
    return joinImageUrl(accountServerBase(), reference);
}

QUrl VodController::posterUrl(const QString &reference) const
{
    // The reference is joined to the server address first and judged afterwards, so a relative
    // path is tested as the full address it becomes.
    return posterAddress(resolveImageUrl(reference));
}

int VodController::categoryItemCount(bool isMovie, const QString &categoryId) const
{
    return catalogue(isMovie).itemCount(categoryId);
}

void VodController::reapplyLocks()
{
    // Both catalogues are filtered before the revision is raised, so whatever recomputes on the
    // new revision finds lists that already follow the current locks.
    m_movies.reapplyLocks();
    m_series.reapplyLocks();
    // The similar row leaves out what is locked now.
    m_locks.raiseRevision();
}

QVariantList VodController::categoryMaps(const QList<Category> &categories)
{
    QVariantList maps;
    // Ids become text for QML: a category 7 named "Drama" gives {"id": "7", "name": "Drama"}. The
    // order is kept, and an empty list gives an empty one.
    for (const Category &category : categories)
        maps.append(QVariantMap{{QStringLiteral("id"), QString::number(category.id)}, {QStringLiteral("name"), category.name}});
    return maps;
}
