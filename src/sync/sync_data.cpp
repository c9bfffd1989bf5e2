/*
 * Packs the parts of the local data that the options ask for into one JSON object, and brings such
 * an object from a peer back into local storage. Packing is lenient: a section that cannot be read
 * is logged and left out, and the importer passes over absent sections. Importing is strict: after
 * the version check the sections run one after another, and the first that fails ends the import,
 * while sections stored before it stay stored. Replace mode decides for most sections whether
 * received data joins the local data or takes its place. Both directions work on the stores and
 * hooks held in the services and keep no state of their own between calls.
 */
#include "sync/sync_data.h"

#include "accounts/user_adapter.h"
#include "accounts/users/users_controller.h"
#include "accounts/watch/resume_entry.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/net/working_user_agent.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/translations/app_translations.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "core/translations/app_translations.h"
#include "sync/sync_log.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <array>

namespace {
const QString packTag = QStringLiteral("[Zelto Connect] ");
constexpr auto defaultPlayer = "mpv";
// ARGB with all bits set, 4294967295 as a number, which does not fit a signed 32-bit integer,
// hence the 64-bit type. A white stored as signed 32 bits is -1, and masking that with 0xFFFFFFFF
// gives this same value.
constexpr qint64 opaqueWhite = 0xFFFFFFFF;
// The ranges this installation offers for the values a peer sends.
constexpr double minUiScale = 0.6;
constexpr double maxUiScale = 1.5;
constexpr double minSubtitleSize = 16.0;
constexpr double maxSubtitleSize = 72.0;

// Compares the whole code with the first member of each offered pair, case included, so "EN" does
// not match an offered "en".
bool isOfferedLanguage(const QString &code)
{
    const auto &offered = AppTranslations::offeredLanguages();
    return std::any_of(offered.cbegin(), offered.cend(), [&](const auto &language) { return language.first == code; });
}

// Tests for the Unicode category of control characters, which holds carriage return, line feed,
// tab and NUL. Empty text has none and therefore passes.
bool hasControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString text(const char *key)
{
    return QString::fromLatin1(key);
}

void logLine(const QString &line)
{
    Log::info(lcSync(), line);
}

// A list of ids: repeats and empty pieces dropped, order kept.
QStringList distinctIds(const QStringList &ids)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &id : ids) {
        // The set answers whether an id was seen, the list keeps the order of first appearance:
        // "7", "", "3", "7" comes out as "7", "3".
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            out << id;
        }
    }
    return out;
}

// Skips empty pieces, so "5,,8," gives "5" and "8" and empty text gives no ids. Repeats stay in;
// distinctIds removes them where that matters.
QStringList splitIds(const QString &joined)
{
    return joined.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Ids arrive as texts or numbers; numbers keep all 64 bits.
QStringList idTexts(const QJsonValue &list)
{
    // A missing key or a value that is not a list reads as an empty array here, so the caller gets
    // no ids rather than an error.
    QStringList ids;
    for (const QJsonValue &id : list.toArray())
        ids << (id.isDouble() ? QString::number(id.toInteger()) : id.toVariant().toString());
    return ids;
}

// An absent key fails as well, because an undefined value is not an object. Callers therefore ask
// whether the section is present first, since an absent section is no error for them.
Result<QJsonObject> objectSection(const QJsonObject &data, const char *key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (!value.isObject())
        return Result<QJsonObject>::failure(QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key)));
    return Result<QJsonObject>::success(value.toObject());
}

// Gives nullopt when the store has no box to hand out. Packing then leaves the accounts out, while
// importUsers fails.
std::optional<RecordBox<UserAdapter>> usersBox(BoxStore &boxes)
{
    Box *box = boxes.box(QString::fromLatin1(usersBoxName));
    return box ? std::optional(RecordBox<UserAdapter>(box)) : std::nullopt;
}

// Missing keys and values that are not text both give an empty string, so a caller cannot tell
// them from text that was sent empty.
QString optionalString(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// A film, a series and an episode may share an id, so each kind has its own index of where the first
// entry of each id stands; a large import stays linear.
using FirstOfKind = std::array<QHash<QString, qsizetype>, 3>;

// The kind's numeric value is the index, so the kinds must be numbered 0 to 2. A further kind
// needs a larger array, or at() throws std::out_of_range.
QHash<QString, qsizetype> &ofKind(FirstOfKind &firstOf, WatchKind kind)
{
    return firstOf.at(std::size_t(kind));
}

Result<void> notSaved(const QString &key, const Result<void> &written)
{
    return Result<void>::failure(QStringLiteral("\"%1\" could not be saved: %2").arg(key, written.error()));
}
} // namespace

SyncData::SyncData(SyncDataServices services) : m_services(std::move(services)) {}

// Each option adds its own section, and a section that fails is logged without stopping the
// others. Leaving it out matters: the receiver keeps its own data for an absent section, whereas
// an empty one can wipe that data in replace mode.
QCoro::Task<QJsonObject> SyncData::packSyncData(SyncOptions options) const
{
    Preferences &prefs = m_services.preferences;
    QJsonObject data{{QStringLiteral("version"), QString::fromLatin1(SyncWire::version)},
                     {QStringLiteral("timestamp"), formatAddedAt(QDateTime::currentDateTime())},
                     {QStringLiteral("options"), options.toJson()}};
    const auto failed = [](const QString &section, const QString &error) {
        Log::warning(lcSync(), packTag + QStringLiteral("Error packing ") + section + QStringLiteral(": ") + error);
    };

    if (options.syncAccounts) {
        // An open box without accounts still sends an empty list, which clears the receiver's
        // accounts in replace mode. A box that is not open sends no list at all, so the receiver's
        // accounts stay.
        if (const std::optional<RecordBox<UserAdapter>> box = usersBox(m_services.boxes)) {
            QJsonArray users;
            for (const User &user : box->values())
                users.append(QJsonObject::fromVariantMap(user.toJson()));
            data.insert(QStringLiteral("users"), users);
            logLine(packTag + QStringLiteral("Packed %1 users").arg(users.size()));
        } else {
            failed(QStringLiteral("users"), QStringLiteral("users_box is not open"));
        }
    }
    if (options.syncWatchlist) {
        // Without the controller the stored text is sent unparsed under a key of its own. Under
        // "watchlist" it would make importSyncData fail, which demands a list there.
        if (m_services.watchlist) {
            QJsonArray entries;
            for (const ResumeEntry &entry : m_services.watchlist->entries())
                entries.append(entry.toJson());
            data.insert(QStringLiteral("watchlist"), entries);
        } else if (const std::optional<QString> raw = prefs.getString(QStringLiteral("vod_watchlist"))) {
            data.insert(QStringLiteral("watchlist_raw"), *raw);
        }
    }
    if (options.syncFavorites) {
        // Both lists travel as the comma-joined text they are stored as. An unset one goes out as
        // empty text, which importFavorites passes over in either mode.
        data.insert(QStringLiteral("favorites"),
                    QJsonObject{{QStringLiteral("xtream_favorites"), prefs.getString(QStringLiteral("xtream_favorites")).value_or(QString())},
                                {QStringLiteral("favorites"), prefs.getString(QStringLiteral("favorites")).value_or(QString())}});
    }
    if (options.syncCategories) {
        QStringList hidden;
        // Starts as an empty list and not as nullopt, because nullopt means that reading failed.
        // Without the hook the section thus goes out with two empty lists.
        std::optional<QStringList> locked = QStringList();
        if (SyncedCategoryLists *lists = m_services.hooks.categoryLists) {
            hidden = co_await lists->readHiddenCategoryIds();
            locked = co_await lists->readLockedCategoryIds();
        }
        if (locked) {
            data.insert(QStringLiteral("categories"),
                        QJsonObject{{QStringLiteral("hidden_categories"), QJsonArray::fromStringList(hidden)},
                                    {QStringLiteral("locked_categories"), QJsonArray::fromStringList(*locked)}});
        } else {
            // The hidden ids are held back too. The importer reads a missing locked list as empty,
            // so in replace mode a half-filled section would erase the receiver's locked
            // categories.
            failed(QStringLiteral("categories"), QStringLiteral("the locked categories cannot be read"));
        }
    }
    if (options.syncSettings)
        data.insert(QStringLiteral("settings"), co_await packSettings());
    if (options.syncApiKeys) {
        const std::optional<QString> subtitles = co_await m_services.secure.read(QString(SecureKeys::opensubtitlesApiKey));
        std::optional<QString> gemini = co_await m_services.secure.read(text(geminiKey));
        // Secure storage comes first and the preferences are asked only when it has no value. An
        // empty value found there counts as a value and stops the fallback.
        if (!gemini)
            gemini = prefs.getString(text(geminiKey));
        data.insert(QStringLiteral("api_keys"), QJsonObject{{QStringLiteral("opensubtitles_key"), subtitles.value_or(QString())},
                                                            {QStringLiteral("gemini_api_key"), gemini.value_or(QString())}});
    }
    if (options.syncRadio) {
        data.insert(QStringLiteral("radio"),
                    QJsonObject{{QStringLiteral("custom_stations"), prefs.getString(text(customRadioKey)).value_or(QString())},
                                {QStringLiteral("favorite_stations"), prefs.getString(text(favoriteRadioKey)).value_or(QString())}});
    }
    co_return data;
}

// Fills each unset value with a default, so the receiver gets all seven settings and takes over
// this device's effective choice even where nothing was stored. An empty stored language counts as
// unset and becomes "en".
QCoro::Task<QJsonObject> SyncData::packSettings() const
{
    Preferences &prefs = m_services.preferences;
    const std::optional<QString> language = co_await m_services.secure.readAppLanguage();
    // Colours may have been stored as signed 32-bit values; only the low 32 bits are ARGB.
    const qint64 color = prefs.getInt(text(subtitleColorKey)).value_or(opaqueWhite) & 0xFFFFFFFF;
    co_return QJsonObject{
        {QStringLiteral("language"), language && !language->isEmpty() ? *language : QStringLiteral("en")},
        {QStringLiteral("ui_scale"), prefs.getDouble(text(uiScaleKey)).value_or(1.0)},
        {QStringLiteral("default_player"), prefs.getString(text(defaultPlayerKey)).value_or(text(defaultPlayer))},
        {QStringLiteral("subtitle_size"), prefs.getDouble(QStringLiteral("subtitle_size")).value_or(38.0)},
        {QStringLiteral("subtitle_color"), color},
        {QStringLiteral("user_agent"), prefs.getString(text(userAgentKey)).value_or(text(WorkingUserAgent::defaultAgent))},
        {QStringLiteral("auto_play_next"), prefs.getBool(QStringLiteral("auto_play_next")).value_or(true)},
    };
}

// Runs the sections in a fixed order and returns at the first failure. There is no transaction
// across sections: if the API keys fail, accounts and settings imported before them remain, and
// the failure returned is a new result without the counts gathered so far.
QCoro::Task<SyncResult> SyncData::importSyncData(QJsonObject data, bool replaceMode) const
{
    // A missing version is taken as this side's own. Only the part before the first dot has to
    // agree: with "1.0" here, "1.4" would pass and "2.0" would be refused. The test must stay
    // ahead of the sections, so that a refused import has written nothing.
    const QString version = data.value(QLatin1String("version")).toString(QString::fromLatin1(SyncWire::version));
    if (version.section(QLatin1Char('.'), 0, 0) != QString::fromLatin1(SyncWire::version).section(QLatin1Char('.'), 0, 0))
        co_return SyncResult::failure(QStringLiteral("Incompatible Zelto Connect data version (%1)").arg(version));

    // The section imports fill this through a reference. It lives in this coroutine's frame, which
    // outlasts them because each one is awaited before the next begins.
    SyncResult result;
    const auto fail = [](const QString &error) {
        Log::warning(lcSync(), packTag + QStringLiteral("Error unpacking data: ") + error);
        return SyncResult::failure(QStringLiteral("Sync error: ") + error);
    };
    // A key sent with null counts as present, so "users": null fails the list check below, while
    // leaving "users" out skips the section.
    const auto has = [&data](const char *key) { return data.contains(QLatin1String(key)); };

    if (has("users")) {
        const QJsonValue users = data.value(QLatin1String("users"));
        if (!users.isArray())
            co_return fail(QStringLiteral("\"users\" is not a list"));
        if (const Result<void> done = co_await importUsers(users.toArray(), replaceMode, result); !done)
            co_return fail(done.error());
    }
    if (has("watchlist")) {
        const QJsonValue entries = data.value(QLatin1String("watchlist"));
        if (!entries.isArray())
            co_return fail(QStringLiteral("\"watchlist\" is not a list"));
        if (const Result<void> done = co_await importWatchlist(entries.toArray(), replaceMode, result); !done)
            co_return fail(done.error());
    }
    if (has("favorites")) {
        const Result<QJsonObject> favorites = objectSection(data, "favorites");
        if (!favorites)
            co_return fail(favorites.error());
        if (const Result<void> done = co_await importFavorites(favorites.value(), replaceMode, result); !done)
            co_return fail(done.error());
    }
    if (has("categories")) {
        const Result<QJsonObject> categories = objectSection(data, "categories");
        if (!categories)
            co_return fail(categories.error());
        if (const Result<void> done = co_await importCategories(categories.value(), replaceMode, result); !done)
            co_return fail(done.error());
    }
    if (has("settings")) {
        const Result<QJsonObject> settings = objectSection(data, "settings");
        if (!settings)
            co_return fail(settings.error());
        if (const Result<void> done = co_await importSettings(settings.value()); !done)
            co_return fail(done.error());
        result.settingsSynced = true;
    }
    if (has("api_keys")) {
        const Result<QJsonObject> keys = objectSection(data, "api_keys");
        if (!keys)
            co_return fail(keys.error());
        if (const Result<void> done = co_await importApiKeys(keys.value(), replaceMode); !done)
            co_return fail(done.error());
        result.apiKeysSynced = true;
    }
    if (has("radio")) {
        const Result<QJsonObject> radio = objectSection(data, "radio");
        if (!radio)
            co_return fail(radio.error());
        if (const Result<void> done = importRadio(radio.value(), replaceMode); !done)
            co_return fail(done.error());
        result.radioSynced = true;
    }
    // Reached only when no section present has failed; absent sections leave their counts and
    // flags as they were.
    result.success = true;
    const QString done = QStringLiteral("Sync completed successfully");
    result.message = m_services.translations ? m_services.translations->translate(done) : done;
    co_return result;
}

// Adds the received accounts that are not yet known by url and user name. A known account stays as
// it is locally, even if the peer's other fields differ, and is not counted. Bad single records
// are skipped, but a failed clear or commit fails the whole section.
QCoro::Task<Result<void>> SyncData::importUsers(QJsonArray users, bool replaceMode, SyncResult &result) const
{
    std::optional<RecordBox<UserAdapter>> box = usersBox(m_services.boxes);
    if (!box)
        co_return Result<void>::failure(QStringLiteral("users_box is not open"));
    // The clearing and the puts belong to one transaction, so replacing the accounts takes effect
    // with the commit and not before. No co_await stands between the two, so the coroutine is
    // never suspended with the transaction open; keep it that way.
    Box::Transaction transaction(*box->box());
    if (replaceMode && !box->box()->clear())
        co_return Result<void>::failure(box->box()->lastError());
    // Every account the box holds, received ones added as they are written, and the url and user
    // name of each.
    QList<User> stored = box->values();
    // Filled from the box after the clearing, so in replace mode it starts empty and then only
    // catches repeats within the received list.
    QSet<QString> known;
    // The NUL between the parts keeps different pairs apart: "ab" with "c" and "a" with "bc" would
    // both read "abc" if simply joined.
    const auto identity = [](const User &user) { return user.url + QChar(0) + user.username; };
    for (const User &local : std::as_const(stored))
        known.insert(identity(local));
    // The last id given out in this import. The next search starts one above it instead of at 1,
    // so many new accounts do not walk over the same taken ids again: after 4 the search goes on
    // from 5.
    qint64 lastNewId = 0;
    for (const QJsonValue &element : users) {
        Result<User> read = User::fromJson(element.toObject().toVariantMap());
        // A value that is not an object reaches fromJson as an empty map, so it is tested here as
        // well and skipped whatever fromJson made of it.
        if (!element.isObject() || !read) {
            Log::warning(lcSync(), packTag + QStringLiteral("Error unpacking single user: ")
                                       + (read ? QStringLiteral("not an object") : read.error()));
            continue;
        }
        User user = std::move(read).value();
        if (known.contains(identity(user)))
            continue;
        // An imported account never takes the place of a local one that happens to share its id.
        if (user.id < 1 || box->box()->contains(QString::number(user.id)))
            user.id = lastNewId = nextFreeUserId(*box, lastNewId + 1);
        if (!box->put(user.id, user)) {
            Log::warning(lcSync(), packTag + QStringLiteral("Error unpacking single user: ") + box->box()->lastError());
            continue;
        }
        // Marked as known only after the put succeeded, so a later repeat of an account that could
        // not be written gets its own try.
        known.insert(identity(user));
        stored.append(std::move(user));
        ++result.accountsCount;
    }
    if (!transaction.commit()) {
        // The records counted were never committed, so the count goes back to zero.
        result.accountsCount = 0;
        co_return Result<void>::failure(box->box()->lastError());
    }
    // The controller is told only after the commit, so it does not show accounts that were not
    // stored. The list was kept in step with the box during the loop and needs no second read.
    if (m_services.users) {
        // A record's key is its id, so this is the box's key order.
        std::stable_sort(stored.begin(), stored.end(), [](const User &a, const User &b) { return a.id < b.id; });
        m_services.users->showStoredUsers(std::move(stored));
    }
    co_return Result<void>::success();
}

// Builds the complete new list in memory and hands it over once, instead of saving entry by entry.
// Without a watchlist controller the section is passed over as a success with a count of zero.
QCoro::Task<Result<void>> SyncData::importWatchlist(QJsonArray entries, bool replaceMode, SyncResult &result) const
{
    WatchlistController *watchlist = m_services.watchlist;
    if (!watchlist)
        co_return Result<void>::success();
    // Kept in both modes, since it is what gets put back if saving fails.
    const QList<ResumeEntry> before = watchlist->entries();
    QList<ResumeEntry> list = replaceMode ? QList<ResumeEntry>() : before;
    list.reserve(list.size() + entries.size());
    FirstOfKind firstOf;
    // Walks backwards because insert overwrites: with the same id at 2 and 5, index 5 is entered
    // first and then replaced by 2, the first entry. Walking forwards would leave the last one.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        ofKind(firstOf, list.at(i).kind()).insert(list.at(i).mediaId, i);
    // Read once, so the received entries share one time, that of the import.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonValue &element : entries) {
        if (!element.isObject()) {
            Log::warning(lcSync(), packTag + QStringLiteral("Error unpacking watchlist entry: not an object"));
            continue;
        }
        // Texts that are missing become empty, and positions or durations that are missing or
        // negative become 0.
        const QJsonObject object = element.toObject();
        // Without the flags, as older peers send it, an entry is a film: the watchlist reads its own
        // stored entries so.
        ResumeEntry entry{
            .mediaId = optionalString(object, "mediaId"),
            .mediaName = optionalString(object, "mediaName"),
            .mediaImage = optionalString(object, "mediaImage"),
            .isMovie = object.value(QLatin1String("isMovie")).toBool(true),
            .positionSeconds = std::max<qint64>(0, object.value(QLatin1String("positionSeconds")).toInteger()),
            .durationSeconds = std::max<qint64>(0, object.value(QLatin1String("durationSeconds")).toInteger()),
            .containerExtension = optionalString(object, "containerExtension"),
            .addedAt = now,
            .isEpisode = object.value(QLatin1String("isEpisode")).toBool(false),
            .seriesId = optionalString(object, "seriesId"),
        };
        QHash<QString, qsizetype> &sameKind = ofKind(firstOf, entry.kind());
        // A received entry replaces the local one of the same kind and id in place, so the list
        // order holds. This is also how a repeat within the received list ends: the later one
        // wins.
        if (const auto found = sameKind.constFind(entry.mediaId); found != sameKind.cend()) {
            list[*found] = std::move(entry);
        } else {
            // The index is taken before the append: in a list of 4 the new entry will stand at 4.
            // Swapping the two lines would store 5 and point past it.
            sameKind.insert(entry.mediaId, list.size());
            list << std::move(entry);
        }
        // Counts received entries that were taken in, whether they replaced one or were added.
        ++result.watchlistCount;
    }
    if (const Result<void> saved = co_await watchlist->replaceEntries(std::move(list)); !saved) {
        // The list in memory goes back too, or the next save of the watchlist would write the import after all.
        co_await watchlist->replaceEntries(before);
        co_return Result<void>::failure(QStringLiteral("the watch entries could not be saved: ") + saved.error());
    }
    co_return Result<void>::success();
}

// Handles the two stored lists alike. An absent or empty one leaves the local list alone, even in
// replace mode, so this import cannot empty a list.
QCoro::Task<Result<void>> SyncData::importFavorites(QJsonObject favorites, bool replaceMode, SyncResult &result) const
{
    Preferences &prefs = m_services.preferences;
    for (const QString &key : {QStringLiteral("xtream_favorites"), QStringLiteral("favorites")}) {
        const QJsonValue value = favorites.value(key);
        if (!value.isUndefined() && !value.isNull() && !value.isString())
            co_return Result<void>::failure(QStringLiteral("\"%1\" is not a text").arg(key));
        const QString received = value.toString();
        if (received.isEmpty())
            continue;
        const QStringList ids = splitIds(received);
        int counted = 0;
        QString stored = received;
        // Replacing stores the received text unchanged and counts its non-empty pieces. Merging
        // keeps the local order, appends what is new and counts only that: "1,2" with "2,3"
        // received becomes "1,2,3" and counts 1.
        if (replaceMode) {
            counted = int(ids.size());
        } else {
            QStringList merged = distinctIds(splitIds(prefs.getString(key).value_or(QString())));
            for (const QString &id : ids) {
                if (!merged.contains(id)) {
                    merged << id;
                    ++counted;
                }
            }
            stored = merged.join(QLatin1Char(','));
        }
        if (const Result<void> written = prefs.setString(key, stored); !written)
            co_return notSaved(key, written);
        if (key == QLatin1String("xtream_favorites"))
            result.favoritesCount = counted;
    }
    // Comes after both lists are written, so a single reload covers them.
    if (m_services.hooks.reloads)
        co_await m_services.hooks.reloads->reloadFavorites();
    co_return Result<void>::success();
}

QCoro::Task<Result<void>> SyncData::importCategories(QJsonObject categories, bool replaceMode, SyncResult &result) const
{
    SyncedCategoryLists *lists = m_services.hooks.categoryLists;
    const QStringList hidden = idTexts(categories.value(QLatin1String("hidden_categories")));
    const QStringList locked = idTexts(categories.value(QLatin1String("locked_categories")));
    // The number of ids received, not of those newly added; in a merge, ids that were already
    // stored count too.
    result.categoriesCount = hidden.size() + locked.size();
    if (!lists)
        co_return Result<void>::failure(QStringLiteral("the category lists are not available"));
    // Replacing does not read the local lists, so locked ids that cannot be read do not stand in
    // its way. A list missing from the section is written as empty.
    if (replaceMode) {
        co_await lists->writeHiddenCategoryIds(hidden);
        co_await lists->writeLockedCategoryIds(locked);
        co_return Result<void>::success();
    }
    // Both lists are read before either is written, so that a failed read of the locked ids leaves
    // the hidden ones untouched.
    const QStringList storedHidden = co_await lists->readHiddenCategoryIds();
    const std::optional<QStringList> storedLocked = co_await lists->readLockedCategoryIds();
    // Writing a merge over a list that could not be read would drop the local ids.
    if (!storedLocked)
        co_return Result<void>::failure(QStringLiteral("the locked categories cannot be read"));
    // Local ids come first and received ones follow without repeats: 4, 9 stored and 9, 2 received
    // give 4, 9, 2.
    co_await lists->writeHiddenCategoryIds(distinctIds(storedHidden + hidden));
    co_await lists->writeLockedCategoryIds(distinctIds(*storedLocked + locked));
    co_return Result<void>::success();
}

// Has no replace mode, because a setting holds a single value: one that is sent takes the local
// one's place, one that is not sent stays. A wrong type fails the section before anything is
// written, whereas a language or agent of the right type that is refused is merely logged and
// skipped.
QCoro::Task<Result<void>> SyncData::importSettings(QJsonObject settings) const
{
    Preferences &prefs = m_services.preferences;
    // Every value is checked before the first is written.
    const auto isNumber = [](const QJsonValue &v) { return v.isDouble(); };
    const auto isText = [](const QJsonValue &v) { return v.isString(); };
    const auto isBool = [](const QJsonValue &v) { return v.isBool(); };
    const std::pair<const char *, std::function<bool(const QJsonValue &)>> checks[] = {
        {"language", isText},      {"ui_scale", isNumber},   {"default_player", isText},   {"subtitle_size", isNumber},
        {"subtitle_color", isNumber}, {"user_agent", isText}, {"auto_play_next", isBool}};
    for (const auto &[key, valid] : checks) {
        const QLatin1String name(key);
        if (settings.contains(name) && !valid(settings.value(name)))
            co_return Result<void>::failure(QStringLiteral("the setting \"%1\" has the wrong type").arg(name));
    }
    const auto value = [&settings](const char *key) { return settings.value(QLatin1String(key)); };
    const auto ignored = [](const char *key) {
        Log::warning(lcSync(), packTag + QStringLiteral("Ignored the received %1: not a value this device takes").arg(QLatin1String(key)));
    };
    // Numbers are held to the ranges offered here; a text that fits none is not taken.
    if (settings.contains(QLatin1String("language"))) {
        // Saved at once and not through the queue of writes below, so it is already stored when
        // one of those fails.
        const QString language = value("language").toString();
        if (isOfferedLanguage(language))
            co_await m_services.secure.saveAppLanguage(language);
        else
            ignored("language");
    }
    // The writes stop at the first that fails; that one keeps its old value.
    QList<std::pair<const char *, std::function<Result<void>()>>> writes;
    // Each closure borrows from this coroutine's frame and runs in the loop further down, before
    // the frame ends. Clamping moves a scale of 3.0 to 1.5 and one of 0.2 to 0.6.
    if (settings.contains(QLatin1String("ui_scale")))
        writes.append({"ui_scale", [&] { return prefs.setDouble(text(uiScaleKey), std::clamp(value("ui_scale").toDouble(), minUiScale, maxUiScale)); }});
    if (settings.contains(QLatin1String("default_player")))
        writes.append({"default_player", [&] { return prefs.setString(text(defaultPlayerKey), value("default_player").toString()); }});
    if (settings.contains(QLatin1String("subtitle_size")))
        writes.append({"subtitle_size", [&] {
                           return prefs.setDouble(QStringLiteral("subtitle_size"),
                                                  std::clamp(value("subtitle_size").toDouble(), minSubtitleSize, maxSubtitleSize));
                       }});
    if (settings.contains(QLatin1String("subtitle_color")))
        writes.append({"subtitle_color", [&] { return prefs.setInt(text(subtitleColorKey), value("subtitle_color").toInteger() & 0xFFFFFFFF); }});
    // The agent goes into request headers, where a line break would start a header of its own.
    if (settings.contains(QLatin1String("user_agent"))) {
        // Copied into its closure, unlike the values above, because this variable is gone when the
        // block ends and the write runs later.
        const QString agent = value("user_agent").toString();
        if (!hasControlCharacters(agent))
            writes.append({"user_agent", [&prefs, agent] { return prefs.setString(text(userAgentKey), agent); }});
        else
            ignored("user_agent");
    }
    if (settings.contains(QLatin1String("auto_play_next")))
        writes.append({"auto_play_next", [&] { return prefs.setBool(QStringLiteral("auto_play_next"), value("auto_play_next").toBool()); }});
    Result<void> outcome = Result<void>::success();
    // Runs in the order of appending: if the subtitle size fails, scale and player are already
    // stored, while colour, agent and auto-play are not tried.
    for (const auto &[key, write] : std::as_const(writes)) {
        if (const Result<void> written = write(); !written) {
            outcome = notSaved(text(key), written);
            break;
        }
    }
    // What was written before a failure is shown all the same.
    if (m_services.hooks.reloads)
        co_await m_services.hooks.reloads->reloadSettings();
    co_return outcome;
}

// A key that is sent with text overwrites the local one in both modes. An empty or absent one
// deletes the local key in replace mode and leaves it alone in a merge.
QCoro::Task<Result<void>> SyncData::importApiKeys(QJsonObject keys, bool replaceMode) const
{
    const SecureStorageService &secure = m_services.secure;
    // A key of another type would read as "" and, in replace mode, delete the local key.
    for (const char *name : {"opensubtitles_key", "gemini_api_key"}) {
        // Both names are checked before the first write, so a wrong type in the second key does
        // not leave the first one changed.
        const QJsonValue sent = keys.value(QLatin1String(name));
        if (!sent.isUndefined() && !sent.isNull() && !sent.isString())
            co_return Result<void>::failure(QStringLiteral("the API key \"%1\" is not a text").arg(QLatin1String(name)));
    }
    const QString subtitles = keys.value(QLatin1String("opensubtitles_key")).toString();
    const QString gemini = keys.value(QLatin1String("gemini_api_key")).toString();
    if (!subtitles.isEmpty()) {
        if (const Result<void> written = co_await secure.write(QString(SecureKeys::opensubtitlesApiKey), subtitles); !written)
            co_return written;
    } else if (replaceMode) {
        if (const Result<void> removed = co_await secure.remove(QString(SecureKeys::opensubtitlesApiKey)); !removed)
            co_return removed;
    }
    if (!gemini.isEmpty()) {
        if (const Result<void> written = co_await secure.write(text(geminiKey), gemini); !written)
            co_return written;
    } else if (replaceMode) {
        // The key can sit in two places, and both must be cleared. packSyncData falls back to the
        // preferences when secure storage has none, so a copy left there would be sent to a peer
        // again.
        if (const Result<void> removed = co_await secure.remove(text(geminiKey)); !removed)
            co_return removed;
        if (const Result<void> removed = m_services.preferences.remove(text(geminiKey)); !removed)
            co_return notSaved(text(geminiKey), removed);
    }
    co_return Result<void>::success();
}

// Does not merge: the station texts are stored whole, so text that is sent overwrites the local
// one in either mode. Empty text removes the local entry in replace mode and otherwise changes
// nothing. It works on the preferences alone, which answer directly, so it is a plain function and
// not a coroutine.
Result<void> SyncData::importRadio(const QJsonObject &radio, bool replaceMode) const
{
    Preferences &prefs = m_services.preferences;
    // Pairs the name used in the received object with the preference key it is stored under;
    // packSyncData uses the same pairs the other way round.
    const std::pair<const char *, const char *> keys[] = {{"custom_stations", customRadioKey}, {"favorite_stations", favoriteRadioKey}};
    for (const auto &[received, stored] : keys) {
        const QString value = radio.value(QLatin1String(received)).toString();
        Result<void> written = Result<void>::success();
        if (!value.isEmpty())
            written = prefs.setString(text(stored), value);
        else if (replaceMode)
            written = prefs.remove(text(stored));
        // Ends at the first failure, so favourites are not touched when the custom stations could
        // not be saved.
        if (!written)
            return notSaved(text(stored), written);
    }
    return Result<void>::success();
}
