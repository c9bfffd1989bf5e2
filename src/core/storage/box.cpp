#include "core/storage/box.h"

#include "core/core_log.h"
#include "core/crypto/crypto.h"

#include <QCborMap>
#include <QCborValue>

#include <sqlite3.h>

#include <algorithm>

namespace {
// CBOR tags of typed records: this base plus the record type id.
constexpr quint64 recordTagBase = 0x7a6c0000;
const QByteArray cipherCheckName = QByteArrayLiteral("cipher_check");
const QByteArray cipherCheckText = QByteArrayLiteral("zelto-box-v1");

class Statement
{
public:
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool valid() const { return m_stmt != nullptr; }
    void bind(int index, const QByteArray &utf8)
    {
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int index, const QByteArray &blob)
    {
        sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(m_stmt); }
    QByteArray blob(int column) const
    {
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
};

bool isIntegerKey(const QString &key, qint64 *value)
{
    bool ok = false;
    *value = key.toLongLong(&ok);
    return ok && QString::number(*value) == key;
}
} // namespace

Box::Box(QString name, sqlite3 *db, std::optional<QByteArray> key)
    : m_name(std::move(name)), m_db(db), m_key(std::move(key))
{
}

Box::~Box()
{
    sqlite3_close_v2(m_db);
}

Result<std::unique_ptr<Box>> Box::open(const QString &name, const QString &filePath,
                                       const std::optional<QByteArray> &key)
{
    using R = Result<std::unique_ptr<Box>>;
    if (key && key->size() != Crypto::aesKeyLength)
        return R::failure(QStringLiteral("the key of box %1 is not 32 bytes").arg(name));

    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(filePath.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<Box> box(new Box(name, db, key));
    if (rc != SQLITE_OK)
        return R::failure(QStringLiteral("cannot open box %1: %2").arg(name, box->sqliteError()));

    if (Result<void> schema = box->prepareSchema(); !schema)
        return R::failure(QStringLiteral("cannot open box %1: %2").arg(name, schema.error()));
    if (Result<void> cipher = box->checkCipher(); !cipher)
        return R::failure(QStringLiteral("cannot open box %1: %2").arg(name, cipher.error()));
    return R::success(std::move(box));
}

Result<void> Box::prepareSchema()
{
    sqlite3_busy_timeout(m_db, 2000);
    {
        // A damaged or truncated file must fail here, not later as missing entries.
        Statement check(m_db, "PRAGMA quick_check");
        if (!check.valid() || check.step() != SQLITE_ROW)
            return Result<void>::failure(sqliteError());
        const QString verdict = check.text(0);
        if (verdict != QLatin1String("ok"))
            return Result<void>::failure(QStringLiteral("the file is damaged (%1)").arg(verdict));
    }
    // WAL keeps every committed write through a crash; FULL sync keeps it through a power loss.
    const bool ok = execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=FULL")
                    && execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB)")
                    && execute("CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value BLOB)");
    return ok ? Result<void>::success() : Result<void>::failure(m_lastError);
}

Result<void> Box::checkCipher()
{
    Statement select(m_db, "SELECT value FROM meta WHERE name = ?1");
    select.bind(1, cipherCheckName);
    const int rc = select.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return Result<void>::failure(sqliteError());
    const bool marked = rc == SQLITE_ROW;

    if (!m_key) {
        return marked ? Result<void>::failure(QStringLiteral("the box is encrypted and no key was given"))
                      : Result<void>::success();
    }
    if (marked) {
        const std::optional<QByteArray> check = Crypto::openAesGcm(*m_key, select.blob(0), cipherCheckName);
        return check == cipherCheckText ? Result<void>::success()
                                        : Result<void>::failure(QStringLiteral("the key does not open this box"));
    }
    if (count() > 0)
        return Result<void>::failure(QStringLiteral("the box holds unencrypted entries"));

    Statement insert(m_db, "INSERT INTO meta(name, value) VALUES(?1, ?2)");
    insert.bind(1, cipherCheckName);
    insert.bindBlob(2, Crypto::sealAesGcm(*m_key, cipherCheckText, cipherCheckName));
    return insert.step() == SQLITE_DONE ? Result<void>::success() : Result<void>::failure(sqliteError());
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
    return value.isTag() ? value.taggedValue().toVariant() : value.toVariant();
}

bool Box::put(const QString &key, const QVariant &value)
{
    return writeBlob(key, QCborValue::fromVariant(value).toCbor());
}

std::optional<QVariantMap> Box::getRecord(const QString &key, int typeId) const
{
    const std::optional<QByteArray> plain = readBlob(key);
    if (!plain)
        return std::nullopt;
    const QCborValue value = QCborValue::fromCbor(*plain);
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
    if (statement.step() == SQLITE_DONE)
        return true;
    m_lastError = sqliteError();
    return false;
}

bool Box::clear()
{
    return execute("DELETE FROM kv");
}

bool Box::contains(const QString &key) const
{
    Statement statement(m_db, "SELECT 1 FROM kv WHERE key = ?1");
    statement.bind(1, key.toUtf8());
    return statement.step() == SQLITE_ROW;
}

QStringList Box::keys() const
{
    QList<std::pair<qint64, QString>> numeric;
    QStringList others;
    Statement statement(m_db, "SELECT key FROM kv");
    while (statement.step() == SQLITE_ROW) {
        const QString key = statement.text(0);
        qint64 number = 0;
        if (isIntegerKey(key, &number))
            numeric.append({number, key});
        else
            others.append(key);
    }
    std::sort(numeric.begin(), numeric.end());
    std::sort(others.begin(), others.end());
    QStringList all;
    all.reserve(numeric.size() + others.size());
    for (const auto &entry : std::as_const(numeric))
        all.append(entry.second);
    all.append(others);
    return all;
}

int Box::count() const
{
    Statement statement(m_db, "SELECT COUNT(*) FROM kv");
    return statement.step() == SQLITE_ROW ? int(statement.integer(0)) : 0;
}

std::optional<QByteArray> Box::readBlob(const QString &key) const
{
    Statement statement(m_db, "SELECT value FROM kv WHERE key = ?1");
    statement.bind(1, key.toUtf8());
    const int rc = statement.step();
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::warning(lcCore(), QStringLiteral("[BoxStore] read failed in %1: %2").arg(m_name, sqliteError()));
        return std::nullopt;
    }
    std::optional<QByteArray> plain = unseal(key, statement.blob(0));
    if (!plain)
        Log::warning(lcCore(),
                     QStringLiteral("[BoxStore] entry in %1 fails its integrity check").arg(m_name));
    return plain;
}

bool Box::writeBlob(const QString &key, const QByteArray &plain)
{
    Statement statement(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    statement.bind(1, key.toUtf8());
    statement.bindBlob(2, seal(key, plain));
    if (statement.step() == SQLITE_DONE)
        return true;
    m_lastError = sqliteError();
    Log::warning(lcCore(), QStringLiteral("[BoxStore] write failed in %1: %2").arg(m_name, m_lastError));
    return false;
}

bool Box::execute(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_lastError = QString::fromUtf8(message ? message : "unknown SQLite error");
    sqlite3_free(message);
    return false;
}

QByteArray Box::seal(const QString &key, const QByteArray &plain) const
{
    return m_key ? Crypto::sealAesGcm(*m_key, plain, key.toUtf8()) : plain;
}

std::optional<QByteArray> Box::unseal(const QString &key, const QByteArray &stored) const
{
    return m_key ? Crypto::openAesGcm(*m_key, stored, key.toUtf8()) : std::optional<QByteArray>(stored);
}

QString Box::sqliteError() const
{
    return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory");
}
