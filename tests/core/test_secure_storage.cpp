/*
 * Runs the secure storage service and the users box opener against a real secure store and real
 * files in a temporary directory. The store and the directory live as long as the test object,
 * while init() builds new preferences and a new service before each test function and data row and
 * then empties the keys. The box tests put a key, a box file or both in place, call openUsersBox()
 * and check the box, the stored key and the log lines that SecretGuard captured. Coroutines are
 * run to their end with QCoro::waitFor, so the steps of a test happen strictly in order.
 */
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>


class TestSecureStorage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // A service of its own keeps parallel test runs out of each other's entries.
    SecureStore m_store{freshTestSecureStore()};
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStorageService> m_service;

    // Removing has to succeed for an absent key too, since a test writes only some of these four.
    // A failing QVERIFY returns from this helper alone, so the caller still goes on. A test that
    // writes another key must add it here, or its entry outlives the test.
    void clearKeys()
    {
        for (const QString &key : {QString(SecureKeys::usersBoxKey), QString(SecureKeys::epgTimeShift),
                                  QString(SecureKeys::appLanguage), QString(SecureKeys::contentFilter)})
            QVERIFY(QCoro::waitFor(m_store.remove(key)));
    }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        // The data tag gives each row its own file. With one shared file, the 2 set by
        // "preferences fallback" could still be there for the row "neither", which expects 0.
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs-%1.ini")
                                                                         .arg(QTest::currentDataTag())));
        m_service = std::make_unique<SecureStorageService>(m_store, *m_preferences);
        clearKeys();
        // Comes last, so that whatever the setup logged doesn't count in tests that expect no
        // captured lines.
        SecretGuard::clearCaptured();
    }

    // init() clears only before a test, so the last test's entries would otherwise stay in the
    // keychain.
    void cleanupTestCase() { clearKeys(); }

    void typedMembersRoundTripThroughTheKeychain()
    {
        QCOMPARE(QCoro::waitFor(m_service->readAppLanguage()), std::nullopt);
        QCoro::waitFor(m_service->saveAppLanguage(QStringLiteral("ar")));
        QCOMPARE(QCoro::waitFor(m_service->readAppLanguage()), QStringLiteral("ar"));

        // Writing under the raw key and reading through the typed member shows that both use the
        // same entry.
        QCoro::waitFor(m_service->write(SecureKeys::contentFilter, QStringLiteral("adult,xxx")));
        QCOMPARE(QCoro::waitFor(m_service->readContentFilter()), QStringLiteral("adult,xxx"));
        QCoro::waitFor(m_service->remove(SecureKeys::contentFilter));
        QCOMPARE(QCoro::waitFor(m_service->readContentFilter()), std::nullopt);
        // The key is already gone here: removing it a second time must not log anything, which the
        // next check covers.
        QCoro::waitFor(m_service->remove(SecureKeys::contentFilter));
        QVERIFY2(SecretGuard::captured().isEmpty(), qPrintable(SecretGuard::captured().join('\n')));
    }

    void absentKeyReadsAsNothingAndPrintsNothing()
    {
        QCOMPARE(QCoro::waitFor(m_service->read(QStringLiteral("never_written"))), std::nullopt);
        // read() gives just nullopt for an absent key; readChecked() also tells the reason, so a
        // caller can tell NotFound from Failed.
        QCOMPARE(QCoro::waitFor(m_service->readChecked(QStringLiteral("never_written"))).status, SecureStore::Status::NotFound);
        QVERIFY(SecretGuard::captured().isEmpty());
    }

    // A null secure value means that no entry is written, and a preference of -1 that none is set.
    // A secure value wins over the preference even when it can't be parsed: "abc" with preference
    // 2 gives 0, not 2. A value of 30 is cut to 12.
    void readEpgTimeShift_data()
    {
        QTest::addColumn<QString>("secure");
        QTest::addColumn<int>("preference");
        QTest::addColumn<int>("expected");
        QTest::newRow("secure value") << "3" << -1 << 3;
        QTest::newRow("secure value wins") << "-2" << 5 << -2;
        QTest::newRow("preferences fallback") << QString() << 2 << 2;
        QTest::newRow("not an integer") << "abc" << 2 << 0;
        QTest::newRow("neither") << QString() << -1 << 0;
        QTest::newRow("clamped") << "30" << -1 << 12;
    }

    void readEpgTimeShift()
    {
        QFETCH(QString, secure);
        QFETCH(int, preference);
        QFETCH(int, expected);
        if (!secure.isNull())
            QCoro::waitFor(m_service->write(SecureKeys::epgTimeShift, secure));
        if (preference >= 0)
            m_preferences->setInt(SecureKeys::epgTimeShift, preference);
        QCOMPARE(QCoro::waitFor(m_service->readEpgTimeShift()), expected);
    }

    void usersBoxKeyIsCreatedOnceAndReused()
    {
        BoxStore boxes(m_dir.filePath(QStringLiteral("first-start")));
        QVERIFY(boxes.init());
        Box *box = QCoro::waitFor(openUsersBox(boxes, m_store)).box;
        QVERIFY(box->isEncrypted());
        QVERIFY(box->put(QStringLiteral("1"), QStringLiteral("kept")));

        const SecureStore::ReadResult key = QCoro::waitFor(m_store.read(SecureKeys::usersBoxKey));
        QCOMPARE(key.status, SecureStore::Status::Found);
        // 32 key bytes make 44 Base64 characters: ten groups of three bytes give 40, and the two
        // bytes left give three more and one "=". The URL-safe alphabet has "-" and "_" in place
        // of "+" and "/".
        QCOMPARE(key.value.size(), 44);
        QVERIFY(key.value.endsWith(QLatin1Char('=')));
        QVERIFY(!key.value.contains(QLatin1Char('+')) && !key.value.contains(QLatin1Char('/')));
        QVERIFY(!SecretGuard::anyLineContains(key.value));

        // Closing makes the second call open the file again with the stored key. The old box
        // pointer must not be used after this, so it is assigned anew.
        boxes.close(QString::fromLatin1(usersBoxName));
        box = QCoro::waitFor(openUsersBox(boxes, m_store)).box;
        QCOMPARE(box->get(QStringLiteral("1")).value().toString(), QStringLiteral("kept"));
        QCOMPARE(QCoro::waitFor(m_store.read(SecureKeys::usersBoxKey)).value, key.value);
    }

    void boxThatTheKeyNoLongerOpensIsKeptAsideAndMadeAnew()
    {
        BoxStore boxes(m_dir.filePath(QStringLiteral("other-key")));
        QVERIFY(boxes.init());
        // The stored key is well formed, 32 bytes of "k", but the box below is made with 32 bytes
        // of "o". So the key itself gives no cause for replacement, and only opening the box
        // fails.
        const QString storedKey = QString::fromLatin1(QByteArray(32, 'k').toBase64(QByteArray::Base64UrlEncoding));
        QVERIFY(QCoro::waitFor(m_store.write(SecureKeys::usersBoxKey, storedKey)));
        QVERIFY(boxes.open(QString::fromLatin1(usersBoxName), QByteArray(32, 'o')).value()->put("1", 1));
        boxes.close(QString::fromLatin1(usersBoxName));

        Box *box = QCoro::waitFor(openUsersBox(boxes, m_store)).box;
        QCOMPARE(box->count(), 0);
        // The new box takes the key that was already stored; a box that can't be opened is no
        // reason to make another key.
        QCOMPARE(QCoro::waitFor(m_store.read(SecureKeys::usersBoxKey)).value, storedKey);
        const QStringList kept = QDir(boxes.directory()).entryList({QStringLiteral("users_box.sqlite.*.bak")});
        QCOMPARE(kept.size(), 1);
        BoxStore keptStore(boxes.directory());
        // Renaming the kept file to the path for the name "old" lets a store open it as an
        // ordinary box. Reading 1 back with the "o" key proves that the file was moved aside
        // whole.
        QFile::rename(boxes.directory() + QLatin1Char('/') + kept.first(), keptStore.filePath(QStringLiteral("old")));
        QCOMPARE(keptStore.open(QStringLiteral("old"), QByteArray(32, 'o')).value()->get(QStringLiteral("1")).value().toInt(), 1);
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("Error opening users_box: ")));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral(". Wiping and retrying...")));
    }

    void damagedBoxIsKeptAsideOnceAndMadeAnew()
    {
        BoxStore boxes(m_dir.filePath(QStringLiteral("damaged")));
        QVERIFY(boxes.init());
        const QByteArray key(32, 'k');
        QVERIFY(QCoro::waitFor(m_store.write(SecureKeys::usersBoxKey, QString::fromLatin1(key.toBase64(QByteArray::Base64UrlEncoding)))));
        QVERIFY(boxes.open(QString::fromLatin1(usersBoxName), key).value()->put(QStringLiteral("1"), 1));
        boxes.close(QString::fromLatin1(usersBoxName));
        QFile file(boxes.filePath(QString::fromLatin1(usersBoxName)));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // One byte is overwritten in place, so the file keeps its length and the key still fits.
        // The opener has to notice damage in the content.
        QVERIFY(file.seek(4096) && file.write("\xff", 1) == 1); // the type of the entries' page
        file.close();

        Box *box = QCoro::waitFor(openUsersBox(boxes, m_store)).box;
        QVERIFY(box);
        QCOMPARE(box->count(), 0);
        const QStringList kept = QDir(boxes.directory()).entryList({QStringLiteral("users_box.sqlite.*.bak")});
        // Exactly one copy: the retry after the first failure must not put a second file aside.
        QCOMPARE(kept.size(), 1);
        // Every line that says where the box was kept names the file that is there.
        const QRegularExpression keptAs(QStringLiteral("kept as (\\S+\\.bak)"));
        const QString log = SecretGuard::captured().join(u'\n');
        int named = 0;
        for (const QRegularExpressionMatch &match : keptAs.globalMatch(log)) {
            QCOMPARE(match.captured(1), boxes.directory() + QLatin1Char('/') + kept.first());
            ++named;
        }
        // Without this check the loop would pass when no line names a kept file at all.
        QVERIFY2(named > 0, qPrintable(log));
    }

    void malformedKeyIsReplaced()
    {
        BoxStore boxes(m_dir.filePath(QStringLiteral("malformed")));
        QVERIFY(boxes.init());
        // This text can't stand for a 32-byte key, so the opener must store a new one of 44
        // characters. The directory holds no box yet, so nothing has to be put aside.
        QVERIFY(QCoro::waitFor(m_store.write(SecureKeys::usersBoxKey, QStringLiteral("not a key"))));
        QVERIFY(QCoro::waitFor(openUsersBox(boxes, m_store)).ok());
        QCOMPARE(QCoro::waitFor(m_store.read(SecureKeys::usersBoxKey)).value.size(), 44);
    }
};

QTEST_GUILESS_MAIN(TestSecureStorage)
#include "test_secure_storage.moc"
