/*
 * Loads what the home page shows for the stored account, in coroutines that run detached on the UI
 * thread. start() reads the toggles and the user side by side; once the name is known, a
 * background load refreshes the expiry, then the watch entries after an account change, then live
 * content and the catalogue in turn. The account loaded last is remembered to tell a change from a
 * repeat visit. The object may be destroyed during a wait, so coroutines check a QPointer before
 * touching members again. Category reloads and navigation work apart from this chain, each behind
 * its own guard.
 */
#include "home/dashboard/dashboard_screen_state.h"

#include "accounts/sessions/credentials_store.h"
#include "accounts/user.h"
#include "accounts/user_adapter.h"
#include "core/async/fire_and_forget.h"
#include "core/navigation/current_route.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "home/dashboard/dashboard_account.h"
#include "home/dashboard/dashboard_category_list.h"
#include "home/dashboard/dashboard_content_area.h"
#include "home/home_log.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QJsonValue>
#include <QPointer>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {
void logLine(const QString &line)
{
    Log::info(lcHome(), QStringLiteral("[Dashboard] ") + line);
}

struct CurrentUser
{
    std::optional<qint64> id;
    std::optional<User> record;
};

CurrentUser currentUser(std::optional<qint64> id, const BoxStore &boxes)
{
    CurrentUser current{id, std::nullopt};
    // Without a users box or an id the record stays empty, and the callers fall back to defaults.
    if (Box *users = boxes.box(QString::fromLatin1(usersBoxName)); users && id)
        current.record = RecordBox<UserAdapter>(users).get(*id);
    return current;
}

/** @brief Decided once: the profile's answer, or nothing when the deadline came first. */
class ProfileRace : public QObject
{
    Q_OBJECT

public:
    std::optional<QJsonObject> profile;
    bool settled{false};

    void settle(std::optional<QJsonObject> answer)
    {
        // Whichever of answer and deadline comes second ends here, so done() fires once and a late
        // profile is dropped.
        if (settled)
            return;
        settled = true;
        profile = std::move(answer);
        Q_EMIT done();
    }

Q_SIGNALS:
    void done();
};

// Holds its own share of the race, so a request that outlasts the deadline still has an object to
// settle.
QCoro::Task<> answerRace(QCoro::Task<std::optional<QJsonObject>> request, std::shared_ptr<ProfileRace> race)
{
    race->settle(co_await std::move(request));
}

QCoro::Task<> deadlineRace(QCoro::Task<> deadline, std::shared_ptr<ProfileRace> race)
{
    co_await std::move(deadline);
    race->settle(std::nullopt);
}

/** @brief The expiry in seconds since the epoch from user_info.exp_date; nothing unless above 0. */
std::optional<qint64> expirySeconds(const QJsonObject &profile)
{
    // A missing object or key ends as empty text, which fails the conversion below, so a gap in
    // the profile gives nothing instead of an error.
    const QJsonValue value = profile.value(QStringLiteral("user_info")).toObject().value(QStringLiteral("exp_date"));
    // Servers send it as text or as a number.
    bool ok = value.isDouble();
    // A number that is not whole becomes 0 and is then rejected, like a "0" sent as text.
    const qint64 seconds = ok ? value.toInteger() : value.toString().toLongLong(&ok);
    return ok && seconds > 0 ? std::optional(seconds) : std::nullopt;
}
} // namespace

DashboardClock DashboardClock::system()
{
    return DashboardClock{[] { return QDateTime::currentMSecsSinceEpoch(); },
                          [](std::chrono::milliseconds delay) -> QCoro::Task<> {
                              QTimer timer;
                              timer.setSingleShot(true);
                              timer.start(delay);
                              co_await timer;
                          }};
}

DashboardScreenState::DashboardScreenState(DashboardServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

void DashboardScreenState::start()
{
    // The exchange returns the old flag, so later visits go straight to the loads.
    if (!std::exchange(m_opened, true))
        Q_EMIT firstOpened();
    Async::fireAndForget(loadPreferences());
    // Not forced: a return visit with the same account leaves filled content areas alone.
    Async::fireAndForget(loadUserAndData(false));
}

void DashboardScreenState::reloadPreferences()
{
    Async::fireAndForget(loadPreferences());
}

void DashboardScreenState::reload()
{
    Async::fireAndForget(loadUserAndData(true));
}

QCoro::Task<> DashboardScreenState::loadPreferences()
{
    QPointer<DashboardScreenState> self(this);
    // A missing toggle is on; a stored one only when it is "1".
    const std::optional<QString> continueWatching = co_await m_services.secure.read(QStringLiteral("show_continue_watching"));
    if (!self)
        co_return;
    const std::optional<QString> recommendations = co_await m_services.secure.read(QStringLiteral("show_recommendations"));
    if (!self)
        co_return;
    // Set only after both reads, so one signal covers both toggles.
    m_showContinueWatching = !continueWatching || *continueWatching == QLatin1String("1");
    m_showRecommendations = !recommendations || *recommendations == QLatin1String("1");
    Q_EMIT preferencesChanged();
}

QCoro::Task<> DashboardScreenState::loadUserAndData(bool force)
{
    QPointer<DashboardScreenState> self(this);
    const CredentialsStore credentials(m_services.secure, m_services.preferences);
    const std::optional<qint64> currentId = co_await credentials.readCurrentUserId();
    if (!self)
        co_return;
    const CurrentUser current = currentUser(currentId, m_services.boxes);
    const std::optional<QString> playlistName = (co_await credentials.readCredentials()).playlistName;
    if (!self)
        co_return;
    m_hasUser = current.record.has_value();
    // The record's own name wins over the playlist name; an empty one counts as missing, so the
    // name set here is not blank.
    if (current.record && !current.record->name.isEmpty())
        m_userName = current.record->name;
    else if (playlistName && !playlistName->isEmpty())
        m_userName = *playlistName;
    else
        m_userName = QStringLiteral("User");
    Q_EMIT userChanged();
    // Not awaited: whoever waits for loadUserAndData goes on once the name is set, while the data
    // still loads.
    Async::fireAndForget(loadBackgroundData(force));
}

QCoro::Task<> DashboardScreenState::loadBackgroundData(bool force)
{
    // A failed load leaves the last-loaded account as it was, so the next visit tries again.
    try {
        co_await runBackgroundLoad(force);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("Error loading user and data: %1").arg(QString::fromUtf8(error.what())));
    }
}

QCoro::Task<> DashboardScreenState::runBackgroundLoad(bool force)
{
    QPointer<DashboardScreenState> self(this);
    const CredentialsStore credentials(m_services.secure, m_services.preferences);
    // Read afresh instead of handed over by loadUserAndData, so the load follows the id stored by
    // now.
    const std::optional<qint64> currentId = co_await credentials.readCurrentUserId();
    if (!self)
        co_return;
    const CurrentUser current = currentUser(currentId, m_services.boxes);
    logLine(QStringLiteral("_loadBackgroundData started for user: %1 (isWeak: false)")
                .arg(current.record ? current.record->name : QStringLiteral("null")));

    // Without a record the source counts as Xtream for the content checks, but the expiry request
    // below is still skipped.
    const SourceType source = current.record ? current.record->sourceType : SourceType::xtreamCodes;
    // Done before the request, so the former account's expiry is not shown during a wait of up to
    // 10 seconds.
    if (m_hasExpiry && m_expiryUserId != current.id)
        clearExpiry();
    if (current.record && source == SourceType::xtreamCodes) {
        co_await refreshExpiry(current.id);
        if (!self)
            co_return;
    }

    // The first load after start-up is not a change: an unset last-loaded id means none yet.
    const bool userChanged = force || (m_lastLoadedUserId && m_lastLoadedUserId != current.id);
    // Last id 3 and current id 5 is a change, and so is 3 followed by no id; force makes even 5
    // after 5 count as one.
    if (userChanged)
        co_await m_services.account.reloadWatchEntries();
    if (!self)
        co_return;
    // Nothing below ends the load. Remembered before the content loads, so that a switch while
    // they still run counts as a change.
    m_lastLoadedUserId = current.id;

    // Live content finishes or fails before the catalogue starts.
    co_await refreshContent("Live Channels", m_services.live, userChanged, source);
    if (!self)
        co_return;
    // Skipped while the composition root provides no catalogue controller.
    if (m_services.catalogue) {
        co_await refreshContent("VOD", *m_services.catalogue, userChanged, source);
        if (!self)
            co_return;
    }

    Q_EMIT backgroundLoadFinished();
}

void DashboardScreenState::clearExpiry()
{
    // m_expiryDate keeps its old value; m_hasExpiry tells whether it counts.
    m_hasExpiry = false;
    m_remainingDays = 0;
    m_expiryUserId.reset();
    Q_EMIT expiryChanged();
}

QCoro::Task<> DashboardScreenState::refreshExpiry(std::optional<qint64> userId)
{
    QPointer<DashboardScreenState> self(this);
    // Shared with the two detached coroutines, since the slower one can outlast this call.
    auto race = std::make_shared<ProfileRace>();
    Async::fireAndForget(answerRace(m_services.account.refreshProfile(), race));
    // The request may finish without suspending. done() has then fired before anyone listened, and
    // waiting for it would not end. The second check covers a sleep that returns at once in the
    // same way.
    if (!race->settled) {
        Async::fireAndForget(deadlineRace(m_services.clock.sleep(profileTimeout), race));
        if (!race->settled)
            co_await qCoro(race.get(), &ProfileRace::done);
    }
    if (!self)
        co_return;
    // A failed request and a passed deadline look the same here. The expiry fields stay as they
    // are, and the content load goes on after the return.
    if (!race->profile) {
        UiMessage message{QStringLiteral("error"), QStringLiteral("login_failed_or_expired"),
                          UiMessage::Kind::error, 10s};
        Q_EMIT showMessage(message);
        co_return;
    }
    const std::optional<qint64> seconds = expirySeconds(*race->profile);
    if (!seconds)
        co_return;
    co_await CredentialsStore(m_services.secure, m_services.preferences).writeAccountExpiry(*seconds);
    if (!self)
        co_return;
    // The clock is read after the waits, and the fields then change without another wait between
    // them, so QML does not see a half-updated expiry.
    const qint64 nowSeconds = m_services.clock.nowMs() / 1000;
    m_expiryDate = QDateTime::fromSecsSinceEpoch(*seconds);
    m_hasExpiry = true;
    m_expiryUserId = userId;
    // Whole days, rounded down: 277200 seconds left, which is 3 days and 5 hours, give 3. Less
    // than a day gives 0, as does a past date.
    m_remainingDays = *seconds > nowSeconds ? int((*seconds - nowSeconds) / 86400) : 0;
    Q_EMIT expiryChanged();
}

QCoro::Task<> DashboardScreenState::refreshContent(const char *name, DashboardContentArea &content, bool userChanged,
                                                   SourceType source)
{
    // Read once, so the log and the decision below use the same value. Without an account change,
    // only an idle area that lacks content is refreshed.
    const bool loading = content.isLoading();
    logLine(QStringLiteral("Checking %1: isLoading=%2").arg(QLatin1String(name), loading ? "true" : "false"));
    // A new account is loaded even while the last one's load runs: the controller queues it and
    // drops what the old account still answers.
    if (!userChanged && (loading || !content.lacksContent(source)))
        co_return;
    logLine(QStringLiteral("Calling %1 refreshAllData()...").arg(QLatin1String(name)));
    // A std::exception stops here, so the caller goes on to the next area and the load still
    // reaches its end.
    try {
        co_await content.refreshAll();
        logLine(QStringLiteral("%1 refreshAllData() finished.").arg(QLatin1String(name)));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("Failed to refresh %1 data: %2").arg(QLatin1String(name), QString::fromUtf8(error.what())));
    }
}

bool DashboardScreenState::safeNavigate(const QString &route)
{
    const qint64 now = m_services.clock.nowMs();
    // After a navigation accepted at 10000 ms, a call at 10599 is refused and one at 10600 passes.
    if (now - m_lastNavigationMs < navigationGuard.count())
        return false;
    // Set only for accepted calls, so repeated refused taps do not prolong the guard.
    m_lastNavigationMs = now;
    logLine(QStringLiteral(">>> _safeNavigate called for route: %1 (isWeak: false) <<<").arg(route));
    // The content pages' controllers are built by the composition root, so nothing is registered here.
    if (m_services.currentRoute.currentRouteName() != route)
        Q_EMIT routeRequested(route, {});
    // True even when the route is already on top: the call starts the guard although no request
    // goes out.
    return true;
}

// The member pointer selects one of three flags; they share one signal, so a change of one makes
// QML read all three again.
void DashboardScreenState::setBusy(bool DashboardScreenState::*busy, bool value)
{
    this->*busy = value;
    Q_EMIT busyChanged();
}

// Serves all three cards: the flag passed in guards one list, so different lists can reload at the
// same time.
QCoro::Task<> DashboardScreenState::reloadCategories(bool DashboardScreenState::*busy, DashboardCategoryList *list)
{
    // A second request for the same list ends silently, without a message of its own.
    if (this->*busy)
        co_return;
    QPointer<DashboardScreenState> self(this);
    // Set before the first wait; otherwise a second call could pass the check above while the
    // fetch runs.
    setBusy(busy, true);
    Result<void> fetched = Result<void>::success();
    try {
        if (list)
            fetched = co_await list->fetchCategories();
    } catch (const std::exception &error) {
        // Turned into an ordinary failure, so the page gets the reason and the flag is still
        // cleared below.
        fetched = Result<void>::failure(QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    Q_EMIT showMessage(fetched ? UiMessage{QStringLiteral("Success"), QStringLiteral("categories_updated"), UiMessage::Kind::success, 2s}
                               : UiMessage{QStringLiteral("Error"), fetched.error(), UiMessage::Kind::error, 4s});
    setBusy(busy, false);
}

QCoro::Task<> DashboardScreenState::reloadLiveCategories()
{
    // Hands back the running task, so a caller can await its end, while
    // requestLiveCategoriesReload lets it run on its own.
    return reloadCategories(&DashboardScreenState::m_updatingLive, m_services.liveCategories);
}

QCoro::Task<> DashboardScreenState::reloadMovieCategories()
{
    return reloadCategories(&DashboardScreenState::m_updatingMovies, m_services.movieCategories);
}

QCoro::Task<> DashboardScreenState::reloadSeriesCategories()
{
    return reloadCategories(&DashboardScreenState::m_updatingSeries, m_services.seriesCategories);
}

void DashboardScreenState::requestLiveCategoriesReload()
{
    Async::fireAndForget(reloadLiveCategories());
}

void DashboardScreenState::requestMovieCategoriesReload()
{
    Async::fireAndForget(reloadMovieCategories());
}

void DashboardScreenState::requestSeriesCategoriesReload()
{
    // Returns without the result, which reaches the page through showMessage and busyChanged.
    Async::fireAndForget(reloadSeriesCategories());
}

#include "dashboard_screen_state.moc"
