#pragma once

#include "core/core_log.h"
#include "core/storage/box.h"

#include <QList>

#include <optional>

/**
 * @brief A box typed for one record kind. @p Adapter provides `Record`, `typeId`,
 * `QVariantMap write(const Record &)` and `Result<Record> read(const QVariantMap &)`.
 * Entries are keyed by integer id.
 */
template <class Adapter>
class RecordBox
{
public:
    using Record = typename Adapter::Record;

    explicit RecordBox(Box *box) : m_box(box) {}

    Box *box() const { return m_box; }

    std::optional<Record> get(qint64 id) const { return readKey(QString::number(id)); }

    bool put(qint64 id, const Record &record)
    {
        return m_box->putRecord(QString::number(id), Adapter::typeId, Adapter::write(record));
    }

    bool remove(qint64 id) { return m_box->remove(QString::number(id)); }

    /** @brief Every readable record in key order; a record that fails to read is skipped (and logged). */
    QList<Record> values() const
    {
        const QList<std::pair<QString, QVariantMap>> stored = m_box->records(Adapter::typeId);
        QList<Record> records;
        records.reserve(stored.size());
        for (const auto &[key, fields] : stored) {
            if (std::optional<Record> record = readFields(key, fields))
                records.append(std::move(*record));
        }
        return records;
    }

private:
    std::optional<Record> readKey(const QString &key) const
    {
        const std::optional<QVariantMap> fields = m_box->getRecord(key, Adapter::typeId);
        return fields ? readFields(key, *fields) : std::nullopt;
    }

    std::optional<Record> readFields(const QString &key, const QVariantMap &fields) const
    {
        Result<Record> record = Adapter::read(fields);
        if (!record) {
            Log::warning(lcCore(), QStringLiteral("[BoxStore] unreadable record %1 in %2: %3")
                                       .arg(key, m_box->name(), record.error()));
            return std::nullopt;
        }
        return std::move(record).value();
    }

    Box *m_box{nullptr};
};
