/*
 * Runs the radio screen: it fills a station grid, keeps favourites and the user's own stations in
 * two boxes, searches the directory and starts playback. Grid requests end in loadSection or
 * runSearch, which await the stations and then update the shown list, the error and the loading
 * flag. Each of them takes a new generation number first and drops its answer if a newer one has
 * been taken meanwhile; the directory search does the same with a counter of its own.
 * m_allStations keeps the last section that was not empty, as the source for local filtering and
 * for a cleared search. Boxes open in the background, so the code that uses them has to cope with
 * a null box.
 */
#include "radio/radio_controller.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"
#include "player/controller/player_controller.h"
#include "radio/radio_log.h"
#include "radio/radio_station_list.h"

#include <QJsonObject>
#include <QPointer>

namespace {
const QString logTag = QStringLiteral("[RadioController] ");
// The limit holds for one box. Boxes open in turn, so the waits add up: a second box may have to
// wait out the first one's 2 seconds before its own begin.
constexpr std::chrono::milliseconds boxOpenLimit{2000};

// Wraps stations that are already at hand in a task, so that loadSection can await the box
// sections just like the network ones.
QCoro::Task<RadioBrowserService::Stations> ready(QList<RadioStation> stations)
{
    co_return RadioBrowserService::Stations::success(std::move(stations));
}

void logLine(const QString &line)
{
    Log::info(lcRadio(), logTag + line);
}

// The player also takes rtmp, udp and other schemes; a directory entry may only name a web stream.
bool isWebStream(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

RadioController::RadioController(BoxStore &boxes, PlayerController *player, QUrl directoryUrl, QObject *parent)
    : QObject(parent), m_boxes(boxes), m_player(player), m_browserService(std::move(directoryUrl))
{
    // The player's signal is passed on as this object's own, since isPlaying keeps no copy of the
    // state but asks the player each time.
    if (m_player)
        connect(m_player, &PlayerController::isPlayingChanged, this, &RadioController::isPlayingChanged);
}

bool RadioController::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

void RadioController::start()
{
    // Later calls do nothing, so a screen shown again does not reload the grid.
    if (m_started)
        return;
    m_started = true;
    openFavoritesBox();
    openUserStationsBox();
    // Has an effect only if the favourites box is already open; otherwise openPendingBoxes reads
    // the ids once it has opened.
    loadFavoriteIds();
    loadTopStations();
}

// ---- boxes ----

Box *RadioController::favoritesBox() const
{
    return m_boxes.box(QLatin1String(favoritesBoxName));
}

Box *RadioController::userStationsBox() const
{
    return m_boxes.box(QLatin1String(userStationsBoxName));
}

void RadioController::openFavoritesBox()
{
    if (!favoritesBox())
        openInBackground(QLatin1String(favoritesBoxName));
}

void RadioController::openUserStationsBox()
{
    if (!userStationsBox())
        openInBackground(QLatin1String(userStationsBoxName));
}

void RadioController::openInBackground(const QString &name)
{
    // A name stays in the list until its opening has ended, so asking again meanwhile adds
    // nothing.
    if (m_pendingOpens.contains(name))
        return;
    m_pendingOpens << name;
    // A size of 1 means the list was empty and needs a runner. With favourites queued first, the
    // user stations make it 2, and the loop already running takes them next.
    if (m_pendingOpens.size() == 1)
        Async::fireAndForget(openPendingBoxes());
}

// One box at a time: two openings awaited at once on the same store end in a use-after-free in
// QCoro's signal awaiter, as both wake on each other's settled signal.
QCoro::Task<> RadioController::openPendingBoxes()
{
    // The controller may be destroyed while a box is opening; the guard is checked after the await
    // before any member is touched.
    QPointer<RadioController> self(this);
    while (self && !m_pendingOpens.isEmpty()) {
        const QString name = m_pendingOpens.first();
        const Result<Box *> opened = co_await m_boxes.openWithTimeout(name, boxOpenLimit);
        if (!self)
            co_return;
        // Removed only now, after the await, and on failure as well, so that a later call can
        // queue the same box again.
        m_pendingOpens.removeFirst();
        if (!opened)
            logLine(QStringLiteral("box %1 not opened: %2").arg(name, opened.error()));
        else if (name == QLatin1String(favoritesBoxName))
            loadFavoriteIds();
    }
}

// Replaces the ids in memory with the stored ones. A closed box or a missing entry leaves them as
// they are, while an entry that is no list at all clears them.
void RadioController::loadFavoriteIds()
{
    Box *box = favoritesBox();
    const std::optional<QVariant> stored = box ? box->get(QLatin1String(favoritesKey)) : std::nullopt;
    if (!stored)
        return;
    if (stored->typeId() != QMetaType::QVariantList && stored->typeId() != QMetaType::QStringList) {
        logLine(QStringLiteral("Error loading favorites: the stored favourites are not a list"));
        m_favoriteIds.clear();
        Q_EMIT favoriteIdsChanged();
        return;
    }
    QStringList ids;
    for (const QVariant &id : stored->toList()) {
        // One element that is not a string rejects the whole stored list; the ids in memory stay
        // unchanged.
        if (id.typeId() != QMetaType::QString)
            return;
        ids << id.toString();
    }
    if (ids == m_favoriteIds)
        return;
    m_favoriteIds = ids;
    Q_EMIT favoriteIdsChanged();
}

void RadioController::saveFavoriteIds()
{
    Box *box = favoritesBox();
    // The id list lies in the same box as the favourite stations, under a key of its own beside
    // the entries keyed by uuid.
    if (box && !box->put(QLatin1String(favoritesKey), QVariant(m_favoriteIds)))
        logLine(QStringLiteral("Error saving favorites: ") + box->lastError());
}

// Reads the stations of a box one entry at a time, so that a bad entry costs only itself: it is
// logged and skipped. A null box gives an empty list.
QList<RadioStation> RadioController::readStations(Box *box, const QString &entryError, const QString &readError)
{
    QList<RadioStation> stations;
    if (!box)
        return stations;
    for (const QString &key : box->keys()) {
        const std::optional<QVariant> value = box->get(key);
        if (!value) {
            logLine(readError + QStringLiteral("entry %1 is unreadable").arg(key));
            continue;
        }
        // Passed over without a log line because the favourites box also holds the id list, which
        // is not a map.
        if (value->typeId() != QMetaType::QVariantMap)
            continue;
        Result<RadioStation> station = RadioStation::fromJson(QJsonObject::fromVariantMap(value->toMap()));
        if (station)
            stations << std::move(station).value();
        else
            logLine(entryError + station.error());
    }
    return stations;
}

QList<RadioStation> RadioController::loadFavoriteStations()
{
    // Only asks for the opening and does not wait for it: while the box is still closed, the
    // result is empty.
    openFavoritesBox();
    Box *box = favoritesBox();
    // The count includes the id list. After one favourite is added and removed again, the box can
    // still hold that one entry, so the count is 1 and the list read below is empty.
    const int entries = box ? box->count() : 0;
    logLine(QStringLiteral("Favorites box size: %1").arg(entries));
    if (entries == 0) {
        logLine(QStringLiteral("No favorites found in box"));
        return {};
    }
    const QList<RadioStation> stations = readStations(box, QStringLiteral("Error processing favorite station entry: "),
                                                      QStringLiteral("Error loading favorite stations: "));
    logLine(QStringLiteral("Loaded %1 favorite stations").arg(stations.size()));
    return stations;
}

QList<RadioStation> RadioController::loadUserStations()
{
    openUserStationsBox();
    return readStations(userStationsBox(), QStringLiteral("Error processing user station entry: "),
                        QStringLiteral("Error loading user stations: "));
}

// ---- favourites ----

void RadioController::toggleFavorite(const RadioStation &station)
{
    const QString &uuid = station.stationuuid;
    Box *box = favoritesBox();
    // The ids in memory decide the direction, not the flag of the station passed in, which may be
    // an outdated copy.
    const bool favorite = !m_favoriteIds.contains(uuid);
    bool written = true;
    if (favorite) {
        m_favoriteIds << uuid;
        // The station passed in is const and may carry the old flag, so a copy with the flag set
        // is stored.
        RadioStation stored = station;
        stored.isFavorite = true;
        // A closed box counts as written: the change then lives in memory and no error is shown.
        written = !box || box->put(uuid, stored.toJson().toVariantMap());
    } else {
        m_favoriteIds.removeAll(uuid);
        written = !box || box->remove(uuid);
    }
    // The lists and the ids follow the new state even if the box refused the write; the failure is
    // reported afterwards.
    markFavorite(uuid, favorite);
    Q_EMIT favoriteIdsChanged();
    saveFavoriteIds();
    if (!written) {
        // written can be false only if there was a box, so the pointer is not null here.
        logLine(QStringLiteral("Error toggling favorite: ") + box->lastError());
        setErrorMessage(QStringLiteral("Failed to update favorite status: ") + box->lastError());
    }
}

// The section, the shown list, the directory results and the current station each hold their own
// copy of a station, so the flag has to be set in all of them. The loop does not stop at the first
// match, which covers a uuid listed twice.
void RadioController::markFavorite(const QString &uuid, bool favorite)
{
    for (RadioStation &held : m_allStations)
        if (held.stationuuid == uuid)
            held.isFavorite = favorite;
    m_shown.setFavorite(uuid, favorite);
    m_directoryResults.setFavorite(uuid, favorite);
    if (m_currentStation && m_currentStation->stationuuid == uuid && m_currentStation->isFavorite != favorite) {
        m_currentStation->isFavorite = favorite;
        Q_EMIT currentStationChanged();
    }
}

// ---- my stations ----

void RadioController::addUserStation(const RadioStation &station)
{
    Box *box = userStationsBox();
    // Keyed by uuid, the key that isUserStation and removeUserStation use. With a closed box
    // nothing is stored.
    if (box && !box->put(station.stationuuid, station.toJson().toVariantMap()))
        logLine(QStringLiteral("Error adding user station: ") + box->lastError());
}

void RadioController::addStationFromSearch(const RadioStation &station)
{
    addUserStation(station);
}

void RadioController::addToMyStations(const RadioStation &station)
{
    // Unlike addStationFromSearch, this leaves a stored station as it is. An entry that
    // readStations cannot parse does not count as known and is written anew.
    const QList<RadioStation> stored = loadUserStations();
    const bool known = std::any_of(stored.cbegin(), stored.cend(), [&station](const RadioStation &held) {
        return held.stationuuid == station.stationuuid;
    });
    if (!known)
        addUserStation(station);
}

// Not const because it may start the opening of the box; until that has ended, the answer is
// false.
bool RadioController::isUserStation(const QString &uuid)
{
    openUserStationsBox();
    const Box *box = userStationsBox();
    return box && box->contains(uuid);
}

void RadioController::removeUserStation(const QString &uuid)
{
    Box *box = userStationsBox();
    // Only the box changes; the grid keeps showing the station until the section is loaded again.
    if (box && !box->remove(uuid))
        logLine(QStringLiteral("Error removing user station: ") + box->lastError());
}

// ---- the grid ----

quint64 RadioController::supersede()
{
    // Makes running grid requests outdated. If a section load holds 1 and a search then takes 2,
    // the answer to 1 no longer matches and is dropped.
    return ++m_gridGeneration;
}

void RadioController::showStations(const QList<RadioStation> &stations)
{
    m_shown.setStations(stations);
}

QCoro::Task<> RadioController::loadSection(GridLoad load)
{
    // Kept so that retry can repeat this very load.
    m_lastGridLoad = load;
    const quint64 request = supersede();
    setLoading(true);
    setErrorMessage(QString());
    QPointer<RadioController> self(this);
    const RadioBrowserService::Stations fetched = co_await fetch(load.source);
    // The guard comes first because the generation is a member. An outdated request also leaves
    // the loading flag alone, as that now belongs to the newer one.
    if (!self || request != m_gridGeneration)
        co_return;
    if (!fetched) {
        logLine(load.failureText + fetched.error());
        // The detailed text goes to the log only; the screen gets this fixed message and the offer
        // to retry. The stations shown before stay in the grid.
        setErrorMessage(QStringLiteral("radio_stations_unreachable"), true);
    } else if (fetched.value().isEmpty()) {
        // An empty answer is a notice without a retry, and it replaces neither m_allStations nor
        // the grid.
        setErrorMessage(load.emptyNotice);
    } else {
        m_allStations = fetched.value();
        showStations(m_allStations);
    }
    setLoading(false);
}

// Picks the source of a section. The box sections are read at once, during this call, and the
// others go to the directory.
QCoro::Task<RadioBrowserService::Stations> RadioController::fetch(GridLoad::Source source)
{
    switch (source) {
    case GridLoad::Source::language:
        return m_browserService.getStationsByLanguage();
    case GridLoad::Source::country:
        return m_browserService.getStationsByCountry();
    case GridLoad::Source::favorites:
        return ready(loadFavoriteStations());
    case GridLoad::Source::userStations:
        return ready(loadUserStations());
    case GridLoad::Source::top:
    // Listed to keep the switch complete; runSearch handles searches itself and does not come
    // through here.
    case GridLoad::Source::search:
        break;
    }
    return m_browserService.getTopStations();
}

void RadioController::loadTopStations()
{
    Async::fireAndForget(loadSection(GridLoad{.source = GridLoad::Source::top,
                                              .emptyNotice = QStringLiteral("No stations found"),
                                              .failureText = QStringLiteral("Failed to load top stations: ")}));
}

void RadioController::loadArabicStations()
{
    Async::fireAndForget(loadSection(GridLoad{.source = GridLoad::Source::language,
                                              .emptyNotice = QStringLiteral("No Arabic stations found"),
                                              .failureText = QStringLiteral("Failed to load Arabic stations: ")}));
}

void RadioController::loadCountryStations()
{
    Async::fireAndForget(loadSection(GridLoad{.source = GridLoad::Source::country,
                                              .emptyNotice = QStringLiteral("No stations found for country code: SA"),
                                              .failureText = QStringLiteral("Failed to load stations by country: ")}));
}

void RadioController::loadStationsBySection(const QString &name)
{
    // The match ignores case, and an unknown name falls back to the top list: "Favorites" reads
    // the favourites, while "Jazz" loads the top stations and keeps "Jazz" in the notice.
    const QString key = name.toLower();
    GridLoad::Source source = GridLoad::Source::top;
    if (key == QLatin1String("arabic"))
        source = GridLoad::Source::language;
    else if (key == QLatin1String("saudi arabia"))
        source = GridLoad::Source::country;
    else if (key == QLatin1String("favorites"))
        source = GridLoad::Source::favorites;
    else if (key == QLatin1String("my stations"))
        source = GridLoad::Source::userStations;
    Async::fireAndForget(loadSection(GridLoad{.source = source,
                                              .emptyNotice = QStringLiteral("No stations found for ") + name,
                                              .failureText = QStringLiteral("Failed to load stations by category %1: ").arg(name)}));
}

void RadioController::searchStations(const QString &text)
{
    if (text.isEmpty()) {
        // Clearing the search returns to the last section without a request. A search still under
        // way has to be outdated first, or its answer would overwrite the grid; as it then no
        // longer ends the loading state, that is done here.
        supersede();
        setLoading(false);
        showStations(m_allStations);
        return;
    }
    Async::fireAndForget(runSearch(text));
}

// The text is taken by value because retry passes it from m_lastGridLoad, which the first
// statement overwrites.
QCoro::Task<> RadioController::runSearch(QString text)
{
    m_lastGridLoad = GridLoad{.source = GridLoad::Source::search, .text = text};
    const quint64 request = supersede();
    setLoading(true);
    QPointer<RadioController> self(this);
    const RadioBrowserService::Stations found = co_await m_browserService.searchByName(text);
    if (!self || request != m_gridGeneration)
        co_return;
    if (found) {
        // m_allStations is left alone, so an emptied search field can bring the section back. A
        // search without hits shows an empty grid and sets no notice.
        showStations(found.value());
    } else {
        logLine(QStringLiteral("Failed to search stations: ") + found.error());
        setErrorMessage(QStringLiteral("radio_search_unreachable"), true);
    }
    setLoading(false);
}

void RadioController::filterMyStations(const QString &text)
{
    if (text.isEmpty()) {
        loadStationsBySection(QStringLiteral("my stations"));
        return;
    }
    supersede();
    setLoading(false);
    // Filters whichever section was loaded last, so it yields the user's stations only if that
    // section came before.
    showStations(filterStationsByName(m_allStations, text));
}

void RadioController::searchDirectory(const QString &text)
{
    Async::fireAndForget(runDirectorySearch(text));
}

QCoro::Task<> RadioController::runDirectorySearch(QString text)
{
    // A separate counter, so that this search and the grid do not cancel each other. An outdated
    // search emits neither of the two signals.
    const quint64 request = ++m_directoryGeneration;
    QPointer<RadioController> self(this);
    const RadioBrowserService::Stations found = co_await m_browserService.searchByName(text);
    if (!self || request != m_directoryGeneration)
        co_return;
    if (!found) {
        Q_EMIT directorySearchFailed(text, found.error());
        co_return;
    }
    // Filled before the signal, so that a receiver already finds the new results in the model.
    m_directoryResults.setStations(found.value());
    Q_EMIT directorySearchFinished(text, int(found.value().size()));
}

// ---- playback ----

void RadioController::playStation(const RadioStation &station)
{
    // Checked before any state changes, so a refused address leaves the current station and its
    // playback as they are.
    if (!isWebStream(station.url)) {
        logLine(QStringLiteral("Error playing radio: refused a station address that is not http or https"));
        setErrorMessage(QStringLiteral("Failed to play station: Exception: only http and https stations can be played"));
        return;
    }
    setCurrentStation(station);
    if (!m_player) {
        logLine(QStringLiteral("Error playing radio: no player"));
        setErrorMessage(QStringLiteral("Failed to play station: Exception: no player"));
        return;
    }
    // Icy-MetaData set to 1 asks a streaming server to send titles within the audio stream.
    const HttpHeaders headers{{QStringLiteral("Icy-MetaData"), QStringLiteral("1")},
                              {QStringLiteral("User-Agent"), QStringLiteral("zeltoiptv_player/1.0")}};
    // The lambda captures nothing and gets its values as parameters: these are copied into the
    // coroutine frame, whereas captures would vanish with the temporary lambda at the first
    // suspension.
    Async::fireAndForget([](QPointer<PlayerController> player, QString url, HttpHeaders headers) -> QCoro::Task<> {
        const Result<void> opened = co_await player->playRadio(url, headers);
        if (!opened)
            logLine(QStringLiteral("the station did not open: ") + opened.error());
    }(m_player, station.url, headers));
}

void RadioController::pauseStation()
{
    if (!m_player) {
        setErrorMessage(QStringLiteral("Failed to pause station: Exception: no player"));
        return;
    }
    m_player->pausePlayback();
}

void RadioController::resumeStation()
{
    if (!m_player) {
        setErrorMessage(QStringLiteral("Failed to resume station: Exception: no player"));
        return;
    }
    m_player->resumePlayback();
}

void RadioController::stopStation()
{
    // Without a current station the player is left alone, as it may be playing something else. The
    // test needs m_currentStation, so the station is cleared afterwards.
    if (m_player && m_currentStation)
        m_player->stopAndSaveFinalPosition();
    setCurrentStation(std::nullopt);
}

// ---- observable state ----

void RadioController::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void RadioController::retry()
{
    // A search keeps an earlier failure on show; asked again, it starts clean.
    setErrorMessage(QString());
    // A search goes back through runSearch with its text, since loadSection would fetch the top
    // list for it.
    if (m_lastGridLoad && m_lastGridLoad->source == GridLoad::Source::search)
        Async::fireAndForget(runSearch(m_lastGridLoad->text));
    else if (m_lastGridLoad)
        Async::fireAndForget(loadSection(*m_lastGridLoad));
    else
        loadTopStations();
}

void RadioController::setErrorMessage(const QString &message, bool retryable)
{
    // Text and retry flag change together under one signal, so the same text with another flag
    // still counts as a change.
    if (m_errorMessage == message && m_canRetry == retryable)
        return;
    m_errorMessage = message;
    m_canRetry = retryable;
    Q_EMIT errorMessageChanged();
}

void RadioController::setCurrentStation(std::optional<RadioStation> station)
{
    // Compares the whole station, so playing the same one again emits no signal.
    if (m_currentStation == station)
        return;
    m_currentStation = std::move(station);
    Q_EMIT currentStationChanged();
}
