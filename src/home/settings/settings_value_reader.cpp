/*
 * Gathers the settings page's values in two steps: first those that do not depend on the account's
 * type, then the account's expiry and category lists. The first step starts its secure reads
 * together and returns a filled value object. The second writes into the caller's object and hands
 * categories to the application controller, taking them from running controllers before falling
 * back to the cached lists. It also decides whether the account counts as a server account, which
 * is assumed until that step has looked.
 */
#include "home/settings/settings_value_reader.h"

#include "accounts/models/category_cache.h"
#include "accounts/user.h"
#include "accounts/user_adapter.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"
#include "home/app_controller.h"
#include "home/settings/running_categories.h"

#include <QPointer>

#include <array>

SettingsValueReader::SettingsValueReader(const SettingsStores &stores, const SecureStorageService &secure,
                                         const BoxStore &boxes, AppController *categories,
                                         RunningCategories *running, QObject *parent)
    : QObject(parent), m_stores(stores), m_secure(secure), m_boxes(boxes), m_categories(categories),
      m_running(running)
{
}

// After its first wait this coroutine touches only its own locals, so unlike readAccountData() it
// does not check whether the reader still exists. The started reads do use the stores, which must
// outlive them.
QCoro::Task<SettingsValues> SettingsValueReader::readStoredValues()
{
    const SettingsStore &store = m_stores.values;
    // Every read starts before the first is awaited, so the keychain answers them side by side.
    auto language = store.readAppLanguage();
    auto streamFormat = store.readStreamFormat();
    auto tmdbEnabled = store.readTmdbEnabled();
    auto continueWatching = store.readShowContinueWatching();
    auto recommendations = store.readShowRecommendations();
    auto hardwareDecoding = store.readHardwareDecoding();
    auto autoPlayNext = store.readAutoPlayNext();
    auto smartPreviewResume = store.readSmartPreviewResume();
    auto epgTimeShift = store.readEpgTimeShift();
    auto subtitleSize = store.readSubtitleSize();
    auto subtitleBackground = store.readSubtitleBackground();
    auto hidden = m_stores.lists.readHiddenCategoryIdsChecked();
    auto pin = m_stores.pins.readAppPin();
    auto locked = m_stores.lists.readLockedCategoryIds();
    auto contentFilter = store.readContentFilter();
    auto credentials = m_stores.credentials.readCredentials();

    SettingsValues values;
    // Read before the waits: the page may be gone when the keychain answers.
    values.recordingPath = store.readRecordingPath();
    // The order of these waits does not affect the result: the reads are already running, so the
    // total time is about that of the slowest one.
    values.language = co_await language;
    values.streamFormat = co_await streamFormat;
    values.tmdbEnabled = co_await tmdbEnabled;
    values.showContinueWatching = co_await continueWatching;
    values.showRecommendations = co_await recommendations;
    values.hardwareDecoding = co_await hardwareDecoding;
    values.autoPlayNext = co_await autoPlayNext;
    values.smartPreviewResume = co_await smartPreviewResume;
    values.epgTimeShift = co_await epgTimeShift;
    values.subtitleSize = co_await subtitleSize;
    values.subtitleBackground = co_await subtitleBackground;
    // An absent list means it could not be read, which is different from an empty one. The flag
    // keeps that difference, since the ids are an empty list in both cases.
    const std::optional<QStringList> hiddenIds = co_await hidden;
    values.hiddenReadable = hiddenIds.has_value();
    values.hiddenCategoryIds = hiddenIds.value_or(QStringList());
    values.appPin = (co_await pin).value_or(QString());
    const CategoryLocks locks = co_await locked;
    // As with the hidden ids, readability is kept beside the list so that a failed read is not
    // taken for an account without locks.
    values.locksReadable = locks.isReadable();
    values.lockedCategoryIds = locks.ids();
    values.contentFilter = co_await contentFilter;
    values.userName = (co_await credentials).playlistName.value_or(QStringLiteral("User"));
    co_return values;
}

// The object behind the reference is written after several waits, so the caller must keep it alive
// until the task ends.
QCoro::Task<> SettingsValueReader::readAccountData(SettingsValues &values)
{
    const QPointer self(this);
    // Reset first, so the early return for playlist and demo accounts cannot leave the expiry of a
    // previous account behind.
    values.expirySeconds.reset();
    const std::optional<qint64> userId = co_await m_stores.credentials.readCurrentUserId();
    if (!self)
        co_return;
    std::optional<User> record;
    // Without a users box or a current user id no record is looked up, and the account is then
    // treated as a server account below.
    if (Box *users = m_boxes.box(QString::fromLatin1(usersBoxName)); users && userId)
        record = RecordBox<UserAdapter>(users).get(*userId);
    m_serverAccount = !record || record->sourceType == SourceType::xtreamCodes;
    // Playlist and demo accounts have neither server categories nor an expiry.
    if (!m_serverAccount)
        co_return;

    // Must come before the loop, which skips lists that are already filled; running controllers
    // thus win over the cache.
    takeRunningCategories();
    // Pairs the cache's name for each list with the setter and getter of the same list, so one
    // loop serves all three.
    const std::array lists{
        std::tuple{QStringLiteral("live"), &AppController::setLiveCategories, &AppController::liveCategories},
        std::tuple{QStringLiteral("vod"), &AppController::setVodCategories, &AppController::vodCategories},
        std::tuple{QStringLiteral("series"), &AppController::setSeriesCategories,
                   &AppController::seriesCategories},
    };
    for (const auto &[kind, set, current] : lists) {
        AppController *categories = m_categories;
        // The getter is asked again in each round, because a list may have been filled while an
        // earlier round waited.
        if (!categories || !(categories->*current)().isEmpty() || !userId)
            continue;
        QList<Category> cached = co_await getUserCategories(m_secure, *userId, kind);
        if (!self)
            co_return;
        // An empty cache changes nothing, so setters run only with something to show.
        if (!cached.isEmpty())
            (categories->*set)(std::move(cached));
    }
    values.expirySeconds = co_await m_stores.values.readAccountExpiry();
}

void SettingsValueReader::takeRunningCategories()
{
    // Both ends are optional; with either one missing there is nothing to copy.
    if (!m_categories || !m_running)
        return;
    AppController &categories = *m_categories;
    // Each list is judged by itself: a controller with live channels but no movies yet replaces
    // the live list and leaves the movie list as it was.
    if (QList<Category> live = m_running->liveCategories(); !live.isEmpty())
        categories.setLiveCategories(std::move(live));
    if (QList<Category> movies = m_running->movieCategories(); !movies.isEmpty())
        categories.setVodCategories(std::move(movies));
    if (QList<Category> series = m_running->seriesCategories(); !series.isEmpty())
        categories.setSeriesCategories(std::move(series));
}
