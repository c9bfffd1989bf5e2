#pragma once

#include "core/navigation/ui_message.h"

#include <QCoroTask>
#include <QObject>

class ContentCaches;
class Preferences;
class SecureStorageService;
class SettingsStore;
class WatchlistController;

/**
 * @brief The storage section's actions: the live, movie and series caches and the watch lists
 * are emptied, each reported as done or failed. UI thread only; the references must outlive it.
 */
class SettingsStorageActions : public QObject
{
    Q_OBJECT

public:
    /** @p caches and @p watchlist null: those are not there, and clearing them fails or keeps the account's
     * list. */
    SettingsStorageActions(const SecureStorageService &secure, Preferences &preferences,
                           const SettingsStore &store, ContentCaches *caches, WatchlistController *watchlist,
                           QObject *parent = nullptr);

    void clearLiveCache();
    void clearMoviesCache();
    void clearSeriesCache();
    void clearWatchLists();

Q_SIGNALS:
    void showMessage(const UiMessage &message);

private:
    QCoro::Task<> runClearWatchLists();
    void report(bool done, const QString &success, const QString &failure);

    const SecureStorageService &m_secure;
    Preferences &m_preferences;
    const SettingsStore &m_store;
    ContentCaches *m_caches;
    WatchlistController *m_watchlist;
};
