#include "vod/vod_controller.h"

#include "accounts/models/category_access.h"
#include "accounts/models/category_cache.h"
#include "accounts/playlists/m3u_loading.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "core/async/with_timeout.h"
#include "core/stable_hash.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "vod/playlist_series.h"
#include "vod/vod_items_decoder.h"
#include "vod/vod_log.h"
#include "vod/watchlist/image_url.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QJsonArray>
#include <QTimer>

namespace {
const QString vodLogTag = QStringLiteral("[VodController] ");
const QString allId = QStringLiteral("-1");

Category allCategory()
{
    return {-1, QStringLiteral("All")};
}

QString kindName(bool isMovie)
{
    return isMovie ? QStringLiteral("movies") : QStringLiteral("series");
}

VodItemList itemsBetween(const VodItemList &items, qsizetype from, qsizetype to)
{
    QList<qsizetype> indexes;
    for (qsizetype index = from; index < std::min(to, items.size()); ++index)
        indexes.append(index);
    return items.pick(indexes);
}

// The categories of a playlist's entries of one kind, in order of first appearance.
void addPlaylistCategory(const PlaylistEntry &entry, QList<Category> &categories, QSet<QString> &seen)
{
    if (!seen.contains(entry.category)) {
        seen.insert(entry.category);
        categories.append({stableHash64(QStringView(entry.category)), entry.category});
    }
}
} // namespace

VodController::VodController(VodServices services, QObject *parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_cache(std::make_unique<VodCatalogueCache>(QString::fromLatin1(cacheBoxName),
                                                  m_services.boxes.filePath(QString::fromLatin1(cacheBoxName))))
{
    m_movies.isMovie = true;
    m_movies.shown = new VodItemModel(this);
    m_series.isMovie = false;
    m_series.shown = new VodItemModel(this);
}

VodController::~VodController()
{
    *m_alive = false;
}

void VodController::onInit()
{
    Async::fireAndForget(initData());
}

QCoro::Task<> VodController::initData()
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!co_await m_services.credentialsReady.credentialsReady(m_services.credentialsWait))
        Log::info(lcVod(), vodLogTag + QStringLiteral("credentialsReady timeout"));
    if (!*alive)
        co_return;
    Log::debug(lcVod(), QStringLiteral("DEBUG-TRACE: Starting vod_controller _initData"));
    co_await detectSourceKind();
    if (!*alive)
        co_return;
    // The cache box is opened by the cache's own worker, off this thread.
    co_await loadHiddenCategoryIds();
    if (*alive)
        co_await readCategoryLocks();
}

QCoro::Task<> VodController::detectSourceKind()
{
    const std::shared_ptr<bool> alive = m_alive;
    const CredentialsStore credentials(m_services.secure, m_services.preferences);
    const std::optional<qint64> id = co_await credentials.readCurrentUserId();
    if (!*alive)
        co_return;
    m_accountId = id;
    m_user.reset();
    if (id && m_services.boxes.isOpen(QStringLiteral("users_box")))
        m_user = RecordBox<UserAdapter>(m_services.boxes.box(QStringLiteral("users_box"))).get(*id);
    m_isXtream = !m_user || m_user->sourceType == SourceType::xtreamCodes;
}

QCoro::Task<> VodController::loadHiddenCategoryIds()
{
    if (!m_services.categoryRules.readHiddenCategoryIds)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    const QStringList ids = co_await m_services.categoryRules.readHiddenCategoryIds();
    if (!*alive)
        co_return;
    m_movies.hiddenIds = QSet<QString>(ids.begin(), ids.end());
    m_series.hiddenIds = m_movies.hiddenIds;
    notifyCategories(m_movies);
    notifyCategories(m_series);
}

QCoro::Task<> VodController::readCategoryLocks()
{
    const std::shared_ptr<bool> alive = m_alive;
    std::optional<QStringList> locked = QStringList();
    if (m_services.categoryRules.readLockedCategoryIds) {
        locked = co_await m_services.categoryRules.readLockedCategoryIds();
        if (!*alive)
            co_return;
    }
    if (locked == m_lockedIds)
        co_return;
    // A category locked anew asks for the PIN again, even if it was unlocked before.
    if (locked && m_lockedIds) {
        for (const QString &id : std::as_const(*locked)) {
            if (!m_lockedIds->contains(id))
                m_unlockedIds.remove(id);
        }
    }
    m_lockedIds = std::move(locked);
    reapplyLocks();
}

void VodController::requestCategoryAccess(const QString &categoryId)
{
    answerCategoryAccess(this, categoryId);
}

bool VodController::isCategoryLocked(const QString &categoryId) const
{
    if (categoryId == allId || m_unlockedIds.contains(categoryId))
        return false;
    // Until the list is read, and when it cannot be, every category counts as locked.
    return !m_lockedIds || m_lockedIds->contains(categoryId);
}

QCoro::Task<bool> VodController::unlockCategory(QString categoryId, QString pin)
{
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 account = m_account;
    const bool right = m_services.categoryRules.checkAppPin && co_await m_services.categoryRules.checkAppPin(pin);
    if (!*alive || !right || account != m_account)
        co_return false;
    m_unlockedIds.insert(categoryId);
    reapplyLocks();
    co_return true;
}

void VodController::requestUnlock(const QString &categoryId, const QString &pin)
{
    Async::fireAndForget([](VodController *self, QString id, QString entered) -> QCoro::Task<> {
        const std::shared_ptr<bool> alive = self->m_alive;
        const bool unlocked = co_await self->unlockCategory(id, std::move(entered));
        if (!*alive)
            co_return;
        if (unlocked)
            Q_EMIT self->categoryUnlocked(id);
        else
            Q_EMIT self->categoryUnlockRefused(id);
    }(this, categoryId, pin));
}

VodItemList VodController::visible(const VodItemList &items) const
{
    if (m_lockedIds && m_lockedIds->isEmpty())
        return items;
    return items.pick(indexesWhere(items, [&](qsizetype index) {
        return !isCategoryLocked(QString::number(items.categoryId(index)));
    }));
}

void VodController::reapplyLocks()
{
    for (Catalogue *catalogue : {&m_movies, &m_series}) {
        const auto stored = catalogue->byCategory.constFind(catalogue->selectedId);
        if (stored != catalogue->byCategory.constEnd())
            catalogue->shown->setItems(visible(*stored));
    }
    // The similar row leaves out what is locked now.
    ++m_lockRevision;
    Q_EMIT locksChanged();
}

QList<Category> VodController::categoriesWithAll(const Catalogue &catalogue) const
{
    QList<Category> categories{allCategory()};
    for (const Category &category : catalogue.categories) {
        if (!catalogue.hiddenIds.contains(QString::number(category.id)))
            categories.append(category);
    }
    return categories;
}

QList<Category> VodController::movieCategoriesWithAll() const
{
    return categoriesWithAll(m_movies);
}

QList<Category> VodController::seriesCategoriesWithAll() const
{
    return categoriesWithAll(m_series);
}

QVariantList VodController::categoryMaps(const QList<Category> &categories) const
{
    QVariantList maps;
    for (const Category &category : categories)
        maps.append(QVariantMap{{QStringLiteral("id"), QString::number(category.id)}, {QStringLiteral("name"), category.name}});
    return maps;
}

QVariantList VodController::movieCategoriesWithAllMaps() const
{
    return categoryMaps(movieCategoriesWithAll());
}

QVariantList VodController::seriesCategoriesWithAllMaps() const
{
    return categoryMaps(seriesCategoriesWithAll());
}

void VodController::selectAt(Catalogue &catalogue, int index)
{
    const QList<Category> categories = categoriesWithAll(catalogue);
    if (index < 0 || index >= categories.size())
        return;
    const QString id = QString::number(categories.at(index).id);
    catalogue.selectedIndex = index;
    catalogue.selectedId = id;
    ++catalogue.selection;
    Q_EMIT selectionChanged();
    if (isCategoryLocked(id)) {
        catalogue.shown->clear();
        Q_EMIT categoryLocked(id);
        return;
    }
    Async::fireAndForget(fetchItems(catalogue, id));
}

void VodController::selectMovieCategoryAt(int index)
{
    selectAt(m_movies, index);
}

void VodController::selectSeriesCategoryAt(int index)
{
    selectAt(m_series, index);
}

void VodController::selectMovieCategory(const QString &categoryId)
{
    const QList<Category> categories = movieCategoriesWithAll();
    for (int index = 0; index < categories.size(); ++index) {
        if (QString::number(categories.at(index).id) == categoryId)
            return selectAt(m_movies, index);
    }
}

void VodController::selectSeriesCategory(const QString &categoryId)
{
    const QList<Category> categories = seriesCategoriesWithAll();
    for (int index = 0; index < categories.size(); ++index) {
        if (QString::number(categories.at(index).id) == categoryId)
            return selectAt(m_series, index);
    }
}

void VodController::beginLoad()
{
    if (++m_loads == 1)
        Q_EMIT isLoadingChanged();
}

void VodController::endLoad()
{
    if (--m_loads > 0)
        return;
    Q_EMIT isLoadingChanged();
    if (m_refreshPending) {
        m_refreshPending = false;
        // Queued: the finishing load still has its own steps to take.
        QTimer::singleShot(0, this, [this] { Async::fireAndForget(refreshAllData()); });
    }
}

void VodController::setError(const QString &error)
{
    m_errorMessage = error;
    Q_EMIT errorMessageChanged();
}

void VodController::notifyCategories(const Catalogue &catalogue)
{
    if (catalogue.isMovie)
        Q_EMIT movieCategoriesChanged();
    else
        Q_EMIT seriesCategoriesChanged();
}

QCoro::Task<> VodController::ensurePlaylistLoaded()
{
    const std::shared_ptr<bool> alive = m_alive;
    if (m_playlistLoaded)
        co_return;
    if (m_playlistLoading) {
        co_await qCoro(this, &VodController::playlistSettled);
        co_return;
    }
    m_playlistLoading = true;
    const quint64 account = m_account;
    const std::optional<User> user = m_user;
    VodItemList movies;
    PlaylistSeries series;
    QList<Category> movieCategories, seriesCategories;
    QSet<QString> movieSeen, seriesSeen;
    const auto add = [&](const PlaylistEntry &entry) {
        if (entry.type == MediaType::movie) {
            movies.append(VodItem::fromPlaylistEntry(entry, true));
            addPlaylistCategory(entry, movieCategories, movieSeen);
        } else if (entry.type == MediaType::series) {
            series.add(entry);
            addPlaylistCategory(entry, seriesCategories, seriesSeen);
        }
    };
    if (user && user->sourceType == SourceType::freeContent && m_services.publicMovieContent) {
        const QList<PlaylistEntry> entries = co_await m_services.publicMovieContent();
        for (const PlaylistEntry &entry : entries)
            add(entry);
    } else if (user && (user->sourceType == SourceType::m3uUrl || user->sourceType == SourceType::m3uFile)) {
        const QString path = user->sourceType == SourceType::m3uFile ? user->m3uFilePath.value_or(user->url) : QString();
        PlaylistEntryList entries;
        if (user->sourceType == SourceType::m3uUrl)
            entries = co_await M3uParser::parseM3uUrl(m_services.client, user->url);
        else if (!path.isEmpty())
            entries = co_await M3uParser::parseM3uFile(path);
        for (qsizetype index = 0; index < entries.size(); ++index) {
            if (entries.type(index) != MediaType::live)
                add(entries.at(index));
        }
    }
    if (!*alive)
        co_return;
    m_playlistLoading = false;
    if (account == m_account) {
        m_movies.playlistItems = movies;
        m_series.playlistItems = series.items();
        m_playlistSeries = std::move(series);
        m_movies.categories = m_isXtream ? m_movies.categories : movieCategories;
        m_series.categories = m_isXtream ? m_series.categories : seriesCategories;
        m_playlistLoaded = true;
    }
    Q_EMIT playlistSettled();
}

QCoro::Task<> VodController::fetchVodCategories()
{
    return fetchCategories(m_movies);
}

QCoro::Task<> VodController::fetchSeriesCategories()
{
    return fetchCategories(m_series);
}

QCoro::Task<> VodController::fetchCategories(Catalogue &catalogue)
{
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 account = m_account;
    const QString kind = catalogue.isMovie ? QStringLiteral("vod") : QStringLiteral("series");
    Log::debug(lcVod(), catalogue.isMovie ? QStringLiteral("DEBUG-TRACE: Starting fetchVodCategories")
                                          : QStringLiteral("DEBUG-TRACE: Starting fetchSeriesCategories"));
    beginLoad();
    // The categories are fetched anew when their rules may have changed (the settings closed).
    co_await readCategoryLocks();
    if (!*alive)
        co_return;
    std::optional<QString> failure;
    if (!m_isXtream) {
        co_await ensurePlaylistLoaded();
    } else {
        if (m_accountId && catalogue.categories.isEmpty()) {
            const QList<Category> cached = co_await getUserCategories(m_services.secure, *m_accountId, kind);
            if (*alive && account == m_account && !cached.isEmpty() && catalogue.categories.isEmpty()) {
                catalogue.categories = cached;
                notifyCategories(catalogue);
                Log::info(lcVod(), vodLogTag + QStringLiteral("Loaded %1 %2 categories from local storage cache").arg(cached.size()).arg(kind));
            }
        }
        if (*alive && account == m_account) {
            auto request = catalogue.isMovie ? m_services.xtream.getVodCategories() : m_services.xtream.getSeriesCategories();
            const std::optional<Result<QList<Category>>> answer =
                co_await Async::withTimeout(std::move(request), m_services.categoryLimit);
            // The deadline can pass after the controller has gone.
            if (!*alive)
                co_return;
            if (!answer)
                failure = QStringLiteral("Loading the categories took longer than %1 s").arg(m_services.categoryLimit.count() / 1000.0);
            else if (!*answer)
                failure = answer->error();
            else if (account == m_account)
                catalogue.categories = answer->value();
        }
    }
    if (!*alive)
        co_return;
    if (account == m_account) {
        if (failure) {
            Log::warning(lcVod(), vodLogTag + QStringLiteral("fetch %1 categories FAILED with error: ").arg(kind) + *failure);
            setError(*failure);
            catalogue.categoriesFailed = true;
        } else {
            catalogue.categoriesFailed = false;
            Log::info(lcVod(), vodLogTag + QStringLiteral("fetch %1 categories: successfully loaded %2 categories").arg(kind).arg(catalogue.categories.size()));
            if (m_accountId)
                Async::fireAndForget(saveUserCategories(m_services.secure, *m_accountId, kind, catalogue.categories));
        }
        notifyCategories(catalogue);
        if (!catalogue.categories.isEmpty() && catalogue.selectedId.isEmpty()) {
            const QList<Category> withAll = categoriesWithAll(catalogue);
            selectAt(catalogue, withAll.size() >= 2 ? 1 : 0);
        }
    }
    endLoad();
}

QCoro::Task<> VodController::fetchMoviesForCategory(QString categoryId)
{
    return fetchItems(m_movies, std::move(categoryId));
}

QCoro::Task<> VodController::fetchSeriesForCategory(QString categoryId)
{
    return fetchItems(m_series, std::move(categoryId));
}

void VodController::showStored(Catalogue &catalogue, const QString &categoryId)
{
    const VodItemList shown = visible(catalogue.byCategory.value(categoryId));
    catalogue.shown->setItems(shown.first(batchSize));
    if (shown.size() <= batchSize)
        return;
    const quint64 selection = catalogue.selection;
    const quint64 account = m_account;
    // The list as it is then: a change of the locks may have put the whole list there meanwhile.
    QTimer::singleShot(0, this, [this, &catalogue, categoryId, selection, account] {
        if (catalogue.selection == selection && account == m_account)
            catalogue.shown->growTo(visible(catalogue.byCategory.value(categoryId)));
    });
}

QCoro::Task<> VodController::fetchItems(Catalogue &catalogue, QString categoryId)
{
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 account = m_account;
    // Until the locks are read every category counts as locked, which would empty "All".
    if (!m_lockedIds) {
        co_await readCategoryLocks();
        if (!*alive || account != m_account)
            co_return;
    }
    if (!catalogue.byCategory.value(categoryId).isEmpty()) {
        showStored(catalogue, categoryId);
        co_return;
    }
    if (catalogue.loading.contains(categoryId))
        co_return;
    catalogue.loading.insert(categoryId);
    beginLoad();
    catalogue.shown->clear();
    // The cache is the requesting account's: a read or a load that another account outlives is dropped.
    const std::optional<qint64> owner = m_accountId;
    if (categoryId == allId && owner && m_isXtream) {
        const quint64 selection = catalogue.selection;
        VodCatalogueCache::Reading reading = m_cache->read(*owner, catalogue.isMovie, batchSize);
        // The first rows show while the rest of a long list is still being decoded.
        const std::optional<VodItemList> head = co_await reading.head;
        if (!*alive)
            co_return;
        const bool headShown = head && !head->isEmpty() && account == m_account && m_accountId == owner
                               && catalogue.selection == selection;
        const int headLocks = m_lockRevision;
        if (headShown)
            catalogue.shown->setItems(visible(*head));
        std::optional<VodItemList> cached = co_await reading.whole;
        if (!*alive)
            co_return;
        if (account != m_account) {
            endLoad();
            co_return;
        }
        if (m_accountId != owner) {
            // Another account is current now: its own cache, then its own list.
            catalogue.loading.remove(categoryId);
            endLoad();
            co_await fetchItems(catalogue, categoryId);
            co_return;
        }
        const bool headStillShown = headShown && catalogue.selection == selection;
        if (cached && !cached->isEmpty()) {
            catalogue.loading.remove(categoryId);
            storeList(catalogue, categoryId, *cached);
            // The shown head grows into the whole list, keeping the row the user is on; under other
            // locks its rows change in place.
            if (headStillShown && headLocks == m_lockRevision)
                catalogue.shown->growTo(visible(*cached));
            else if (headStillShown)
                catalogue.shown->replaceItems(visible(*cached));
            else if (catalogue.selection == selection)
                showStored(catalogue, categoryId);
            endLoad();
            Async::fireAndForget(refreshInPlace(catalogue, account, *owner, selection));
            co_return;
        }
        // The rest could not be read: the panel's list comes in place of the head.
        if (headStillShown)
            catalogue.shown->clear();
    }
    if (!m_isXtream) {
        co_await ensurePlaylistLoaded();
        if (!*alive)
            co_return;
        if (account == m_account) {
            const VodItemList &all = catalogue.playlistItems;
            const VodItemList items = categoryId == allId ? all : all.pick(indexesWhere(all, [&](qsizetype index) {
                return QString::number(all.categoryId(index)) == categoryId;
            }));
            if (!items.isEmpty())
                storeList(catalogue, categoryId, items);
            if (catalogue.selectedId == categoryId)
                catalogue.shown->setItems(visible(items));
            catalogue.loading.remove(categoryId);
        }
        endLoad();
        co_return;
    }
    co_await fetchXtreamItems(catalogue, categoryId, account, owner);
}

VodItemList VodController::convertMaps(const QList<QJsonObject> &maps, qsizetype from, qsizetype to, bool isMovie) const
{
    const GenreLookup genres = genreLookup();
    VodItemList items;
    items.reserve(to - from);
    qsizetype skipped = 0;
    for (qsizetype index = from; index < to; ++index) {
        if (std::optional<VodItem> item = VodItem::fromXtreamJson(maps.at(index), isMovie, genres))
            items.append(*item);
        else
            ++skipped;
    }
    if (skipped > 0)
        Log::warning(lcVod(), vodLogTag + QStringLiteral("skipped %1 unreadable items").arg(skipped));
    return items;
}

GenreLookup VodController::genreLookup() const
{
    return m_services.genres ? m_services.genres() : GenreLookup();
}

QCoro::Task<Result<VodItemList>> VodController::fetchXtreamList(bool isMovie, QString categoryId)
{
    const std::shared_ptr<bool> alive = m_alive;
    XtreamApiService &xtream = m_services.xtream;
    const QString action = isMovie ? QStringLiteral("get_vod_streams") : QStringLiteral("get_series");
    const QString gone = QStringLiteral("the catalogue was closed");
    // Named locals, not temporaries, in awaited expressions: GCC 12 destroys those twice.
    const QString listCategory = categoryId == allId ? QString() : categoryId;
    const Result<QByteArray> body = co_await xtream.getStreamListBody(action, listCategory);
    if (!*alive)
        co_return Result<VodItemList>::failure(gone);
    if (!body)
        co_return Result<VodItemList>::failure(body.error());
    // Copied: the decoder runs on a worker while the user may change the filter.
    ListItemFilter keep = [filter = xtream.contentFilter()](const JsonField &categoryName, const JsonField &isAdult) {
        return filter.keepListItem(categoryName, isAdult);
    };
    QFuture<Result<VodItemList>> decoding = decodeVodItems(body.value(), isMovie, std::move(keep), genreLookup());
    Result<VodItemList> items = co_await decoding;
    if (!*alive)
        co_return Result<VodItemList>::failure(gone);
    // Some panels answer a series category with a map; the service then filters the whole list.
    if (!items && !isMovie && categoryId != allId && items.error().startsWith(QLatin1String("Expected List"))) {
        const Result<QList<QJsonObject>> maps = co_await xtream.getSeriesStreamsByCategoryId(categoryId);
        if (!*alive)
            co_return Result<VodItemList>::failure(gone);
        co_return maps ? Result<VodItemList>::success(convertMaps(maps.value(), 0, maps.value().size(), isMovie))
                       : Result<VodItemList>::failure(maps.error());
    }
    if (!items) {
        Log::warning(lcVod(), vodLogTag + QStringLiteral("%1 list unreadable: ").arg(kindName(isMovie)) + items.error());
        co_return Result<VodItemList>::success({});
    }
    co_return items;
}

QCoro::Task<> VodController::fetchXtreamItems(Catalogue &catalogue, QString categoryId, quint64 account, std::optional<qint64> owner)
{
    const std::shared_ptr<bool> alive = m_alive;
    QCoro::Task<Result<VodItemList>> request = fetchXtreamList(catalogue.isMovie, categoryId);
    Result<VodItemList> items = co_await std::move(request);
    if (!*alive)
        co_return;
    if (!items) {
        if (account == m_account) {
            setError(items.error());
            catalogue.loading.remove(categoryId);
        }
        endLoad();
        co_return;
    }
    VodItemList full = std::move(items).value();
    co_await showInBatches(catalogue, categoryId, std::move(full), account, owner);
}

QCoro::Task<> VodController::refreshInPlace(Catalogue &catalogue, quint64 account, qint64 owner, quint64 selection)
{
    const std::shared_ptr<bool> alive = m_alive;
    QCoro::Task<Result<VodItemList>> request = fetchXtreamList(catalogue.isMovie, allId);
    Result<VodItemList> items = co_await std::move(request);
    if (!*alive || account != m_account || m_accountId != owner)
        co_return;
    if (!items) {
        Log::warning(lcVod(), vodLogTag + QStringLiteral("refresh of the cached %1 failed, the cached list stays: ").arg(kindName(catalogue.isMovie))
                                  + items.error());
        co_return;
    }
    const VodItemList full = std::move(items).value();
    if (full.isEmpty())
        catalogue.byCategory.remove(allId);
    else
        storeList(catalogue, allId, full);
    if (catalogue.selection == selection || catalogue.selectedId == allId)
        catalogue.shown->replaceItems(visible(full));
    m_cache->write(owner, catalogue.isMovie, full);
}

QCoro::Task<> VodController::showInBatches(Catalogue &catalogue, QString categoryId, VodItemList full, quint64 account,
                                           std::optional<qint64> owner)
{
    const std::shared_ptr<bool> alive = m_alive;
    quint64 shownSelection = catalogue.selection;
    for (qsizetype from = 0; from < full.size() || from == 0; from += batchSize) {
        if (account == m_account && catalogue.selectedId == categoryId) {
            // Picked again while loading: the grid was emptied, so it gets everything shown so far.
            if (catalogue.selection != shownSelection || from == 0)
                catalogue.shown->setItems(visible(full.first(from + batchSize)));
            else
                catalogue.shown->appendItems(visible(itemsBetween(full, from, from + batchSize)));
            shownSelection = catalogue.selection;
        }
        if (from == 0)
            endLoad();
        if (from + batchSize >= full.size() || account != m_account)
            break;
        co_await QCoro::sleepFor(m_services.batchPause);
        if (!*alive)
            co_return;
    }
    if (account != m_account)
        co_return;
    catalogue.loading.remove(categoryId);
    if (!full.isEmpty())
        storeList(catalogue, categoryId, full);
    // Written on the cache's worker; an empty answer removes what was cached.
    if (categoryId == allId && owner && owner == m_accountId)
        m_cache->write(*owner, catalogue.isMovie, full);
}

void VodController::storeList(Catalogue &catalogue, const QString &categoryId, const VodItemList &items)
{
    catalogue.byCategory.insert(categoryId, items);
    Async::fireAndForget(indexSimilarTitles(catalogue));
}

QCoro::Task<> VodController::indexSimilarTitles(Catalogue &catalogue)
{
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 build = ++catalogue.similarBuild;
    QList<VodItemList> lists{catalogue.shown->items()};
    for (const VodItemList &items : std::as_const(catalogue.byCategory))
        lists.append(items);
    QFuture<SimilarTitles> building = SimilarTitles::build(std::move(lists));
    SimilarTitles titles = co_await building;
    if (*alive && build == catalogue.similarBuild)
        catalogue.similar = std::move(titles);
}

void VodController::reload()
{
    Async::fireAndForget(refreshAllData());
}

QCoro::Task<> VodController::refreshAllData()
{
    if (isLoading()) {
        m_refreshPending = true;
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    ++m_account;
    const quint64 account = m_account;
    for (Catalogue *catalogue : {&m_movies, &m_series}) {
        catalogue->selectedId.clear();
        catalogue->selectedIndex = -1;
        ++catalogue->selection;
        catalogue->categories.clear();
        catalogue->byCategory.clear();
        catalogue->loading.clear();
        catalogue->similarTried.clear();
        catalogue->playlistItems = {};
        catalogue->similar = {};
        ++catalogue->similarBuild;
        catalogue->shown->clear();
        notifyCategories(*catalogue);
    }
    m_filters.searchQuery.clear();
    m_unlockedIds.clear();
    m_lockedIds.reset();
    m_playlistLoaded = false;
    m_playlistSeries = {};
    Q_EMIT selectionChanged();
    Q_EMIT filtersChanged();
    beginLoad();
    co_await detectSourceKind();
    if (*alive && account == m_account)
        co_await loadHiddenCategoryIds();
    if (*alive && account == m_account)
        co_await readCategoryLocks();
    if (!*alive)
        co_return;
    if (account == m_account) {
        QCoro::Task<> movies = fetchVodCategories();
        QCoro::Task<> series = fetchSeriesCategories();
        co_await movies;
        co_await series;
    }
    if (!*alive)
        co_return;
    endLoad();
}

QCoro::Task<> VodController::ensureSimilarItemsLoaded(bool isMovie, qint64 categoryId)
{
    Catalogue &catalogue = isMovie ? m_movies : m_series;
    if (categoryId < 1) {
        const QList<Category> withAll = categoriesWithAll(catalogue);
        const auto first = std::find_if(withAll.begin(), withAll.end(), [](const Category &category) { return category.id > 0; });
        if (first == withAll.end())
            co_return;
        categoryId = first->id;
    }
    const QString id = QString::number(categoryId);
    if (!catalogue.byCategory.value(id).isEmpty() || catalogue.similarTried.contains(id) || !m_isXtream || isCategoryLocked(id))
        co_return;
    catalogue.similarTried.insert(id);
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 account = m_account;
    auto request = isMovie ? m_services.xtream.getVodStreamsByCategoryId(id) : m_services.xtream.getSeriesStreamsByCategoryId(id);
    const Result<QList<QJsonObject>> answer = co_await std::move(request);
    if (!*alive || account != m_account)
        co_return;
    if (!answer) {
        Log::warning(lcVod(), vodLogTag + QStringLiteral("ensureSimilarItemsLoaded error: ") + answer.error());
        co_return;
    }
    const VodItemList items = convertMaps(answer.value(), 0, std::min(similarItemsLoaded, answer.value().size()), isMovie);
    if (items.isEmpty() || !catalogue.byCategory.value(id).isEmpty())
        co_return;
    catalogue.byCategory.insert(id, items);
    co_await indexSimilarTitles(catalogue);
    if (!*alive)
        co_return;
    ++m_itemsVersion;
    Q_EMIT itemsVersionChanged();
}

VodItemList VodController::filtered(const Catalogue &catalogue) const
{
    return catalogue.shown->items().pick(filteredIndexes(catalogue.isMovie));
}

VodItemList VodController::filteredItems() const
{
    return filtered(m_movies);
}

void VodController::setSearchQuery(const QString &query)
{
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

std::optional<QString> VodController::accountServerBase() const
{
    return serverBaseOf(m_services.xtream.credentials());
}

QString VodController::resolveImageUrl(const QString &reference) const
{
    return joinImageUrl(accountServerBase(), reference);
}

QUrl VodController::posterUrl(const QString &reference) const
{
    return posterAddress(resolveImageUrl(reference));
}

QList<qsizetype> VodController::filteredIndexes(bool isMovie) const
{
    const Catalogue &catalogue = isMovie ? m_movies : m_series;
    const GenreLookup genres = catalogue.isMovie ? GenreLookup() : genreLookup();
    return CatalogueFilter(m_filters, catalogue.categories, catalogue.isMovie, genres).passingIndexes(catalogue.shown->items());
}

void VodController::loadInitialContent(bool isMovie)
{
    Catalogue &catalogue = isMovie ? m_movies : m_series;
    if (catalogue.categories.isEmpty()) {
        // The categories' load selects the first real category itself.
        Async::fireAndForget(fetchCategories(catalogue));
        return;
    }
    Async::fireAndForget(showInitialContent(catalogue));
}

QCoro::Task<> VodController::showInitialContent(Catalogue &catalogue)
{
    const std::shared_ptr<bool> alive = m_alive;
    const quint64 account = m_account;
    // Opening the page is a use of the locks: the first category may have been locked meanwhile.
    co_await readCategoryLocks();
    if (!*alive || account != m_account)
        co_return;
    if (catalogue.selectedId.isEmpty()) {
        const QList<Category> withAll = categoriesWithAll(catalogue);
        selectAt(catalogue, withAll.size() >= 2 && withAll.first().id == -1 ? 1 : 0);
    } else if (isCategoryLocked(catalogue.selectedId)) {
        catalogue.shown->clear();
        Q_EMIT categoryLocked(catalogue.selectedId);
    } else if (catalogue.shown->rowCount() == 0) {
        Async::fireAndForget(fetchItems(catalogue, catalogue.selectedId));
    }
}

int VodController::categoryItemCount(bool isMovie, const QString &categoryId) const
{
    const Catalogue &catalogue = isMovie ? m_movies : m_series;
    if (categoryId == catalogue.selectedId && catalogue.shown->rowCount() > 0)
        return catalogue.shown->rowCount();
    return int(catalogue.byCategory.value(categoryId).size());
}
