/*
 * Empties the caches and watch lists behind the storage section and turns the outcome into one
 * message through report(). The cache actions run to their answer at once, while clearing the
 * watch lists is a coroutine that outlasts the call which started it. That coroutine empties the
 * account's list in the preferences, removes the history from the secure store, and reads the key
 * back to learn whether the removal worked. The object may be destroyed during its waits, so it
 * checks itself before touching members again.
 */
#include "home/settings/settings_storage_actions.h"

#include "accounts/watch/watchlist_controller.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/content_caches.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "home/home_log.h"
#include "home/settings/settings_store.h"

#include <QPointer>

SettingsStorageActions::SettingsStorageActions(const SecureStorageService &secure, Preferences &preferences,
                                               const SettingsStore &store, ContentCaches *caches,
                                               WatchlistController *watchlist, QObject *parent)
    : QObject(parent), m_secure(secure), m_preferences(preferences), m_store(store), m_caches(caches),
      m_watchlist(watchlist)
{
}

void SettingsStorageActions::clearLiveCache()
{
    // Without caches the expression is false, so the user gets the failure message.
    const bool cleared = m_caches && m_caches->clearLiveCache();
    // The recently watched entries go only after the cache itself was cleared. Nobody waits for
    // them, so the success message does not depend on their outcome.
    if (cleared)
        Async::fireAndForget(m_caches->clearRecentlyWatched());
    report(cleared, QStringLiteral("Live TV cache cleared successfully"),
           QStringLiteral("Could not clear the Live TV cache"));
}

void SettingsStorageActions::clearMoviesCache()
{
    report(m_caches && m_caches->clearMoviesCache(), QStringLiteral("Movies cache cleared successfully"),
           QStringLiteral("Could not clear the movies cache"));
}

void SettingsStorageActions::clearSeriesCache()
{
    report(m_caches && m_caches->clearSeriesCache(), QStringLiteral("Series cache cleared successfully"),
           QStringLiteral("Could not clear the series cache"));
}

// Returns before anything is cleared; the outcome arrives later through showMessage.
void SettingsStorageActions::clearWatchLists()
{
    Async::fireAndForget(runClearWatchLists());
}

QCoro::Task<> SettingsStorageActions::runClearWatchLists()
{
    // Both pointers turn null if their object dies during a wait; the controller can go on its
    // own, so it is tracked separately.
    const QPointer self(this);
    const QPointer<WatchlistController> watchlist(m_watchlist);
    // Only the account's own list: the shared list of older versions is still what other accounts
    // without a list of their own load.
    QString key;
    if (watchlist) {
        // A named task: GCC 12 mishandles temporaries inside an awaited expression.
        QCoro::Task<QString> reading = watchlist->storageKey();
        key = co_await std::move(reading);
    }
    if (!self)
        co_return;
    // An empty list rather than none: without a list of its own the account would load the shared one again.
    const Result<void> emptied =
        key.isEmpty() ? Result<void>::success() : m_preferences.setString(key, QString());
    // This call returns no result, so the read below is what decides between success and failure.
    co_await m_store.clearWatchHistory();
    if (!self)
        co_return;
    const SecureStore::ReadResult history = co_await m_secure.readChecked(SecureKeys::watchHistory);
    if (!self)
        co_return;
    // Only NotFound proves the history gone: a value still there and a failed read both count as
    // not cleared. The preferences write must have succeeded too.
    const bool cleared = history.status == SecureStore::Status::NotFound && emptied;
    // The entries in memory are dropped last, so after a failure the controller keeps its list.
    if (cleared && watchlist)
        watchlist->clearEntries();
    if (!cleared)
        Log::warning(lcHome(), QStringLiteral("Warning: Failed to clear watch history: ") + history.error);
    report(cleared, QStringLiteral("Watch lists cleared successfully"),
           QStringLiteral("Could not clear the watch lists"));
}

void SettingsStorageActions::report(bool done, const QString &success, const QString &failure)
{
    Q_EMIT showMessage(done ? UiMessage{QStringLiteral("Success"), success, UiMessage::Kind::info}
                            : UiMessage::error(QStringLiteral("Error"), failure));
}
