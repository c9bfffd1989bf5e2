/*
 * Keeps the watch entries in m_model and mirrors them to the preferences as one encoded text per
 * key. The operations that change entries do so in memory first, emit entriesChanged, and then
 * await save, so views need not wait for the write. load has to await the account id, so it
 * records the key it used in m_loadedKey together with the list, and save prefers that key over
 * asking for the active account again. The lookups at the end read the list in memory and never
 * touch the storage.
 */
#include "accounts/watch/watchlist_controller.h"

#include "accounts/accounts_log.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/user.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

#include <QPointer>

#include <algorithm>

namespace {
// The key without an account, and where all lists were kept before they were per account.
const QString sharedKey = QStringLiteral("vod_watchlist");

QString keyForAccount(std::optional<qint64> accountId)
{
    // Account 42 gives "vod_watchlist_42"; load also uses the bare key as the fallback for lists
    // that have no account in their key.
    return accountId ? sharedKey + QLatin1Char('_') + QString::number(*accountId) : sharedKey;
}

QString unlessEmpty(const QString &value, const QString &old)
{
    return value.isEmpty() ? old : value;
}

// Zero and negative numbers count as "not given", so a merge cannot move a position back to 0: an
// update of 0 against a stored 300 keeps 300.
qint64 unlessBelowOne(qint64 value, qint64 old)
{
    return value >= 1 ? value : old;
}

ResumeEntry merged(const ResumeEntry &old, bool isMovie, const QString &mediaName,
                   const WatchEntryUpdate &update)
{
    // The id stays the old one because the entry was found by it. The time is renewed on each
    // merge, which is what lets latestEpisodeOf find the episode touched last. An entry once
    // marked as an episode stays one, even when the update leaves the flag out.
    return ResumeEntry{
        .mediaId = old.mediaId,
        .mediaName = unlessEmpty(mediaName, old.mediaName),
        .mediaImage = unlessEmpty(update.mediaImage, old.mediaImage),
        .isMovie = isMovie,
        .positionSeconds = unlessBelowOne(update.positionSeconds, old.positionSeconds),
        .durationSeconds = unlessBelowOne(update.durationSeconds, old.durationSeconds),
        .containerExtension = unlessEmpty(update.containerExtension, old.containerExtension),
        .addedAt = QDateTime::currentDateTime(),
        .isEpisode = update.isEpisode || old.isEpisode,
        .seriesId = unlessEmpty(update.seriesId, old.seriesId),
    };
}
} // namespace

WatchlistController::WatchlistController(Preferences &preferences, const SecureStorageService &secureStorage,
                                         QObject *parent)
    : QObject(parent), m_preferences(preferences), m_secureStorage(secureStorage)
{
}

void WatchlistController::onInit()
{
    Async::fireAndForget(load());
}

QCoro::Task<std::optional<qint64>> WatchlistController::currentAccountId() const
{
    // A failed read is logged by the facade and gives nothing, so the key falls back to the shared one.
    co_return co_await CredentialsStore(m_secureStorage, m_preferences).readCurrentUserId();
}

QCoro::Task<QString> WatchlistController::storageKey() const
{
    co_return keyForAccount(co_await currentAccountId());
}

QCoro::Task<> WatchlistController::load()
{
    // The controller may be destroyed while the account id is read, so members are touched only
    // after this pointer has been checked.
    const QPointer<WatchlistController> self(this);
    const std::optional<qint64> accountId = co_await currentAccountId();
    if (!self)
        co_return;

    const QString key = keyForAccount(accountId);
    // A missing key and an empty text differ here: an empty text counts as stored, so it stops the
    // fallback to the shared key and yields an empty list.
    std::optional<QString> stored = m_preferences.getString(key);
    // Lists were kept under one shared key before they were per account; the demo never had one.
    if (!stored && accountId && *accountId != demoUserId)
        stored = m_preferences.getString(sharedKey);

    // Stays empty when nothing is stored, and the model is still replaced below, so entries of the
    // previous account do not linger.
    DecodedResumeEntries decoded;
    if (stored && !stored->isEmpty())
        decoded = decodeResumeEntries(*stored);
    for (const QString &error : std::as_const(decoded.errors))
        Log::warning(lcAccounts(), QStringLiteral("[WatchlistController] Watchlist load error: ") + error);

    // Key and list change with no await between them, so a save cannot pair one account's key with
    // another's entries. After a fallback this is still the account's own key: the next save
    // writes there and leaves the shared text as it was.
    m_loadedKey = key;
    m_model.replaceAll(std::move(decoded.entries));
    Q_EMIT entriesChanged();
}

QCoro::Task<Result<void>> WatchlistController::save()
{
    QString key;
    if (m_loadedKey) {
        key = *m_loadedKey;
    } else {
        const QPointer<WatchlistController> self(this);
        // Used before any load and after clearEntries. The key found here is not remembered, so
        // the next save asks again until a load sets one.
        key = co_await storageKey();
        if (!self)
            co_return Result<void>::failure(QStringLiteral("the watch entries are gone"));
    }
    // The entries are encoded after the key is known, so changes made during the wait above are
    // written too.
    const Result<void> written = m_preferences.setString(key, encodeResumeEntries(entries()));
    if (!written)
        Log::warning(lcAccounts(), QStringLiteral("[WatchlistController] Watchlist save error: ") + written.error());
    co_return written;
}

QCoro::Task<> WatchlistController::upsertEntry(bool isMovie, QString mediaId, QString mediaName,
                                               WatchEntryUpdate update)
{
    const WatchKind kind = watchKindOf(isMovie, update.isEpisode);
    const QList<ResumeEntry> &current = entries();
    const auto found = std::find_if(current.cbegin(), current.cend(),
                                    [&](const ResumeEntry &entry) { return entry.is(kind, mediaId); });
    if (found == current.cend()) {
        m_model.append(ResumeEntry{
            .mediaId = mediaId,
            .mediaName = mediaName,
            .mediaImage = update.mediaImage,
            .isMovie = isMovie,
            .positionSeconds = update.positionSeconds,
            .durationSeconds = update.durationSeconds,
            .containerExtension = update.containerExtension,
            .addedAt = QDateTime::currentDateTime(),
            .isEpisode = update.isEpisode,
            .seriesId = update.seriesId,
        });
    } else {
        // The merged value is complete before the model changes, so reading through the iterator
        // is still valid. The entry keeps its row, and with it the insertion order.
        m_model.replaceAt(found - current.cbegin(), merged(*found, isMovie, mediaName, update));
    }
    Q_EMIT entriesChanged();
    // The outcome is dropped here because save has already logged a failure; replaceEntries is the
    // variant that hands it to the caller.
    co_await save();
}

QCoro::Task<> WatchlistController::removeEntry(WatchKind kind, QString mediaId)
{
    if (m_model.removeAll(kind, mediaId))
        Q_EMIT entriesChanged();
    co_await save();
}

QCoro::Task<Result<void>> WatchlistController::replaceEntries(QList<ResumeEntry> entries)
{
    m_model.replaceAll(std::move(entries));
    Q_EMIT entriesChanged();
    co_return co_await save();
}

qint64 WatchlistController::savedPositionSeconds(WatchKind kind, const QString &mediaId) const
{
    for (const ResumeEntry &entry : entries()) {
        if (entry.is(kind, mediaId))
            return entry.positionSeconds;
    }
    return 0;
}

std::optional<ResumeEntry> WatchlistController::latestEpisodeOf(const QString &seriesId) const
{
    std::optional<ResumeEntry> latest;
    for (const ResumeEntry &entry : entries()) {
        // The strict comparison keeps the earlier row when two episodes carry the same time.
        if (entry.isEpisode && entry.seriesId == seriesId && (!latest || entry.addedAt > latest->addedAt))
            latest = entry;
    }
    return latest;
}

void WatchlistController::clearEntries()
{
    // Without this, a save after the clear would write the empty list over the stored list of the
    // account it came from.
    m_loadedKey.reset();
    m_model.replaceAll({});
    Q_EMIT entriesChanged();
}
