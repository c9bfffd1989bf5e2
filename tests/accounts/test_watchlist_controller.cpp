/*
 * Checks how the watch list lives in memory, in the preferences file and in the list model, and
 * that the three agree after loads, merges, removals, account changes and failed writes. A test
 * usually seeds list text under a key, sets the active account in the secure storage, loads the
 * controller, acts on it and then compares the entries in memory with the decoded stored text. The
 * account has to be set before the load, because the load decides which key later writes go to.
 * The preferences file and the controller are new for each test row, while the secure storage is
 * shared by them all and is put back to "no account" in between.
 */
#include "accounts/watch/watchlist_controller.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The QML module is linked in statically, so its plugin has to be named here; otherwise the import
// of Zelto.Accounts in qmlSeesTheRegisteredController() would not find it.
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)

Q_DECLARE_METATYPE(ResumeEntry)
Q_DECLARE_METATYPE(WatchEntryUpdate)
Q_DECLARE_METATYPE(WatchKind)

namespace {
// Key used when no account is active, and also the older list that an account without a key of its
// own reads from.
const QString sharedKey = QStringLiteral("vod_watchlist");
// Start of the log line for stored text that could not be read; badStoredElementsAreSkipped()
// counts these lines.
const QString loadError = QStringLiteral("Watchlist load error: ");

// Gives "vod_watchlist" for an empty account and "vod_watchlist_7" for "7". It does not check that
// the id is a number, while the controller uses the shared key for an id such as "seven", so pass
// numeric ids only.
QString keyOf(const QString &account)
{
    return account.isEmpty() ? sharedKey : sharedKey + QLatin1Char('_') + account;
}

// Leaves every other field at its default, which makes the entry a film: tests remove such entries
// as WatchKind::movie, and those that want a series set isMovie to false themselves. The name
// follows the same pattern as in upsert().
ResumeEntry named(const QString &id)
{
    return ResumeEntry{.mediaId = id, .mediaName = QStringLiteral("Title ") + id};
}

// Encodes with the same function whose output the tests compare with the controller's stored text.
// Order and duplicates are kept, so {"a", "b", "a", "c"} gives four elements.
QString listOf(const QStringList &ids)
{
    QList<ResumeEntry> entries;
    for (const QString &id : ids)
        entries.append(named(id));
    return encodeResumeEntries(entries);
}

// Fixed local times in January 2024, well before the clock time that upsertEntry() stamps, so an
// entry written during a test is newer than these. The hour orders entries across days: at(2, 23)
// is still earlier than at(3, 8).
QDateTime at(int day, int hour = 12)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, 0));
}

// Both flags matter: isMovie false with isEpisode false would be a series. The series id and
// addedAt are what latestEpisodeOf() is tested on.
ResumeEntry episode(const QString &id, const QString &series, const QDateTime &addedAt, qint64 position = 0)
{
    return ResumeEntry{.mediaId = id,
                       .mediaName = QStringLiteral("Episode ") + id,
                       .isMovie = false,
                       .positionSeconds = position,
                       .addedAt = addedAt,
                       .isEpisode = true,
                       .seriesId = series};
}

// The exact moment of a write cannot be known to the test, so a stamp up to 5 seconds to either
// side of the clock passes.
bool isAboutNow(const QDateTime &time)
{
    return qAbs(time.secsTo(QDateTime::currentDateTime())) <= 5;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with a "_data" partner
// runs once for each row of that table, with init() before each row, so rows do not see each
// other's lists.
class TestWatchlistController : public QObject
{
    Q_OBJECT

private:
    // Declared first because the path of m_securePreferences is built from it, and so destroyed
    // last, after the objects that keep files in it.
    QTemporaryDir m_dir;
    // A file apart from m_preferences, so that nothing the secure storage may put here can show up
    // in writtenKeys().
    Preferences m_securePreferences{m_dir.filePath(QStringLiteral("secure-fallback.ini"))};
    // Not rebuilt between tests: an account id written by one test stays until setAccount({})
    // removes it.
    SecureStorageService m_secure{
        freshTestSecureStore(),
        m_securePreferences};
    // Declared before the controller, which is built on it, so that the controller is destroyed
    // first.
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<WatchlistController> m_controller;
    // Counts the calls of init() and makes file names unique: the first row uses
    // preferences-1.ini, the second preferences-2.ini.
    int m_run{0};

    // An empty id removes the key instead of storing empty text. Only the secure storage changes;
    // the controller keeps the list and the key it has until the next load(), which
    // saveGoesToTheAccountTheListWasLoadedFor() relies on.
    void setAccount(const QString &id)
    {
        if (id.isEmpty())
            QCoro::waitFor(m_secure.remove(SecureKeys::currentUserId));
        else
            QCoro::waitFor(m_secure.write(SecureKeys::currentUserId, id));
    }

    // Writes past the controller, which learns of the text only at the next load().
    void store(const QString &key, const QString &text) { m_preferences->setString(key, text); }
    // An absent key gives no value, which is different from a key holding empty text. Callers that
    // dereference the result need the key to be there.
    std::optional<QString> stored(const QString &key) const { return m_preferences->getString(key); }

    // Treats an absent key as empty text, so it cannot tell the two apart; use stored() or
    // writtenKeys() where that matters.
    QStringList storedIds(const QString &key) const
    {
        QStringList ids;
        for (const ResumeEntry &entry : decodeResumeEntries(stored(key).value_or(QString())).entries)
            ids.append(entry.mediaId);
        return ids;
    }

    QStringList ids() const
    {
        QStringList ids;
        for (const ResumeEntry &entry : m_controller->entries())
            ids.append(entry.mediaId);
        return ids;
    }

    // Asks QSettings for the keys of the file instead of asking Preferences for known ones, so a
    // list saved under an unexpected key is seen too. Sorting makes the comparison independent of
    // the order in the file.
    QStringList writtenKeys() const
    {
        QStringList keys = QSettings(m_preferences->filePath(), QSettings::IniFormat).allKeys();
        keys.sort();
        return keys;
    }

    // Runs the event loop until the coroutine has ended, so the entries are in place when this
    // returns.
    void load() { QCoro::waitFor(m_controller->load()); }
    // Writes a film. Without an update the position is 0, which leaves the position of an existing
    // film alone.
    void upsert(const QString &id, WatchEntryUpdate update = {})
    {
        QCoro::waitFor(m_controller->upsertEntry(true, id, QStringLiteral("Title ") + id, std::move(update)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the tests, which is right, as every path used
        // below lies in this directory.
        QVERIFY(m_dir.isValid());
        SecretGuard::install();
    }

    void init()
    {
        // The old controller has to go before the preferences object it was built on is replaced.
        m_controller.reset();
        m_preferences =
            std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences-%1.ini").arg(++m_run)));
        m_controller = std::make_unique<WatchlistController>(*m_preferences, m_secure);
        setAccount({});
        // Comes last, so that lines logged during the set-up do not count in tests that count log
        // lines.
        SecretGuard::clearCaptured();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        setAccount({});
    }

    // Each expected entry starts as a copy of the old one and changes only the fields its row is
    // about, so a field overwritten by mistake fails the comparison. The expected addedAt stays
    // the old one, because the test handles the new time stamp separately.
    void upsertMergesIntoTheEntryInItsPlace_data()
    {
        QTest::addColumn<ResumeEntry>("old");
        QTest::addColumn<bool>("isMovie");
        QTest::addColumn<QString>("name");
        QTest::addColumn<WatchEntryUpdate>("update");
        QTest::addColumn<ResumeEntry>("expected");

        const ResumeEntry movie{
            .mediaId = QStringLiteral("42"),
            .mediaName = QStringLiteral("Old name"),
            .mediaImage = QStringLiteral("/old.jpg"),
            .isMovie = true,
            .positionSeconds = 300,
            .durationSeconds = 5400,
            .containerExtension = QStringLiteral("mkv"),
            .addedAt = at(1),
        };
        // Takes over the film's numbers and texts and changes only what makes it an episode of
        // series 7.
        ResumeEntry oldEpisode = movie;
        oldEpisode.isMovie = false;
        oldEpisode.isEpisode = true;
        oldEpisode.seriesId = QStringLiteral("7");

        ResumeEntry expected = movie;
        // An empty update carries position 0, which means nothing new is known: 300 and 5400
        // seconds stay.
        QTest::newRow("position 0 keeps position and duration")
            << movie << true << QStringLiteral("Old name") << WatchEntryUpdate{} << expected;

        // Position and duration are replaced together here, 300 by 1200 and 5400 by 5401, while
        // the empty name argument leaves "Old name".
        expected = movie;
        expected.positionSeconds = 1200;
        expected.durationSeconds = 5401;
        QTest::newRow("empty name keeps the stored name")
            << movie << true << QString()
            << WatchEntryUpdate{.positionSeconds = 1200, .durationSeconds = 5401} << expected;

        QTest::newRow("negative numbers never overwrite")
            << movie << true << QString() << WatchEntryUpdate{.positionSeconds = -5, .durationSeconds = -1}
            << movie;

        // The lower limit of what counts as a value: 1 replaces the stored numbers, while 0 and
        // negative numbers do not.
        expected = movie;
        expected.positionSeconds = 1;
        expected.durationSeconds = 1;
        QTest::newRow("one second overwrites")
            << movie << true << QString() << WatchEntryUpdate{.positionSeconds = 1, .durationSeconds = 1}
            << expected;

        // Each text is replaced on its own merit, with no regard to the kind: even this film takes
        // the series id "9". The update has no position, so 300 and 5400 stay.
        expected = movie;
        expected.mediaName = QStringLiteral("New name");
        expected.mediaImage = QStringLiteral("/new.jpg");
        expected.containerExtension = QStringLiteral("mp4");
        expected.seriesId = QStringLiteral("9");
        QTest::newRow("texts that are not empty replace")
            << movie << true << QStringLiteral("New name")
            << WatchEntryUpdate{.mediaImage = QStringLiteral("/new.jpg"),
                                .containerExtension = QStringLiteral("mp4"),
                                .seriesId = QStringLiteral("9")}
            << expected;

        // The update has to say isEpisode again, since the kind is part of what finds the entry.
        // With both flags false the call would mean a series and add a second entry.
        expected = oldEpisode;
        expected.positionSeconds = 400;
        QTest::newRow("an episode's position")
            << oldEpisode << false << QString() << WatchEntryUpdate{.positionSeconds = 400, .isEpisode = true} << expected;
    }

    // The old entry and the later write share the id "5"; the two flags give the kind of the later
    // write. Three of the old entries have a position other than 0, so a mix-up of positions would
    // be visible.
    void anotherKindOfTheSameIdIsAnEntryOfItsOwn_data()
    {
        QTest::addColumn<ResumeEntry>("old");
        QTest::addColumn<bool>("isMovie");
        QTest::addColumn<bool>("isEpisode");

        ResumeEntry movie = named(QStringLiteral("5"));
        movie.positionSeconds = 300;
        ResumeEntry series = named(QStringLiteral("5"));
        series.isMovie = false;
        const ResumeEntry oldEpisode = episode(QStringLiteral("5"), QStringLiteral("9"), at(1), 120);
        QTest::newRow("a series beside a film") << movie << false << false;
        QTest::newRow("an episode beside a film") << movie << false << true;
        QTest::newRow("a series beside an episode") << oldEpisode << false << false;
        QTest::newRow("a film beside a series") << series << true << false;
    }

    // An entry is found by kind and id together, so a write for another kind must add an entry and
    // leave the old one as it was.
    void anotherKindOfTheSameIdIsAnEntryOfItsOwn()
    {
        QFETCH(ResumeEntry, old);
        QFETCH(bool, isMovie);
        QFETCH(bool, isEpisode);
        store(sharedKey, encodeResumeEntries({old}));
        load();
        // Film for true and false, episode for false and true, series for false and false.
        const WatchKind kind = watchKindOf(isMovie, isEpisode);

        QCoro::waitFor(m_controller->upsertEntry(isMovie, old.mediaId, QStringLiteral("Other"),
                                                 {.positionSeconds = 7, .isEpisode = isEpisode}));
        QCOMPARE(m_controller->entries().size(), 2);
        QCOMPARE(m_controller->entries().at(0), old);
        QCOMPARE(m_controller->entries().at(1).kind(), kind);
        // Both lookups use one id and differ only in the kind: in the first row the film gives 300
        // and the series 7.
        QCOMPARE(m_controller->savedPositionSeconds(old.kind(), old.mediaId), old.positionSeconds);
        QCOMPARE(m_controller->savedPositionSeconds(kind, old.mediaId), 7);

        // Removing one leaves the other and its position, in memory and stored.
        QCoro::waitFor(m_controller->removeEntry(kind, old.mediaId));
        QCOMPARE(m_controller->entries(), QList<ResumeEntry>{old});
        QCOMPARE(decodeResumeEntries(*stored(sharedKey)).entries, QList<ResumeEntry>{old});
    }

    void upsertMergesIntoTheEntryInItsPlace()
    {
        QFETCH(ResumeEntry, old);
        QFETCH(bool, isMovie);
        QFETCH(QString, name);
        QFETCH(WatchEntryUpdate, update);
        QFETCH(ResumeEntry, expected);

        // Neighbours on both sides show that a merge neither moves the entry to an end nor touches
        // other entries.
        const ResumeEntry before = named(QStringLiteral("1"));
        const ResumeEntry after = named(QStringLiteral("3"));
        store(sharedKey, encodeResumeEntries({before, old, after}));
        load();

        QCoro::waitFor(m_controller->upsertEntry(isMovie, old.mediaId, name, update));

        QCOMPARE(m_controller->entries().size(), 3);
        QCOMPARE(m_controller->entries().at(0), before);
        QCOMPARE(m_controller->entries().at(2), after);
        ResumeEntry merged = m_controller->entries().at(1);
        // A merge stamps the entry with the current time. After that is checked, the old time is
        // put back, so that one comparison can cover all the other fields.
        QVERIFY(isAboutNow(merged.addedAt));
        merged.addedAt = expected.addedAt;
        QCOMPARE(merged, expected);
        // Compares the new time stamp too, so the stamp may not be finer than what the stored text
        // can hold.
        QCOMPARE(decodeResumeEntries(*stored(sharedKey)).entries, m_controller->entries());
    }

    // Order rule of the list: a new entry goes to the end, an update stays where it is, and an
    // entry removed and written again counts as new.
    void newEntriesAppendAndUpdatesKeepTheirPlace()
    {
        load();
        QCoro::waitFor(m_controller->upsertEntry(false, QStringLiteral("e1"), QStringLiteral("Pilot"),
                                                 {.mediaImage = QStringLiteral("/e1.jpg"),
                                                  .positionSeconds = 61,
                                                  .durationSeconds = 2700,
                                                  .containerExtension = QStringLiteral("mp4"),
                                                  .isEpisode = true,
                                                  .seriesId = QStringLiteral("12")}));
        ResumeEntry added = m_controller->entries().constFirst();
        QVERIFY(isAboutNow(added.addedAt));
        // Cleared so that the whole entry can be compared with one that has no time.
        added.addedAt = {};
        QCOMPARE(added, (ResumeEntry{.mediaId = QStringLiteral("e1"),
                                     .mediaName = QStringLiteral("Pilot"),
                                     .mediaImage = QStringLiteral("/e1.jpg"),
                                     .isMovie = false,
                                     .positionSeconds = 61,
                                     .durationSeconds = 2700,
                                     .containerExtension = QStringLiteral("mp4"),
                                     .addedAt = {},
                                     .isEpisode = true,
                                     .seriesId = QStringLiteral("12")}));

        upsert(QStringLiteral("a"));
        upsert(QStringLiteral("b"));
        // Moves "e1" from 61 to 100 seconds without a name; it stays first although "a" and "b"
        // were written after it.
        QCoro::waitFor(m_controller->upsertEntry(false, QStringLiteral("e1"), QString(), {.positionSeconds = 100, .isEpisode = true}));
        QCOMPARE(ids(), QStringList({"e1", "a", "b"}));
        upsert(QStringLiteral("c"));
        // From e1, a, b, c the removal leaves e1, b, c, and the next write puts "a" at the end.
        QCoro::waitFor(m_controller->removeEntry(WatchKind::movie, QStringLiteral("a")));
        upsert(QStringLiteral("a"));
        QCOMPARE(ids(), QStringList({"e1", "b", "c", "a"}));
        QCOMPARE(storedIds(sharedKey), ids());
        QCOMPARE(m_controller->savedPositionSeconds(WatchKind::episode, QStringLiteral("e1")), 100);
    }

    // The last row has an id that is present but not a number, which counts as no account instead
    // of becoming part of a key.
    void storageKeyFollowsTheActiveAccount_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("key");
        QTest::newRow("no active account") << QString() << sharedKey;
        QTest::newRow("account 7") << QStringLiteral("7") << QStringLiteral("vod_watchlist_7");
        QTest::newRow("demo account") << QStringLiteral("999999") << QStringLiteral("vod_watchlist_999999");
        QTest::newRow("stored id is not a number") << QStringLiteral("seven") << sharedKey;
    }

    void storageKeyFollowsTheActiveAccount()
    {
        QFETCH(QString, account);
        QFETCH(QString, key);

        setAccount(account);
        QCOMPARE(QCoro::waitFor(m_controller->storageKey()), key);
        load();
        upsert(QStringLiteral("a"));
        // The only key in the file: an account's write must not leave a copy under the shared key
        // as well.
        QCOMPARE(writtenKeys(), QStringList{key});
        QCOMPARE(storedIds(key), QStringList{"a"});
    }

    // Changes the account and loads again, three times over. Each load has to replace the list in
    // memory, or the next write would carry one account's entries into another's key.
    void accountsKeepSeparateLists()
    {
        setAccount(QStringLiteral("7"));
        load();
        upsert(QStringLiteral("a"));

        setAccount(QStringLiteral("8"));
        load();
        QVERIFY(m_controller->entries().isEmpty());
        upsert(QStringLiteral("b"));

        setAccount(QStringLiteral("999999"));
        load();
        QVERIFY(m_controller->entries().isEmpty());
        upsert(QStringLiteral("d"));

        setAccount(QStringLiteral("7"));
        load();
        // Account 7 gets its "a" back from the file, as memory held the list of 999999 until this
        // load.
        QCOMPARE(ids(), QStringList{"a"});
        QCOMPARE(storedIds(keyOf(QStringLiteral("8"))), QStringList{"b"});
        QCOMPARE(storedIds(keyOf(QStringLiteral("999999"))), QStringList{"d"});
        QCOMPARE(writtenKeys(), QStringList({"vod_watchlist_7", "vod_watchlist_8", "vod_watchlist_999999"}));
    }

    // In the "own" column an invalid QVariant means that the key is not written at all, while
    // QVariant(QString()) is valid and writes empty text. Only an absent key lets an account read
    // the shared list: a key that is empty or unreadable still counts as the account's own.
    void legacyListIsReadOnlyWhenTheOwnKeyIsAbsent_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QVariant>("own");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("own key absent") << QStringLiteral("7") << QVariant() << QStringList{"old"};
        QTest::newRow("own key empty") << QStringLiteral("7") << QVariant(QString()) << QStringList();
        QTest::newRow("own key holds a list")
            << QStringLiteral("7") << QVariant(listOf({"mine"})) << QStringList{"mine"};
        QTest::newRow("own key unreadable")
            << QStringLiteral("7") << QVariant(QStringLiteral("{not json")) << QStringList();
        QTest::newRow("demo account never falls back")
            << QStringLiteral("999999") << QVariant() << QStringList();
        // Without an account the shared key is the own key, so this is a plain read and no
        // fallback.
        QTest::newRow("no account reads the shared key") << QString() << QVariant() << QStringList{"old"};
    }

    void legacyListIsReadOnlyWhenTheOwnKeyIsAbsent()
    {
        QFETCH(QString, account);
        QFETCH(QVariant, own);
        QFETCH(QStringList, expected);

        const QString legacy = listOf({"old"});
        store(sharedKey, legacy);
        if (own.isValid())
            store(keyOf(account), own.toString());
        setAccount(account);
        load();
        QCOMPARE(ids(), expected);

        // The first write after a fallback copies the old entries along: for account 7, "old" and
        // "new" land under vod_watchlist_7.
        upsert(QStringLiteral("new"));
        QCOMPARE(storedIds(keyOf(account)), expected << QStringLiteral("new"));
        // The list read as a fallback stays as it was. Without an account the shared key is the
        // one just written, so the check does not apply.
        if (!account.isEmpty())
            QCOMPARE(stored(sharedKey), legacy);
    }

    // Expected log lines follow the damage: one for each skipped element, or a single one if the
    // text as a whole is no list. In the second row 3.5 is not a whole number and 7 is not an
    // object, which makes two.
    void badStoredElementsAreSkipped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("errorLines");

        QTest::newRow("element without mediaId")
            << QStringLiteral(
                   R"([{"mediaId":"a","mediaName":"A"},{"mediaName":"lost"},{"mediaId":"b","mediaName":"B"}])")
            << QStringList{"a", "b"} << 1;
        QTest::newRow("fractional position and a number")
            << QStringLiteral(
                   R"([{"mediaId":"a","mediaName":"A","positionSeconds":3.5},7,{"mediaId":"b","mediaName":"B"}])")
            << QStringList{"b"} << 2;
        QTest::newRow("not JSON") << QStringLiteral("[{\"mediaId\"") << QStringList() << 1;
        QTest::newRow("not a list") << QStringLiteral(R"({"mediaId":"a","mediaName":"A"})") << QStringList()
                                    << 1;
    }

    void badStoredElementsAreSkipped()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(int, errorLines);

        store(sharedKey, text);
        load();
        QCOMPARE(ids(), expected);
        QCOMPARE(SecretGuard::countLinesContaining(loadError), errorLines);
        // Loading damaged text must not write it back; only the next change replaces it, without
        // the skipped elements.
        QCOMPARE(stored(sharedKey), text);

        upsert(QStringLiteral("n"));
        QCOMPARE(storedIds(sharedKey), expected << QStringLiteral("n"));
    }

    // A save belongs to the account whose list is in memory, not to the one active at the moment
    // of the save. Otherwise a change of account between load and save would write one account's
    // list over another's.
    void saveGoesToTheAccountTheListWasLoadedFor()
    {
        const QString seven = keyOf(QStringLiteral("7"));
        const QString eight = keyOf(QStringLiteral("8"));
        store(seven, listOf({"a"}));
        store(eight, listOf({"b"}));
        setAccount(QStringLiteral("7"));
        load();

        // No load follows on purpose: memory still holds the list of account 7.
        setAccount(QStringLiteral("8"));
        upsert(QStringLiteral("p"));
        QCOMPARE(storedIds(seven), QStringList({"a", "p"}));
        QCoro::waitFor(m_controller->removeEntry(WatchKind::movie, QStringLiteral("a")));
        QCoro::waitFor(m_controller->save());
        QCOMPARE(storedIds(seven), QStringList{"p"});
        QCOMPARE(storedIds(eight), QStringList{"b"});

        // A write that lands while the next account's list is still being read.
        QCoro::Task<> loading = m_controller->load();
        // The load has started but not ended, so "q" still joins the list of account 7 and is
        // saved there. When the load ends, memory holds just the "b" of account 8.
        upsert(QStringLiteral("q"));
        QCoro::waitFor(std::move(loading));
        QCOMPARE(storedIds(seven), QStringList({"p", "q"}));
        QCOMPARE(ids(), QStringList{"b"});

        upsert(QStringLiteral("r"));
        QCOMPARE(storedIds(eight), QStringList({"b", "r"}));
        QCOMPARE(storedIds(seven), QStringList({"p", "q"}));
    }

    // Clearing empties what is shown and keeps the stored list. It also cuts the tie to the
    // account, so the next write picks its key from the account active then.
    void clearEmptiesMemoryOnly()
    {
        const QString seven = keyOf(QStringLiteral("7"));
        store(seven, listOf({"a", "b"}));
        setAccount(QStringLiteral("7"));
        load();

        QSignalSpy changed(m_controller.get(), &WatchlistController::entriesChanged);
        m_controller->clearEntries();
        QCOMPARE(changed.size(), 1);
        QVERIFY(m_controller->entries().isEmpty());
        QCOMPARE(storedIds(seven), QStringList({"a", "b"}));

        // The emptied list is no longer the account's list: a write before the next load must not wipe it.
        setAccount(QStringLiteral("999999"));
        upsert(QStringLiteral("d"));
        QCOMPARE(storedIds(seven), QStringList({"a", "b"}));
        QCOMPARE(storedIds(keyOf(QStringLiteral("999999"))), QStringList{"d"});
    }

    // One id goes into both lookups: as the entry's own id for the position and as a series id for
    // the latest episode. Position 0 stands for "not found" as well as for "not started".
    void lookups_data()
    {
        QTest::addColumn<WatchKind>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("latestEpisode");

        QTest::newRow("first of two entries with one id") << WatchKind::movie << QStringLiteral("m1") << qint64(100) << QString();
        QTest::newRow("episode by its own id") << WatchKind::episode << QStringLiteral("e1") << qint64(50) << QString();
        QTest::newRow("a film's id asked for an episode") << WatchKind::episode << QStringLiteral("m1") << qint64(0) << QString();
        QTest::newRow("an episode's id asked for a film") << WatchKind::movie << QStringLiteral("e1") << qint64(0) << QString();
        // e2 was written on the 3rd at 8:00 and e3 on the 2nd at 23:00, so e2 wins although e3
        // stands later in the list. The entry of the series itself is from the 9th but is no
        // episode.
        QTest::newRow("series: the episode written last, not the last in the list")
            << WatchKind::series << QStringLiteral("s1") << qint64(0) << QStringLiteral("e2");
        QTest::newRow("series with one episode") << WatchKind::series << QStringLiteral("s2") << qint64(0) << QStringLiteral("e9");
        QTest::newRow("unknown id") << WatchKind::movie << QStringLiteral("zz") << qint64(0) << QString();
        // Films have no series id, so a comparison on the id alone would match them here; nothing
        // may be found.
        QTest::newRow("empty id") << WatchKind::movie << QString() << qint64(0) << QString();
    }

    void lookups()
    {
        QFETCH(WatchKind, kind);
        QFETCH(QString, id);
        QFETCH(qint64, position);
        QFETCH(QString, latestEpisode);

        ResumeEntry movie = named(QStringLiteral("m1"));
        movie.positionSeconds = 100;
        // A second film with the id "m1" at the end of the list; 100 is expected and not 999, so
        // the first match counts.
        ResumeEntry copy = movie;
        copy.positionSeconds = 999;
        ResumeEntry series = named(QStringLiteral("s1"));
        series.isMovie = false;
        series.addedAt = at(9);
        store(sharedKey,
              encodeResumeEntries({movie, episode(QStringLiteral("e1"), QStringLiteral("s1"), at(1), 50),
                                   episode(QStringLiteral("e2"), QStringLiteral("s1"), at(3, 8)), series,
                                   episode(QStringLiteral("e3"), QStringLiteral("s1"), at(2, 23)),
                                   episode(QStringLiteral("e9"), QStringLiteral("s2"), at(1)), copy}));
        load();

        QCOMPARE(m_controller->savedPositionSeconds(kind, id), position);
        const std::optional<ResumeEntry> latest = m_controller->latestEpisodeOf(id);
        QCOMPARE(latest ? latest->mediaId : QString(), latestEpisode);
    }

    // The write stamps e1 with the current time, later than e2's day in January 2024, so e1
    // becomes the latest without changing its place. The update names no series, which leaves "s1"
    // stored.
    void latestEpisodeFollowsTheLastWrite()
    {
        store(sharedKey, encodeResumeEntries({episode(QStringLiteral("e1"), QStringLiteral("s1"), at(1)),
                                              episode(QStringLiteral("e2"), QStringLiteral("s1"), at(2))}));
        load();
        QCOMPARE(m_controller->latestEpisodeOf(QStringLiteral("s1"))->mediaId, QStringLiteral("e2"));
        QCoro::waitFor(
            m_controller->upsertEntry(false, QStringLiteral("e1"), QString(), {.positionSeconds = 30, .isEpisode = true}));
        QCOMPARE(m_controller->latestEpisodeOf(QStringLiteral("s1"))->mediaId, QStringLiteral("e1"));
    }

    void removeTakesEveryCopyAndAlwaysSaves()
    {
        store(sharedKey, listOf({"a", "b", "a", "c"}));
        load();
        QCoro::waitFor(m_controller->removeEntry(WatchKind::movie, QStringLiteral("a")));
        QCOMPARE(ids(), QStringList({"b", "c"}));
        QCOMPARE(storedIds(sharedKey), ids());

        // Removing nothing still writes: the skipped element leaves the stored text.
        store(sharedKey, QStringLiteral(R"([{"mediaId":"b","mediaName":"B"},{"mediaName":"lost"}])"));
        load();
        QCoro::waitFor(m_controller->removeEntry(WatchKind::movie, QStringLiteral("zz")));
        QCOMPARE(stored(sharedKey), encodeResumeEntries(m_controller->entries()));
    }

    void modelFollowsEveryChange()
    {
        WatchEntriesModel *model = m_controller->entriesModel();
        // Checks the model's own consistency on each change signal and reports a breach as a
        // failure of this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
        QSignalSpy changed(m_controller.get(), &WatchlistController::entriesChanged);

        store(sharedKey, encodeResumeEntries({named(QStringLiteral("a")),
                                              episode(QStringLiteral("e1"), QStringLiteral("s1"), at(4), 75),
                                              named(QStringLiteral("a"))}));
        load();
        QCOMPARE(reset.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model->rowCount(), 3);
        // A plain QModelIndex is only good while its row stays put. The append and the update
        // below leave row 1 in place, and the removal comes after its last use.
        const QModelIndex row = model->index(1);
        const QHash<int, QByteArray> roles = model->roleNames();
        // One role for each of the ten fields of an entry.
        QCOMPARE(roles.size(), 10);
        QCOMPARE(model->data(row, roles.key("mediaId")), QVariant(QStringLiteral("e1")));
        QCOMPARE(model->data(row, roles.key("positionSeconds")).toLongLong(), 75);
        QCOMPARE(model->data(row, roles.key("addedAt")).toDateTime(), at(4));
        QCOMPARE(model->data(row, roles.key("isEpisode")), QVariant(true));
        QCOMPARE(model->data(row, roles.key("seriesId")), QVariant(QStringLiteral("s1")));

        upsert(QStringLiteral("b"));
        QCOMPARE(inserted.size(), 1);
        QCoro::waitFor(m_controller->upsertEntry(false, QStringLiteral("e1"), QString(), {.positionSeconds = 80, .isEpisode = true}));
        QCOMPARE(dataChanged.size(), 1);
        QCOMPARE(dataChanged.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(model->data(row, roles.key("positionSeconds")).toLongLong(), 80);
        QCoro::waitFor(m_controller->removeEntry(WatchKind::movie, QStringLiteral("a")));
        // The rows are a, e1, a, b. The two copies of "a" are not neighbours, so they go in two
        // separate removals.
        QCOMPARE(removed.size(), 2);
        QCOMPARE(model->rowCount(), 2);
        m_controller->clearEntries();
        QCOMPARE(reset.size(), 2);
        QCOMPARE(model->rowCount(), 0);
        // Load, two writes, one removal and one clearing: the controller signals once for each
        // operation, even if the model removed two rows for it.
        QCOMPARE(changed.size(), 5);
    }

    void aFailedWriteIsLoggedAndNotTakenForSuccess()
    {
        // The preferences file would sit below a plain file, where nothing can be written.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker-%1").arg(m_run));
        QFile plain(blocker);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        Preferences unwritable(blocker + QStringLiteral("/preferences.ini"));
        WatchlistController controller(unwritable, m_secure);
        QCoro::waitFor(controller.load());

        QCoro::waitFor(controller.upsertEntry(true, QStringLiteral("1"), QStringLiteral("Film")));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Watchlist save error: ")));
        // The entry stays in memory after the failed write, which is what lets a later save()
        // still store it.
        QCOMPARE(controller.entries().size(), 1);
        QVERIFY(!QCoro::waitFor(controller.replaceEntries(controller.entries())));
        // The failed text must not be readable from the preferences object either, or it would
        // look stored until the next start.
        QVERIFY(!unwritable.getString(sharedKey));

        // Once the place can be written, the next save writes what memory kept, and says so.
        QVERIFY(QFile::remove(blocker));
        QVERIFY(QCoro::waitFor(controller.save()));
        // Reads through a new Preferences object on the same path, so that the text does not come
        // from the object that wrote it.
        QCOMPARE(decodeResumeEntries(Preferences(unwritable.filePath()).getString(sharedKey).value_or(QString())).entries,
                 controller.entries());
    }

    void qmlSeesTheRegisteredController()
    {
        auto registered = std::make_unique<WatchlistController>(*m_preferences, m_secure);
        // Has to happen before the engine first asks for the singleton. The controller is declared
        // before the engine and so outlives it.
        QmlSingleton<WatchlistController>::provide(registered.get());
        store(sharedKey,
              encodeResumeEntries({named(QStringLiteral("x")),
                                   episode(QStringLiteral("e1"), QStringLiteral("s1"), at(1), 42)}));
        QCoro::waitFor(registered->load());

        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Calls data() directly with a role number, so Qt.UserRole + 5 has to stay the role of
        // positionSeconds; a new order of the roles would break this. Row 1 is the episode with
        // position 42.
        component.setData(R"(
            import QtQml
            import Zelto.Accounts
            QtObject {
                property var controller: WatchlistController
                property int rows: WatchlistController.entries.rowCount()
                property int position: WatchlistController.entries.data(WatchlistController.entries.index(1, 0), Qt.UserRole + 5)
            }
        )",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The same object, so QML works on the registered controller and not on one the engine
        // made for itself.
        QCOMPARE(root->property("controller").value<QObject *>(), registered.get());
        QCOMPARE(root->property("rows").toInt(), 2);
        QCOMPARE(root->property("position").toInt(), 42);
        root.reset();
    }
};

// A QCoreApplication is enough here, as the test only needs the event loop. The moc include below
// is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestWatchlistController)
#include "test_watchlist_controller.moc"
