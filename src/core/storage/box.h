#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

/**
 * @brief One named key-value box: a SQLite file with table kv(key TEXT PRIMARY KEY, value BLOB).
 *
 * Values are CBOR; a typed record is a CBOR map tagged with its record type id. An encrypted box
 * seals every value with AES-256-GCM under the box key, bound to its entry key so that values cannot
 * be swapped between entries; a plain box keeps a checksum of each entry's key and value beside it
 * (entries written before there were checksums have none and read as they are). Every write
 * outside a Transaction is its own committed transaction. A clean close folds the write-ahead log
 * into the file. One thread at a time: the store's boxes are the UI thread's, and a worker opens a
 * connection of its own to the same file.
 */
class Box
{
public:
    ~Box();
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;

    struct Opening
    {
        std::unique_ptr<Box> box;
        QString error;
        /** @brief The file or its log is damaged, as opposed to locked, unreadable or under another key. */
        bool damaged{false};
    };

    /**
     * @brief Opens or creates the file; a wrong key, a plain/encrypted mix-up or a damaged file fail.
     * Damage is what SQLite's integrity check finds, a log that would drop committed writes, or
     * a plain box's entry that fails its checksum. A failed opening leaves the files as they were.
     */
    static Opening open(const QString &name, const QString &filePath, const std::optional<QByteArray> &key);

    const QString &name() const { return m_name; }
    bool isEncrypted() const { return m_key.has_value(); }

    /** @brief The stored value, or nothing when absent or unreadable (which is logged). */
    std::optional<QVariant> get(const QString &key) const;
    bool put(const QString &key, const QVariant &value);
    /** @brief The stored CBOR as it is, so a large value can be decoded by the caller, on its own thread. */
    std::optional<QByteArray> getEncoded(const QString &key) const { return readBlob(key); }
    /** @brief Stores CBOR that the caller encoded; get() reads it as any other value. */
    bool putEncoded(const QString &key, const QByteArray &cbor) { return writeBlob(key, cbor); }

    std::optional<QVariantMap> getRecord(const QString &key, int typeId) const;
    /** @brief Every readable record of @p typeId with its key, in keys() order, read in one scan. */
    QList<std::pair<QString, QVariantMap>> records(int typeId) const;
    bool putRecord(const QString &key, int typeId, const QVariantMap &fields);

    bool remove(const QString &key);
    bool clear();
    bool contains(const QString &key) const;

    /** @brief All keys: integer keys first in numeric order, then the others in text order. */
    QStringList keys() const;
    int count() const;

    /** @brief The error of the last failed write. */
    const QString &lastError() const { return m_lastError; }

    /**
     * @brief Makes the writes of its lifetime one committed transaction: a large import pays one
     * sync to disk instead of one per entry, and a crash keeps all of it or none. Rolled back unless
     * committed. Writes still fail one by one as they would outside it.
     */
    class Transaction
    {
    public:
        explicit Transaction(Box &box);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

        /** @brief Whether the transaction could begin; when not, writes are committed one by one. */
        bool isOpen() const { return m_open; }
        bool commit();

    private:
        Box &m_box;
        bool m_open{false};
    };

private:
    /** @brief Why an opening step failed. */
    struct Fault
    {
        QString error;
        bool damaged{false};
    };

    Box(QString name, sqlite3 *db, std::optional<QByteArray> key);

    std::optional<Fault> checkFile(const QString &filePath);
    std::optional<Fault> checkTables() const;
    std::optional<Fault> prepareSchema();
    std::optional<Fault> checkCipher();
    std::optional<Fault> checkValues() const;
    Fault sqliteFault() const;
    std::optional<QByteArray> readBlob(const QString &key) const;
    std::optional<QByteArray> unsealLogged(const QString &key, const QByteArray &stored, const QByteArray &sum) const;
    std::optional<QVariantMap> decodeRecord(const QByteArray &plain, int typeId) const;
    sqlite3_stmt *prepared(sqlite3_stmt *&slot, const char *sql) const;
    bool writeBlob(const QString &key, const QByteArray &plain);
    bool execute(const char *sql);
    QByteArray seal(const QString &key, const QByteArray &plain) const;
    std::optional<QByteArray> unseal(const QString &key, const QByteArray &stored, const QByteArray &sum) const;
    QString sqliteError() const;

    QString m_name;
    sqlite3 *m_db{nullptr};
    std::optional<QByteArray> m_key;
    QString m_lastError;
    // Set once the box has opened: only then does closing fold the log into the file.
    bool m_opened{false};
    // The statements of the frequent reads and writes, prepared on first use.
    mutable sqlite3_stmt *m_selectValue{nullptr};
    mutable sqlite3_stmt *m_upsertValue{nullptr};
    mutable sqlite3_stmt *m_selectExists{nullptr};
};
