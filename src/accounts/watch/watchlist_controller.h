#pragma once

#include "accounts/watch/resume_entry.h"
#include "accounts/watch/watch_entries_model.h"
#include "core/qml/qml_singleton.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

class Preferences;
class SecureStorageService;

/** @brief The values of an upsert that may be left out; empty texts and zero numbers keep the stored ones. */
struct WatchEntryUpdate
{
    QString mediaImage;
    qint64 positionSeconds{0};
    qint64 durationSeconds{0};
    QString containerExtension;
    bool isEpisode{false};
    QString seriesId;
};

/**
 * @brief The watch entries of the active account: watchlist, continue watching and resume positions.
 *
 * Kept in the preferences as one JSON text per account. The list belongs to the account it was
 * loaded for, and every save writes there, even when another account became active meanwhile.
 * Operations change the list in memory before their save starts. UI thread only.
 */
class WatchlistController : public QObject
{
    Q_OBJECT
    /** @brief The entries in insertion order. */
    Q_PROPERTY(WatchEntriesModel *entries READ entriesModel CONSTANT)

public:
    /** @p preferences and @p secureStorage must outlive the controller. */
    WatchlistController(Preferences &preferences, const SecureStorageService &secureStorage,
                        QObject *parent = nullptr);

    const QList<ResumeEntry> &entries() const { return m_model.entries(); }
    WatchEntriesModel *entriesModel() { return &m_model; }

    /** @brief The start-up hook: starts load and does not wait for it. */
    void onInit();

    /** @brief "vod_watchlist_" and the active account's id, or "vod_watchlist" without one. */
    QCoro::Task<QString> storageKey() const;
    /** @brief Replaces the entries with the active account's stored list; an element that does not decode is
     * skipped. */
    QCoro::Task<> load();
    /** @brief Writes the entries under the key they were loaded from (the active account's before any load);
     * a failed write is logged and kept in memory for the next save. */
    QCoro::Task<Result<void>> save();

    /**
     * @brief Appends a new entry, or merges into the first one of that kind and id in its place; then
     * saves. The kind is a film's for @p isMovie, else an episode's when @p update says so, else a series'.
     */
    QCoro::Task<> upsertEntry(bool isMovie, QString mediaId, QString mediaName, WatchEntryUpdate update = {});
    /** @brief Removes every entry of that kind and id, then saves (also when none was there). */
    QCoro::Task<> removeEntry(WatchKind kind, QString mediaId);
    /** @brief Puts @p entries in place of the whole list, then saves; the result is the save's. */
    QCoro::Task<Result<void>> replaceEntries(QList<ResumeEntry> entries);

    /** @brief The position of the first entry of that kind and id; 0 when there is none. */
    qint64 savedPositionSeconds(WatchKind kind, const QString &mediaId) const;
    /** @brief The episode entry of the series written last. */
    std::optional<ResumeEntry> latestEpisodeOf(const QString &seriesId) const;
    /** @brief Empties the list in memory only; the emptied list belongs to no account until the next load. */
    void clearEntries();

Q_SIGNALS:
    /** @brief Once per change of the list: a load, an upsert, a removal or a clear. */
    void entriesChanged();

private:
    QCoro::Task<std::optional<qint64>> currentAccountId() const;

    Preferences &m_preferences;
    const SecureStorageService &m_secureStorage;
    WatchEntriesModel m_model{this};
    /** @brief Where the entries in memory came from; none before the first load and after a clear. */
    std::optional<QString> m_loadedKey;
};

ZELTO_QML_SINGLETON(WatchlistController)
