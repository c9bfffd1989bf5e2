/*
 * Stores values as CBOR blobs in a SQLite table, sealed when the box has a key and paired with a
 * checksum when it has none. Opening runs a chain of checks and hands out the box only if all of
 * them pass. Reads go from the row through unsealing to decoding, and writes go the other way,
 * through one upsert. The methods share a single connection and a few statements kept prepared, so
 * a borrowed statement must be released before it is used again. Write failures leave their text
 * in m_lastError, while unreadable entries are logged and reported as absent.
 */
#include "core/storage/box.h"

#include "core/core_log.h"
#include "core/crypto/crypto.h"
#include "core/storage/wal_check.h"

#include <QCborMap>
#include <QCborValue>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace {
// CBOR tags of typed records: this base plus the record type id.
constexpr quint64 recordTagBase = 0x7a6c0000;
const QByteArray cipherCheckName = QByteArrayLiteral("cipher_check");
const QByteArray cipherCheckText = QByteArrayLiteral("zelto-box-v1");

// A plain entry's checksum: 8 bytes of SHA-256 over its key and its value's SHA-256, enough to
// notice damage (the encrypted box's seal does this job there).
QByteArray boxEntrySum(const QString &key, const QByteArray &value)
{
    // The value enters as its own digest, so a large value need not be copied to join it with the
    // key. With the key included, a value that ends up under another key fails too.
    return Crypto::sha256(key.toUtf8() + '\0' + Crypto::sha256(value)).first(8);
}

// The box's two tables, column by column ("name type primary-key"): a damaged definition would
// otherwise rename a column or change its type, which SQLite takes as written.
const QStringList boxKvColumns{QStringLiteral("key TEXT 1"), QStringLiteral("value BLOB 0")};
// The sum column comes last both in a newly created table and in one that gained it through ALTER
// TABLE, so one list fits both.
const QStringList boxKvColumnsWithSums = boxKvColumns + QStringList{QStringLiteral("sum BLOB 0")};
const QStringList boxMetaColumns{QStringLiteral("name TEXT 1"), QStringLiteral("value BLOB 0")};

// The SQLite results that mean a damaged file rather than one that is busy, absent or unreadable.
bool isBoxDamageCode(int code)
{
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT.
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Holds one SQLite statement for a scope. A statement prepared from SQL text is finalized at the
// end, a borrowed one only reset. If preparing fails the pointer stays null and step() returns
// SQLITE_MISUSE, so callers that test for SQLITE_ROW or SQLITE_DONE see a failure.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    // Borrows a statement the box keeps prepared; it is reset for its next use on leaving.
    explicit Statement(sqlite3_stmt *prepared) : m_stmt(prepared), m_owned(false) {}
    ~Statement()
    {
        if (m_owned) {
            sqlite3_finalize(m_stmt);
        } else if (m_stmt) {
            // A statement left on a row keeps its read open, which would hold back a later
            // checkpoint. Reset alone keeps the bound values, so they are cleared as well to free
            // the copies.
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool valid() const { return m_stmt != nullptr; }
    void bind(int index, const QByteArray &utf8)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary such as
        // key.toUtf8() may be passed.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int index, const QByteArray &blob)
    {
        sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(m_stmt); }
    QByteArray blob(int column) const
    {
        // The pointer is fetched before the size, as fetching it may convert the column. A NULL
        // column gives a null pointer and so a null QByteArray, which is how unseal() recognises
        // an entry without a checksum.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }
    QString text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt *m_stmt{nullptr};
    bool m_owned{true};
};

// The order of keys(): integer keys first in numeric order, then the others in text order.
struct KeyOrder
{
    explicit KeyOrder(QString text) : key(std::move(text))
    {
        bool ok = false;
        number = key.toLongLong(&ok);
        // Only the plain spelling counts as a number: "7" does, while "07" parses to 7 but does
        // not print back the same and sorts as text. Otherwise "7" and "07" would compare as
        // equal. The keys "10", "b", "9", "07" come out as "9", "10", "07", "b".
        isNumber = ok && QString::number(number) == key;
    }
    bool operator<(const KeyOrder &other) const
    {
        if (isNumber != other.isNumber)
            return isNumber;
        return isNumber ? number < other.number : key < other.key;
    }

    QString key;
    qint64 number{0};
    bool isNumber{false};
};
} // namespace

// Takes over the connection, which the destructor closes, even when opening it failed.
Box::Box(QString name, sqlite3 *db, std::optional<QByteArray> key)
    : m_name(std::move(name)), m_db(db), m_key(std::move(key))
{
}

Box::~Box()
{
    // Statements go before the connection: sqlite3_close_v2 would otherwise keep the connection
    // alive until they were finalized. Those never prepared are null, which sqlite3_finalize
    // ignores.
    for (sqlite3_stmt *statement : {m_selectValue, m_upsertValue, m_selectExists})
        sqlite3_finalize(statement);
    if (m_db && m_opened) {
        // A clean close leaves everything in the file: only a crash leaves a log to replay. Another
        // connection still reading keeps its log; nobody waits for it at exit.
        sqlite3_busy_timeout(m_db, 0);
        const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Log::warning(lcCore(), QStringLiteral("[BoxStore] cannot fold the log of %1 into its file: %2").arg(m_name, sqliteError()));
    } else if (m_db) {
        // A box that failed to open keeps its files as they were, log included.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close_v2(m_db);
}

sqlite3_stmt *Box::prepared(sqlite3_stmt *&slot, const char *sql) const
{
    // Once the slot is filled the SQL text is no longer looked at, so a slot must be used with one
    // text only. After a failed preparation the slot stays null and the next call tries again.
    if (!slot)
        sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
    return slot;
}

Box::Opening Box::open(const QString &name, const QString &filePath, const std::optional<QByteArray> &key)
{
    // Checked before SQLite is called, so a key of the wrong length creates no file.
    if (key && key->size() != Crypto::aesKeyLength)
        return {nullptr, QStringLiteral("the key of box %1 is not 32 bytes").arg(name)};

    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(filePath.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must be closed. Wrapping it
    // before the result is tested leaves that to the destructor on every return below.
    std::unique_ptr<Box> box(new Box(name, db, key));
    if (rc != SQLITE_OK)
        return {nullptr, QStringLiteral("cannot open box %1: %2").arg(name, box->sqliteError())};
    sqlite3_busy_timeout(db, 2000);

    // The order matters. Damage has to be found before prepareSchema() changes the journal mode
    // and the tables; checkCipher() needs the meta table and checkValues() the sum column, which
    // prepareSchema() provides. The first fault skips the remaining steps.
    std::optional<Fault> fault = box->checkFile(filePath);
    if (!fault)
        fault = box->prepareSchema();
    if (!fault)
        fault = box->checkCipher();
    if (!fault)
        fault = box->checkValues();
    if (fault)
        return {nullptr, QStringLiteral("cannot open box %1: %2").arg(name, fault->error), fault->damaged};
    box->m_opened = true;
    return {std::move(box), {}};
}

std::optional<Box::Fault> Box::checkFile(const QString &filePath)
{
    // SQLite takes a damaged format version in the header for a newer format and refuses to write.
    QFile database(filePath);
    // The SQLite header takes 100 bytes, so a newly created, still empty file is passed over.
    // Bytes 18 and 19 are the write and read versions: 1 for a rollback journal, 2 for WAL.
    if (database.open(QIODevice::ReadOnly) && database.size() >= 100) {
        const QByteArray versions = database.read(20).mid(18, 2);
        for (const char version : versions) {
            if (version != 1 && version != 2)
                return Fault{QStringLiteral("the file is damaged (format version %1)").arg(int(version)), true};
        }
    }
    // On POSIX systems closing a descriptor drops the process's locks on that file, so this one is
    // closed before SQLite takes the write lock.
    database.close();
    // The write lock keeps any other connection from writing to the log while it is read; nothing
    // is written here, so a damaged log stays as it is.
    if (!execute("BEGIN IMMEDIATE"))
        return sqliteFault();
    std::optional<Fault> fault;
    QFile log(filePath + QStringLiteral("-wal"));
    if (log.open(QIODevice::ReadOnly) && log.size() > 0) {
        // Mapping spares reading a large log into memory. If it fails the log is read whole, and
        // the array must then outlive the view made from it.
        const uchar *mapped = log.map(0, log.size());
        const QByteArray read = mapped ? QByteArray() : log.readAll();
        const QByteArrayView bytes = mapped ? QByteArrayView(mapped, log.size()) : QByteArrayView(read);
        if (walDropsCommittedFrames(bytes))
            fault = Fault{QStringLiteral("the write-ahead log is damaged and would drop committed writes"), true};
    }
    if (!fault) {
        // The full check, not the quick one: only it compares the key index with the entries, and
        // a damaged key there would hide an entry or answer for another.
        Statement check(m_db, "PRAGMA integrity_check(1)");
        // The argument 1 stops the check at the first problem, so one row is enough: "ok" or a
        // description. No row means that SQLite itself failed, and its error code decides whether
        // that counts as damage.
        if (!check.valid() || check.step() != SQLITE_ROW)
            fault = sqliteFault();
        else if (const QString verdict = check.text(0); verdict != QLatin1String("ok"))
            fault = Fault{QStringLiteral("the file is damaged (%1)").arg(verdict), true};
    }
    if (!fault)
        fault = checkTables();
    // Reached by every path once the transaction has begun. The fault is already filled in,
    // because this statement replaces the connection's error. The transaction must end here, as
    // prepareSchema() cannot switch the journal mode inside one.
    execute("ROLLBACK");
    return fault;
}

// Builds a list of column descriptions per table and compares it with the expected one: the row
// kv, key, TEXT, 1 becomes "key TEXT 1". A missing table gives no rows and passes, since
// prepareSchema() creates it.
std::optional<Box::Fault> Box::checkTables() const
{
    Statement columns(m_db, "SELECT m.name, p.name, p.type, p.pk FROM sqlite_schema m JOIN pragma_table_info(m.name) p "
                            "WHERE m.type = 'table' AND m.name IN ('kv', 'meta') ORDER BY m.name, p.cid");
    std::map<QString, QStringList> tables;
    int rc = SQLITE_ROW;
    while ((rc = columns.step()) == SQLITE_ROW)
        tables[columns.text(0)].append(QStringLiteral("%1 %2 %3").arg(columns.text(1), columns.text(2)).arg(columns.integer(3)));
    if (rc != SQLITE_DONE)
        return sqliteFault();
    for (const auto &[table, found] : tables) {
        const bool expected = table == QLatin1String("kv") ? found == boxKvColumns || found == boxKvColumnsWithSums
                                                            : found == boxMetaColumns;
        if (!expected)
            return Fault{QStringLiteral("the file is damaged (table %1 is not as written)").arg(table), true};
    }
    return std::nullopt;
}

std::optional<Box::Fault> Box::prepareSchema()
{
    // WAL keeps every committed write through a crash; FULL sync keeps it through a power loss.
    bool ok = execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=FULL")
              && execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB, sum BLOB)")
              && execute("CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value BLOB)");
    // Files from before checksums gain the column; their entries keep none until rewritten.
    if (ok && !Statement(m_db, "SELECT sum FROM kv LIMIT 0").valid())
        ok = execute("ALTER TABLE kv ADD COLUMN sum BLOB");
    // The chain stops at the first failure, so both the message and the connection's error code
    // belong to that statement.
    return ok ? std::nullopt : std::optional(Fault{m_lastError, isBoxDamageCode(sqlite3_extended_errcode(m_db))});
}

// A sealed marker in the meta table tells an encrypted box from a plain one. Without a key the
// marker must be absent. With a key it must open to the known text, or be absent in a box with no
// entries, which then receives one. The mismatches are not flagged as damage, so the store does
// not move the files aside for a wrong key.
std::optional<Box::Fault> Box::checkCipher()
{
    Statement select(m_db, "SELECT value FROM meta WHERE name = ?1");
    select.bind(1, cipherCheckName);
    const int rc = select.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return sqliteFault();
    const bool marked = rc == SQLITE_ROW;

    if (!m_key) {
        return marked ? std::optional(Fault{QStringLiteral("the box is encrypted and no key was given")})
                      : std::nullopt;
    }
    if (marked) {
        const std::optional<QByteArray> check = Crypto::openAesGcm(*m_key, select.blob(0), cipherCheckName);
        // An empty optional never equals the text, so a failed decryption and an unexpected text
        // both end as a wrong key.
        return check == cipherCheckText ? std::nullopt
                                        : std::optional(Fault{QStringLiteral("the key does not open this box")});
    }
    // Marking this box as encrypted would make its existing entries unreadable, because reads
    // would then try to unseal plain values.
    if (count() > 0)
        return Fault{QStringLiteral("the box holds unencrypted entries")};

    Statement insert(m_db, "INSERT INTO meta(name, value) VALUES(?1, ?2)");
    insert.bind(1, cipherCheckName);
    insert.bindBlob(2, Crypto::sealAesGcm(*m_key, cipherCheckText, cipherCheckName));
    return insert.step() == SQLITE_DONE ? std::nullopt : std::optional(sqliteFault());
}

// Recomputes the checksums of a plain box in one scan at opening, so the time grows with the
// stored data. Entries with a NULL sum are left out.
std::optional<Box::Fault> Box::checkValues() const
{
    // Encrypted entries are checked by their seal when read.
    if (m_key)
        return std::nullopt;
    Statement scan(m_db, "SELECT key, value, sum FROM kv WHERE sum IS NOT NULL");
    int rc = SQLITE_ROW;
    while ((rc = scan.step()) == SQLITE_ROW) {
        if (boxEntrySum(scan.text(0), scan.blob(1)) != scan.blob(2))
            return Fault{QStringLiteral("an entry fails its checksum"), true};
    }
    return rc == SQLITE_DONE ? std::nullopt : std::optional(sqliteFault());
}

// Reads the error of the connection's latest call, so it must run before another statement does.
Box::Fault Box::sqliteFault() const
{
    return {sqliteError(), isBoxDamageCode(sqlite3_extended_errcode(m_db))};
}

std::optional<QVariant> Box::get(const QString &key) const
{
    const std::optional<QByteArray> plain = readBlob(key);
    if (!plain)
        return std::nullopt;
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(*plain, &error);
    if (error.error != QCborError::NoError) {
        Log::warning(
            lcCore(),
            QStringLiteral("[BoxStore] unreadable entry in %1: %2").arg(m_name, error.errorString()));
        return std::nullopt;
    }
    // A typed record is a tagged map; unwrapping the tag lets this return its fields without
    // knowing the type id.
    return value.isTag() ? value.taggedValue().toVariant() : value.toVariant();
}

bool Box::put(const QString &key, const QVariant &value)
{
    return writeBlob(key, QCborValue::fromVariant(value).toCbor());
}

std::optional<QVariantMap> Box::getRecord(const QString &key, int typeId) const
{
    const std::optional<QByteArray> plain = readBlob(key);
    return plain ? decodeRecord(*plain, typeId) : std::nullopt;
}

// Copies the stored rows first, sorts them by key, then unseals and decodes them one by one. All
// stored values are therefore in memory at once. An entry that fails its check or has another type
// is logged and left out, without ending the read.
QList<std::pair<QString, QVariantMap>> Box::records(int typeId) const
{
    QList<std::pair<KeyOrder, std::pair<QByteArray, QByteArray>>> stored;
    Statement statement(m_db, "SELECT key, value, sum FROM kv");
    while (statement.step() == SQLITE_ROW)
        stored.append({KeyOrder(statement.text(0)), {statement.blob(1), statement.blob(2)}});
    std::sort(stored.begin(), stored.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<std::pair<QString, QVariantMap>> records;
    records.reserve(stored.size());
    for (const auto &[order, blob] : std::as_const(stored)) {
        const std::optional<QByteArray> plain = unsealLogged(order.key, blob.first, blob.second);
        if (!plain)
            continue;
        if (std::optional<QVariantMap> fields = decodeRecord(*plain, typeId))
            records.append({order.key, std::move(*fields)});
    }
    return records;
}

std::optional<QVariantMap> Box::decodeRecord(const QByteArray &plain, int typeId) const
{
    const QCborValue value = QCborValue::fromCbor(plain);
    // Type id 3, for example, must carry the tag 0x7a6c0003. The same sum is used in putRecord(),
    // so changing the base or an id makes stored records unreadable.
    if (!value.isTag() || quint64(value.tag()) != recordTagBase + quint64(typeId) || !value.taggedValue().isMap()) {
        Log::warning(
            lcCore(),
            QStringLiteral("[BoxStore] entry in %1 is not a record of type %2").arg(m_name).arg(typeId));
        return std::nullopt;
    }
    return value.taggedValue().toMap().toVariantMap();
}

bool Box::putRecord(const QString &key, int typeId, const QVariantMap &fields)
{
    const QCborValue record(QCborTag(recordTagBase + quint64(typeId)), QCborMap::fromVariantMap(fields));
    return writeBlob(key, record.toCbor());
}

bool Box::remove(const QString &key)
{
    Statement statement(m_db, "DELETE FROM kv WHERE key = ?1");
    statement.bind(1, key.toUtf8());
    // Removing a key that is not there also ends in SQLITE_DONE and counts as success.
    if (statement.step() == SQLITE_DONE)
        return true;
    m_lastError = sqliteError();
    return false;
}

bool Box::clear()
{
    // Only the entries go. The marker in the meta table stays, so an encrypted box still requires
    // its key when empty.
    return execute("DELETE FROM kv");
}

// Looks for the row without unsealing its value, so it can be true for an entry that get() reports
// as absent.
bool Box::contains(const QString &key) const
{
    Statement statement(prepared(m_selectExists, "SELECT 1 FROM kv WHERE key = ?1"));
    statement.bind(1, key.toUtf8());
    return statement.step() == SQLITE_ROW;
}

// Returns a finished copy, so a caller may remove entries while walking the list.
QStringList Box::keys() const
{
    QList<KeyOrder> ordered;
    Statement statement(m_db, "SELECT key FROM kv");
    while (statement.step() == SQLITE_ROW)
        ordered.append(KeyOrder(statement.text(0)));
    std::sort(ordered.begin(), ordered.end());
    QStringList all;
    all.reserve(ordered.size());
    for (const KeyOrder &entry : std::as_const(ordered))
        all.append(entry.key);
    return all;
}

int Box::count() const
{
    Statement statement(m_db, "SELECT COUNT(*) FROM kv");
    return statement.step() == SQLITE_ROW ? int(statement.integer(0)) : 0;
}

std::optional<QByteArray> Box::readBlob(const QString &key) const
{
    Statement statement(prepared(m_selectValue, "SELECT value, sum FROM kv WHERE key = ?1"));
    statement.bind(1, key.toUtf8());
    const int rc = statement.step();
    // An absent key is an ordinary answer and is not logged, unlike a failed read.
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::warning(lcCore(), QStringLiteral("[BoxStore] read failed in %1: %2").arg(m_name, sqliteError()));
        return std::nullopt;
    }
    return unsealLogged(key, statement.blob(0), statement.blob(1));
}

std::optional<QByteArray> Box::unsealLogged(const QString &key, const QByteArray &stored, const QByteArray &sum) const
{
    std::optional<QByteArray> plain = unseal(key, stored, sum);
    if (!plain)
        Log::warning(lcCore(),
                     QStringLiteral("[BoxStore] entry in %1 fails its integrity check").arg(m_name));
    return plain;
}

bool Box::writeBlob(const QString &key, const QByteArray &plain)
{
    // Value and checksum are replaced in one statement, so a new value never stands beside an old
    // sum.
    Statement statement(prepared(m_upsertValue, "INSERT INTO kv(key, value, sum) VALUES(?1, ?2, ?3) "
                                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum"));
    statement.bind(1, key.toUtf8());
    statement.bindBlob(2, seal(key, plain));
    // In an encrypted box the third parameter stays unbound, which SQLite stores as NULL. A plain
    // box stores the value unchanged, so the sum of the plain bytes matches what is later read.
    if (!m_key)
        statement.bindBlob(3, boxEntrySum(key, plain));
    if (statement.step() == SQLITE_DONE)
        return true;
    m_lastError = sqliteError();
    Log::warning(lcCore(), QStringLiteral("[BoxStore] write failed in %1: %2").arg(m_name, m_lastError));
    return false;
}

// IMMEDIATE takes the write lock now, so a busy file shows here and not at the first write. SQLite
// does not nest BEGIN: a second Transaction on the same box fails to begin, and its writes belong
// to the outer one.
Box::Transaction::Transaction(Box &box) : m_box(box), m_open(box.execute("BEGIN IMMEDIATE"))
{
    if (!m_open)
        Log::warning(lcCore(), QStringLiteral("[BoxStore] cannot begin a transaction in %1: %2")
                                   .arg(box.m_name, box.m_lastError));
}

Box::Transaction::~Transaction()
{
    if (m_open)
        m_box.execute("ROLLBACK");
}

bool Box::Transaction::commit()
{
    // Nothing is pending under this object, and its writes have already reported their own
    // results.
    if (!m_open)
        return true;
    // Cleared before COMMIT so that the destructor does not roll back again, whatever the outcome.
    m_open = false;
    if (m_box.execute("COMMIT"))
        return true;
    Log::warning(lcCore(), QStringLiteral("[BoxStore] commit failed in %1: %2").arg(m_box.m_name, m_box.m_lastError));
    // A failed COMMIT, on a busy file for instance, can leave the transaction open, and later
    // writes would join it. The warning comes first because this call may replace m_lastError.
    m_box.execute("ROLLBACK");
    return false;
}

bool Box::execute(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The message is SQLite's own allocation: it is copied, then freed. A later success does not
    // clear m_lastError.
    m_lastError = QString::fromUtf8(message ? message : "unknown SQLite error");
    sqlite3_free(message);
    return false;
}

QByteArray Box::seal(const QString &key, const QByteArray &plain) const
{
    // The entry key goes in as associated data and must be the same in unseal(), so an encrypted
    // value cannot be opened under a different key.
    return m_key ? Crypto::sealAesGcm(*m_key, plain, key.toUtf8()) : plain;
}

std::optional<QByteArray> Box::unseal(const QString &key, const QByteArray &stored, const QByteArray &sum) const
{
    // The GCM tag already proves the value intact, so the sum is ignored here.
    if (m_key)
        return Crypto::openAesGcm(*m_key, stored, key.toUtf8());
    // An entry without a checksum was written before there were any and reads as it is.
    if (!sum.isNull() && boxEntrySum(key, stored) != sum)
        return std::nullopt;
    return stored;
}

QString Box::sqliteError() const
{
    // The handle is null when SQLite could not allocate one. The text belongs to the connection
    // and may change with its next call, hence the copy.
    return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory");
}
