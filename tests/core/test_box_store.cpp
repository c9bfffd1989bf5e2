/*
 * Checks that a box, a key-value store in an SQLite file with optional encryption, either gives
 * back what was put into it or refuses to open. Each test row gets its own BoxStore in its own
 * folder under one temporary directory, while the images of one plain box are built once and
 * shared by the damage tests. Those tests copy an image, flip one bit, write the copy into the
 * row's folder and open it. Where a test needs a file the store would not write itself, it makes
 * or changes that file through SQLite or QFile before the store opens it.
 */
#include "core/crypto/crypto.h"
#include "core/storage/box_store.h"
#include "fixtures/secret_guard.h"

#include <QCborValue>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {
// Both keys are 32 bytes long, so the wrong-key test cannot pass merely because the lengths
// differ.
const QByteArray keyA = QByteArray(32, 'a');
const QByteArray keyB = QByteArray(32, 'b');

// SQLite creates a missing file here but not its folder, which init() has to have made. A failed
// check returns from this helper only, so the calling test still runs its next step.
void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The files of a plain box: the database and its write-ahead log.
struct BoxImage
{
    QByteArray database;
    QByteArray log;
};

// One plain box as a crash leaves it (its first entries checkpointed into the database, later
// writes and rewrites only in its log) and as a clean close leaves it (all in the database).
struct BoxImages
{
    BoxImage crashed;
    BoxImage closed;
    // What both images must read back as: the last value put for each key. The map is sorted by
    // key, which lets its key list be compared directly with Box::keys().
    QMap<QString, QString> entries;
};

// A missing file and an empty one both give an empty array, so a box without a log simply has an
// empty log here.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds 60 entries: 0 to 39 before a close, 40 to 59 after it, and then a second value for nine
// of them (0, 7, 14 and so on up to 56).
BoxImages makeBoxImages(const QString &folder)
{
    BoxImages images;
    BoxStore store(folder);
    store.init();
    const QString name = QStringLiteral("source");
    Box *box = store.open(name).value();
    const auto put = [&](int i, const QString &text) {
        // Numbers are padded to three digits, so 7 gives "key-007" and "value-007-first-". Every
        // key has the same length and text order matches number order.
        const QString key = QStringLiteral("key-%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString value = QStringLiteral("value-%1-%2-").arg(i, 3, 10, QLatin1Char('0')).arg(text) + QString(120, QLatin1Char('a'));
        box->put(key, value);
        // Inserting again replaces the expected text. Entry 7 must therefore read
        // "value-007-rewritten-...", and its older "first" value counts as wrong.
        images.entries.insert(key, value);
    };
    for (int i = 0; i < 40; ++i)
        put(i, QStringLiteral("first"));
    // This close splits the two batches: the first 40 entries go into the database file, and what
    // follows the reopening lands in a new log.
    store.close(name);
    box = store.open(name).value();
    for (int i = 40; i < 60; ++i)
        put(i, QStringLiteral("later"));
    for (int i = 0; i < 60; i += 7)
        put(i, QStringLiteral("rewritten"));
    const QString path = store.filePath(name);
    // Both files are read while the box is still open, since closing it would move the log's
    // entries into the database and leave nothing to recover.
    images.crashed = {readFile(path), readFile(path + QStringLiteral("-wal"))};
    store.close(name);
    images.closed = {readFile(path), readFile(path + QStringLiteral("-wal"))};
    return images;
}

// Frames of a write-ahead log: a 32-byte header, then a 24-byte header and a page each.
qsizetype walFrameSize(const QByteArray &log)
{
    // The page size is the big-endian number at byte 8 of the log's header, so pages of 4096 bytes
    // give frames of 4120. The log must not be empty, as its header is read unchecked.
    return 24 + qFromBigEndian<quint32>(log.constData() + 8);
}

qsizetype walFrameOffset(const QByteArray &log, qsizetype frame)
{
    // Frames count from 0. With pages of 4096 bytes, frame 2 starts at 32 + 2 * 4120 = 8272.
    return 32 + frame * walFrameSize(log);
}

qsizetype walFrameCount(const QByteArray &log)
{
    // The division rounds down, so an incomplete frame at the end is not counted.
    return (log.size() - 32) / walFrameSize(log);
}

// The byte of an entry's key inside its table row (followed by its value) or inside the key index.
qsizetype keyOffset(const QByteArray &bytes, const QByteArray &key, bool inRow)
{
    // The same key text occurs both in its row and in the index, so each occurrence is tried until
    // one of the wanted kind turns up.
    for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
        // Only a row has the value close behind the key, so "value-" within 24 bytes of the match
        // tells the two apart. The result is the key's last byte, offset 6 of "key-023", where a
        // flipped bit turns one number into another.
        if (bytes.mid(at, 24).contains("value-") == inRow)
            return at + key.size() - 1;
    }
    // The damage test rejects a negative offset, so a key that was not found fails there instead
    // of a wrong byte being flipped.
    return -1;
}
} // namespace

// QtTest runs init() before every row, so m_store is new each time, while the images and the copy
// counter last for the whole run.
class TestBoxStore : public QObject
{
    Q_OBJECT

private:
    // Declared before m_store and so destroyed after it: the store is gone before its files are
    // removed.
    QTemporaryDir m_dir;
    std::unique_ptr<BoxStore> m_store;
    std::optional<BoxImages> m_images;
    // Not reset between rows, so every damaged copy gets a new name. After openDamaged() it still
    // holds the number of the copy just tried, which the caller uses to open that name again.
    int m_damagedCopies{0};

    // Built at first use. The _data functions call this before their test's init() has run, so it
    // must depend on m_dir alone and not on m_store.
    const BoxImages &images()
    {
        if (!m_images)
            m_images = makeBoxImages(m_dir.filePath(QStringLiteral("images")));
        return *m_images;
    }

    // Writes a copy of the image with one bit flipped and opens it: either the damage is found and
    // reported and the files are kept aside as they were (log included), or every entry reads
    // exactly as written. Gives what went wrong, or nothing.
    QString openDamaged(bool crashed, qsizetype offset, int bit, bool mustBeFound)
    {
        const BoxImage &image = crashed ? images().crashed : images().closed;
        const QString name = QStringLiteral("damaged_%1").arg(++m_damagedCopies);
        const QString path = m_store->filePath(name);
        QByteArray database = image.database;
        QByteArray log = image.log;
        // The crashed image is damaged in its log, the closed one in its database. Both are copies
        // that detach when written to, so the shared images stay intact for the next call.
        QByteArray &target = crashed ? log : database;
        // The XOR changes exactly one bit: bit 0 of '3' (0x33) gives '2' (0x32). The offset must
        // lie inside the file and the bit between 0 and 7.
        target[offset] = char(target.at(offset) ^ (1 << bit));
        for (auto [file, bytes] : {std::pair{path, &database}, std::pair{path + QStringLiteral("-wal"), &log}}) {
            QFile copy(file);
            // An empty log is not written at all, so a cleanly closed box has no log file beside
            // it. Each file is flushed and closed as it goes out of scope, before the store opens
            // the box.
            if (!bytes->isEmpty() && (!copy.open(QIODevice::WriteOnly) || copy.write(*bytes) != bytes->size()))
                return QStringLiteral("cannot write ") + file;
        }

        // Forgets lines captured from earlier openings, so that the report looked for below has to
        // come from this one.
        SecretGuard::clearCaptured();
        const Result<Box *> opened = m_store->open(name);
        if (!opened) {
            // The dot after the name keeps damaged_3 from matching the files of damaged_30. A kept
            // log ends in "-wal" and does not match the pattern, so one kept box counts as one.
            const QStringList kept = QDir(m_store->directory()).entryList({name + QStringLiteral(".sqlite.*.bak")});
            // The kept log is compared with the damaged bytes, not the original ones. For a box
            // without a log both sides are empty and the comparison holds.
            if (!QFile::exists(path) && SecretGuard::anyLineContains(QStringLiteral("damaged")) && kept.size() == 1
                && readFile(m_store->directory() + QLatin1Char('/') + kept.first() + QStringLiteral("-wal")) == log)
                return {};
            return QStringLiteral("failed without keeping the damaged box aside: ") + opened.error();
        }
        // Callers pass false when the bit may have hit bytes that hold no data, where opening the
        // box normally is a correct outcome.
        if (mustBeFound)
            return QStringLiteral("the damage went unnoticed");
        Box *box = opened.value();
        const QMap<QString, QString> &entries = images().entries;
        // Comparing the keys first catches entries that were lost, added or renamed, which reading
        // only the expected keys could miss.
        if (box->keys() != entries.keys())
            return QStringLiteral("keys differ: ") + box->keys().join(u' ');
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            // An entry that cannot be read becomes an empty string here, and since no expected
            // value is empty it is reported as wrong.
            if (box->get(it.key()).value_or(QVariant()).toString() != it.value())
                return QStringLiteral("wrong value of ") + it.key();
        }
        m_store->close(name);
        return {};
    }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        // The folder is named after the test and its row, as in "roundTripsplain". A test without
        // rows has no data tag, which adds nothing to the name.
        m_store = std::make_unique<BoxStore>(m_dir.path() + QStringLiteral("/") + QTest::currentTestFunction()
                                             + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(m_store->init());
    }

    void roundTrips_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain") << false;
        QTest::newRow("encrypted") << true;
    }

    void roundTrips()
    {
        QFETCH(bool, encrypted);
        const std::optional<QByteArray> key = encrypted ? std::optional(keyA) : std::nullopt;
        Box *box = m_store->open(QStringLiteral("things"), key).value();
        QCOMPARE(box->isEncrypted(), encrypted);

        // Holds what a careless conversion would lose: letters outside ASCII, a number too large
        // for 32 bits, and a list of mixed types.
        const QVariantMap map{{QStringLiteral("name"), QStringLiteral("Ünïcode")},
                              {QStringLiteral("n"), qint64(1) << 40},
                              {QStringLiteral("list"), QVariantList{1, QStringLiteral("two"), true}}};
        QVERIFY(box->put(QStringLiteral("map"), map));
        QVERIFY(box->put(QStringLiteral("text"), QStringLiteral("first")));
        QVERIFY(box->put(QStringLiteral("text"), QStringLiteral("second")));
        QVERIFY(box->put(QStringLiteral("10"), 10));
        QVERIFY(box->put(QStringLiteral("9"), 9));
        // A record is put with a number beside its key, here 0. Asking for the same key with 1
        // must find nothing, as checked below.
        QVERIFY(box->putRecord(QStringLiteral("2"), 0, {{QStringLiteral("id"), 2}}));

        QCOMPARE(box->get(QStringLiteral("map")).value().toMap(), map);
        QCOMPARE(box->get(QStringLiteral("text")).value().toString(), QStringLiteral("second"));
        QCOMPARE(box->getRecord(QStringLiteral("2"), 0).value().value(QStringLiteral("id")).toInt(), 2);
        QVERIFY(!box->getRecord(QStringLiteral("2"), 1));
        QVERIFY(!box->get(QStringLiteral("missing")));
        // Numeric keys come first and in order of their number, where plain text order would put
        // "10" before "2" and "9".
        QCOMPARE(box->keys(), (QStringList{"2", "9", "10", "map", "text"}));
        QVERIFY(box->putRecord(QStringLiteral("11"), 0, {{QStringLiteral("id"), 11}}));
        QVERIFY(box->putRecord(QStringLiteral("1"), 1, {{QStringLiteral("id"), 1}}));
        // Only records put with 0 are listed: "1" was put with 1 and is left out, as are entries
        // written by put(). Again "2" comes before "11".
        const QList<std::pair<QString, QVariantMap>> records = box->records(0);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).first, QStringLiteral("2"));
        QCOMPARE(records.at(1).second.value(QStringLiteral("id")).toInt(), 11);
        QVERIFY(box->remove(QStringLiteral("11")) && box->remove(QStringLiteral("1")));

        QVERIFY(box->remove(QStringLiteral("9")));
        QVERIFY(!box->contains(QStringLiteral("9")));

        m_store->close(QStringLiteral("things"));
        box = m_store->open(QStringLiteral("things"), key).value();
        // Seven keys were written and "11", "1" and "9" removed, which leaves "2", "10", "map" and
        // "text".
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->get(QStringLiteral("map")).value().toMap(), map);
        QVERIFY(box->clear());
        QCOMPARE(box->count(), 0);
    }

    void aTransactionKeepsAllOfItsWritesOrNone()
    {
        Box *box = m_store->open(QStringLiteral("batch"), keyA).value();
        QVERIFY(box->put(QStringLiteral("kept"), 1));
        {
            // Leaves its scope without commit(), so its destructor has to undo both the clear()
            // and the put. Until then the box sees its own uncommitted writes.
            Box::Transaction dropped(*box);
            QVERIFY(dropped.isOpen());
            QVERIFY(box->clear());
            QVERIFY(box->put(QStringLiteral("a"), 2));
            QVERIFY(box->contains(QStringLiteral("a")));
        }
        QCOMPARE(box->keys(), QStringList{QStringLiteral("kept")});

        // Stays alive until the test ends, so its destructor runs after the box has been closed
        // and reopened.
        Box::Transaction committed(*box);
        for (int i = 0; i < 500; ++i)
            QVERIFY(box->put(QString::number(i), i));
        QVERIFY(committed.commit());
        m_store->close(QStringLiteral("batch"));
        box = m_store->open(QStringLiteral("batch"), keyA).value();
        // The 500 new entries and "kept", read after a reopening to show that the commit reached
        // the file.
        QCOMPARE(box->count(), 501);
        QCOMPARE(box->get(QStringLiteral("499")).value().toInt(), 499);
    }

    void encryptedBoxRefusesTheWrongKeyOrNoKey()
    {
        QVERIFY(m_store->open(QStringLiteral("secret"), keyA).value()->put(QStringLiteral("k"), 1));
        m_store->close(QStringLiteral("secret"));

        const Result<Box *> wrong = m_store->open(QStringLiteral("secret"), keyB);
        QVERIFY(!wrong);
        QVERIFY2(wrong.error().contains(QLatin1String("key does not open")), qPrintable(wrong.error()));
        QVERIFY(!m_store->open(QStringLiteral("secret")));
        // A key of 16 bytes is refused too. The line after it shows that none of the refused
        // attempts harmed the box.
        QVERIFY(!m_store->open(QStringLiteral("secret"), QByteArray(16, 'a')));
        QCOMPARE(m_store->open(QStringLiteral("secret"), keyA).value()->get(QStringLiteral("k")).value().toInt(), 1);
    }

    // Entries stored in the clear must not end up in a box the caller believes is encrypted, so
    // giving a key is an error here.
    void plainBoxWithEntriesIsNotSilentlyEncrypted()
    {
        QVERIFY(m_store->open(QStringLiteral("plain")).value()->put(QStringLiteral("k"), 1));
        m_store->close(QStringLiteral("plain"));
        QVERIFY(!m_store->open(QStringLiteral("plain"), keyA));
    }

    void tamperedOrSwappedValuesReadAsAbsent()
    {
        Box *box = m_store->open(QStringLiteral("sealed"), keyA).value();
        QVERIFY(box->put(QStringLiteral("a"), QStringLiteral("alpha")));
        QVERIFY(box->put(QStringLiteral("b"), QStringLiteral("beta")));
        m_store->close(QStringLiteral("sealed"));
        // The copied value is undamaged and was sealed with the right key. What gives it away is
        // that it was sealed for entry "a", so "b" must read as absent while "a" still reads.
        runSql(m_store->filePath(QStringLiteral("sealed")),
               "UPDATE kv SET value = (SELECT value FROM kv WHERE key = 'a') WHERE key = 'b'");

        box = m_store->open(QStringLiteral("sealed"), keyA).value();
        QCOMPARE(box->get(QStringLiteral("a")).value().toString(), QStringLiteral("alpha"));
        QVERIFY(!box->get(QStringLiteral("b")));
    }

    void damagedFilesFailToOpenAndCanBeWiped_data()
    {
        QTest::addColumn<bool>("truncate");
        QTest::newRow("truncated") << true;
        QTest::newRow("garbage") << false;
    }

    void damagedFilesFailToOpenAndCanBeWiped()
    {
        QFETCH(bool, truncate);
        Box *box = m_store->open(QStringLiteral("damaged"), keyA).value();
        // Enough data to spread over many pages, so that cutting the file in half removes real
        // content and leaves the start of the file in place.
        for (int i = 0; i < 300; ++i)
            QVERIFY(box->put(QString::number(i), QString(1000, QLatin1Char('z'))));
        m_store->close(QStringLiteral("damaged"));

        QFile file(m_store->filePath(QStringLiteral("damaged")));
        if (truncate) {
            QVERIFY(file.resize(file.size() / 2));
        } else {
            // Replaces the whole file with random bytes, so not even SQLite's own header is left.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(Crypto::secureRandomBytes(8192));
            file.close();
        }

        QVERIFY(!m_store->open(QStringLiteral("damaged"), keyA));
        QVERIFY(m_store->deleteFromDisk(QStringLiteral("damaged")));
        QVERIFY(!QFile::exists(file.fileName()));
        // After the wipe the same name has to open as a new and empty box.
        QCOMPARE(m_store->open(QStringLiteral("damaged"), keyA).value()->count(), 0);
    }

    void backgroundOpeningsAwaitedTogetherEachGetTheirBox()
    {
        // Three openings in flight at once, one of them on a box held by another connection
        // so that it times out while the others finish.
        const QString held = m_store->filePath(QStringLiteral("held"));
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open(held.toUtf8().constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr), SQLITE_OK);

        std::optional<Result<Box *>> first, second, late;
        // A coroutine lambda reads its captures from the lambda object even after it was
        // suspended, so this one is kept in a variable that outlives the openings. The name is
        // taken by value and lives in the coroutine itself.
        const auto open = [this](QString name, std::chrono::milliseconds limit, std::optional<Result<Box *>> *out) -> QCoro::Task<> {
            *out = co_await m_store->openWithTimeout(std::move(name), limit);
        };
        auto a = open(QStringLiteral("first"), std::chrono::seconds(20), &first);
        auto b = open(QStringLiteral("second"), std::chrono::seconds(20), &second);
        // The lock is held until the COMMIT below, so this opening cannot finish within 50 ms,
        // while the other two have 20 seconds.
        auto c = open(QStringLiteral("held"), std::chrono::milliseconds(50), &late);
        // Waits by running the event loop, which lets the suspended openings resume.
        QTRY_VERIFY_WITH_TIMEOUT(first && second && late, 20000);
        QVERIFY(*first && *second);
        QCOMPARE(first->value(), m_store->box(QStringLiteral("first")));
        QCOMPARE(second->value(), m_store->box(QStringLiteral("second")));
        QVERIFY(!*late);
        QCOMPARE(late->error(), BoxStore::timedOutError(QStringLiteral("held")));

        // The late opening joins the store once the holder lets go.
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        QTRY_VERIFY_WITH_TIMEOUT(m_store->isOpen(QStringLiteral("held")), 20000);
    }

    // A box's name becomes part of its file's path, so "../escape" would point one folder up.
    // Opening and deleting must each refuse it.
    void boxNamesCannotLeaveTheFolder()
    {
        QVERIFY(!m_store->open(QStringLiteral("../escape")));
        QVERIFY(!m_store->deleteFromDisk(QStringLiteral("../escape")));
    }

    // Files written before entries had checksums open and read as they did, and take new entries.
    void boxesFromBeforeChecksumsReadAsBefore_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain") << false;
        QTest::newRow("encrypted") << true;
    }

    void boxesFromBeforeChecksumsReadAsBefore()
    {
        QFETCH(bool, encrypted);
        const QString path = m_store->filePath(QStringLiteral("old"));
        // Lays out the older tables by hand, since the store itself would create its current
        // format.
        runSql(path, "PRAGMA journal_mode=WAL; CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB);"
                     "CREATE TABLE meta(name TEXT PRIMARY KEY, value BLOB)");
        const QByteArray value = QCborValue(QStringLiteral("kept")).toCbor();
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO kv VALUES('1', ?1)", -1, &insert, nullptr);
        // The value is bare CBOR without a checksum. In an encrypted box it is sealed together
        // with the entry's key, "1".
        const QByteArray stored = encrypted ? Crypto::sealAesGcm(keyA, value, "1") : value;
        sqlite3_bind_blob(insert, 1, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        if (encrypted) {
            sqlite3_prepare_v2(db, "INSERT INTO meta VALUES('cipher_check', ?1)", -1, &insert, nullptr);
            // An encrypted box also carries a fixed text sealed with its key in the meta table, so
            // the older file needs that row as well.
            const QByteArray check = Crypto::sealAesGcm(keyA, "zelto-box-v1", "cipher_check");
            sqlite3_bind_blob(insert, 1, check.constData(), int(check.size()), SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);

        const std::optional<QByteArray> key = encrypted ? std::optional(keyA) : std::nullopt;
        Box *box = m_store->open(QStringLiteral("old"), key).value();
        QCOMPARE(box->get(QStringLiteral("1")).value().toString(), QStringLiteral("kept"));
        // Puts a new entry beside the old one. Both are read after another opening, so the two
        // kinds must work in one file.
        QVERIFY(box->put(QStringLiteral("2"), QStringLiteral("new")));
        m_store->close(QStringLiteral("old"));
        box = m_store->open(QStringLiteral("old"), key).value();
        QCOMPARE(box->keys(), (QStringList{"1", "2"}));
        QCOMPARE(box->get(QStringLiteral("1")).value().toString(), QStringLiteral("kept"));
        QCOMPARE(box->get(QStringLiteral("2")).value().toString(), QStringLiteral("new"));
    }

    void damageIsFoundAndNeverReadAsAValue_data()
    {
        QTest::addColumn<bool>("inLog");
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<int>("bit");
        const QByteArray db = images().closed.database;
        const QByteArray log = images().crashed.log;
        // A frame from the middle has others after it, so damage to it cannot pass for a commit
        // cut short. In its header the page number starts at byte 0, the commit mark at 4, the
        // salts at 8 and the checksums at 16; the page follows at 24.
        const qsizetype middle = walFrameOffset(log, walFrameCount(log) / 2);
        QTest::newRow("a value") << false << qsizetype(db.indexOf("value-017-") + 30) << 2;
        // Flipping bit 0 turns "key-023" into "key-022", a key that also exists, so the row would
        // pass for another entry.
        QTest::newRow("a key in its row") << false << keyOffset(db, "key-023", true) << 0;
        QTest::newRow("a key in the index") << false << keyOffset(db, "key-023", false) << 0;
        QTest::newRow("a value's length") << false << qsizetype(db.indexOf("value-031-") - 2) << 1;
        // With pages of 4096 bytes this is the first byte of the second page, its type. Bit 3 is
        // what separates a leaf page from an interior one.
        QTest::newRow("a page's type") << false << qsizetype(4096) << 3;
        // The page size 4096 is stored as the bytes 0x10 and 0x00, so flipping bit 4 makes it 0.
        QTest::newRow("the page size") << false << qsizetype(16) << 4;
        QTest::newRow("the format version") << false << qsizetype(18) << 0;
        QTest::newRow("the table's definition") << false << qsizetype(db.indexOf("PRIMARY KEY")) << 1;
        // Turns the table's name "kv" into "kw" in the stored definition, which is still valid
        // SQL.
        QTest::newRow("the table's name") << false << qsizetype(db.indexOf("TABLE kv") + 7) << 0;
        QTest::newRow("a column's name") << false << qsizetype(db.indexOf("KEY, value") + 6) << 1;
        QTest::newRow("log header salt") << true << qsizetype(17) << 5;
        // The lowest bit of the magic number tells the byte order of the log's checksums, so the
        // header stays well formed but means something else.
        QTest::newRow("log header magic") << true << qsizetype(3) << 0;
        QTest::newRow("log header page size") << true << qsizetype(10) << 0;
        QTest::newRow("first frame's page") << true << walFrameOffset(log, 0) + 24 + 700 << 6;
        QTest::newRow("a frame's page number") << true << middle + 3 << 1;
        QTest::newRow("a frame's commit mark") << true << middle + 7 << 2;
        QTest::newRow("a frame's salt") << true << middle + 12 << 7;
        QTest::newRow("a frame's checksum") << true << middle + 21 << 3;
        QTest::newRow("a frame's page") << true << middle + 24 + 2000 << 4;
        // Entry 44 was put after the reopening and never rewritten. The flip makes it "key-045",
        // which exists as well.
        QTest::newRow("a key in a frame") << true << keyOffset(log, "key-044", true) << 0;
    }

    void damageIsFoundAndNeverReadAsAValue()
    {
        QFETCH(bool, inLog);
        QFETCH(qsizetype, offset);
        QFETCH(int, bit);
        QVERIFY(offset >= 0);
        const QString problem = openDamaged(inLog, offset, bit, true);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The damaged files were moved aside, so the same name now has to give a new, empty box.
        const Result<Box *> anew = m_store->open(QStringLiteral("damaged_%1").arg(m_damagedCopies));
        QVERIFY(anew);
        QCOMPARE(anew.value()->count(), 0);
    }

    // Every bit position a stride apart: whatever a flipped bit hits, no entry ever reads wrong. The
    // log's last frame, its last commit, is left out: damage there cannot be told from a commit
    // that a crash cut short, which SQLite rightly drops.
    void anyFlippedBitIsFoundOrHarmless_data()
    {
        QTest::addColumn<bool>("inLog");
        QTest::newRow("database") << false;
        QTest::newRow("log") << true;
    }

    void anyFlippedBitIsFoundOrHarmless()
    {
        QFETCH(bool, inLog);
        const QByteArray &file = inLog ? images().crashed.log : images().closed.database;
        const qsizetype end = inLog ? walFrameOffset(file, walFrameCount(file) - 1) : file.size();
        // Gives at most 48 offsets whatever the file's size: an end of 98304 makes the stride 2049
        // and the last offset 96303.
        const qsizetype stride = end / 48 + 1;
        for (qsizetype offset = 0; offset < end; offset += stride) {
            // The bit follows from the offset, so a stride of 2049 tries bits 0, 1, 2 and so on in
            // turn.
            const QString problem = openDamaged(inLog, offset, int(offset % 8), false);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("byte %1: %2").arg(offset).arg(problem)));
        }
    }

    void killedWriterKeepsEveryCommittedEntry()
    {
        QProcess writer;
        // The writer takes the folder and the key in hex, and puts its entries into a box named
        // "burst" there.
        writer.start(QStringLiteral(BOX_BURST_WRITER), {m_store->directory(), QString::fromLatin1(keyA.toHex())});
        QVERIFY(writer.waitForStarted());
        QByteArray output;
        // Stops at 200 printed numbers, or earlier if the writer ends by itself, which the count
        // check below then reports.
        while (output.count('\n') < 200 && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(5000);
            output += writer.readAllStandardOutput();
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());
        // Numbers printed between the last read and the kill count too, since each was printed
        // after its write had returned.
        output += writer.readAllStandardOutput();
        QVERIFY2(output.count('\n') >= 200, writer.readAllStandardError().constData());

        Box *box = m_store->open(QStringLiteral("burst"), keyA).value();
        const QList<QByteArray> lines = output.split('\n');
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            const std::optional<QVariant> value = box->get(QStringLiteral("k") + QString::fromLatin1(line));
            QVERIFY2(value, line.constData());
            QCOMPARE(value->toMap().value(QStringLiteral("i")).toInt(), line.toInt());
        }
        // The split leaves an empty piece after the last line break: 200 lines give 201 pieces.
        // There may be more entries than numbers, as the kill can fall between a write and its
        // printing.
        QVERIFY(box->count() >= lines.size() - 1);
    }
};

QTEST_GUILESS_MAIN(TestBoxStore)
#include "test_box_store.moc"
