#include "core/crypto/crypto.h"
#include "core/storage/box_store.h"

#include <QCoroTask>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {
const QByteArray keyA = QByteArray(32, 'a');
const QByteArray keyB = QByteArray(32, 'b');

void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
} // namespace

class TestBoxStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<BoxStore> m_store;

private Q_SLOTS:
    void init()
    {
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

        const QVariantMap map{{QStringLiteral("name"), QStringLiteral("Ünïcode")},
                              {QStringLiteral("n"), qint64(1) << 40},
                              {QStringLiteral("list"), QVariantList{1, QStringLiteral("two"), true}}};
        QVERIFY(box->put(QStringLiteral("map"), map));
        QVERIFY(box->put(QStringLiteral("text"), QStringLiteral("first")));
        QVERIFY(box->put(QStringLiteral("text"), QStringLiteral("second")));
        QVERIFY(box->put(QStringLiteral("10"), 10));
        QVERIFY(box->put(QStringLiteral("9"), 9));
        QVERIFY(box->putRecord(QStringLiteral("2"), 0, {{QStringLiteral("id"), 2}}));

        QCOMPARE(box->get(QStringLiteral("map")).value().toMap(), map);
        QCOMPARE(box->get(QStringLiteral("text")).value().toString(), QStringLiteral("second"));
        QCOMPARE(box->getRecord(QStringLiteral("2"), 0).value().value(QStringLiteral("id")).toInt(), 2);
        QVERIFY(!box->getRecord(QStringLiteral("2"), 1));
        QVERIFY(!box->get(QStringLiteral("missing")));
        QCOMPARE(box->keys(), (QStringList{"2", "9", "10", "map", "text"}));
        QVERIFY(box->putRecord(QStringLiteral("11"), 0, {{QStringLiteral("id"), 11}}));
        QVERIFY(box->putRecord(QStringLiteral("1"), 1, {{QStringLiteral("id"), 1}}));
        const QList<std::pair<QString, QVariantMap>> records = box->records(0);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).first, QStringLiteral("2"));
        QCOMPARE(records.at(1).second.value(QStringLiteral("id")).toInt(), 11);
        QVERIFY(box->remove(QStringLiteral("11")) && box->remove(QStringLiteral("1")));

        QVERIFY(box->remove(QStringLiteral("9")));
        QVERIFY(!box->contains(QStringLiteral("9")));

        m_store->close(QStringLiteral("things"));
        box = m_store->open(QStringLiteral("things"), key).value();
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
            Box::Transaction dropped(*box);
            QVERIFY(dropped.isOpen());
            QVERIFY(box->clear());
            QVERIFY(box->put(QStringLiteral("a"), 2));
            QVERIFY(box->contains(QStringLiteral("a")));
        }
        QCOMPARE(box->keys(), QStringList{QStringLiteral("kept")});

        Box::Transaction committed(*box);
        for (int i = 0; i < 500; ++i)
            QVERIFY(box->put(QString::number(i), i));
        QVERIFY(committed.commit());
        m_store->close(QStringLiteral("batch"));
        box = m_store->open(QStringLiteral("batch"), keyA).value();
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
        QVERIFY(!m_store->open(QStringLiteral("secret"), QByteArray(16, 'a')));
        QCOMPARE(m_store->open(QStringLiteral("secret"), keyA).value()->get(QStringLiteral("k")).value().toInt(), 1);
    }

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
        for (int i = 0; i < 300; ++i)
            QVERIFY(box->put(QString::number(i), QString(1000, QLatin1Char('z'))));
        m_store->close(QStringLiteral("damaged"));

        QFile file(m_store->filePath(QStringLiteral("damaged")));
        if (truncate) {
            QVERIFY(file.resize(file.size() / 2));
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(Crypto::secureRandomBytes(8192));
            file.close();
        }

        QVERIFY(!m_store->open(QStringLiteral("damaged"), keyA));
        QVERIFY(m_store->deleteFromDisk(QStringLiteral("damaged")));
        QVERIFY(!QFile::exists(file.fileName()));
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
        const auto open = [this](QString name, std::chrono::milliseconds limit, std::optional<Result<Box *>> *out) -> QCoro::Task<> {
            *out = co_await m_store->openWithTimeout(std::move(name), limit);
        };
        auto a = open(QStringLiteral("first"), std::chrono::seconds(20), &first);
        auto b = open(QStringLiteral("second"), std::chrono::seconds(20), &second);
        auto c = open(QStringLiteral("held"), std::chrono::milliseconds(50), &late);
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

    void boxNamesCannotLeaveTheFolder()
    {
        QVERIFY(!m_store->open(QStringLiteral("../escape")));
        QVERIFY(!m_store->deleteFromDisk(QStringLiteral("../escape")));
    }

    void killedWriterKeepsEveryCommittedEntry()
    {
        QProcess writer;
        writer.start(QStringLiteral(BOX_BURST_WRITER), {m_store->directory(), QString::fromLatin1(keyA.toHex())});
        QVERIFY(writer.waitForStarted());
        QByteArray output;
        while (output.count('\n') < 200 && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(5000);
            output += writer.readAllStandardOutput();
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());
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
        QVERIFY(box->count() >= lines.size() - 1);
    }
};

QTEST_GUILESS_MAIN(TestBoxStore)
#include "test_box_store.moc"
